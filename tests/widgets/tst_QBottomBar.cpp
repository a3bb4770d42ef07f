/*
 * Checks the bottom bar's height, the order of its rows and the presence of the pictures it needs,
 * then saves pictures of the bars, the radial dial and the camera tiles for a person to look at.
 * The program's style sheet is set on the application first, so the widgets built by the cases
 * take it up. The screenshot case compares no pixels, only that the files could be written. It
 * takes one window through playback and then live mode, so the second picture builds on the state
 * the first one left.
 */
#include "../Screenshots.h"
#include "CamLabel.h"
#include "KxvResources.h"
#include "QBottomBar.h"
#include "QCfgBotBtnToolbar.h"
#include "QCfgTopBtnToolbar.h"
#include "QPlaybackSlider.h"
#include "QSysBtnToolbar.h"
#include "QTopBar.h"
#include "QAcqToolbar.h"
#include "AcquisitionWnd.h"
#include "RadialWidget.h"
#include "../../camera/CameraDescriptor.h"

#include "QStatusProgBar.h"

#include <QApplication>
#include <QLayout>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstring>

class TestQBottomBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stacksItsRows();
    void barImagesExist();
    void screenshots();

private:
    QString m_shots;
};

void TestQBottomBar::initTestCase()
{
    // Must come first: the style sheet below and the pictures are read from :/res.
    kxvInitResources();
    QFile style(QStringLiteral(":/res/csstyle.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    m_shots = screenshotFolder();
}

void TestQBottomBar::stacksItsRows()
{
    QBottomBar bar;
    // The bar is never shown here, so the height has to be in place once it is built, without
    // waiting for a layout pass.
    QCOMPARE(bar.height(), 184);
    // QCOMPARE wants the same type on both sides, hence the casts from the row classes to QWidget.
    QCOMPARE(bar.layout()->itemAt(0)->widget(), static_cast<QWidget*>(bar.playbackSlider()));
    QCOMPARE(bar.layout()->itemAt(1)->widget(), static_cast<QWidget*>(bar.cfgToolbar()));
    QCOMPARE(bar.layout()->itemAt(2)->widget(), static_cast<QWidget*>(bar.sysToolbar()));
}

void TestQBottomBar::barImagesExist()
{
    // Every image the bar styles name must be in the resources, or the button
    // shows up blank.
    const QStringList plain{"left",     "right",   "system",  "timestamp", "enum",    "camcfgld",
                            "camcfgsv", "save",    "savefld", "zoom",      "pb_first", "pb_prev",
                            "pb_rew",   "pb_stop", "pb_fwd",  "pb_next",   "pb_last", "pb_zero",
                            "pb_speed", "trash",   "trashred", "m_arr_left", "m_arr_right", "reset",
                            "erase",    "3d",      "ico-inf"};
    // The plain names stand for one picture each, the next five for three: "rec" adds rec, rec_chk
    // and rec_dsb.
    QStringList names = plain;
    for (const char* n : {"rec", "pb_loop", "info", "ll", "ae"})
        names << n << QString(n) + "_chk" << QString(n) + "_dsb";
    names << "ll_hvr" << "ae_hvr" << "batt_charge";
    // Two digits filled with a zero, from batt_00 to batt_05.
    for (int i = 0; i < 6; ++i)
        names << QStringLiteral("batt_%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 11; ++i)
        names << CamLabel::familyImageName(i);
    for (const QString& n : names)
        QVERIFY2(QFile::exists(":/res/" + n + ".png"), qPrintable(n));
}

void TestQBottomBar::screenshots()
{
    // A QVERIFY in a lambda returns from the lambda only: a failed save fails the case, but the
    // pictures after it are still made. processEvents lets the events queued by show() run before
    // the window is grabbed.
    auto save = [&](QWidget* w, const QString& name) {
        w->show();
        QApplication::processEvents();
        QVERIFY(w->grab().save(m_shots + "/" + name + ".png"));
    };
    QWidget window;
    window.setStyleSheet(QStringLiteral("background-color: #201F1F;"));
    window.resize(1280, 300);
    auto* top = new QTopBar(&window);
    top->setGeometry(0, 0, 1280, top->height());
    // As the main window does: the parameter row in live mode, the segment
    // row in playback.
    top->cfgToolbar()->setMode(2);
    top->cfgToolbar()->hide();
    top->cfgToolbar()->setButtonText(1, QStringLiteral("1000 fps"));
    top->cfgToolbar()->setButtonText(5, QStringLiteral("500 us"));
    // A white heading with an orange value under it. The arg() with two texts replaces both
    // markers in one pass, so a percent sign in the first text is not taken for a marker.
    const QString caption = QStringLiteral("<p align=center><font color=#fff><b>%1</b></font><br/>"
                                           "<font color=#FFAA34><b>%2</b></font></p>");
    top->cfgToolbar()->setButtonText(8, caption.arg("Resolution", "1280x1024"));
    top->cfgToolbar()->setButtonText(9, caption.arg("Record", "2.000 s"));
    top->cfgToolbar()->setButtonText(10, caption.arg("Sync In", "Internal"));
    top->cfgToolbar()->setButtonText(11, caption.arg("Trigger In", "Rising"));
    for (int i = 0; i < 4; ++i)
        top->acqToolbar()->acquisitionWnd()->addThumbnail();
    top->acqToolbar()->acquisitionWnd()->setThumbnailState(0, 1);
    // The sizes are in bytes, 6LL << 30 being 6 GiB; without the LL the shift would overflow a
    // 32-bit int.
    top->acqToolbar()->acquisitionWnd()->setStorageInfo(false, 0, 6LL << 30, 16LL << 30, 2LL << 30, QDir::tempPath());
    top->statusBar()->setText(QStringLiteral("Camera A: live"));
    top->statusBar()->setBatteryStatus(4, 80);
    auto* bottom = new QBottomBar(&window);
    // Starts 8 pixels below the top bar, so the top bar must have its height by now.
    bottom->setGeometry(0, top->height() + 8, 1280, bottom->height());
    bottom->cfgToolbar()->setMode(2, true);
    bottom->cfgToolbar()->setViewSelection(0);
    bottom->cfgToolbar()->setButtonChecked(6, true);
    bottom->sysToolbar()->setMode(2);
    bottom->sysToolbar()->setPlaybackDirection(2);
    // The range goes in before the position, which lies inside it: 300 within 0 to 999.
    bottom->playbackSlider()->setRange(0, 999, 500, 1000, 1);
    bottom->playbackSlider()->setSliderPosition(300);
    save(&window, QStringLiteral("bars_playback"));

    // The same window now turns to live mode: the parameter row takes the place of the acquisition
    // row, and the playback slider goes away.
    top->cfgToolbar()->setMode(1);
    top->cfgToolbar()->show();
    top->acqToolbar()->hide();
    bottom->playbackSlider()->hide();
    bottom->cfgToolbar()->setMode(1, false);
    bottom->sysToolbar()->setMode(1);
    bottom->sysToolbar()->setRecordEnabled(true);
    // Calling the timer's slot by hand reaches this phase without waiting for the timer.
    bottom->sysToolbar()->OnRecordBlinkTimer(); // the checked phase of the blink
    save(&window, QStringLiteral("bars_live"));

    QWidget dialBack;
    dialBack.setStyleSheet(QStringLiteral("background-color: #201F1F;"));
    dialBack.resize(340, 340);
    RadialWidget dial;
    RadialParameters p;
    p.exposureUnits = 1;
    p.exposureUs = 500;
    p.frameRate = 1000;
    p.maxFrameRate = 5000;
    p.recordLength = 4000;
    p.preTrigger = 1000;
    p.broc = 1;
    p.brocLength = 2000;
    p.maxRecordLength = 20000;
    p.width = 1280;
    p.height = 1024;
    dial.setParameters(p);
    dial.show();
    QApplication::processEvents();
    QImage shot(dialBack.size(), QImage::Format_ARGB32);
    shot.fill(QColor(0x20, 0x1F, 0x1F));
    // DrawChildren without DrawWindowBackground leaves out the dial's own window background, so
    // the dark fill stays visible around it. The offset gives a margin of 10 pixels at the left
    // and top.
    dial.render(&shot, QPoint(10, 10), QRegion(), QWidget::DrawChildren);
    QVERIFY(shot.save(m_shots + "/radial_dial.png"));

    QWidget tiles;
    tiles.setStyleSheet(QStringLiteral("background-color: #201F1F; color: #bbb;"));
    tiles.resize(720, 260);
    // One descriptor is changed from tile to tile, and what is not set again carries over: the
    // later tiles keep this serial and name.
    CameraDescriptor d;
    d.modelCode = 48;
    d.serial = 123456789;
    d.interfaceType = 1;
    d.addressValid = 1;
    // Written with the first octet in the highest byte, as the mask shows: its zero octet, the
    // host part, is the lowest.
    d.ipv4 = 0xC0A80A05;
    d.mask = 0xFFFFFF00;
    d.color = 1;
    d.ssdSizeLow = 1;
    std::strcpy(d.name, "Bench cam");
    auto* a = new CamLabel(&d, true, &tiles);
    a->move(8, 8);
    d.modelCode = 19;
    // Sets bit 3 alone, value 8. It stays set for the two tiles after this one, as does the
    // cleared addressValid.
    d.optionBits = 1u << 3;
    d.addressValid = 0;
    auto* b = new CamLabel(&d, false, &tiles);
    b->move(360, 8);
    d.modelCode = 33;
    d.interfaceType = 6;
    auto* c = new CamLabel(&d, false, &tiles);
    c->move(8, 136);
    d.modelCode = 55;
    auto* e = new CamLabel(&d, false, &tiles);
    e->move(360, 136);
    save(&tiles, QStringLiteral("camera_tiles"));
}

QTEST_MAIN(TestQBottomBar)
#include "tst_QBottomBar.moc"
