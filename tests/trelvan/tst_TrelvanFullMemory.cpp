// Trelvan with a camera memory a recording fills: going back to live view
// after it, and opening a camera that holds it. The camera must either start
// afresh (memory erased, armed with the record length the user set) or ask
// first; an arming the camera refuses is said, never shown as waiting for a
// trigger.

#include "../Screenshots.h"
#include "TrelvanTestApp.h"
#include "CamDevice.h"
#include "CamLabel.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "QCfgTopBtnToolbar.h"
#include "QTNApplication.h"
#include "QTopBar.h"
#include "SimCameras.h"

#include <QtTest>

namespace {

// 64 MiB hold 34 frames of the full 1280 x 1024 sensor at 12 bits: the
// record length the camera opens with (1000) is the whole memory.
const char kSmallMemory[] = "[Camera1]\nModel=30\nColor=1\nName=Small\nSerial=1203450071\n"
                            "MemoryMB=64\nMaxFps=2000\n";

bool cameraArmed(CamDevice* cam)
{
    uint32_t busy = 0, mode = 0;
    return cam->status(busy, mode) == 0 && busy != 0;
}

struct Answers
{
    QStringList texts;
    int answer = QMessageBox::Yes;
    // What to answer the full-memory question; every other question gets Yes.
    Answers()
    {
        MessageDlg::setAnswerer([this](const MessageRequest& r) {
            texts << r.text;
            return r.text == MessageDlg::messageText(22) ? answer : int(QMessageBox::Yes);
        });
    }
    ~Answers() { MessageDlg::setAnswerer(nullptr); }
};

void openCamera(MainWindow& w)
{
    w.EnumerateCameras();
    QVERIFY(w.tile(0));
    emit w.tile(0)->clicked();
    QCOMPARE(w.manager().cameraCount(), 1);
}

// Trigger and wait for the playback page: the recording took the whole memory.
void recordFullMemory(MainWindow& w)
{
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(cameraArmed(cam));
    w.TriggerRecording();
    QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
    QVERIFY(w.manager().anyMemoryFull(true));
}

// The record-length button's caption, as read out, and the one the camera's
// record length and pre-trigger give.
QString bufferCaption(MainWindow& w)
{
    return w.topBarWidget()->cfgToolbar()->widgetById(9)->accessibleName();
}

QString armedCaption(CamDevice* cam)
{
    const QStringList t = MainWindow::recordLengthTexts(
        cam->recordTarget(), int(cam->parameter(ZQP_FRAMES)), int(cam->parameter(ZQP_PRE_TRIG)),
        int(cam->frameRate()), cam->parameter(ZQP_REC_MODE) == 2, int(cam->parameter(ZQP_BROC_LEN)), false, 0);
    return t.join(QLatin1Char(' '));
}

} // namespace

class TestTrelvanFullMemory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void backToLiveAfterFullMemory_data();
    void backToLiveAfterFullMemory();
    void openedWithFullMemory_data();
    void openedWithFullMemory();
};

void TestTrelvanFullMemory::initTestCase()
{
    auto* app = prepareTrelvanWindowTests();
    app->m_autoDownloadOption = 0;
}

void TestTrelvanFullMemory::cleanup()
{
    QTNApplication::instance()->m_ddrSegments = 1;
}

void TestTrelvanFullMemory::backToLiveAfterFullMemory_data()
{
    QTest::addColumn<int>("ddrSegments");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("armed");
    QTest::newRow("segments: Yes erases and arms") << 1 << int(QMessageBox::Yes) << true << 1 << true;
    QTest::newRow("segments: No keeps the recording") << 1 << int(QMessageBox::No) << true << 2 << false;
    QTest::newRow("segments: question closed") << 1 << int(QMessageBox::Cancel) << true << 1 << false;
    QTest::newRow("one recording at a time") << 0 << int(QMessageBox::No) << false << 1 << true;
}

void TestTrelvanFullMemory::backToLiveAfterFullMemory()
{
    QFETCH(int, ddrSegments);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, mode);
    QFETCH(bool, armed);
    QTNApplication::instance()->m_ddrSegments = ddrSegments;
    SimCameras sim(kSmallMemory);
    Answers answers;
    answers.answer = answer;
    MainWindow w;
    w.show();
    openCamera(w);
    CamDevice* cam = w.manager().camera(-1);
    const uint32_t frames = cam->parameter(ZQP_FRAMES);
    const uint32_t pre = cam->parameter(ZQP_PRE_TRIG);
    QVERIFY(frames >= 30);
    recordFullMemory(w);
    answers.texts.clear();

    w.GotoLeft();
    QCOMPARE(answers.texts.contains(MessageDlg::messageText(22)), asked);
    QCOMPARE(w.mode(), mode);
    QCOMPARE(cameraArmed(cam), armed);
    if (armed) {
        // Started afresh: the memory is free again and the record length is
        // the one set before.
        QCOMPARE(w.manager().segmentCount(), 1);
        QCOMPARE(cam->parameter(ZQP_FRAMES), frames);
        QCOMPARE(cam->parameter(ZQP_PRE_TRIG), pre);
        QCOMPARE(bufferCaption(w), armedCaption(cam));
        QTRY_VERIFY(w.statusHtml().contains(QStringLiteral("Waiting for Trigger")));
        // And a trigger records again.
        w.TriggerRecording();
        QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
        QCOMPARE(cam->playbackFrames(), frames);
    } else if (mode == 1) {
        // Live without being armed: the user is told, and the status never
        // waits for a trigger that records nothing.
        QTRY_VERIFY(!answers.texts.filter(QStringLiteral("The camera could not be armed")).isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(!w.statusHtml().contains(QStringLiteral("Waiting for Trigger")));
        QVERIFY2(w.statusHtml().contains(QStringLiteral("Not armed")), qPrintable(w.statusHtml()));
        QVERIFY(w.grab().save(screenshotPath(QStringLiteral("trelvan_not_armed.png"))));
    }
    w.close();
}

void TestTrelvanFullMemory::openedWithFullMemory_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("mode");
    QTest::newRow("Yes erases and arms") << int(QMessageBox::Yes) << 1;
    QTest::newRow("No shows the recording") << int(QMessageBox::No) << 2;
}

void TestTrelvanFullMemory::openedWithFullMemory()
{
    QFETCH(int, answer);
    QFETCH(int, mode);
    SimCameras sim(kSmallMemory);
    Answers answers;
    MainWindow w;
    w.show();
    openCamera(w);
    const uint32_t frames = w.manager().camera(-1)->parameter(ZQP_FRAMES);
    recordFullMemory(w);
    // Out through live view to the start page, the question closed
    // unanswered: the recording stays in the camera.
    answers.answer = QMessageBox::Cancel;
    w.GotoLeft();
    QCOMPARE(w.mode(), 1);
    w.GotoLeft();
    QCOMPARE(w.mode(), 0);
    QCOMPARE(w.manager().cameraCount(), 0);

    answers.texts.clear();
    answers.answer = answer;
    openCamera(w);
    CamDevice* cam = w.manager().camera(-1);
    QVERIFY(answers.texts.contains(MessageDlg::messageText(22)));
    QCOMPARE(w.mode(), mode);
    if (mode == 1) {
        QVERIFY(cameraArmed(cam));
        QCOMPARE(cam->parameter(ZQP_FRAMES), frames);
        // The Buffer button shows the length the camera is armed with, not
        // the one squeezed into what the full memory left at opening.
        QCOMPARE(bufferCaption(w), armedCaption(cam));
        w.TriggerRecording();
        QTRY_COMPARE_WITH_TIMEOUT(w.mode(), 2, 10000);
        QCOMPARE(cam->playbackFrames(), frames);
    } else {
        QVERIFY(!cameraArmed(cam));
        QVERIFY(!w.statusHtml().contains(QStringLiteral("Waiting for Trigger")));
    }
    w.close();
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();
    TestTrelvanFullMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrelvanFullMemory.moc"
