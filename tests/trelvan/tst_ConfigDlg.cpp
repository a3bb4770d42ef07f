/*
 * Works the general options dialog through the object names of its rows and buttons and compares
 * the captions shown with the options handed back. A row name takes the ending Mi or Pl for its
 * two arrows and Val for its caption. Options go in through the constructor and come back from
 * getOptions after Ok. The adapter list and the number pad are replaced by functions which the
 * tests install and cleanup() removes. The last open tab is remembered from one dialog to the
 * next, so a test that needs a certain page selects it itself.
 */
#include "../Screenshots.h"
#include "ConfigDlg.h"
#include "KxvResources.h"
#include "QTNApplication.h"
#include "TouchPad.h"
#include "Utilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <cstring>

namespace {

ConfigOptions defaults()
{
    ConfigOptions o;
    // Filled by position, so the order has to follow the indexes of ConfigOptions: index 0 is the
    // datagram size, with -1 for Optimal, and index 1 the network performance. One value too many
    // would not compile, but with one too few the last would silently be 0.
    const int values[ConfigOptions::Count] = {-1, 2500, 0, 0, 0, 1, 0, 0, 1, 1, 12, 12, 1, 7, 0, 0};
    std::copy(values, values + ConfigOptions::Count, o.values);
    return o;
}

NetAdapterInfo adapter(const char* name, const char* description, const char* ip)
{
    NetAdapterInfo a;
    strcpy(a.name, name);
    strcpy(a.description, description);
    a.ipv4 = ipv4FromText(QString::fromLatin1(ip));
    return a;
}

QPushButton* button(ConfigDlg& dlg, const QString& name)
{
    return dlg.findChild<QPushButton*>(name);
}

QString valueText(ConfigDlg& dlg, const QString& row)
{
    return dlg.findChild<QLabel*>(row + QStringLiteral("Val"))->text();
}

// The value part of a caption: the text in the second (orange) font.
QString shownValue(ConfigDlg& dlg, const QString& row)
{
    const QString t = valueText(dlg, row);
    // The marker is 11 characters long, so start lands on the first character of the value. The
    // value runs to the next closing bold tag, which means a line break tag inside it is returned
    // as well, as the adapter captions show.
    const int start = t.indexOf(QStringLiteral("#FFAA34><b>")) + 11;
    return t.mid(start, t.indexOf(QStringLiteral("</b>"), start) - start);
}

} // namespace

class TestConfigDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void untouchedRoundTrip();
    void stepping_data();
    void stepping();
    void afterAcquisitionForcesAutomaticName();
    void performancePad_data();
    void performancePad();
    void adapters();
    void filterCancelAndErase();
    void lastTabSurvives();
    void longValueStaysInItsRow();
    void everyValueWholeInTheWindowsFont_data();
    void everyValueWholeInTheWindowsFont();
};

void TestConfigDlg::init()
{
    // Runs before each test function, so the adapter list is the same on any machine. The order
    // counts: stepping up from BROADCAST meets eth0 first, stepping down meets eth1.
    setNetAdapterProvider([] {
        return QList<NetAdapterInfo>{adapter("eth0", "Wired", "192.168.0.1"),
                                     adapter("eth1", "Camera link", "10.0.0.2")};
    });
}

void TestConfigDlg::cleanup()
{
    // Both hooks outlive the test that set them. The pad answerer of performancePad() refers to
    // local variables, so it has to go before another test can open a pad.
    setNetAdapterProvider(nullptr);
    TouchPad::setAnswerer(nullptr);
}

void TestConfigDlg::untouchedRoundTrip()
{
    ConfigOptions in = defaults();
    // This value and the next differ from the defaults, so an option that came back with its
    // default would be noticed.
    in[ConfigOptions::DatagramSize] = 3;
    in[ConfigOptions::CameraFilter] = 5;
    ConfigDlg dlg(in, QStringLiteral("/data/dl"), QStringLiteral("eth1"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("General Options"));
    QCOMPARE(dlg.findChild<QLineEdit*>("ImageFld")->text(), QStringLiteral("/data/dl"));
    QCOMPARE(shownValue(dlg, "Jumbo"), QStringLiteral("5800"));
    QCOMPARE(shownValue(dlg, "NetAd"), QStringLiteral("Camera link<br/>[10.0.0.2]"));
    QCOMPARE(valueText(dlg, "ExpUnit"),
             QStringLiteral("<p align=center><font color=#fff><b>Exposure Format</b></font><br/>"
                            "<font color=#FFAA34><b>Microseconds</b></font></p>"));
    button(dlg, "Ok")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    ConfigOptions out;
    QString folder, net;
    dlg.getOptions(&out, &folder, &net);
    for (int i = 0; i < ConfigOptions::Count; ++i)
        QCOMPARE(out[i], in[i]);
    QCOMPARE(folder, QStringLiteral("/data/dl"));
    QCOMPARE(net, QStringLiteral("eth1"));
}

void TestConfigDlg::stepping_data()
{
    QTest::addColumn<QString>("row");
    // The position in the option array which the row controls; start is stored there and end is
    // expected there after Ok.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys"); // '-' or '+' per click
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("shown");
    // The arrows move by 50 between 100 and 15000, and a step past one end leads to the other.
    QTest::newRow("performance 150 down") << "NetPerf" << 1 << 150 << "-" << 100 << "100";
    QTest::newRow("performance 100 wraps down") << "NetPerf" << 1 << 100 << "-" << 15000 << "15000";
    QTest::newRow("performance 14950 up") << "NetPerf" << 1 << 14950 << "+" << 15000 << "15000";
    QTest::newRow("performance 15000 wraps up") << "NetPerf" << 1 << 15000 << "+" << 100 << "100";
    // The datagram choices run from -1, Optimal, to 5, 8680.
    QTest::newRow("datagram wraps down") << "Jumbo" << 0 << -1 << "-" << 5 << "8680";
    QTest::newRow("datagram wraps up") << "Jumbo" << 0 << 5 << "+" << -1 << "Optimal";
    // -1 is the box memory, 0 the optimal size and 2 stands for 2 GB; after 12 the row starts
    // again at -1. The 96 GB come from PCIeBufferOptimal, which stepping() sets for each row.
    QTest::newRow("buffer: box memory")
        << "PCIeMem" << 9 << 0 << "-" << -1 << "ZQ-RT Box/Board memory";
    QTest::newRow("buffer: optimal shows its size")
        << "PCIeMem" << 9 << -1 << "+" << 0 << "Optimal (96 GB)";
    QTest::newRow("buffer: past the largest wraps")
        << "PCIeMem" << 9 << 12 << "+" << -1 << "ZQ-RT Box/Board memory";
    QTest::newRow("buffer: gigabytes") << "PCIeMem" << 9 << 0 << "++" << 2 << "2 GB";
    // The hot keys are numbered 0 to 39: 1 is Space, 13 is F12, 14 is A, and 14 + 25 = 39 is Z.
    QTest::newRow("hot key F12") << "TrgK" << 6 << 12 << "+" << 13 << "F12";
    QTest::newRow("hot key wraps to Z") << "TrgK" << 6 << 0 << "-" << 39 << "Z";
    QTest::newRow("hot key A") << "TrgK" << 6 << 15 << "-" << 14 << "A";
    QTest::newRow("hot key Space") << "TrgK" << 6 << 0 << "+" << 1 << "Space";
    QTest::newRow("language wraps") << "Language" << 14 << 3 << "+" << 0 << "English";
    // With two choices, minus and plus both lead to the other one.
    QTest::newRow("background minus toggles") << "Bkg" << 15 << 0 << "-" << 1 << "Solid Black";
    QTest::newRow("background plus toggles back") << "Bkg" << 15 << 0 << "+-" << 0 << "Dark Gray";
    QTest::newRow("trace") << "Trace" << 7 << 0 << "+" << 1 << "ON";
    QTest::newRow("after acquisition wraps")
        << "AutoDwl" << 4 << 2 << "+" << 0 << "Go to Playback Page";
    // No arrow is pressed here or in the last row: a stored value out of range is corrected on
    // opening, then shown and handed back corrected. -2 becomes 0, not the nearer -1, and 99
    // becomes 39.
    QTest::newRow("stored -2 is the optimal size")
        << "PCIeMem" << 9 << -2 << "" << 0 << "Optimal (96 GB)";
    QTest::newRow("hand-edited hot key is shown in range") << "TrgK" << 6 << 99 << "" << 39 << "Z";
}

void TestConfigDlg::stepping()
{
    QFETCH(QString, row);
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, end);
    QFETCH(QString, shown);
    ConfigOptions in = defaults();
    in[index] = start;
    in[ConfigOptions::PCIeBufferOptimal] = 96;
    ConfigDlg dlg(in, QString(), QStringLiteral("*ALL*"));
    for (QChar k : keys)
        button(dlg, row + (k == '-' ? QStringLiteral("Mi") : QStringLiteral("Pl")))->click();
    QCOMPARE(shownValue(dlg, row), shown);
    button(dlg, "Ok")->click();
    ConfigOptions out;
    // A null pointer leaves that result out, so a test can ask for just the part it checks.
    dlg.getOptions(&out, nullptr, nullptr);
    QCOMPARE(out[index], end);
}

void TestConfigDlg::afterAcquisitionForcesAutomaticName()
{
    ConfigOptions in = defaults();
    in[ConfigOptions::AutoDownloadOption] = 1;
    // Asks for a name typed on saving, which does not go with download option 1: the dialog opens
    // with the automatic name instead.
    in[ConfigOptions::AcqNameOption] = 1;
    ConfigDlg dlg(in, QString(), QString());
    QCOMPARE(shownValue(dlg, "FldName"), QStringLiteral("Automatic (date and time)"));
    // The automatic name is not locked. It is set on opening and when the download row arrives at
    // option 1, and can be changed in between.
    button(dlg, "FldNamePl")->click();
    QCOMPARE(shownValue(dlg, "FldName"), QStringLiteral("Edit when save"));
    // Landing on "download" again resets the name option in the same step.
    button(dlg, "AutoDwlPl")->click();
    button(dlg, "AutoDwlPl")->click();
    button(dlg, "AutoDwlPl")->click();
    QCOMPARE(shownValue(dlg, "FldName"), QStringLiteral("Automatic (date and time)"));
}

void TestConfigDlg::performancePad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // Numbers outside 100 to 15000 are brought to the nearer end. A null text means that the pad
    // was cancelled, and the default of 2500 stays.
    QTest::newRow("below the range") << "50" << 100;
    QTest::newRow("above the range") << "20000" << 15000;
    QTest::newRow("no step rounding") << "2550" << 2550;
    QTest::newRow("cancelled") << QString() << 2500;
}

void TestConfigDlg::performancePad()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    ConfigDlg dlg(defaults(), QString(), QString());
    dlg.show();
    // Another test may have left a different tab as the remembered one, and the label to press has
    // to be on the visible page.
    dlg.findChild<QTabWidget*>("Tab")->setCurrentIndex(0);
    int shownMin = 0, shownMax = 0;
    // Called in place of showing the pad, with the pad already set up, so its bounds can be noted.
    // They start at 0, so a press that opens no pad fails the comparisons below.
    TouchPad::setAnswerer([&](const TouchPad& pad) {
        shownMin = pad.intMinimum();
        shownMax = pad.intMaximum();
        return typed;
    });
    QLabel* label = dlg.findChild<QLabel*>("NetPerfVal");
    QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
    QCOMPARE(shownMin, 100);
    QCOMPARE(shownMax, 15000);
    QCOMPARE(shownValue(dlg, "NetPerf"), QString::number(stored));
}

void TestConfigDlg::adapters()
{
    ConfigDlg dlg(defaults(), QString(), QStringLiteral("wlan9"));
    // A name not in the adapter list falls back to BROADCAST, which comes before the first
    // adapter. Minus therefore wraps to the last adapter, plus returns to BROADCAST, and a second
    // plus reaches the first adapter.
    QCOMPARE(shownValue(dlg, "NetAd"), QStringLiteral("BROADCAST"));
    button(dlg, "NetAdMi")->click();
    QCOMPARE(shownValue(dlg, "NetAd"), QStringLiteral("Camera link<br/>[10.0.0.2]"));
    button(dlg, "NetAdPl")->click();
    button(dlg, "NetAdPl")->click();
    QCOMPARE(shownValue(dlg, "NetAd"), QStringLiteral("Wired<br/>[192.168.0.1]"));
    button(dlg, "Ok")->click();
    QString net;
    dlg.getOptions(nullptr, nullptr, &net);
    QCOMPARE(net, QStringLiteral("eth0"));

    // Replaced before the second dialog is built. With no adapters BROADCAST is the sole entry, so
    // plus stays on it, and it is handed back as *ALL*.
    setNetAdapterProvider([] { return QList<NetAdapterInfo>(); });
    ConfigDlg none(defaults(), QString(), QStringLiteral("eth0"));
    button(none, "NetAdPl")->click();
    QCOMPARE(shownValue(none, "NetAd"), QStringLiteral("BROADCAST"));
    button(none, "Ok")->click();
    none.getOptions(nullptr, nullptr, &net);
    QCOMPARE(net, QStringLiteral("*ALL*"));
}

void TestConfigDlg::filterCancelAndErase()
{
    ConfigDlg dlg(defaults(), QString(), QString());
    QSignalSpy erase(&dlg, &ConfigDlg::eraseCfg);
    dlg.show();
    button(dlg, "CfgDelete")->click();
    QCOMPARE(erase.count(), 1);
    // The erase button sends its signal and leaves the dialog open.
    QVERIFY(dlg.isVisible());
    for (const char* name : {"btnUSB", "btnGE", "btnPCI"}) {
        // The default filter has all three checked, so one click on each clears it and 0 comes
        // back.
        QVERIFY(button(dlg, name)->isChecked());
        button(dlg, name)->click();
    }
    button(dlg, "Ok")->click();
    ConfigOptions out;
    dlg.getOptions(&out, nullptr, nullptr);
    QCOMPARE(out[ConfigOptions::CameraFilter], 0);

    ConfigDlg cancelled(defaults(), QString(), QString());
    cancelled.show();
    button(cancelled, "TracePl")->click();
    button(cancelled, "Cancel")->click();
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QVERIFY(!cancelled.isVisible());
}

void TestConfigDlg::lastTabSurvives()
{
    {
        // The inner block destroys this dialog before the second is built, so the tab number has
        // to be kept outside the dialog object.
        ConfigDlg first(defaults(), QString(), QString());
        first.findChild<QTabWidget*>("Tab")->setCurrentIndex(2);
    }
    ConfigDlg second(defaults(), QString(), QString());
    QCOMPARE(second.findChild<QTabWidget*>("Tab")->currentIndex(), 2);
    QCOMPARE(ConfigDlg::lastOptionsTab(), 2);
}

void TestConfigDlg::longValueStaysInItsRow()
{
    ConfigOptions in = defaults();
    // Option 1 has a long caption, the one ending in the SSD remark, which needs more than one
    // line.
    in[ConfigOptions::AutoDownloadOption] = 1;
    ConfigDlg dlg(in, QString(), QString());
    dlg.show();
    auto* tabs = dlg.findChild<QTabWidget*>();
    QVERIFY(tabs);
    tabs->setCurrentWidget(dlg.findChild<QWidget*>(QStringLiteral("tab_2")));
    // The layout reaches its final sizes once the window is exposed and waiting events are
    // handled; measured earlier, width and height could still change.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCoreApplication::processEvents();
    QVERIFY(shownValue(dlg, "AutoDwl").contains(QStringLiteral("(SSD)")));
    dlg.grab().save(screenshotPath(QStringLiteral("trelvan_options_download.png")));
    auto* value = dlg.findChild<QLabel*>(QStringLiteral("AutoDwlVal"));
    // The whole text has room in the label, and the arrows stay where the
    // other rows have theirs.
    QVERIFY2(value->heightForWidth(value->width()) <= value->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(value->heightForWidth(value->width())).arg(value->height())));
    // A caption that claimed extra width would push its arrows aside, so they are compared with
    // those of the row for the name.
    QCOMPARE(button(dlg, "AutoDwlPl")->x(), button(dlg, "FldNamePl")->x());
    QCOMPARE(button(dlg, "AutoDwlMi")->x(), button(dlg, "FldNameMi")->x());
    QVERIFY(button(dlg, "AutoDwlPl")->geometry().right() < tabs->currentWidget()->width());
}

void TestConfigDlg::everyValueWholeInTheWindowsFont_data()
{
    QTest::addColumn<QString>("tab");
    QTest::newRow("camera") << "tab_1";
    QTest::newRow("download") << "tab_2";
    QTest::newRow("general") << "tab_3";
}

// Opened from the main window the dialog takes the window's font; at the
// dialog's smallest size every value row still shows all its lines.
void TestConfigDlg::everyValueWholeInTheWindowsFont()
{
    QFETCH(QString, tab);
    // The program's style sheet and the window's font.
    kxvInitResources();
    QFile style(QStringLiteral(":/res/csstyle.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    QWidget window;
    // A style sheet set on a widget also applies to its children, so the dialog takes it over from
    // its parent although the window is never shown.
    window.setStyleSheet(QTNApplication::instance()->panelStyleSheet());
    ConfigOptions in = defaults();
    in[ConfigOptions::AutoDownloadOption] = 1;
    ConfigDlg dlg(in, QString(), QString(), &window);
    // The least room the dialog can have: a caption that fits here has at least as much space at
    // larger sizes.
    dlg.resize(dlg.minimumSize());
    auto* tabs = dlg.findChild<QTabWidget*>();
    tabs->setCurrentWidget(dlg.findChild<QWidget*>(tab));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCoreApplication::processEvents();
    const auto values =
        tabs->currentWidget()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("Val$")));
    // Guards the loop below, which would pass without measuring anything if the names no longer
    // ended in Val.
    QVERIFY(values.size() >= 3);
    for (QLabel* value : values) {
        // The height the wrapped text needs at the label's present width; if it exceeds the
        // label's height, lines are cut off.
        const int needed = value->heightForWidth(value->width());
        QVERIFY2(needed <= value->height(), qPrintable(QStringLiteral("%1: %2 > %3")
                                                           .arg(value->objectName())
                                                           .arg(needed)
                                                           .arg(value->height())));
        QVERIFY(QRect(QPoint(0, 0), tabs->currentWidget()->size()).contains(value->geometry()));
    }
    if (tab == QLatin1String("tab_1"))
        QVERIFY(dlg.grab().save(screenshotPath(QStringLiteral("trelvan_options_camera.png"))));
    // The sheet belongs to the whole application and would otherwise style the dialogs of later
    // runs.
    qApp->setStyleSheet(QString());
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    TestConfigDlg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ConfigDlg.moc"
