/*
 * Drives small button and label widgets with synthetic mouse events and grabbed pixels, then
 * checks their signals, focus policy and rendering. Qt Test runs the private slots in declared
 * order; a slot ending in _data is not a test but fills the table for the slot it is named after,
 * which then runs once per row and reads the columns by name with QFETCH. Widgets live on the
 * stack of each test, so rows share no state. Expected caption and box sizes are computed from the
 * fonts in use, not written as fixed numbers.
 */
#include "ButtonHtmlText.h"
#include "QFontSample.h"
#include "QPushButtonEx.h"
#include "QPushButtonNF.h"
#include "QPushLabel.h"

#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

// The small button-like widgets: double clicks, focus, labels that click,
// rich-text captions and the font preview.
class TestQPushButtonEx : public QObject
{
    Q_OBJECT
private slots:
    void noFocus();
    void doubleClick_data();
    void doubleClick();
    void pushLabel_data();
    void pushLabel();
    void htmlTextRendersAtFourTimes();
    void fontSampleBox();
};

// A plain QPushButton normally accepts keyboard focus, so the constructors have to switch it off.
// QPushButtonNF is built both with and without a caption because both ways must do so.
void TestQPushButtonEx::noFocus()
{
    QPushButtonNF a(QStringLiteral("OK"));
    QPushButtonNF b;
    QPushButtonEx c;
    QCOMPARE(a.focusPolicy(), Qt::NoFocus);
    QCOMPARE(a.text(), QStringLiteral("OK"));
    QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    QCOMPARE(c.focusPolicy(), Qt::NoFocus);
}

void TestQPushButtonEx::doubleClick_data()
{
    // The button travels as int, which the meta-type system knows without registration, and is
    // cast back in the test.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("doubleClicks");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
}

void TestQPushButtonEx::doubleClick()
{
    QFETCH(int, button);
    QFETCH(int, doubleClicks);
    QPushButtonEx b;
    // Checkable, so that an unwanted second click would also show as a toggle back to unchecked.
    b.setCheckable(true);
    b.resize(60, 30);
    b.show();
    QSignalSpy dbl(&b, &QPushButtonEx::doubleClicked);
    QSignalSpy clicked(&b, &QPushButtonEx::clicked);
    const Qt::MouseButton mb = Qt::MouseButton(button);
    QTest::mouseClick(&b, mb);
    QTest::mouseDClick(&b, mb);
    QCOMPARE(dbl.count(), doubleClicks);
    // Only the first press and release make a click; the second press of the
    // double click does not toggle the button back.
    QCOMPARE(clicked.count(), mb == Qt::LeftButton ? 1 : 0);
    QCOMPARE(b.isChecked(), mb == Qt::LeftButton);
}

void TestQPushButtonEx::pushLabel_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("emitted");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0;
}

void TestQPushButtonEx::pushLabel()
{
    QFETCH(int, button);
    QFETCH(int, emitted);
    QPushLabel label;
    label.resize(100, 50);
    label.show();
    QSignalSpy pressed(&label, &QPushLabel::pressed);
    QSignalSpy clicked(&label, &QPushLabel::clicked);
    QTest::mousePress(&label, Qt::MouseButton(button), {}, QPoint(12, 34));
    // A release outside the label still counts as a click.
    QTest::mouseRelease(&label, Qt::MouseButton(button), {}, QPoint(300, 300));
    QCOMPARE(pressed.count(), emitted);
    QCOMPARE(clicked.count(), emitted);
    // Only rows that expect a signal may read the first entry, because first() needs a non-empty
    // list. The point must be that of the press, not of the release.
    if (emitted) QCOMPARE(pressed.first().at(0).toPoint(), QPoint(12, 34));
}

void TestQPushButtonEx::htmlTextRendersAtFourTimes()
{
    QPushButtonNF b;
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    b.setFont(f);
    const QString html =
        QStringLiteral("<p align=center><font color=#fff><b>Gain</b></font><br/><font "
                       "color=#FFAA34><b>12 dB</b></font></p>");
    setButtonHtmlText(&b, html);
    QVERIFY(!b.icon().isNull());
    // If the icon offers no size, value(0) gives a default, invalid QSize, and the next check
    // fails cleanly.
    const QSize full = b.icon().availableSizes().value(0);
    QVERIFY(full.isValid());
    // Both sides use integer division: a pixmap 402 wide goes with an icon 100 wide.
    QCOMPARE(b.iconSize(), QSize(full.width() / 4, full.height() / 4));

    // The same text at 40 points directly gives the same pixmap size.
    QFont f40 = b.font();
    f40.setPointSize(40);
    QTextDocument doc;
    doc.setDefaultFont(f40);
    doc.setHtml(html);
    // The width has to be fixed before size() is read: it gives the centred paragraph a line to be
    // centred in.
    doc.setTextWidth(doc.idealWidth());
    QCOMPARE(full, doc.size().toSize());
    // The enlarged font is for rendering only, so the button must keep its own.
    QCOMPARE(b.font().pointSize(), 10);
}

void TestQPushButtonEx::fontSampleBox()
{
    QFontSample sample;
    sample.resize(300, 100);
    // Grabbed before any sample is set, as the reference for pixels the box must not touch.
    QImage empty = sample.grab().toImage();
    sample.setSample(QFont(QStringLiteral("Courier New"), 12), Qt::white, QColor(255, 0, 0),
                     QStringLiteral("12:00:00"));
    const QImage img = sample.grab().toImage();
    // The box is centred: the middle is red (or text), a corner is untouched.
    QCOMPARE(img.pixelColor(2, 2), empty.pixelColor(2, 2));
    const QFontMetrics fm(sample.sampleFont());
    // The box is the text width plus 8 pixels. With text 80 wide it starts at (300 - 80 - 8) / 2 =
    // 106, so 107 must be red and 104 must not.
    const int boxLeft = (300 - fm.horizontalAdvance(sample.sampleText()) - 8) / 2;
    QCOMPARE(img.pixelColor(boxLeft + 1, 50), QColor(255, 0, 0));
    QVERIFY(img.pixelColor(boxLeft - 2, 50) != QColor(255, 0, 0));
}

// The class with Q_OBJECT is defined in this .cpp, so its generated .moc has to be included after
// it.
QTEST_MAIN(TestQPushButtonEx)
#include "tst_QPushButtonEx.moc"
