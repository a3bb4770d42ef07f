/*
 * Drives the toolbar widgets directly and checks their layouts, labels, blinking, signals and
 * pictures. The resources and the application style sheet are loaded once in initTestCase, and the
 * bars built afterwards rely on both. Each test makes its own bars and finds their buttons by
 * object name, so those names tie the tests to the widgets. Functions ending in _data supply the
 * rows that the matching test fetches by column name. The final test writes a picture to disk and
 * compares nothing in it.
 */
#include "../Screenshots.h"
#include "CamLabel.h"
#include "CameraDescriptor.h"
#include "KxvResources.h"
#include "QPlaybackBar.h"
#include "QBtnToolbar.h"
#include "QCaptionToolbar.h"
#include "QConfigSelToolbar.h"
#include "QSaveBtnToolbar.h"
#include "QSelToolbar.h"
#include "QWarningLabel.h"

#include <QLayout>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The bar's layout as a list of child names, "|" for a stretch.
QStringList layoutNames(QWidget* bar)
{
    QStringList names;
    QLayout* box = bar->layout();
    // A bar without a layout gives an empty list. A stretch is an item whose widget() is null, and
    // a hidden button is still listed because it stays in the layout; visibleNames tells those
    // apart.
    for (int i = 0; box && i < box->count(); ++i) {
        QLayoutItem* item = box->itemAt(i);
        names << (item->widget() ? item->widget()->objectName() : QStringLiteral("|"));
    }
    return names;
}

// Asks isHidden rather than isVisible: the bars compared here are not shown, and isVisible is
// false for any child of an unshown parent. Sorting makes the result independent of creation
// order, so expected strings must be alphabetical.
QStringList visibleNames(QWidget* bar)
{
    QStringList names;
    for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) names << w->objectName();
    names.sort();
    return names;
}

// The name must be the object name of a button somewhere below the bar. A miss gives null, and the
// callers use the result directly.
QPushButton* button(QWidget* bar, const char* name)
{
    return bar->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestDovrelToolbars : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonBarLayout_data();
    void buttonBarLayout();
    void temperature_data();
    void temperature();
    void recordBlink();
    void buttonSignals();
    void tabSelector();
    void pageSelector();
    void saveBar();
    void warningLabelCentred();
    void imagesExist();
    void screenshot();

private:
    // Set by initTestCase and read by screenshot for the output path.
    QString m_shots;
};

void TestDovrelToolbars::initTestCase()
{
    // Comes before the style sheet is opened, because that is read from a resource path. A failed
    // check in initTestCase makes QtTest skip the test functions.
    kxvInitResources();
    QFile style(QStringLiteral(":/res/csstyle.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    m_shots = screenshotFolder();
}

// The "layout" column is in layout order with "|" for a stretch, while "visible" holds the sorted
// names of the children that are not hidden.
void TestDovrelToolbars::buttonBarLayout_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("storage");
    QTest::addColumn<bool>("devices");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("showTemp");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("visible");

    // Mode 0 ignores the temperature flag: it is true here, yet neither expected string names the
    // button.
    QTest::newRow("list") << 0 << false << false << false << true << "enum options |"
                          << "enum options";
    // Storage is true as well but leaves no trace in mode 0; only the devices flag adds a button,
    // to the right of the stretch.
    QTest::newRow("list with capture devices")
        << 0 << true << true << false << false << "enum options | device"
        << "device enum options";
    // In the mode 1 rows the filler evens out the two sides of the record button. With nothing on
    // the right it stands there against "back"; with one button there it is left out; with two it
    // joins "back" on the left, giving two against two.
    QTest::newRow("view, nothing extra")
        << 1 << false << false << false << false << "back | record | filler"
        << "back filler record";
    QTest::newRow("view, temperature only")
        << 1 << false << false << false << true << "back | record | temperature"
        << "back record temperature";
    QTest::newRow("view, storage and temperature")
        << 1 << true << false << false << true << "back filler | record | storage temperature"
        << "back filler record storage temperature";
    QTest::newRow("view, storage alone")
        << 1 << true << false << false << false << "back | record | storage"
        << "back record storage";
    // Capture devices present: the temperature never shows, even when asked.
    QTest::newRow("devices hide the temperature")
        << 1 << true << true << true << true << "back filler | record | storage capture"
        << "back capture filler record storage";
    // The devices flag alone suppresses the temperature, even though the capture button needs the
    // camera bound too. Nothing remains for the right side, so the filler goes there.
    QTest::newRow("devices, camera unbound")
        << 1 << false << true << false << true << "back | record | filler"
        << "back filler record";
}

void TestDovrelToolbars::buttonBarLayout()
{
    QFETCH(int, mode);
    QFETCH(bool, storage);
    QFETCH(bool, devices);
    QFETCH(bool, bound);
    QFETCH(bool, showTemp);
    QFETCH(QString, layout);
    QFETCH(QString, visible);

    QBtnToolbar bar;
    // Set ahead of setMode, so the flag is in place when the tested layout is made.
    bar.setShowTemperature(showTemp);
    // A first layout for the other mode must leave nothing behind.
    bar.setMode(mode ? 0 : 1, true, true, true);
    bar.setMode(mode, storage, devices, bound);
    QCOMPARE(layoutNames(&bar).join(QLatin1Char(' ')), layout);
    QCOMPARE(visibleNames(&bar).join(QLatin1Char(' ')), visible);
    QCOMPARE(bar.layout()->contentsMargins(), QMargins(4, 4, 4, 4));
    QCOMPARE(bar.layout()->spacing(), 4);
}

// Input is in hundredths of a degree Celsius, whichever unit is displayed. The expected texts use
// U+00BA, not the degree sign U+00B0, and the comparison is exact.
void TestDovrelToolbars::temperature_data()
{
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<QString>("text");
    // -5.50 becomes -5, so the fraction is cut toward zero; rounding down would give -6.
    QTest::newRow("below zero, celsius") << -550 << false << QStringLiteral("-5\u00BAC");
    // 25.50 Celsius is 77.9 Fahrenheit, shown as 77 and not rounded up to 78.
    QTest::newRow("warm, fahrenheit") << 2550 << true << QStringLiteral("77\u00BAF");
    QTest::newRow("frost, fahrenheit") << -1000 << true << QStringLiteral("14\u00BAF");
    QTest::newRow("truncated celsius") << 4299 << false << QStringLiteral("42\u00BAC");
}

void TestDovrelToolbars::temperature()
{
    QFETCH(int, hundredths);
    QFETCH(bool, fahrenheit);
    QFETCH(QString, text);
    QBtnToolbar bar;
    bar.setTemperature(hundredths, fahrenheit);
    QCOMPARE(button(&bar, "temperature")->text(), text);
}

// Ticks are made by calling the slot by hand. No event loop runs in between, so the real timer
// cannot add a tick and upset the expected phases.
void TestDovrelToolbars::recordBlink()
{
    QBtnToolbar bar;
    QPushButton* record = button(&bar, "record");
    // The constructor's timer stops itself at its first tick.
    QVERIFY(bar.isBlinkTimerActive());
    bar.OnRecordBlinkTimer();
    QVERIFY(!bar.isBlinkTimerActive());
    QVERIFY(!record->isChecked());

    // Turning the blink on starts the timer but leaves the button alone; each tick then flips it:
    // checked, unchecked, checked.
    bar.toggleRecordBlink();
    QVERIFY(bar.isBlinking());
    QVERIFY(bar.isBlinkTimerActive());
    bar.OnRecordBlinkTimer();
    QVERIFY(record->isChecked());
    bar.OnRecordBlinkTimer();
    QVERIFY(!record->isChecked());
    bar.OnRecordBlinkTimer();
    QVERIFY(record->isChecked());

    // Stopped on purpose while the button is checked, which proves that stopping also clears the
    // checked state.
    bar.toggleRecordBlink();
    QVERIFY(!bar.isBlinking());
    QVERIFY(!bar.isBlinkTimerActive());
    QVERIFY(!record->isChecked());
    // The next blink starts from the unchecked phase again.
    bar.toggleRecordBlink();
    bar.OnRecordBlinkTimer();
    QVERIFY(record->isChecked());
}

void TestDovrelToolbars::buttonSignals()
{
    QBtnToolbar bar;
    // In this mode enum, options, device and temperature are hidden, but click() works on a hidden
    // button as long as it is enabled, so one mode serves the whole table.
    bar.setMode(1, true, true, true);
    const struct
    {
        const char* button;
        const char* signal;
    } wiring[] = {
        {"enum", SIGNAL(enumPressed())},      {"options", SIGNAL(optionsPressed())},
        {"back", SIGNAL(backPressed())},      {"record", SIGNAL(triggerPressed())},
        {"storage", SIGNAL(sdCardPressed())}, {"temperature", SIGNAL(temperaturePressed())},
        {"device", SIGNAL(devicePressed())},  {"capture", SIGNAL(vcapturePressed())},
    };
    for (const auto& w : wiring) {
        // A fresh spy per entry starts its count at zero. A signature that does not match a signal
        // of the bar leaves the spy invalid, and the count check then fails.
        QSignalSpy spy(&bar, w.signal);
        button(&bar, w.button)->click();
        QCOMPARE(spy.count(), 1);
    }
    bar.setStorageKind(true);
    QCOMPARE(button(&bar, "storage")->toolTip(), QStringLiteral("SSD"));
    QVERIFY(button(&bar, "storage")->styleSheet().contains(QLatin1String(":/res/ssd.png")));
    bar.setRecordIdle(true);
    QVERIFY(button(&bar, "record")->styleSheet().contains(QLatin1String(":/res/idle_chk.png")));
}

void TestDovrelToolbars::tabSelector()
{
    QSelToolbar bar;
    QSignalSpy spy(&bar, &QSelToolbar::tabSelect);
    QPushButton* camera = button(&bar, "camera");
    QPushButton* playback = button(&bar, "playback");
    QVERIFY(camera->isChecked() && !playback->isChecked());
    playback->click();
    QVERIFY(!camera->isChecked() && playback->isChecked());
    // A second tap on the current tab keeps it checked.
    playback->click();
    QVERIFY(!camera->isChecked() && playback->isChecked());
    // Both taps were reported, including the one on the tab already current.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    // Setting the tab from code moves the checked state without emitting tabSelect, so the count
    // stays at 2.
    bar.setTab(0);
    QVERIFY(camera->isChecked() && !playback->isChecked());
    QCOMPARE(spy.count(), 2);
}

void TestDovrelToolbars::pageSelector()
{
    QConfigSelToolbar bar;
    QSignalSpy spy(&bar, &QConfigSelToolbar::configPageSelected);
    QCOMPARE(bar.currentPage(), 0);
    auto* grid = qobject_cast<QGridLayout*>(bar.layout());
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins(4, 4, 4, 4));
    QCOMPARE(grid->spacing(), 4);
    // Page 7 lands in row 1, column 2, and page 9 in row 1, column 4. The repeated 3 checks that
    // choosing the current page again keeps it checked.
    for (int page : {7, 3, 3, 9, 0}) {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid during the search.
        QPushButton* b = button(&bar, QConfigSelToolbar::iconName(page).toLatin1().constData());
        int row = -1, column = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(b), &row, &column, &rs, &cs);
        QCOMPARE(row, page / 5);
        QCOMPARE(column, page % 5);
        b->click();
        QCOMPARE(bar.currentPage(), page);
        QCOMPARE(spy.last().at(0).toInt(), page);
        int checked = 0;
        // Counts over all buttons of the bar, since the group must leave exactly one checked after
        // a click.
        for (QPushButton* any : bar.findChildren<QPushButton*>())
            checked += any->isChecked();
        QCOMPARE(checked, 1);
    }
    QCOMPARE(button(&bar, "cfg_sync")->toolTip(), QStringLiteral("ROI/Synchronization"));
    // Page numbers run from 0 to 9; one step outside at either end gives an empty name.
    QVERIFY(QConfigSelToolbar::iconName(10).isEmpty());
    QVERIFY(QConfigSelToolbar::iconName(-1).isEmpty());
}

void TestDovrelToolbars::saveBar()
{
    QSaveBtnToolbar bar;
    // The buttons take their looks when the bar is first shown, not at
    // start; a look set before then replaces the waiting one.
    QVERIFY(button(&bar, "raw")->styleSheet().isEmpty());
    bar.setStorageIcons(true);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(button(&bar, "raw")->styleSheet().contains(QLatin1String(":/res/save_raw.png")));
    QVERIFY(button(&bar, "card")->styleSheet().contains(QLatin1String(":/res/save_ssd.png")));
    // The Abort of a running save sits at the left, hidden until a save runs.
    QCOMPARE(layoutNames(&bar).join(QLatin1Char(' ')), QStringLiteral("abort | compressed raw sdi card"));
    QVERIFY(bar.abortButton()->isHidden());
    QSignalSpy kinds(&bar, &QSaveBtnToolbar::saveImgPressed);
    QSignalSpy sdi(&bar, &QSaveBtnToolbar::saveSDIPressed);
    QSignalSpy card(&bar, &QSaveBtnToolbar::saveSDCardPressed);
    button(&bar, "raw")->click();
    button(&bar, "compressed")->click();
    button(&bar, "sdi")->click();
    button(&bar, "card")->click();
    // Raw and compressed share one signal and differ in its argument, 0 and 100. The other two
    // buttons have signals of their own and must not add to this count.
    QCOMPARE(kinds.count(), 2);
    QCOMPARE(kinds.at(0).at(0).toInt(), 0);
    QCOMPARE(kinds.at(1).at(0).toInt(), 100);
    QCOMPARE(sdi.count(), 1);
    QCOMPARE(card.count(), 1);

    // The bar is on screen by now, so a change of icons takes effect at once instead of waiting
    // for the first show.
    bar.setStorageIcons(true);
    QVERIFY(
        button(&bar, "compressed")->styleSheet().contains(QLatin1String(":/res/save_jpg_dsb.png")));
    QVERIFY(button(&bar, "card")->styleSheet().contains(QLatin1String(":/res/save_ssd.png")));
    bar.setStorageIcons(false);
    QVERIFY(
        button(&bar, "card")->styleSheet().contains(QLatin1String(":/res/save_sdcard_chk.png")));

    // A mixed pattern, so a bar that gave all four buttons the same state would fail.
    bar.setButtonsEnabled(true, false, false, true);
    QVERIFY(button(&bar, "raw")->isEnabled());
    QVERIFY(!button(&bar, "compressed")->isEnabled());
    QVERIFY(!button(&bar, "sdi")->isEnabled());
    QVERIFY(button(&bar, "card")->isEnabled());
}

void TestDovrelToolbars::warningLabelCentred()
{
    QWidget parent;
    parent.resize(378, 672);
    dovrel::QWarningLabel label(QStringLiteral("No camera"), &parent);
    // Centring puts x at (378 - 200) / 2 = 89 and y at (672 - 80) / 2 = 296.
    QCOMPARE(label.geometry(), QRect(89, 296, 200, 80));
    // Made over an unlaid parent it still gets its size.
    dovrel::QWarningLabel orphan(QStringLiteral("x"));
    QCOMPARE(orphan.size(), QSize(200, 80));
}

void TestDovrelToolbars::imagesExist()
{
    // Every picture a style names must be in the resources, or the button
    // shows up blank.
    QWidget holder;
    new QCaptionToolbar(&holder);
    new QSelToolbar(&holder);
    new QConfigSelToolbar(&holder);
    auto* save = new QSaveBtnToolbar(&holder);
    new QPlaybackBar(&holder);
    auto* bar = new QBtnToolbar(&holder);
    for (uint32_t model : {43u, 46u, 21u, 0u}) {
        CameraDescriptor desc;
        desc.modelCode = model;
        new dovrel::CamLabel(&desc, true, &holder);
    }
    // Shown, so that the bars' buttons have taken their looks.
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QStringList styles;
    // Runs once before and once after the switches below, because a style sheet names only the
    // pictures of the current state. Repeated styles do no harm: missing paths go into a set.
    auto collect = [&] {
        for (QWidget* w : holder.findChildren<QWidget*>())
            styles << w->styleSheet();
    };
    collect();
    save->setStorageIcons(true);
    bar->setStorageKind(true);
    bar->setRecordIdle(true);
    collect();
    // Captures the path up to the closing bracket: "url(:/res/ssd.png)" gives ":/res/ssd.png".
    const QRegularExpression url(QStringLiteral("url\\((:/res/[^)]+)\\)"));
    QSet<QString> missing;
    int checked = 0;
    for (const QString& style : styles) {
        auto it = url.globalMatch(style);
        while (it.hasNext()) {
            const QString path = it.next().captured(1);
            ++checked;
            if (!QFile::exists(path)) missing.insert(path);
        }
    }
    // Guards against an empty pass: if the pattern matched nothing, no path could be missing.
    // Repeats from both passes count here.
    QVERIFY(checked > 100);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.values()).join(QLatin1Char(' '))));
}

void TestDovrelToolbars::screenshot()
{
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget { background-color: #201F1F; }"));
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new QCaptionToolbar(&window));
    column->addWidget(new QSelToolbar(&window));
    column->addWidget(new QConfigSelToolbar(&window));
    auto* save = new QSaveBtnToolbar(&window);
    column->addWidget(save);
    auto* list = new QBtnToolbar(&window);
    list->setMode(0, false, true, false);
    column->addWidget(list);
    auto* view = new QBtnToolbar(&window);
    view->setShowTemperature(true);
    view->setMode(1, true, false, false);
    // Shown as 41, by the truncation tested in temperature.
    view->setTemperature(4150, false);
    column->addWidget(view);
    auto* playback = new QPlaybackBar(&window);
    playback->setSpeedTable(60, 1, 2);
    column->addWidget(playback);
    CameraDescriptor desc;
    qstrncpy(desc.name, "Left wing", sizeof desc.name);
    desc.modelCode = 43;
    desc.color = 1;
    desc.serial = 0x1234;
    desc.interfaceType = 1;
    desc.addressValid = 1;
    desc.ipv4 = 0xC0A80A05;
    desc.mask = 0xFFFFFF00;
    desc.ssdSizeHigh = 1;
    column->addWidget(new dovrel::CamLabel(&desc, true, &window));
    window.resize(378, 720);
    window.show();
    // The grab waits until the window is exposed, when the bars' buttons have taken their looks.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // save() returns false when the picture cannot be written, so the test fails on an unusable
    // folder but not on a changed look.
    QVERIFY(window.grab().save(m_shots + QStringLiteral("/dovrel-toolbars.png")));
}

// Widgets need a QApplication, which this macro creates. The moc include is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDovrelToolbars)
#include "tst_DovrelToolbars.moc"
