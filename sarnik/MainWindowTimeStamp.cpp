// The time-stamp overlay of an open recording: the fields that come from the
// recording once, and the ones that follow the shown frame.

#include "MainWindow.h"

#include "QImageViewWidget.h"
#include "QSKApplication.h"

#include <QDateTime>
#include <QFile>

namespace {

QSKApplication* app()
{
    // Qt hands back the application object created at startup, or null when there is none, which
    // is why the callers below test app() before using it.
    return QSKApplication::instance();
}

QString nameOf(CamDevice* cam)
{
    // cameraName fills this buffer in place, and fromLatin1 reads it up to the first zero byte, so
    // the text has to end inside the array.
    char text[kZqInfoTextBytes];
    cam->cameraName(text);
    return QString::fromLatin1(text);
}

} // namespace

// The division drops whatever is finer than a millisecond. A fileTime of 116444736000000000 gives
// 11644473600000 - 11644473600000 = 0, the Unix epoch, which is then expressed in the local time
// zone.
QDateTime MainWindow::recordingDateTime(uint64_t fileTime)
{
    // 100 ns units since 1601-01-01 to milliseconds since 1970-01-01.
    const qint64 ms = qint64(fileTime / 10000) - qint64(11644473600000LL);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

// Sets the fields that stay fixed while a recording is open; 7, 10, 11 and 12 depend on the frame
// or its time and are left to updateTimeStampFields, which also composes the texts. second may be
// null for a single recording.
void MainWindow::initTimeStampFields(CamDevice* camera, CamDevice* second)
{
    if (!app() || !camera || (m_viewMode != 0 && m_viewMode != 2)) return;
    TimeStampSettings& ts = app()->timeStamp;
    const QDateTime when = recordingDateTime(camera->recordingTime());
    ts.setFieldValue(0, when.date().year(), when.date().month(), when.date().day());
    ts.setFieldValue(1, when.time().hour(), when.time().minute(), when.time().second());
    // The two-argument arg() substitutes both names in one pass, so a "%2" inside the first
    // camera's name is not taken for a placeholder.
    const QString name =
        second ? QStringLiteral("%1 - %2").arg(nameOf(camera), nameOf(second)) : nameOf(camera);
    ts.setFieldValue(2, name);
    // The same values stand for the macros of the names the export writes.
    app()->overlayMacros.setFixedValue(0, when.date().toString(QStringLiteral("yyyy-MM-dd")));
    // Dots separate the time parts because Windows does not allow a colon in a file name.
    app()->overlayMacros.setFixedValue(1, when.time().toString(QStringLiteral("HH.mm.ss")));
    app()->overlayMacros.setFixedValue(2, name);
    ts.setFieldValue(3, QFile::decodeName(camera->descriptor().nameBytes()));
    ts.setFieldValue(4, camera->descriptor().serial);
    ts.setFieldValue(5, camera->descriptor().ipv4);
    uint32_t w = 0, h = 0;
    camera->imageSize(w, h);
    ts.setFieldValue(6, w, h);
    ts.setFieldValue(8, camera->frameRate());
    ts.setFieldValue(9, camera->parameter(ZQP_EXPOSURE));
    ts.setColorEnabled(camera->parameter(ZQP_PIX_DEPTH) > 16);
}

// Meant to run again whenever m_currentFrame changes. With show false the texts are still
// composed, but the image view keeps what it had.
void MainWindow::updateTimeStampFields(CamDevice* camera, bool show)
{
    if (!app() || !camera || (m_viewMode != 0 && m_viewMode != 2)) return;
    TimeStampSettings& ts = app()->timeStamp;
    const uint32_t mode = camera->parameter(ZQP_REC_MODE);
    const uint32_t rate = camera->frameRate();
    const uint32_t preTrigger = camera->parameter(ZQP_PRE_TRIG);
    ts.setFieldValue(7, m_currentFrame, preTrigger);
    ts.setFieldValue(10, m_currentFrame, mode, rate, preTrigger, camera->parameter(ZQP_TRIGIN_DEL),
                     camera->parameter(ZQP_TRIGIN_DEB));
    ts.setFieldValue(11, m_currentFrame, mode, rate, camera->parameter(ZQP_FRAMES),
                     camera->parameter(ZQP_BROC_LEN), camera->parameter(ZQP_SYNC_COUNT));
    const IrigTimeRecord& irig = camera->lastIrigTime();
    ts.setFieldValue(12, irig.year, irig.dayOfYear, irig.hours, irig.minutes, irig.seconds,
                     irig.microseconds, irig.flag);
    // Has to follow the setFieldValue calls above and precede overlayTexts(), so that the view
    // receives texts built from this frame's values.
    ts.composeTexts();
    if (show) m_imageView->setTimeStampTexts(ts.overlayTexts());
}

// Passes on font, colours and visibility without touching the texts, so a change of style needs no
// new frame.
void MainWindow::applyTimeStampStyle()
{
    if (!app()) return;
    const TimeStampSettings& ts = app()->timeStamp;
    m_imageView->setTimeStampStyle(ts.font(), ts.textColor(), ts.backgroundColor());
    m_imageView->setTimeStampVisible(ts.enabled());
}
