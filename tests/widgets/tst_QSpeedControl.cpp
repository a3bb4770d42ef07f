/*
 * Checks a column of sixteen checkable buttons in which one index selects the button, the frame
 * rate and the step together. The index can be set by code, which must stay silent, or by a click,
 * which must emit setPlaybackSpeedIndex; either way exactly one button ends up checked. Each test
 * builds its own control from a button size of 52 x 28 and a gap of 4.
 */
#include "QSpeedControl.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestQSpeedControl : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void captions_data();
    void captions();
    void setSpeedIndex_data();
    void setSpeedIndex();
    void clickSelectsAndEmits();
    void styleSheetReachesAllButtons();
};

void TestQSpeedControl::layout()
{
    QSpeedControl control(QSize(52, 28), 4);
    // The width is one button with a gap on both sides, 60. The height is sixteen rows of 28 + 4
    // plus one closing gap, 516.
    QCOMPARE(control.size(), QSize(52 + 8, 32 * 16 + 4));
    for (int i = 0; i < QSpeedControl::ButtonCount; ++i) {
        QPushButton* b = control.button(i);
        QVERIFY(b->isCheckable());
        // The button at index 2, for example, starts at y = 4 + 2 * 32 = 68.
        QCOMPARE(b->geometry(), QRect(4, 4 + i * 32, 52, 28));
    }
    // Indexes just outside 0 to 15 give null, so callers have to test the result.
    QCOMPARE(control.button(16), nullptr);
    QCOMPARE(control.button(-1), nullptr);
}

void TestQSpeedControl::captions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("slowest") << 0 << "1 fps";
    QTest::newRow("ten") << 7 << "10 fps";
    QTest::newRow("twenty-five") << 12 << "25 fps";
    QTest::newRow("fastest") << 15 << "60 fps";
}

void TestQSpeedControl::captions()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QSpeedControl control(QSize(52, 28), 4);
    QCOMPARE(control.button(index)->text(), caption);
}

void TestQSpeedControl::setSpeedIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("step");
    QTest::newRow("first") << 0 << 0 << 1 << 1;
    QTest::newRow("twenty") << 10 << 10 << 20 << 2;
    // The step has to be looked up by index, as it does not simply grow with the rate: 50 fps has
    // step 5 but 60 fps has step 4.
    QTest::newRow("thirty steps three") << 13 << 13 << 30 << 3;
    // Indexes outside the table are clamped, not ignored: 20 selects 15, and -4 selects 0.
    QTest::newRow("above table") << 20 << 15 << 60 << 4;
    QTest::newRow("below table") << -4 << 0 << 1 << 1;
}

void TestQSpeedControl::setSpeedIndex()
{
    QFETCH(int, index);
    QFETCH(int, selected);
    QFETCH(int, fps);
    QFETCH(int, step);
    QSpeedControl control(QSize(52, 28), 4);
    QSignalSpy spy(&control, &QSpeedControl::setPlaybackSpeedIndex);
    control.setSpeedIndex(index);
    // Silence here lets a receiver of the signal set the index again without starting a loop.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(control.speedIndex(), selected);
    QCOMPARE(control.currentFps(), fps);
    QCOMPARE(control.currentStep(), step);
    for (int i = 0; i < QSpeedControl::ButtonCount; ++i)
        QCOMPARE(control.button(i)->isChecked(), i == selected);
}

void TestQSpeedControl::clickSelectsAndEmits()
{
    QSpeedControl control(QSize(52, 28), 4);
    control.show();
    // Starts from another button, so the click has to uncheck one as well as check one.
    control.setSpeedIndex(3);
    QSignalSpy spy(&control, &QSpeedControl::setPlaybackSpeedIndex);
    QTest::mouseClick(control.button(14), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 14);
    QCOMPARE(control.currentFps(), 50);
    QCOMPARE(control.currentStep(), 5);
    QVERIFY(control.button(14)->isChecked());
    QVERIFY(!control.button(3)->isChecked());
    // Clicking the selected button again keeps it checked.
    QTest::mouseClick(control.button(14), Qt::LeftButton);
    QVERIFY(control.button(14)->isChecked());
}

void TestQSpeedControl::styleSheetReachesAllButtons()
{
    QSpeedControl control(QSize(52, 28), 4);
    const QString style = QStringLiteral("QPushButton:checked { color: #FFAA34; }");
    control.setButtonsStyleSheet(style);
    // The sheet is read from each button itself, so one set only on the parent would not pass.
    for (int i = 0; i < QSpeedControl::ButtonCount; ++i)
        QCOMPARE(control.button(i)->styleSheet(), style);
}

QTEST_MAIN(TestQSpeedControl)
#include "tst_QSpeedControl.moc"
