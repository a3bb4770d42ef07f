/*
 * Turns a message number or a free text into a modal question and returns the answer.
 * showMessage() and showMessageArg() look up the text and go on to show(), which has request()
 * pack text, icon and buttons into a MessageRequest. That request goes either to an installed
 * answerer, whose result is used without a box, or to createBox() and the box's own event loop. A
 * message number is a position in the table, so the order of the texts has to match the numbers
 * callers use.
 */
#include "MessageDlg.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>

namespace {

// The table keeps the texts as they were released, spelling included:
// translations are keyed on them.
const char* const MessageDlgTexts[MessageDlg::MessageCount] = {
    QT_TRANSLATE_NOOP("MessageDlg", "Unable to open camera."),
    QT_TRANSLATE_NOOP("MessageDlg", "No images available for download."),
    QT_TRANSLATE_NOOP("MessageDlg", "Invalid minimum and maximum values for donwload."),
    QT_TRANSLATE_NOOP("MessageDlg", "The download has been aborted."),
    QT_TRANSLATE_NOOP("MessageDlg", "Unable to download the images."),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "Master/Slave time out. The cameras are not properly connected. Please "
                      "make sure that the 'Master' camera Sync Out is connected to the 'Slave' "
                      "camera Sync In."),
    QT_TRANSLATE_NOOP("MessageDlg", "Unable to update the camera IP Address."),
    QT_TRANSLATE_NOOP("MessageDlg", "Abort the download?"),
    QT_TRANSLATE_NOOP("MessageDlg", "All images in memory are about to be deleted. Continue?"),
    QT_TRANSLATE_NOOP("MessageDlg", "All images in the SSD are about to be deleted. Continue?"),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "The default download folder is unavailable. Please open the Options "
                      "window and select a valid folder to download the images."),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "The control of the camera has been taken by another computer. Click the "
                      "Pause/Restart button to get the control back."),
    QT_TRANSLATE_NOOP("MessageDlg", "Before opening the camera, the IP address should be changed."),
    QT_TRANSLATE_NOOP("MessageDlg", "The camera is armed. Stop the camera before exit?"),
    QT_TRANSLATE_NOOP("MessageDlg", "The cameras are armed. Stop the cameras before exit?"),
    QT_TRANSLATE_NOOP("MessageDlg", "Restart Trelvan to change language."),
    QT_TRANSLATE_NOOP("MessageDlg", "No layout files for the connected cameras."),
    QT_TRANSLATE_NOOP("MessageDlg", "No cameras available. The layout files cannot be loaded."),
    QT_TRANSLATE_NOOP("MessageDlg", "The camera(s) layout has been successfully saved."),
    QT_TRANSLATE_NOOP("MessageDlg", "Unable to save the camera(s) layout."),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "Video output is set to 'HDMI/SDI-only'. Playback and live images will be "
                      "displayed only on video output."),
    QT_TRANSLATE_NOOP("MessageDlg", "All the camera layouts will be deleted. Continue?"),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "Camera memory is full. Press 'Yes' to format and restart. Press 'No' to "
                      "review the recorded images and/or save them."),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "Camera SSD/SD-Card is full. Press 'Yes' to format and restart. Press 'No' "
                      "to review recorded images and/or save them."),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "The acquired sequence is going to be overwritten. Press 'Yes' to start "
                      "recording. Press 'No' to return to previous view and save images."),
    QT_TRANSLATE_NOOP("MessageDlg", "The images stored in the SSD will be erased. Continue?"),
    QT_TRANSLATE_NOOP("MessageDlg", "The acquisition cannot be erased from the SSD"),
    QT_TRANSLATE_NOOP("MessageDlg", "Do you wish to load current segment images from SSD to DDR?"),
    QT_TRANSLATE_NOOP("MessageDlg", "Unable to start streaming to disk."),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "Automatic backup mode is on. The camera will be armed at next power "
                      "cycle. Exit Trelvan power cycle the camera."),
    QT_TRANSLATE_NOOP("MessageDlg", "Delete latest segment?"),
    QT_TRANSLATE_NOOP("MessageDlg",
                      "Please select one of the options below.\n- Click 'Yes' to set the current "
                      "frame as frame 0 (trigger frame) and change pre-trigger.\n- Click 'No' to "
                      "set the current frame as frame %1 (first frame).\n- Click 'Cancel' to exit "
                      "without changes."),
    QT_TRANSLATE_NOOP("MessageDlg", "Restart Trelvan to change display option."),
    QT_TRANSLATE_NOOP("MessageDlg", "Memory transfer overflow. Restart streaming?"),
    QT_TRANSLATE_NOOP("MessageDlg", "Memory transfer overflow. Increase number of frames?"),
    QT_TRANSLATE_NOOP("MessageDlg", "Raw file successfully donwloaded. Open downloaded file?"),
};

MessageDlg::Answerer& answerer()
{
    // Built on first use, so setAnswerer() works even when called while other static objects are
    // being constructed.
    static MessageDlg::Answerer a;
    return a;
}

} // namespace

void MessageDlg::setAnswerer(Answerer a)
{
    // Replaces the previous answerer for all later messages. One that tests as false brings the
    // boxes back.
    answerer() = std::move(a);
}

QString MessageDlg::messageText(int id)
{
    // A wrong number is logged and moved to the nearest end of the table, so -1 shows the first
    // text and MessageCount the last, and nothing outside the array is read.
    if (id < 0 || id >= MessageCount) {
        qWarning("MessageDlg: message number %d is not in the table", id);
        id = qBound(0, id, MessageCount - 1);
    }
    // The table only marks its texts for translation. The lookup happens here on each call, so the
    // language installed at that moment counts. The context written in the table must match the
    // one tr() uses, or the source text comes back untranslated.
    return tr(MessageDlgTexts[id]);
}

MessageRequest MessageDlg::request(const QString& title, const QString& text, int flags,
                                   QWidget* parent)
{
    MessageRequest r;
    r.title = title;
    r.text = text;
    r.flags = flags;
    r.parent = parent;
    // Just one icon is chosen: with several flags set, a warning goes before an error and an error
    // before information. With none of them createBox() gets no path from here.
    if (flags & Warning)
        r.iconPath = QStringLiteral(":/res/ico-wrn.png");
    else if (flags & Error)
        r.iconPath = QStringLiteral(":/res/ico-err.png");
    else if (flags & Information)
        r.iconPath = QStringLiteral(":/res/ico-inf.png");

    // Tested before YesNoCancel, so with both flags set there is no Cancel button. With neither,
    // the box has a single Ok.
    if (flags & YesNo) {
        r.buttons = QMessageBox::Yes | QMessageBox::No;
        // No is the default, so pressing Enter alone does not confirm a question such as the one
        // about deleting all images.
        r.defaultButton = QMessageBox::No;
    } else if (flags & YesNoCancel) {
        r.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        r.defaultButton = QMessageBox::No;
    } else {
        r.buttons = QMessageBox::Ok;
        r.defaultButton = QMessageBox::Ok;
    }
    return r;
}

QMessageBox* MessageDlg::createBox(const MessageRequest& r)
{
    // The caller has to delete the box; a parent, if there is one, also deletes it when it goes
    // away itself.
    auto* box = new QMessageBox(r.parent);
    // request() does not set buttonMinimum, so for boxes from show() the size is the one
    // MessageRequest starts with.
    box->setStyleSheet(QStringLiteral("QPushButton { padding: 2px; min-width: %1px; min-height: %2px; }")
                           .arg(r.buttonMinimum.width())
                           .arg(r.buttonMinimum.height()));
    box->setWindowTitle(r.title);
    box->setText(r.text);
    if (!r.iconPath.isEmpty()) box->setIconPixmap(QPixmap(r.iconPath));
    box->setStandardButtons(r.buttons);
    // Has to follow setStandardButtons(), because it picks its button from those already in the
    // box.
    box->setDefaultButton(r.defaultButton);
    return box;
}

int MessageDlg::show(const QString& text, int flags, QWidget* parent)
{
    const MessageRequest r = request(tr("Trelvan"), text, flags, parent);
    // The answerer's value goes back to the caller unchanged, so it should be a QMessageBox button
    // value such as exec() returns for the standard buttons.
    if (answerer()) return answerer()(r);
    // The parent may go away while the box runs its own event loop.
    QPointer<QMessageBox> box = createBox(r);
    const int result = box->exec();
    // If the parent has already deleted the box, the pointer is null and this does nothing.
    // Otherwise the box is freed now rather than staying with its parent until that closes.
    delete box.data();
    return result;
}

int MessageDlg::showMessage(int id, int flags, QWidget* parent)
{
    return show(messageText(id), flags, parent);
}

int MessageDlg::showMessageArg(int id, const QString& arg, int flags, QWidget* parent)
{
    // The marker is looked for in the translated text, so a translation has to keep it. For the
    // question about frame 0 an argument of -50 offers frame -50 as the first frame; for a text
    // without a marker the argument is dropped.
    QString text = messageText(id);
    // Only texts with a place marker take the argument; QString::arg would
    // complain about the others.
    if (text.contains(QLatin1String("%1"))) text = text.arg(arg);
    return show(text, flags, parent);
}
