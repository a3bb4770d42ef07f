/*
 * Turns a message number into a translated text and then into a modal box or a test's answer.
 * showMessage() builds a request from the table entry and the argument, then gives it to the
 * answerer if one is set; otherwise it runs a box made from the same request, so both paths work
 * from the same text and kind. The table position is the number callers pass, so entries keep
 * their order, and a new one goes at the end together with a larger kCount.
 */
#include "SarnikMessages.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

// Translated in the main window's context, where the texts are used.
const char* const kTexts[SarnikMessages::kCount] = {
    QT_TRANSLATE_NOOP("MainWindow",
                      "No raw or image file detected. Click Browse to select a different folder."),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to open RAW file."),
    QT_TRANSLATE_NOOP("MainWindow", "The conversion procedure has been aborted."),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to delete the RAW file."),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to create the images folder."),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to convert the RAW sequence."),
    QT_TRANSLATE_NOOP("MainWindow", "Abort the conversion?"),
    QT_TRANSLATE_NOOP("MainWindow", "Delete the Raw file and remove it from the list?"),
    QT_TRANSLATE_NOOP("MainWindow", "Delete the Image sequence and remove it from the list?"),
    QT_TRANSLATE_NOOP("MainWindow", "Sarnik is converting files. Wait until the conversion is done "
                                    "or abort the conversion."),
    QT_TRANSLATE_NOOP("MainWindow", "To delete a file, drag the icon of the file and drop it to "
                                    "this Recycle Bin."),
    QT_TRANSLATE_NOOP("MainWindow", "Raw files have been successfully converted."),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to open image sequence."),
    QT_TRANSLATE_NOOP("MainWindow", "Image sequence has been successfully converted."),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to delete the image sequence."),
    QT_TRANSLATE_NOOP("MainWindow", "Image sequence has been successfully saved."),
    QT_TRANSLATE_NOOP("MainWindow", "Sequence parameters have changed. Save changes to file?"),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to duplicate SD-card. Not enough disk space."),
    QT_TRANSLATE_NOOP("MainWindow", "Unable to duplicate SD-Card. Read error"),
    QT_TRANSLATE_NOOP("MainWindow", "SD-card duplication has been aborted."),
    QT_TRANSLATE_NOOP("MainWindow", "SD-card has been successfully duplicated."),
    QT_TRANSLATE_NOOP("MainWindow", "No segments in SD-card. Connect a different SD-card."),
    QT_TRANSLATE_NOOP("MainWindow", "Opening SD-card. Please wait!"),
    QT_TRANSLATE_NOOP("MainWindow", "Restart Sarnik to change options."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Please select one of the options below.\n- Click 'Yes' to set the current "
                      "frame as frame 0 (trigger frame) and change pre-trigger.\n- Click 'No' to "
                      "set the current frame as frame %1 (first frame).\n- Click 'Cancel' to exit "
                      "without changes."),
};

// Function-local, so it is built on first use whatever order static objects start in; it starts
// empty, which sends messages to the real box.
MessageDlg::Answerer& answerer()
{
    static MessageDlg::Answerer a;
    return a;
}

} // namespace

// Clamps to the table's ends: with 25 entries, -1 gives entry 0 and 30 gives entry 24.
QString SarnikMessages::text(int index)
{
    index = qBound(0, index, kCount - 1);
    return QCoreApplication::translate("MainWindow", kTexts[index]);
}

MessageRequest SarnikMessages::request(QWidget* parent, int index, int kind,
                                       const QString& argument)
{
    QString t = text(index);
    // Entry 24 carries %1, so the argument 120 turns "frame %1" into "frame 120"; with an empty
    // argument the marker stays in the text.
    if (!argument.isEmpty() && t.contains(QLatin1String("%1")))
        t.replace(QLatin1String("%1"), argument);
    else if (!argument.isEmpty())
        t += QStringLiteral("\n\n") + argument; // what it is about, e.g. the file left behind
    return MessageDlg::request(QCoreApplication::translate("MainWindow", "Sarnik"), t, kind,
                               parent);
}

void SarnikMessages::setAnswerer(MessageDlg::Answerer a)
{
    answerer() = std::move(a);
}

int showMessage(QWidget* parent, int index, int kind, const QString& argument)
{
    const MessageRequest r = SarnikMessages::request(parent, index, kind, argument);
    // No box is created on this path; the answerer's value stands in for the button code.
    if (answerer()) return answerer()(r);
    // The parent may go away while the box runs its own event loop.
    QPointer<QMessageBox> box = MessageDlg::createBox(r);
    const int result = box->exec();
    // Null if the box was destroyed during exec(); deleting null does nothing, so the box isn't
    // freed twice.
    delete box.data();
    return result;
}
