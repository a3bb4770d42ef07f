// The record page of a camera on an external sync: its disabled frame-rate
// slider stands where the measured rate is in the list, on its own and on
// the slave of an opened pair.

#include "CamLabel.h"
#include "DovrelSimCameras.h"
#include "MainWindow.h"
#include "QConfigToolbar.h"
#include "QCfgRecWidget.h"
#include "QDVApplication.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The mono camera 3 takes its sync from camera 1 (camera 2 keeps the tiles
// where a user with these three cameras sees them).
const QByteArray kCameras = "[Camera1]\nModel=30\nInterface=7\nSerial=1203450041\nWidth=256\nHeight=64\n"
                            "Depth=8\nMemoryMB=64\n"
                            "[Camera2]\nModel=41\nOptions=0x60\nInterface=7\nSerial=1203450042\nWidth=256\n"
                            "Height=64\nDepth=8\nMemoryMB=64\n"
                            "[Camera3]\nModel=27\nColor=0\nInterface=7\nSerial=1203450043\nWidth=256\n"
                            "Height=64\nMemoryMB=64\nSyncSource=1\n";

} // namespace

class tst_DovrelExternalSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void externalRateSliderPosition_data();
    void externalRateSliderPosition();
    void slaveRecordPageAgrees();

private:
    QTemporaryDir m_dir;
};

void tst_DovrelExternalSync::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(useSimulatedCameras(m_dir, kCameras));
    MainWindow::setMessageAnswerer([](const QString&, int) { return int(QMessageBox::No); });
}

void tst_DovrelExternalSync::externalRateSliderPosition_data()
{
    QTest::addColumn<int>("external");
    QTest::addColumn<int>("index");
    QTest::newRow("a listed rate") << 1000 << 3;
    QTest::newRow("between two rates takes the lower") << 700 << 2;
    QTest::newRow("below the list") << 10 << 0;
    QTest::newRow("above the list") << 5000 << 4;
}

// Under an external sync the disabled frame-rate slider stands where the
// shown rate is in the list, not at its start.
void tst_DovrelExternalSync::externalRateSliderPosition()
{
    QFETCH(int, external);
    QFETCH(int, index);
    QCfgRecWidget page;
    QSignalSpy spy(&page, &QCfgRecWidget::recordConfig);
    RecordPageState s;
    const int rates[5] = {50, 100, 500, 1000, 2000};
    std::copy(rates, rates + 5, s.frameRates);
    s.frameRateCount = 5;
    s.frameRateIndex = 1;
    s.syncIn = 1;
    page.setState(s);
    page.setExternalTiming(external, 0);
    auto* slider = page.findChild<QSlider*>(QStringLiteral("fpsSlider"));
    QVERIFY(slider && !slider->isEnabled());
    QCOMPARE(slider->value(), index);
    QVERIFY(page.findChild<QLabel*>(QStringLiteral("fpsLbl"))->text().contains(QString::number(external)));
    // Back on the internal clock the slider shows the page's own choice.
    page.setSyncMode(0);
    QCOMPARE(slider->value(), 1);
    QCOMPARE(spy.count(), 0);
}

void tst_DovrelExternalSync::slaveRecordPageAgrees()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.OnEnumerateCameras();
    QCOMPARE(w.tileCount(), 3);
    w.tile(2)->findChild<QPushButton*>(QStringLiteral("select"))->setChecked(true);
    emit w.tile(0)->clicked();
    QCOMPARE(w.cameraManager().cameraCount(), 2);
    w.selectCamera(true);
    QCfgRecWidget* page = w.pageHost()->recordPage();
    auto* slider = page->findChild<QSlider*>(QStringLiteral("fpsSlider"));
    auto* caption = page->findChild<QLabel*>(QStringLiteral("fpsLbl"));
    QTRY_VERIFY(!slider->isEnabled());
    int rates[RecordPageState::kMaxRates];
    int count = RecordPageState::kMaxRates;
    page->frameRates(rates, &count);
    // The slave's rate is the master's, measured on its sync input.
    QTRY_VERIFY_WITH_TIMEOUT(slider->value() > 0, 5000);
    QVERIFY(slider->value() < count);
    QVERIFY2(caption->text().contains(QStringLiteral(">%1<").arg(rates[slider->value()])),
                 qPrintable(caption->text()));
    w.close();
}

int main(int argc, char* argv[])
{
    QDVApplication app(argc, argv);
    app.init();
    tst_DovrelExternalSync test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DovrelExternalSync.moc"
