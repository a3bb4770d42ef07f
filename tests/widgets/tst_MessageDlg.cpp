/*
 * Checks how a flag word, a caption and a message number become a message request, and how that
 * request becomes a real QMessageBox. The first cases stop at the request: an answerer callback
 * takes the place of the box, records what it was handed and returns the button value the caller
 * then sees. Later cases build the box itself and read its properties or send it a key. The
 * answerer is shared by all callers and outlives the case that set it, so it is reset after each
 * one.
 */
#include "MessageDlg.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// addColumn and QFETCH keep their values by metatype, so both button types have to be declared
// before kinds_data uses them as columns.
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestMessageDlg : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void kinds_data();
    void kinds();
    void answererGetsTheRequest();
    void argumentFillsPlaceMarker();
    void textsAsReleased_data();
    void textsAsReleased();
    void numbersOutsideTableAreClamped();
    void boxFollowsRequest();
    void enterPressesTheDefault_data();
    void enterPressesTheDefault();
};

void TestMessageDlg::cleanup()
{
    // QtTest calls this after every case and data row, also when a check failed and returned
    // early. The answerers capture locals of their case by reference; one left installed would
    // write to a variable that is gone.
    MessageDlg::setAnswerer(nullptr);
}

void TestMessageDlg::kinds_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    const QMessageBox::StandardButtons yesNoCancel = yesNo | QMessageBox::Cancel;
    // The rows show how the flags split: the low bits pick the icon (0x1 error, 0x2 warning, 0x4
    // information), while 0x100 and 0x200 pick the buttons. With neither of the latter there is
    // only Ok.
    QTest::newRow("nothing") << 0 << "" << QMessageBox::StandardButtons(QMessageBox::Ok)
                             << QMessageBox::Ok;
    QTest::newRow("error") << 0x1 << ":/res/ico-err.png"
                           << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
    QTest::newRow("information") << 0x4 << ":/res/ico-inf.png"
                                 << QMessageBox::StandardButtons(QMessageBox::Ok)
                                 << QMessageBox::Ok;
    // Only one icon can be shown, so the bits have a rank: 0x3 is 0x2 + 0x1 and gives the warning,
    // 0x5 is 0x4 + 0x1 and gives the error.
    QTest::newRow("warning wins over error")
        << 0x3 << ":/res/ico-wrn.png" << QMessageBox::StandardButtons(QMessageBox::Ok)
        << QMessageBox::Ok;
    QTest::newRow("error wins over information")
        << 0x5 << ":/res/ico-err.png" << QMessageBox::StandardButtons(QMessageBox::Ok)
        << QMessageBox::Ok;
    // 0x102 is 0x100 + 0x2, a question with the warning icon. Both kinds of question have No as
    // the default, so Enter declines.
    QTest::newRow("warning yes no") << 0x102 << ":/res/ico-wrn.png" << yesNo << QMessageBox::No;
    QTest::newRow("yes no cancel")
        << 0x202 << ":/res/ico-wrn.png" << yesNoCancel << QMessageBox::No;
    // 0x304 sets both button bits together with 0x4; the set without Cancel is the one expected.
    QTest::newRow("yes no wins") << 0x304 << ":/res/ico-inf.png" << yesNo << QMessageBox::No;
}

void TestMessageDlg::kinds()
{
    QFETCH(int, flags);
    QFETCH(QString, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    const MessageRequest r =
        MessageDlg::request(QStringLiteral("KXV Camera Monitor"), QStringLiteral("text"), flags, nullptr);
    QCOMPARE(r.iconPath, icon);
    QCOMPARE(r.buttons, buttons);
    QCOMPARE(r.defaultButton, defaultButton);
    QCOMPARE(r.title, QStringLiteral("KXV Camera Monitor"));
}

void TestMessageDlg::answererGetsTheRequest()
{
    QWidget parent;
    QList<MessageRequest> seen;
    // The list is captured by reference and must live as long as this answerer is installed. The
    // value returned here is what showMessage gives its caller: Yes is 0x4000.
    MessageDlg::setAnswerer([&seen](const MessageRequest& r) {
        seen.append(r);
        return int(QMessageBox::Yes);
    });
    QCOMPARE(MessageDlg::showMessage(13, 0x102, &parent), 0x4000);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("The camera is armed. Stop the camera before exit?"));
    QCOMPARE(seen[0].flags, 0x102);
    QCOMPARE(seen[0].parent, &parent);
    // showMessage was given no caption, so this title is filled in before the answerer sees the
    // request.
    QCOMPARE(seen[0].title, QStringLiteral("Trelvan"));

    // Answering with the request's own default makes that default visible as the return value:
    // flags 0 give Ok, 0x400, and flags 0x200 give No, 0x10000.
    MessageDlg::setAnswerer([](const MessageRequest& r) { return int(r.defaultButton); });
    QCOMPARE(MessageDlg::show(QStringLiteral("free text"), 0, nullptr), 0x400);
    QCOMPARE(MessageDlg::show(QStringLiteral("free text"), 0x200, nullptr), 0x10000);
}

void TestMessageDlg::argumentFillsPlaceMarker()
{
    MessageRequest seen;
    MessageDlg::setAnswerer([&seen](const MessageRequest& r) {
        seen = r;
        return int(QMessageBox::Cancel);
    });
    // The argument is put in before the answerer is called, so the recorded text already reads
    // "frame 5" where the table has "frame %1".
    QCOMPARE(MessageDlg::showMessageArg(31, QStringLiteral("5"), 0x202, nullptr), 0x400000);
    QVERIFY(seen.text.contains("- Click 'No' to set the current frame as frame 5 (first frame)."));
    QVERIFY(!seen.text.contains("%1"));
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // A text without a place marker takes no argument and stays as it is.
    MessageDlg::showMessageArg(3, QStringLiteral("x"), 0, nullptr);
    QCOMPARE(seen.text, QStringLiteral("The download has been aborted."));
}

// These rows pin the texts letter by letter, spelling included, so a changed text in the table
// needs the same change here.
void TestMessageDlg::textsAsReleased_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Unable to open camera.";
    QTest::newRow("2 keeps its spelling")
        << 2 << "Invalid minimum and maximum values for donwload.";
    QTest::newRow("26 has no full stop") << 26 << "The acquisition cannot be erased from the SSD";
    QTest::newRow("29") << 29
                        << "Automatic backup mode is on. The camera will be armed at next power "
                           "cycle. Exit Trelvan power cycle the camera.";
    QTest::newRow("5") << 5
                       << "Master/Slave time out. The cameras are not properly connected. Please "
                          "make sure that the 'Master' camera Sync Out is connected to the "
                          "'Slave' camera Sync In.";
    // messageText gives the table entry as it is, so the marker is still %1; filling it is left to
    // showMessageArg.
    QTest::newRow("31 has three lines and a place marker")
        << 31
        << "Please select one of the options below.\n- Click 'Yes' to set the current frame as "
           "frame 0 (trigger frame) and change pre-trigger.\n- Click 'No' to set the current "
           "frame as frame %1 (first frame).\n- Click 'Cancel' to exit without changes.";
    QTest::newRow("35 keeps its spelling")
        << 35 << "Raw file successfully donwloaded. Open downloaded file?";
}

void TestMessageDlg::textsAsReleased()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(MessageDlg::messageText(id), text);
}

void TestMessageDlg::numbersOutsideTableAreClamped()
{
    // A set keeps equal texts once, so a size of 36 needs that many different texts: two numbers
    // sharing a text would lower it.
    QSet<QString> distinct;
    for (int id = 0; id < MessageDlg::MessageCount; ++id)
        distinct.insert(MessageDlg::messageText(id));
    QCOMPARE(distinct.size(), 36);
    // ignoreMessage has to come before the call that warns, and the case fails if the warning does
    // not appear. 36 is one past the last number and falls back to 35, just as -1 falls back to 0.
    QTest::ignoreMessage(QtWarningMsg, "MessageDlg: message number 36 is not in the table");
    QCOMPARE(MessageDlg::messageText(36), MessageDlg::messageText(35));
    QTest::ignoreMessage(QtWarningMsg, "MessageDlg: message number -1 is not in the table");
    QCOMPARE(MessageDlg::messageText(-1), MessageDlg::messageText(0));
}

void TestMessageDlg::boxFollowsRequest()
{
    MessageRequest r = MessageDlg::request(QStringLiteral("Dovrel"),
                                           QStringLiteral("Delete latest segment?"), 0x102, nullptr);
    // The size is set on the finished request, before the box is made from it; its 96 and 40
    // return as min-width and min-height in the style sheet.
    r.buttonMinimum = QSize(96, 40);
    // The request has no parent widget that could delete the box, so the scoped pointer does.
    QScopedPointer<QMessageBox> box(MessageDlg::createBox(r));
    QCOMPARE(box->windowTitle(), QStringLiteral("Dovrel"));
    QCOMPARE(box->text(), QStringLiteral("Delete latest segment?"));
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    QCOMPARE(box->styleSheet(),
             QStringLiteral("QPushButton { padding: 2px; min-width: 96px; min-height: 40px; }"));

    // With buttonMinimum left alone the sheet comes out at 60 x 25, and flags 0 leave the box
    // without an icon or pixmap.
    QScopedPointer<QMessageBox> plain(MessageDlg::createBox(MessageDlg::request("Sarnik", "x", 0, nullptr)));
    QCOMPARE(plain->styleSheet(),
             QStringLiteral("QPushButton { padding: 2px; min-width: 60px; min-height: 25px; }"));
    QCOMPARE(plain->icon(), QMessageBox::NoIcon);
    QVERIFY(plain->iconPixmap().isNull());
}

void TestMessageDlg::enterPressesTheDefault_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("result");
    QTest::newRow("warning yes no") << 0x102 << 0x10000;
    QTest::newRow("ok") << 0 << 0x400;
}

void TestMessageDlg::enterPressesTheDefault()
{
    QFETCH(int, flags);
    QFETCH(int, result);
    // The box the routine runs, opened window-modal so the test keeps control.
    QScopedPointer<QMessageBox> box(MessageDlg::createBox(
        MessageDlg::request(QStringLiteral("Trelvan"), QStringLiteral("Abort the download?"), flags,
                            nullptr)));
    // Connected before the box opens, so that no finished signal can be missed.
    QSignalSpy finished(box.data(), &QDialog::finished);
    box->open();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    // The key goes to the box and not to a button; QDialog turns Return into a click on its
    // default button, which is the path under test.
    QTest::keyClick(box.data(), Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    // For a standard button, finished carries the button's own value, 0x10000 for No and 0x400 for
    // Ok, the same numbers show returns.
    QCOMPARE(finished.first().at(0).toInt(), result);
}

QTEST_MAIN(TestMessageDlg)
#include "tst_MessageDlg.moc"
