/*
 * Checks the numeric touch pad: how keys edit the entry text, how that text reads back as a
 * number, and how the dialog ends. A table of key sequences goes through the on-screen buttons by
 * way of press(), while a separate test sends keyboard events to the pad itself. The constructor's
 * argument types decide between an integer pad and a decimal one. The answerer that can stand in
 * for the user is static, so it is cleared after each test.
 */
#include "QTNApplication.h"
#include "TouchPad.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Keys of the pad by their object names: digits "0".."9", "D" (<-), "PM"
// (sign), "C", "PT" (point), typed one character at a time.
static void press(TouchPad& pad, const QString& keys)
{
    for (const QChar c : keys) {
        // Digits and 'C' serve as the button name's ending unchanged; the other three characters
        // are translated, so '<' looks up Btn_D.
        const QString name = QStringLiteral("Btn_") + (c == QLatin1Char('<') ? QStringLiteral("D")
                                                      : c == QLatin1Char('s') ? QStringLiteral("PM")
                                                      : c == QLatin1Char('.') ? QStringLiteral("PT")
                                                                              : QString(c));
        auto* b = pad.findChild<QPushButton*>(name);
        // On a missing button this records the failure and leaves press() before the null pointer
        // is used; it does not return from the calling test.
        QVERIFY2(b, qPrintable(name));
        b->click();
    }
}

class TestTouchPad : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void typing_data();
    void typing();
    void keyboard();
    void formAndValues();
    void answererSeam();
};

void TestTouchPad::cleanup()
{
    // Qt Test calls this after every test function and data row, so an answerer set in one cannot
    // reply to an exec() in another.
    TouchPad::setAnswerer(nullptr);
}

void TestTouchPad::typing_data()
{
    // keys: digits, '<' delete, 's' sign, 'C' clear, '.' point
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("sign");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The first digit replaces the start value and later ones are appended: 25 followed by 7 and 5
    // gives 75, not 2575.
    QTest::newRow("start value replaced") << false << 25.0 << false << "7" << "7";
    QTest::newRow("then appended") << false << 25.0 << false << "75" << "75";
    // A sign on zero leaves the text at "0" and is held until the first digit, so "s3" gives -3,
    // while a second sign cancels it and "ss3" gives 3.
    QTest::newRow("sign waits on zero") << false << 0.0 << true << "s" << "0";
    QTest::newRow("pending sign on first digit") << false << 0.0 << true << "s3" << "-3";
    QTest::newRow("sign twice on zero cancels") << false << 0.0 << true << "ss3" << "3";
    QTest::newRow("sign removed") << false << -3.0 << true << "s" << "3";
    QTest::newRow("sign added") << false << 12.0 << true << "s" << "-12";
    QTest::newRow("sign key dead without sign") << false << 12.0 << false << "s" << "12";
    QTest::newRow("delete last digit") << false << 5.0 << false << "<" << "0";
    // Deleting counts as editing the start value, so 25 becomes 2 and the 7 is then appended
    // instead of replacing it.
    QTest::newRow("delete then append") << false << 25.0 << false << "<7" << "27";
    QTest::newRow("clear") << false << 123.0 << false << "C" << "0";
    QTest::newRow("zero on zero") << false << 0.0 << false << "00" << "0";
    // The tenth digit is ignored; nine digits stay within a 32-bit int, whereas ten could overflow
    // it.
    QTest::newRow("nine digits at most") << false << 0.0 << false << "1234567890" << "123456789";
    QTest::newRow("point dead on integer pad") << false << 4.0 << false << "." << "4";
    QTest::newRow("point already there") << true << 1.5 << false << "." << "1.5";
    QTest::newRow("point appended") << true << 2.0 << false << "." << "2.";
    // The point alone does not end the replacing of the start value: 2 becomes "2.", then 5
    // replaces all of it. In the next row the leading 0 replaces the 2 first, so the point and the
    // digits after it are kept.
    QTest::newRow("digit after point replaces") << true << 2.0 << false << ".5" << "5";
    QTest::newRow("decimal entry") << true << 2.0 << false << "0.07" << "0.07";
    QTest::newRow("start formatted") << true << 0.123456789 << false << "" << "0.123457";
}

void TestTouchPad::typing()
{
    QFETCH(bool, decimal);
    QFETCH(double, start);
    QFETCH(bool, sign);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    std::unique_ptr<TouchPad> pad;
    if (decimal)
        pad = std::make_unique<TouchPad>(QStringLiteral("t"), start, -10.0, 10.0, sign);
    else
        pad = std::make_unique<TouchPad>(QStringLiteral("t"), int(start), -10, 10, sign);
    // The range of -10 to 10 is not applied while typing: the table expects 75 and 123456789 to
    // stand as entered.
    press(*pad, keys);
    QCOMPARE(pad->text(), text);
    if (decimal)
        QCOMPARE(pad->doubleValue(), text.toDouble());
    else
        QCOMPARE(pad->intValue(), text.toInt());
}

void TestTouchPad::keyboard()
{
    TouchPad pad(QStringLiteral("t"), 25, 0, 100, false);
    // The 3 replaces the start value 25 and the 1 is appended, the same rule as for the buttons.
    QTest::keyClicks(&pad, QStringLiteral("31"));
    QCOMPARE(pad.text(), QStringLiteral("31"));
    QTest::keyClick(&pad, Qt::Key_Period);
    QCOMPARE(pad.text(), QStringLiteral("31"));
    QTest::keyClick(&pad, Qt::Key_Backspace);
    QCOMPARE(pad.text(), QStringLiteral("3"));
    QTest::keyClick(&pad, Qt::Key_C);
    QCOMPARE(pad.text(), QStringLiteral("0"));

    TouchPad dec(QStringLiteral("t"), 3.0, 0.0, 5.0, false);
    QTest::keyClick(&dec, Qt::Key_Period);
    QCOMPARE(dec.text(), QStringLiteral("3."));

    // Enter goes through OK; Escape cancels.
    pad.show();
    QTest::keyClick(&pad, Qt::Key_Return);
    QCOMPARE(pad.result(), int(QDialog::Accepted));
    // Shown first so that the visibility check below proves that Escape closed the dialog.
    dec.show();
    QTest::keyClick(&dec, Qt::Key_Escape);
    QCOMPARE(dec.result(), int(QDialog::Rejected));
    QVERIFY(!dec.isVisible());
}

void TestTouchPad::formAndValues()
{
    TouchPad pad(QStringLiteral("Gain"), 7, 1, 9, true);
    QCOMPARE(pad.windowTitle(), QStringLiteral("Gain"));
    QCOMPARE(pad.size(), QSize(250, 430));
    QCOMPARE(pad.findChild<QLineEdit*>(QStringLiteral("LblValue"))->geometry(), QRect(10, 10, 230, 40));
    // The columns start at 10, 90 and 170, each 70 wide with a gap of 10, and Btn_0 spans two of
    // them: 70 + 10 + 70 = 150.
    QCOMPARE(pad.findChild<QPushButton*>(QStringLiteral("Btn_9"))->geometry(), QRect(170, 240, 70, 50));
    QCOMPARE(pad.findChild<QPushButton*>(QStringLiteral("Btn_0"))->geometry(), QRect(10, 300, 150, 50));
    // Without focus on the buttons, typed keys keep going to the pad after a button is clicked.
    QCOMPARE(pad.findChild<QPushButton*>(QStringLiteral("Btn_5"))->focusPolicy(), Qt::NoFocus);
    QVERIFY(pad.findChild<QPushButton*>(QStringLiteral("Btn_OK"))->isDefault());
    QCOMPARE(pad.intMinimum(), 1);
    QCOMPARE(pad.intMaximum(), 9);
    QVERIFY(!pad.isDecimal());
    // Text that is no number reads back as zero.
    press(pad, QStringLiteral("C"));
    // After the clear, the sign is only held back and the text remains "0", so the value reads as
    // 0.
    press(pad, QStringLiteral("s"));
    QCOMPARE(pad.intValue(), 0);
}

void TestTouchPad::answererSeam()
{
    QString seenTitle;
    // With an answerer set, exec() takes the returned text as the entry and accepts without
    // waiting for a user. The title is captured by reference, which holds because the answerer is
    // replaced before this function ends.
    TouchPad::setAnswerer([&](const TouchPad& p) {
        seenTitle = p.windowTitle();
        return QStringLiteral("42");
    });
    TouchPad pad(QStringLiteral("Level 1"), 3, 0, 100, false);
    QCOMPARE(pad.exec(), int(QDialog::Accepted));
    QCOMPARE(seenTitle, QStringLiteral("Level 1"));
    QCOMPARE(pad.intValue(), 42);

    // A null string stands for cancelling: exec() reports Rejected and the pad keeps its start
    // value of 3.
    TouchPad::setAnswerer([](const TouchPad&) { return QString(); });
    TouchPad cancelled(QStringLiteral("x"), 3, 0, 100, false);
    QCOMPARE(cancelled.exec(), int(QDialog::Rejected));
    QCOMPARE(cancelled.intValue(), 3);
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    TestTouchPad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TouchPad.moc"
