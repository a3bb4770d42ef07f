// Sarnik's main window end to end, offscreen: a raw recording made with a
// simulated camera and a TIF sequence written with the image file library
// are listed, opened, stepped and played, and the playback markers of the
// recording survive closing and reopening, also from the command line.

#include "InfoDlg.h"
#include "MainWindow.h"
#include "SettingsDlg.h"
#include "PlaybackMarkers.h"
#include "QImageViewWidget.h"
#include "QPlaybackSlider.h"
#include "QSKApplication.h"
#include "SarnikStart.h"
#include "QSpeedControl.h"
#include "QZoomControl.h"
#include "SarnikMessages.h"
#include "ThumbnailFile.h"

#include "../fenwarp/SimSession.h"
#include "SarnikRecordings.h"
#include "Chartvel.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMessageBox>
#include <QResource>
#include <QSplashScreen>
#include <QtTest>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kRawW = 256, kRawH = 64, kRawFrames = 8;
constexpr int kSeqW = 16, kSeqH = 8, kSeqFrames = 3;

// Records on a simulated camera and saves the frames as a raw recording
// whose stem is given, frame by frame as a download does.
void recordAndSave(const QString& stem)
{
    SimSession sim("[Camera1]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n"
                   "MemoryMB=64\nSerial=501\n");
    recordRawRecording(stem, kRawFrames);
}

// Frame f of the sequence: grey value f * 16 + pixel number.
uint8_t seqValue(int f, int x, int y)
{
    return uint8_t(f * 16 + y * kSeqW + x);
}

// Frame f of the sequence as Run<f>.tif, its width given.
void writeSequenceFrame(const QString& folder, int f, int width = kSeqW)
{
    ChvFileInfo fi{};
    fi.size = sizeof fi;
    fi.width = uint32_t(width);
    fi.height = kSeqH;
    fi.bitDepth = 8;
    fi.layout = 1;
    fi.frameRate = 25.0f;
    std::vector<uint8_t> px(size_t(width) * kSeqH);
    for (int y = 0; y < kSeqH; ++y)
        for (int x = 0; x < width; ++x)
            px[size_t(y * width + x)] = seqValue(f, x, y);
    ChvHandle h = 0;
    const QString path = folder + QStringLiteral("/Run%1.tif").arg(f, 4, 10, QChar('0'));
    QCOMPARE(ChvOpen(QFile::encodeName(path).constData(), 1, &h), 0);
    QCOMPARE(ChvWriteFrame(h, 0, 1, &fi, nullptr, 0, px.data()), 0);
    QCOMPARE(ChvClose(h), 0);
}

void writeSequence(const QString& folder)
{
    QVERIFY(QDir().mkpath(folder));
    for (int f = 0; f < kSeqFrames; ++f)
        writeSequenceFrame(folder, f);
}

int grey(const QImage& image, int x, int y)
{
    return qRed(image.pixel(x, y));
}

// The simulated frames rise by 4 per frame number; rows below the stamp row.
int rawFrameStep(const QImage& a, const QImage& b)
{
    return (grey(b, 10, 20) - grey(a, 10, 20) + 256) % 256;
}

QListWidgetItem* itemWithText(QListWidget* list, const QString& part)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->toolTip().contains(part)) return list->item(i);
    return nullptr;
}

} // namespace

class TestSarnikMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void applicationSettings();
    void init();
    void cleanup();
    void itemsListedAndOpened();
    void playbackStepsAndPlays();
    void markersKeptAcrossClose();
    void commandLineOpensRecording_data();
    void commandLineOpensRecording();
    void wheelZoomBounds_data();
    void wheelZoomBounds();
    void zeroPosition_data();
    void zeroPosition();
    void unreadableSequenceFrameSaid_data();
    void unreadableSequenceFrameSaid();
    void timeStampFollowsFrame();
    void zoomAndSpeedPopups();
    void pagesOf64();
    void recordingsAtScale();
    void recordingsListedOnceAsNamed();
    void cardSegments();
    void cardKindFollowsModel_data();
    void cardKindFollowsModel();
    void messageTable();
    void itemInformation();
    void infoDialogRows_data();
    void infoDialogRows();
    void preferencesStartValues();
    void splashComesFirst();

private:
    QSKApplication* app() { return QSKApplication::instance(); }
    std::unique_ptr<MainWindow> showWindow();

    QTemporaryDir m_data;
    QList<int> m_messages;
    int m_answer = 0; // 0: the box's default button
};

void TestSarnikMainWindow::initTestCase()
{
    QVERIFY(m_data.isValid());
    // Kept on request, to look at the recordings with the program itself.
    if (!qEnvironmentVariableIsEmpty("SARNIK_TEST_KEEP")) {
        m_data.setAutoRemove(false);
        qInfo("data kept in %s", qPrintable(m_data.path()));
    }
    recordAndSave(m_data.path() + "/shot1/ImgA");
    writeSequence(m_data.path() + "/clips");
    SarnikMessages::setAnswerer([this](const MessageRequest& r) {
        // Which entry it was: the text names it.
        for (int i = 0; i < SarnikMessages::kCount; ++i) {
            const QString t = SarnikMessages::text(i);
            const int mark = t.indexOf("%1");
            if (r.text == t ||
                (mark >= 0 && r.text.startsWith(t.left(mark)) && r.text.endsWith(t.mid(mark + 2))))
                m_messages << i;
        }
        return m_answer ? m_answer : int(r.defaultButton);
    });
}

// Before init() points the program at the test's folder: the store is empty.
void TestSarnikMainWindow::applicationSettings()
{
    const QString download = QDir::homePath() + "/KXV/Download";
    QCOMPARE(app()->downloadFolder(), download);
    QVERIFY(QFileInfo(download).isDir());
    QCOMPARE(app()->batchFolder(), download);
    QCOMPARE(app()->imagePrefix(), QString("Image"));
    QCOMPARE(app()->widgetSize(0), QSize(1176, 848));
    QCOMPARE(app()->widgetSize(19), QSize(1176, 848));
    QCOMPARE(app()->widgetSize(7), QSize(12, 44));
    QCOMPARE(app()->margin(6), 6);
    QCOMPARE(app()->margin(2), 4);

    app()->playbackSpeed = 7;
    app()->playbackLoop = true;
    app()->saveSettings();
    QSettings store("KXV", "TQ");
    QCOMPARE(store.value("Settings/PlaybackSpeed").toInt(), 7);
    QCOMPARE(store.value("Settings/PlaybackLoop").toBool(), true);
    QCOMPARE(store.value("Settings/DownloadFolder").toString(), download);
    app()->playbackLoop = false;
}

void TestSarnikMainWindow::init()
{
    m_messages.clear();
    m_answer = 0;
    if (QByteArray(QTest::currentTestFunction()) == "applicationSettings") return;
    app()->parseCommandLine({"Sarnik"});
    app()->setDownloadFolder(m_data.path());
    CamDevice::setDataFolder(m_data.path());
    setSequenceRoot(m_data.path());
    app()->playbackSpeed = 9; // 15 fps, one frame per step
    QFile::remove(m_data.path() + "/shot1/tn.xml");
}

void TestSarnikMainWindow::cleanup()
{
    QCOMPARE(m_messages, QList<int>());
}

std::unique_ptr<MainWindow> TestSarnikMainWindow::showWindow()
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    w->ShowMainWindow();
    return w;
}

void TestSarnikMainWindow::itemsListedAndOpened()
{
    auto w = showWindow();
    QCOMPARE(w->viewMode(), 0);
    QCOMPARE(w->itemList()->count(), 1);
    QListWidgetItem* raw = itemWithText(w->itemList(), "shot1");
    QVERIFY(raw);
    // The first listing made the recording's thumbnail, once the page was up.
    QVERIFY(w->thumbnailsPending());
    QTRY_VERIFY(!w->thumbnailsPending());
    QCOMPARE(loadThumbnailFile(m_data.path() + "/shot1/thumb.tif").size(), QSize(128, 32));

    w->OnOpenFile(raw->data(Qt::UserRole).toInt());
    QCOMPARE(w->page(), 1);
    QCOMPARE(w->frameCount(), kRawFrames);
    QCOMPARE(w->currentFrame(), 0);
    QImage first = w->shownFrame();
    QCOMPARE(first.size(), QSize(kRawW, kRawH));
    // The simulated picture rises by one per column and per row.
    QCOMPARE((grey(first, 11, 20) - grey(first, 10, 20) + 256) % 256, 1);
    QCOMPARE((grey(first, 10, 21) - grey(first, 10, 20) + 256) % 256, 1);
    QVERIFY(w->statusText().startsWith("shot1 - 256x64 - 8 bit - Image 1 of 8"));
    w->GotoLeft();
    QCOMPARE(w->page(), 0);

    w->OnOpenFolder(1);
    QCOMPARE(w->viewMode(), 1);
    QCOMPARE(w->itemList()->count(), 1); // the recording's thumb.tif is not listed
    QListWidgetItem* seq = itemWithText(w->itemList(), "Run");
    QVERIFY(seq);
    QVERIFY(seq->toolTip().startsWith("clips\n"));
    w->OnOpenFile(seq->data(Qt::UserRole).toInt());
    QCOMPARE(w->page(), 1);
    QCOMPARE(w->frameCount(), kSeqFrames);
    const QImage frame = w->shownFrame();
    QCOMPARE(frame.size(), QSize(kSeqW, kSeqH));
    QCOMPARE(frame.pixel(5, 3), qRgb(seqValue(0, 5, 3), seqValue(0, 5, 3), seqValue(0, 5, 3)));
    w->OnPlaybackLastFrame();
    QCOMPARE(w->shownFrame().pixel(7, 2),
             qRgb(seqValue(2, 7, 2), seqValue(2, 7, 2), seqValue(2, 7, 2)));
    w->close();
}

void TestSarnikMainWindow::playbackStepsAndPlays()
{
    auto w = showWindow();
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    const QImage f0 = w->shownFrame();

    w->OnPlaybackNextFrame();
    QCOMPARE(w->currentFrame(), 1);
    QCOMPARE(rawFrameStep(f0, w->shownFrame()), 4);
    w->OnPlaybackPreviousFrame();
    QCOMPARE(w->currentFrame(), 0);
    QCOMPARE(w->shownFrame(), f0);
    // At the start marker without loop there is no step back.
    QVERIFY(!w->PreviousFrame());

    // Forward to the stop marker, where playback ends on its own.
    w->OnPlaybackForward();
    QVERIFY(w->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!w->isPlaying(), 5000);
    QCOMPARE(w->currentFrame(), kRawFrames - 1);
    QCOMPARE(rawFrameStep(f0, w->shownFrame()), 4 * (kRawFrames - 1));

    // Backward; the button toggles playback off while running.
    w->OnPlaybackRewind();
    QTRY_VERIFY_WITH_TIMEOUT(w->currentFrame() < kRawFrames - 2, 5000);
    w->OnPlaybackRewind();
    QVERIFY(!w->isPlaying());
    const int stoppedAt = w->currentFrame();
    QTest::qWait(200);
    QCOMPARE(w->currentFrame(), stoppedAt);

    // With loop on, the step past the stop marker lands on the start marker.
    w->OnPlaybackLastFrame();
    w->setLoop(true);
    QVERIFY(w->NextFrame());
    QCOMPARE(w->currentFrame(), 0);
    w->setLoop(false);
    w->close();
}

void TestSarnikMainWindow::markersKeptAcrossClose()
{
    auto w = showWindow();
    const int index = w->itemList()->item(0)->data(Qt::UserRole).toInt();
    w->OnOpenFile(index);
    w->slider()->setStartStop(2, 6);
    w->SliderMoving(5);
    QCOMPARE(w->currentFrame(), 5);
    w->GotoLeft();

    PlaybackMarkers m;
    QVERIFY(readPlaybackMarkers(&m, m_data.path() + "/shot1"));
    QCOMPARE(m.StartIndex, 2);
    QCOMPARE(m.StopIndex, 6);
    QCOMPARE(m.CurrentIndex, 5);

    w->OnOpenFile(index);
    QCOMPARE(w->currentFrame(), 5);
    QCOMPARE(w->slider()->start(), 2);
    QCOMPARE(w->slider()->stop(), 6);
    w->OnPlaybackLastFrame();
    QCOMPARE(w->currentFrame(), 6);
    // The window's close writes them too.
    w->close();
    m = PlaybackMarkers();
    QVERIFY(readPlaybackMarkers(&m, m_data.path() + "/shot1"));
    QCOMPARE(m.CurrentIndex, 6);
}

void TestSarnikMainWindow::commandLineOpensRecording_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("opens");
    QTest::newRow("folder") << "/shot1" << true;
    QTest::newRow("trailing slash") << "/shot1/" << true;
    QTest::newRow("missing") << "/nothing" << false;
}

void TestSarnikMainWindow::commandLineOpensRecording()
{
    QFETCH(QString, argument);
    QFETCH(bool, opens);
    PlaybackMarkers m;
    m.StartIndex = 1;
    m.StopIndex = 5;
    m.CurrentIndex = 9; // beyond the stop marker: opens there
    QVERIFY(writePlaybackMarkers(m, m_data.path() + "/shot1"));
    // Only the first argument counts.
    app()->parseCommandLine({"Sarnik", m_data.path() + argument, m_data.path() + "/other"});
    // Somewhere else as the download folder: the path alone names the recording.
    QTemporaryDir elsewhere;
    app()->setDownloadFolder(elsewhere.path());
    CamDevice::setDataFolder(elsewhere.path());

    auto w = showWindow();
    if (opens) {
        QCOMPARE(w->page(), 1);
        QCOMPARE(w->frameCount(), kRawFrames);
        QCOMPARE(w->currentFrame(), 5);
        QCOMPARE(w->slider()->start(), 1);
        QVERIFY(w->title().startsWith("shot1"));
    } else {
        QCOMPARE(w->page(), 0);
        QCOMPARE(m_messages, QList<int>({1, 0})); // cannot open; then the empty folder
        m_messages.clear();
    }
    w->close();
}

void TestSarnikMainWindow::wheelZoomBounds_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("up") << 120 << 120 << 121;
    QTest::newRow("down") << 120 << -120 << 119;
    QTest::newRow("top") << 500 << 120 << 500;
    QTest::newRow("bottom") << 50 << -120 << 50;
    QTest::newRow("below bottom, up") << 40 << 120 << 41;
}

void TestSarnikMainWindow::wheelZoomBounds()
{
    QFETCH(int, zoom);
    QFETCH(int, delta);
    QFETCH(int, expected);
    auto w = showWindow();
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    w->imageView()->setZoom(zoom);
    QWheelEvent wheel(QPointF(10, 10), w->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.get(), &wheel);
    QCOMPARE(w->viewZoom(), expected);
    w->close();
}

void TestSarnikMainWindow::zeroPosition_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes: trigger frame") << int(QMessageBox::Yes);
    QTest::newRow("no: first frame") << int(QMessageBox::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

void TestSarnikMainWindow::zeroPosition()
{
    QFETCH(int, answer);
    auto w = showWindow();
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    const QImage f0 = w->shownFrame();
    w->SliderMoving(3);
    m_answer = answer;
    w->SetZeroPosition();
    QCOMPARE(m_messages, QList<int>({24}));
    m_messages.clear();
    if (answer == QMessageBox::Yes) {
        QCOMPARE(w->zeroOffset(), 3);
        QCOMPARE(w->currentFrame(), 0);
        QVERIFY(w->statusText().contains("(Pos: -3 "));
        QCOMPARE(w->shownFrame(), f0);
    } else if (answer == QMessageBox::No) {
        // Frame 3 is now playback index 0; the order wraps round the end.
        QCOMPARE(w->zeroOffset(), 0);
        QCOMPARE(w->currentFrame(), 0);
        QCOMPARE(rawFrameStep(f0, w->shownFrame()), 12);
        w->OnPlaybackLastFrame();
        QCOMPARE(rawFrameStep(f0, w->shownFrame()), 8);
    } else {
        QCOMPARE(w->zeroOffset(), 0);
        QCOMPARE(w->currentFrame(), 3);
    }
    // The trigger moved is a change of the recording's settings, declined here.
    m_answer = QMessageBox::No;
    w->close();
    QCOMPARE(m_messages, answer == QMessageBox::Yes ? QList<int>{16} : QList<int>());
    m_messages.clear();
}

void TestSarnikMainWindow::unreadableSequenceFrameSaid_data()
{
    QTest::addColumn<QList<int>>("numbers"); // the files Run<n>.tif
    QTest::addColumn<int>("odd");            // the one of another width, or -1
    QTest::addColumn<int>("unreadable");     // its playback index
    QTest::newRow("frame of another size") << QList<int>{0, 1, 2} << 1 << 1;
}

// A frame of a sequence that cannot be read keeps the picture before it on
// the screen, and the status line says which frame could not be read.
void TestSarnikMainWindow::unreadableSequenceFrameSaid()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, odd);
    QFETCH(int, unreadable);
    QTemporaryDir root;
    for (int n : numbers)
        writeSequenceFrame(root.path(), n, n == odd ? kSeqW + 2 : kSeqW);
    setSequenceRoot(root.path());
    auto w = showWindow();
    w->OnOpenFolder(1);
    QCOMPARE(w->itemList()->count(), 1);
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    QCOMPARE(w->frameCount(), 3);
    w->SliderMoving(unreadable - 1);
    const QImage shown = w->shownFrame();
    QVERIFY(!w->statusText().contains("could not be read"));
    w->OnPlaybackNextFrame();
    QCOMPARE(w->currentFrame(), unreadable);
    QCOMPARE(w->shownFrame(), shown);
    const QString status = w->statusText();
    QVERIFY2(status.contains(QString("Image %1 of 3").arg(unreadable + 1)), qPrintable(status));
    QVERIFY2(status.endsWith(QString("Image %1 could not be read.").arg(unreadable + 1)),
             qPrintable(status));
    w->OnPlaybackFirstFrame();
    QVERIFY(!w->statusText().contains("could not be read"));
    w->close();
}

void TestSarnikMainWindow::timeStampFollowsFrame()
{
    // The instant 1970-01-01 00:00:00 UTC in the recording's own units.
    QCOMPARE(MainWindow::recordingDateTime(116444736000000000ULL).toMSecsSinceEpoch(), qint64(0));

    TimeStampSettings& ts = app()->timeStamp;
    TimeStampField* frame = ts.field(7);
    frame->enabled = 1;
    frame->position = 0;
    ts.setEnabled(true);
    auto w = showWindow();
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    QVERIFY(w->imageView()->timeStampVisible());
    const QString atFirst = ts.positionText(0);
    QVERIFY(!atFirst.isEmpty());
    w->OnPlaybackNextFrame();
    QVERIFY(ts.positionText(0) != atFirst);
    w->OnPlaybackPreviousFrame();
    QCOMPARE(ts.positionText(0), atFirst);
    frame->enabled = 0;
    w->close();
}

void TestSarnikMainWindow::zoomAndSpeedPopups()
{
    auto w = showWindow();
    w->OnOpenFile(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    w->OnZoom();
    QVERIFY(w->zoomControl()->isVisible());
    w->OnZoom();
    QVERIFY(!w->zoomControl()->isVisible());
    w->OnZoom();
    // Opening the speed pop-up hides the zoom pop-up.
    w->OnSpeed();
    QVERIFY(w->speedControl()->isVisible());
    QVERIFY(!w->zoomControl()->isVisible());
    QTest::mouseClick(w->speedControl()->button(15), Qt::LeftButton);
    QCOMPARE(app()->playbackSpeed, 15);
    QVERIFY(!w->speedControl()->isVisible());
    QCOMPARE(w->findChild<QPushButton*>("speedButton")->text(), QString("60 fps"));
    // Steps follow the chosen entry: 60 fps advance 4 frames at a time.
    w->OnPlaybackNextFrame();
    QCOMPARE(w->currentFrame(), 4);
    w->close();
}

void TestSarnikMainWindow::pagesOf64()
{
    // 130 one-frame sequences, each under a name of its own.
    QTemporaryDir many;
    for (int i = 0; i < 130; ++i) {
        const QString base = QString("take") + QChar('a' + i / 26) + QChar('a' + i % 26);
        QImage px(4, 4, QImage::Format_Grayscale8);
        px.fill(i);
        ChvFileInfo fi{};
        fi.size = sizeof fi;
        fi.width = 4;
        fi.height = 4;
        fi.bitDepth = 8;
        fi.layout = 1;
        ChvHandle h = 0;
        QCOMPARE(ChvOpen(QFile::encodeName(many.filePath(base + "0001.tif")).constData(), 1, &h),
                 0);
        QCOMPARE(ChvWriteFrame(h, 0, 1, &fi, nullptr, 0, px.constBits()), 0);
        QCOMPARE(ChvClose(h), 0);
    }
    app()->setDownloadFolder(many.path());
    setSequenceRoot(many.path());
    auto w = showWindow();
    m_messages.clear(); // no raw recordings there
    w->OnOpenFolder(1);
    QCOMPARE(w->itemCount(), 130);
    auto* label = w->findChild<QLabel*>("listLabel");
    auto* left = w->findChild<QPushButton*>("pageLeft");
    auto* right = w->findChild<QPushButton*>("pageRight");
    QCOMPARE(w->itemList()->count(), 64);
    QVERIFY(!left->isVisible());
    QVERIFY(right->isVisible());
    w->GotoRight();
    QCOMPARE(w->itemList()->count(), 64);
    QCOMPARE(w->itemList()->item(0)->data(Qt::UserRole).toInt(), 64);
    w->GotoRight();
    QCOMPARE(w->itemList()->count(), 2);
    QCOMPARE(label->text(), QString("2 items (129 to 130 of 130)"));
    QVERIFY(left->isVisible());
    QVERIFY(!right->isVisible());
    // An item of the last page opens what was clicked.
    const int index = w->itemList()->item(1)->data(Qt::UserRole).toInt();
    QCOMPARE(index, 129);
    w->OnOpenFile(index);
    QCOMPARE(w->page(), 1);
    QVERIFY(w->title().startsWith("take"));
    QCOMPARE(qRed(w->shownFrame().pixel(0, 0)), 129);
    w->GotoLeft();
    QCOMPARE(w->itemList()->count(), 2); // the list keeps its page
    w->GotoLeft();
    QCOMPARE(w->itemList()->count(), 64);
    QCOMPARE(w->itemList()->item(0)->data(Qt::UserRole).toInt(), 64);
    w->close();
}

void TestSarnikMainWindow::recordingsAtScale()
{
    // 300 recordings (more than the SDK's first table), shot000 the oldest
    // and shot299 the newest; shot150 a two-camera set.
    QTemporaryDir many;
    const QString source = m_data.path() + "/shot1/";
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-1);
    for (int i = 0; i < 300; ++i) {
        const QString folder = many.filePath(QString::asprintf("shot%03d", i));
        QVERIFY(QDir().mkpath(folder));
        // Hard links: the frames are stored once, however many recordings.
        for (const char* name : {"ImgA.raw", "ImgA.cal"})
            QCOMPARE(::link(QFile::encodeName(source + name).constData(),
                            QFile::encodeName(folder + "/" + name).constData()),
                     0);
        QByteArray xml = readFile(source + "rawfile.xml");
        if (i == 150) xml += xml; // the second camera's block: the same frames
        QFile f(folder + "/rawfile.xml");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml);
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(start.addSecs(60 * i), QFileDevice::FileModificationTime));
    }
    app()->setDownloadFolder(many.path());
    CamDevice::setDataFolder(many.path());
    auto w = showWindow();
    QCOMPARE(w->itemCount(), 300);
    QListWidget* list = w->itemList();
    auto shown = [list](int row) {
        return list->item(row)->toolTip();
    };
    // Newest first, across pages.
    QCOMPARE(shown(0), QString("shot299"));
    QCOMPARE(shown(63), QString("shot236"));
    w->GotoRight();
    w->GotoRight();
    QCOMPARE(shown(0), QString("shot171"));
    // The set's second camera is known from the listing.
    const int row = 171 - 150;
    QCOMPARE(shown(row), QString("shot150 (3D)"));
    QTRY_VERIFY(!w->thumbnailsPending());
    const ItemInfo info = w->itemInfo(list->item(row)->data(Qt::UserRole).toInt());
    QVERIFY(info.threeD);
    QCOMPARE(info.frames, kRawFrames);
    QCOMPARE(info.width, kRawW);
    QVERIFY(!info.model.isEmpty());
    w->GotoRight();
    w->GotoRight();
    QCOMPARE(list->count(), 300 - 4 * 64);
    QCOMPARE(shown(list->count() - 1), QString("shot000"));
    // The oldest opens with its frames.
    w->OnOpenFile(list->item(list->count() - 1)->data(Qt::UserRole).toInt());
    QCOMPARE(w->page(), 1);
    QCOMPARE(w->frameCount(), kRawFrames);
    w->close();
}

// Every recording once, under the name of its folder: links back into the
// walk (".", "..", the folder above the listed one) add nothing, a link to a
// recording listed already adds nothing, and a "\\" in a folder's name is
// part of the name (captions, the title and the information say it as it is).
void TestSarnikMainWindow::recordingsListedOnceAsNamed()
{
    QTemporaryDir top;
    const QString data = top.filePath("data");
    const QString source = m_data.path() + "/shot1/";
    const auto recording = [&source](const QString& folder) {
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"ImgA.raw", "ImgA.cal", "rawfile.xml"})
            QCOMPARE(::link(QFile::encodeName(source + name).constData(),
                            QFile::encodeName(folder + "/" + name).constData()),
                     0);
    };
    recording(data + "/rec1");
    recording(data + "/back\\slash");
    recording(data + "/sub/take");
    recording(top.filePath("above")); // beside the listed folder, not in it
    QVERIFY(QFile::link(".", data + "/self"));
    QVERIFY(QFile::link("..", data + "/parent"));
    QVERIFY(QFile::link("..", data + "/sub/up"));
    QVERIFY(QFile::link("../rec1", data + "/sub/again"));
    app()->setDownloadFolder(data);
    CamDevice::setDataFolder(data);
    auto w = showWindow();
    QStringList captions;
    for (int i = 0; i < w->itemList()->count(); ++i)
        captions << w->itemList()->item(i)->toolTip();
    captions.sort();
    QCOMPARE(captions, (QStringList{"back\\slash", "rec1", "sub/\ntake"}));
    QCOMPARE(w->itemCount(), 3);
    QListWidgetItem* odd = itemWithText(w->itemList(), "back\\slash");
    QVERIFY(odd);
    const int index = odd->data(Qt::UserRole).toInt();
    QCOMPARE(w->itemInfo(index).name, QString("back\\slash"));
    QCOMPARE(w->itemInfo(itemWithText(w->itemList(), "take")->data(Qt::UserRole).toInt()).name,
             QString("sub/take"));
    w->OnOpenFile(index);
    QCOMPARE(w->page(), 1);
    QVERIFY2(w->title().startsWith("back\\slash - "), qPrintable(w->title()));
    w->close();
}

void TestSarnikMainWindow::cardSegments()
{
    SimSession sim("[Camera1]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\n"
                   "MemoryMB=64\nSerial=601\nSsdMB=64\nCardInReader=1\nFirmware=220\n");
    storeCardRecordings(2, 10, 10ull * kRawW * kRawH);
    auto w = showWindow();
    auto* card = w->findChild<QPushButton*>("cardButton");
    QVERIFY(card->isVisible());
    w->OnOpenFolder(2);
    QCOMPARE(w->viewMode(), 2);
    QCOMPARE(w->itemCount(), 2);
    QCOMPARE(w->itemList()->item(1)->toolTip(), QString("Segment 2"));
    w->OnOpenFile(1);
    QCOMPARE(w->page(), 1);
    QCOMPARE(w->frameCount(), 10);
    QVERIFY(w->title().startsWith("Segment 2 - 256x64 - 8 bit"));
    const QImage f0 = w->shownFrame();
    w->OnPlaybackNextFrame();
    QCOMPARE(rawFrameStep(f0, w->shownFrame()), 4);
    // Leaving a segment keeps the card open for the next one.
    w->GotoLeft();
    w->OnOpenFile(0);
    QCOMPARE(w->page(), 1);
    QCOMPARE(w->frameCount(), 10);
    w->GotoLeft();
    w->OnOpenFolder(0);
    QCOMPARE(w->viewMode(), 0);
    w->close();
}

void TestSarnikMainWindow::cardKindFollowsModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("sdCard");
    QTest::newRow("model 27: SSD") << 27 << false;
    QTest::newRow("model 56: SD card") << 56 << true;
    QTest::newRow("model 39: SD card") << 39 << true;
    QTest::newRow("model 50: SSD") << 50 << false;
}

// A card in the reader is an SD card for the SD-card models (the
// compressed-frame models and model 56), which can be duplicated, and an SSD
// for any other model.
void TestSarnikMainWindow::cardKindFollowsModel()
{
    QFETCH(int, model);
    QFETCH(bool, sdCard);
    SimSession sim("[Camera1]\nModel=" + QByteArray::number(model) +
                   "\nColor=0\nWidth=256\nHeight=64\nDepth=8\nMaxFps=100000\nMemoryMB=64\n"
                   "Serial=602\nSsdMB=64\nCardInReader=1\nFirmware=220\n");
    auto w = showWindow();
    QCOMPARE(w->viewMode(), 0);
    auto* card = w->findChild<QPushButton*>("cardButton");
    QVERIFY(card && card->isVisible());
    QCOMPARE(card->toolTip(), sdCard ? QString("SD-Card") : QString("Removable SSD"));
    QVERIFY(card->styleSheet().contains(sdCard ? ":/res/sd" : ":/res/ssd"));
    auto* duplicate = w->findChild<QPushButton*>("cardDuplicateButton");
    QVERIFY(duplicate);
    QCOMPARE(duplicate->isVisible(), sdCard);
    w->close();
}

void TestSarnikMainWindow::messageTable()
{
    const MessageRequest r = SarnikMessages::request(nullptr, 24, 0x202, "-12");
    QCOMPARE(r.title, QString("Sarnik"));
    QVERIFY(r.text.contains("set the current frame as frame -12 (first frame)"));
    QCOMPARE(r.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(r.defaultButton, QMessageBox::No);
    QCOMPARE(r.iconPath, QString(":/res/ico-wrn.png"));
    // Beyond the table: the nearest entry, never a read past it.
    QCOMPARE(SarnikMessages::text(99), SarnikMessages::text(24));
    QCOMPARE(SarnikMessages::text(-1), SarnikMessages::text(0));
}

void TestSarnikMainWindow::itemInformation()
{
    auto w = showWindow();
    ItemInfo raw = w->itemInfo(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    QCOMPARE(raw.cameraItem, uint8_t(1));
    QCOMPARE(raw.name, QString("shot1"));
    QCOMPARE(raw.frames, kRawFrames);
    QCOMPARE(raw.width, kRawW);
    QCOMPARE(raw.height, kRawH);
    QCOMPARE(raw.depth, 8);
    QVERIFY(!raw.model.isEmpty());

    w->OnOpenFolder(1);
    ItemInfo seq = w->itemInfo(w->itemList()->item(0)->data(Qt::UserRole).toInt());
    QCOMPARE(seq.cameraItem, uint8_t(0));
    QCOMPARE(seq.name, QString("clips/Run.tif"));
    QCOMPARE(seq.frames, kSeqFrames);
    QCOMPARE(seq.width, kSeqW);
    QCOMPARE(seq.depth, 8);
    w->close();
}

void TestSarnikMainWindow::infoDialogRows_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("exposure");
    QTest::addColumn<QStringList>("rows"); // label of row 1, rows 2, 6 and 7
    QTest::newRow("sequence without rate")
        << false << 120 << 0 << 0 << QStringList{"File Type", "120 images", "N/A", "N/A"};
    QTest::newRow("fast recording")
        << true << 1000 << 3000 << 200
        << QStringList{"Camera Model", "0.333 s (1000 images)", "3000 fps", "200 us"};
}

void TestSarnikMainWindow::infoDialogRows()
{
    QFETCH(bool, camera);
    QFETCH(int, frames);
    QFETCH(int, rate);
    QFETCH(int, exposure);
    QFETCH(QStringList, rows);
    ItemInfo info;
    info.cameraItem = camera;
    info.name = "take";
    info.threeD = camera;
    info.frames = frames;
    info.frameRate = rate;
    info.exposure = exposure;
    info.width = 640;
    info.height = 480;
    info.depth = 12;
    InfoDlg dialog(info);
    QCOMPARE(dialog.cellText(0, 1), camera ? QString("take (3D)") : QString("take"));
    QCOMPARE(dialog.cellText(1, 0), rows[0]);
    QCOMPARE(dialog.cellText(2, 1), rows[1]);
    QCOMPARE(dialog.cellText(4, 1), QString("640 x 480"));
    QCOMPARE(dialog.cellText(5, 1), QString("12 bit"));
    QCOMPARE(dialog.cellText(6, 1), rows[2]);
    QCOMPARE(dialog.cellText(7, 1), rows[3]);
    QCOMPARE(dialog.cellText(8, 1), QString());
}

void TestSarnikMainWindow::preferencesStartValues()
{
    const int unknown[2] = {1, 7};
    SettingsDlg dialog(unknown, "/data", nullptr);
    QCOMPARE(dialog.openGlBox()->currentIndex(), 1);
    QCOMPARE(dialog.languageBox()->currentText(), QString("English"));
    dialog.languageBox()->setCurrentIndex(3);
    int out[2] = {};
    QString folder;
    dialog.values(out, folder);
    QCOMPARE(out[1], 3);
    QCOMPARE(folder, QString("/data"));
}

void TestSarnikMainWindow::splashComesFirst()
{
    const auto mainWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<MainWindow*>(w) != nullptr;
        return n;
    };
    const int before = mainWindows();
    SarnikStart start(*app());
    start.showFirstWindow();
    const QSplashScreen* splash = start.splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(mainWindows(), before);
    // The ready-made pixels are the shared picture's (the PNG keeps straight
    // alpha, hence one level of rounding).
    const QResource raw(QStringLiteral(":/res/splash.argb"));
    QVERIFY(raw.isValid());
    QCOMPARE(raw.compressionAlgorithm(), QResource::NoCompression);
    const QImage shown = splash->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage png = QImage(QStringLiteral(":/res/splash.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), png.size());
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1 ||
                std::abs(qBlue(a) - qBlue(b)) > 1 || qAlpha(a) != qAlpha(b))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }

    MainWindow& window = start.showMainWindow();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowOpacity(), 0.0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Sarnik"));
    QVERIFY(splash->isVisible());
    window.close();
}

int main(int argc, char** argv)
{
    // The program's own object, without the test's options as its arguments.
    int appArgc = 1;
    QSKApplication app(appArgc, argv);
    app.loadSettings();
    TestSarnikMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SarnikMainWindow.moc"
