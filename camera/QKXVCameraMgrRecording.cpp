// The camera manager's acquisitions: arming with the pre-trigger readiness,
// trigger, stop, master/slave sync, grabs, notifications, stream to disk and
// the rawfile.xml of a two-camera raw download.

#include "QKXVCameraMgr.h"

#include "CameraMath.h"
#include "RegularFile.h"
#include "Utilities.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kIdleQueries = 100;
constexpr int kFillThresholdMs = 400;
constexpr int kFillMarginMs = 100;

} // namespace

// ---- arming, trigger, stop ------------------------------------------------------------

void QKXVCameraMgr::startRecording(ZqRecordEndCallback callback, uint32_t mode, QObject* receiver)
{
    // The slave must be armed before its master, or the master's first frames
    // go out to a slave that is not listening yet.
    const int order[2] = {m_syncMode == 1 ? 1 : 0, m_syncMode == 1 ? 0 : 1};
    const int armed = std::min(m_cameraCount, 2);
    const int last = armed - 1;
    uint32_t lastPre = 0;
    for (int k = 0; k < 2; ++k) {
        const int i = order[k];
        if (i >= armed || !m_cameras[i]) continue;
        CamDevice& cam = *m_cameras[i];
        m_recordEndContexts[i] = {receiver, &cam};
        const uint32_t frames = cam.parameter(ZQP_FRAMES);
        uint32_t pre = cam.parameter(ZQP_PRE_TRIG);
        // Older firmware cannot motion-trigger a recording that is all pre-trigger.
        if (pre == frames && frames > 0 && cam.descriptor().firmware1 < 188 &&
            cam.parameter(ZQP_MT_CFG) > 0)
            pre = frames - 1;
        cam.startRecording(cam.segmentStartAddress(), frames, pre, callback, mode,
                           &m_recordEndContexts[i]);
        if (i == last) lastPre = pre;
    }
    if (last < 0 || !m_cameras[last]) return;

    const uint32_t rate = m_cameras[last]->frameRate();
    // No rate, no time to wait for.
    const uint64_t fill = rate ? uint64_t(lastPre) * 1000 / rate : 0;
    m_preTriggerTimer.stop();
    if (fill > uint64_t(kFillThresholdMs)) {
        m_preTriggerTimer.start(int(std::min<uint64_t>(fill + kFillMarginMs, INT32_MAX)));
        emit preTrigStatus(0);
    } else {
        emit preTrigStatus(1);
    }
}

void QKXVCameraMgr::onPreTriggerTimeout()
{
    emit preTrigStatus(1);
}

void QKXVCameraMgr::stopAll()
{
    if (m_preTriggerTimer.isActive()) m_preTriggerTimer.stop();
    forEach([](CamDevice& cam) {
        if (!cam.isDetached()) cam.stopRecording();
    });
    forEach([](CamDevice& cam) {
        if (cam.isDetached()) return;
        for (int q = 0; q < kIdleQueries; ++q) {
            uint32_t busy = 1, mode = 0;
            cam.status(busy, mode);
            if (busy == 0) break;
        }
    });
}

int QKXVCameraMgr::softwareTrigger()
{
    int result = 0;
    if (m_cameraCount >= 2 && m_syncMode == 1) {
        if (m_cameras[1]) result = m_cameras[1]->trigger();
        if (m_cameras[0]) result = m_cameras[0]->trigger();
        return result;
    }
    forEach([&](CamDevice& cam) { result = cam.trigger(); });
    return result;
}

// ---- synchronisation ------------------------------------------------------------------

void QKXVCameraMgr::setSyncMode(int syncMode, int invertMasterSyncOut)
{
    m_syncMode = syncMode;
    m_invertMasterSyncOut = invertMasterSyncOut;
    const uint32_t inv = invertMasterSyncOut ? 1 : 0;
    uint32_t aIn = 0, aOut = 0, bIn = 0, bOut = 0;
    switch (syncMode) {
    case 1:
        aOut = inv;
        bIn = 1;
        break;
    case 2:
        aIn = 1;
        bOut = inv;
        break;
    case 3:
        aIn = bIn = 1;
        break;
    case 4:
        aIn = bIn = 2;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        aIn = bIn = uint32_t(syncMode);
        break;
    default:
        break;
    }
    if (CamDevice* a = camera(0)) {
        a->setParameter(ZQP_SYNCIN_CFG, aIn);
        a->setParameter(ZQP_SYNCOUT_CFG, aOut);
    }
    if (CamDevice* b = camera(1)) {
        b->setParameter(ZQP_SYNCIN_CFG, bIn);
        b->setParameter(ZQP_SYNCOUT_CFG, bOut);
    }
}

int QKXVCameraMgr::detectMasterSlave(uint32_t which)
{
    if (which == 1 || which == 2) return checkMasterSlave(int(which));
    const int found = checkMasterSlave(1);
    return found ? found : checkMasterSlave(2);
}

int QKXVCameraMgr::checkMasterSlave(int masterMode)
{
    if (m_cameraCount < 2 || !m_cameras[0] || !m_cameras[1] || (masterMode != 1 && masterMode != 2))
        return 0;
    const uint32_t master = masterMode == 1 ? 0 : 1;
    const uint32_t slave = 1 - master;
    CamDevice& m = *m_cameras[master];
    CamDevice& s = *m_cameras[slave];
    s.setParameter(ZQP_SYNCIN_CFG, 1);
    s.refreshSettings();
    m.setParameter(ZQP_SYNCIN_CFG, 0);
    m.refreshSettings();
    if (synchronizedGrab(master, slave, 1000, false)) {
        m_syncMode = masterMode;
        return masterMode;
    }
    m.setParameter(ZQP_SYNCIN_CFG, 0);
    m.refreshSettings();
    s.setParameter(ZQP_SYNCIN_CFG, 0);
    s.refreshSettings();
    m_syncMode = 0;
    return 0;
}

bool QKXVCameraMgr::synchronizedGrab(uint32_t master, uint32_t slave, uint32_t timeoutMs,
                                     bool readAfter)
{
    if (master > 1 || slave > 1 || master == slave || m_cameraCount < 2 || !m_cameras[0] ||
        !m_cameras[1])
        return false;
    CamDevice& m = *m_cameras[master];
    CamDevice& s = *m_cameras[slave];
    struct Saved
    {
        uint32_t prop, frames, pre, fps;
    } saved[2];
    for (int i = 0; i < 2; ++i) {
        CamDevice& c = *m_cameras[i];
        saved[i] = {c.parameter(ZQP_PROP), c.parameter(ZQP_FRAMES), c.parameter(ZQP_PRE_TRIG),
                    c.frameRate()};
    }
    CamDevice::setNotificationsSuppressed(true);

    const uint32_t sm = s.modelCode();
    s.setParameter(ZQP_REC_MODE, cameramodels::hasSdCard(sm) ? 1 : 0);
    if (cameramodels::recordsToHost(sm)) s.setFrameRate(50);
    s.setParameter(ZQP_PROP, 0);
    s.refreshSettings();
    s.startRecording(0, cameramodels::recordsToHost(sm) ? 50 : 5, 0, nullptr, 0, nullptr);

    const uint32_t mm = m.modelCode();
    m.setParameter(ZQP_REC_MODE, 1);
    if (cameramodels::recordsToHost(mm)) m.setFrameRate(50);
    m.setParameter(ZQP_PROP, 0);
    m.refreshSettings();
    if (cameramodels::recordsToHost(mm))
        m.startAcquisition();
    else
        m.startRecording(0, 8, 0, nullptr, 0, nullptr);

    if (cameramodels::hasSdCard(sm)) s.trigger();
    const bool ok = s.waitUntilIdle(int(std::min<uint32_t>(timeoutMs, INT32_MAX))) != 0;
    if (ok) {
        if (cameramodels::recordsToHost(mm))
            m.stopAcquisition();
        else
            m.trigger();
        m.waitUntilIdle(int(std::min<uint32_t>(timeoutMs, INT32_MAX)));
    }
    m.stopRecording();
    s.stopRecording();

    for (int i = 0; i < 2; ++i) {
        CamDevice& c = *m_cameras[i];
        c.setParameter(ZQP_PROP, saved[i].prop);
        c.setParameter(ZQP_FRAMES, saved[i].frames);
        c.setParameter(ZQP_PRE_TRIG, saved[i].pre);
        c.setFrameRate(saved[i].fps);
        c.setParameter(ZQP_REC_MODE, 1);
        c.refreshSettings();
    }
    if (readAfter) {
        s.readFrameAt(0, 3);
        m.readFrameAt(0, 3);
    }
    CamDevice::setNotificationsSuppressed(false);
    return ok;
}

// ---- grabs and frames -----------------------------------------------------------------

int QKXVCameraMgr::grabImage(bool still, uint32_t timeoutMs)
{
    const bool pair = m_syncMode == 1 || m_syncMode == 2;
    if ((m_selection == 0 || m_selection == 1) && !pair) {
        CamDevice* cam = camera(-1);
        if (!cam) return ZQ_ERR_HANDLE;
        return still ? cam->grabImage(timeoutMs) : cam->grabLiveImage(0);
    }
    CamDevice* a = camera(0);
    CamDevice* b = camera(1);
    if (!a || !b) return ZQ_ERR_HANDLE;
    if (!still) {
        const int ra = a->grabLiveImage(0);
        const int rb = b->grabLiveImage(0);
        return ra != 0 && rb != 0 ? ra : 0;
    }
    if (pair) {
        const bool ok = m_syncMode == 1 ? synchronizedGrab(0, 1, timeoutMs, true)
                                        : synchronizedGrab(1, 0, timeoutMs, true);
        return ok ? 0 : 14;
    }
    const int ra = a->grabImage(timeoutMs);
    const int rb = b->grabImage(timeoutMs);
    return ra != 0 && rb != 0 ? ra : 0;
}

void QKXVCameraMgr::readFrame(uint32_t playbackIndex)
{
    if (m_selection == 2) {
        CamDevice* a = camera(0);
        if (!a || a->readFrame(playbackIndex) != 0) return;
        if (CamDevice* b = camera(1)) b->readFrame(playbackIndex);
        return;
    }
    if (CamDevice* cam = camera(-1)) cam->readFrame(playbackIndex);
}

void QKXVCameraMgr::setNotificationCallback(ZqNotifyCallback callback, QObject* receiver)
{
    for (int i = 0; i < m_cameraCount; ++i) {
        if (!m_cameras[i]) continue;
        m_notifyContexts[i] = {receiver, m_cameras[i]};
        m_cameras[i]->setNotificationCallback(callback, &m_notifyContexts[i]);
    }
}

// ---- stream to disk -------------------------------------------------------------------

QString QKXVCameraMgr::folderOnVolume(const QString& volume, const QString& folder)
{
    // Joined as paths: a volume is a folder whether or not its root ends in
    // "/" ("/media/disk" + "S2DImages" is "/media/disk/S2DImages").
    return QDir::cleanPath(volume + QLatin1Char('/') + folder);
}

bool QKXVCameraMgr::startStreamToDisk(ZqStreamProgressCallback callback, uint32_t option,
                                      const QStringList& volumes, const QString& folderName,
                                      QObject* receiver)
{
    bool allOnCamera = m_cameraCount > 0;
    forEach([&](CamDevice& cam) {
        allOnCamera = allOnCamera && (cam.descriptor().optionBits & (1u << 23));
    });
    const QString stamped = folderName.endsWith(QLatin1Char('/'))
                                ? folderName + dateTimeText()
                                : folderName + QLatin1Char('/') + dateTimeText();
    // A stream started in the same second as the one before it (the next
    // recording's, right after the last) would name its first recording as
    // that one's, in the same folder, and write over it: a name in use on a
    // volume gets a suffix, as acquisition folders do.
    const auto inUse = [&volumes](const QString& root) {
        for (const QString& v : volumes)
            if (QFileInfo::exists(folderOnVolume(v, root))) return true;
        return false;
    };
    m_downloadRoot = stamped;
    for (int n = 1; n <= 999 && inUse(m_downloadRoot); ++n)
        m_downloadRoot = stamped + QStringLiteral("(%1)").arg(n);
    m_createdFolders.clear();
    m_foldersMadeHere.clear();
    for (const QString& v : volumes) {
        const QString path = folderOnVolume(v, m_downloadRoot);
        if (!allOnCamera) {
            // Only what we make here may go when the stream stops: the
            // folder and those of its parents that were not there before,
            // deepest first.
            QStringList missing;
            for (QString f = path; !f.isEmpty() && !QFileInfo::exists(f);) {
                missing.append(f);
                const QString up = QFileInfo(f).path();
                if (up == f) break;
                f = up;
            }
            if (QDir().mkpath(path)) m_foldersMadeHere.append(missing);
        }
        m_createdFolders.append(path);
    }
    for (int i = 0; i < m_cameraCount; ++i) {
        if (!m_cameras[i]) continue;
        m_streamContexts[i] = {receiver, m_cameras[i]};
        if (!m_cameras[i]->startStreamToDisk(callback, option, volumes, m_downloadRoot,
                                             &m_streamContexts[i]))
            return false;
    }
    return true;
}

void QKXVCameraMgr::stopStreamToDisk(bool removeFolders)
{
    bool allOnCamera = m_cameraCount > 0;
    forEach([&](CamDevice& cam) {
        cam.stopStreamToDisk();
        allOnCamera = allOnCamera && (cam.descriptor().optionBits & (1u << 23));
    });
    // Only a folder that stayed empty goes: whatever a stream wrote is a
    // recording, and the user decides about it. A parent made for the
    // stream goes with it when nothing else came into it.
    if (removeFolders && !allOnCamera)
        for (const QString& folder : qAsConst(m_foldersMadeHere))
            QDir().rmdir(folder);
    m_foldersMadeHere.clear();
}

// ---- rawfile.xml of a two-camera raw download ------------------------------------------

int readRawFileBytes(QString& path, char* buffer, int capacity)
{
    // The path ends in a camera's file stem ("/ImgA"); its rawfile.xml lies
    // beside it. The whole last component is replaced, so a stem of another
    // length never leaves part of itself in the name.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || !buffer || capacity <= 0) return 0;
    path.truncate(slash + 1);
    path += QStringLiteral("rawfile.xml");
    QFile file(path);
    if (!kxv::openRegularFile(file, QIODevice::ReadOnly)) return 0;
    const qint64 n = file.read(buffer, capacity);
    return n > 0 ? int(n) : 0;
}

bool writeRawFileHeader(const QString& path, const char* header, int headerLength, const char* body,
                        int bodyLength, int viewMode)
{
    // Written under a temporary name and renamed: a reader (or a full disk)
    // never meets half a description.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool ok = true;
    if (header && headerLength > 0) ok = file.write(header, headerLength) == headerLength && ok;
    if (body && bodyLength > 0) ok = file.write(body, bodyLength) == bodyLength && ok;
    const QByteArray userData = QStringLiteral("<UserData>\r\n  <ViewMode>%1</ViewMode>\r\n"
                                               "</UserData>\r\n")
                                    .arg(viewMode)
                                    .toLatin1();
    ok = file.write(userData) == userData.size() && ok;
    // An unfinished description is dropped with its temporary file.
    return ok && file.commit();
}

void QKXVCameraMgr::loadRawFileXml()
{
    if (m_cameraCount < 2 || !m_cameras[0]) return;
    memset(m_rawFileCopy, 0, sizeof m_rawFileCopy);
    QString path = m_cameras[0]->saveFolderPath();
    m_rawFileCopyLength = readRawFileBytes(path, m_rawFileCopy, kRawFileBytes);
    // The copy is kept here until every camera's files are complete: the
    // folder holds no description naming camera A alone meanwhile.
    if (m_rawFileCopyLength > 0) QFile::remove(path);
    m_rawSetPending = true;
}

void QKXVCameraMgr::writeRawHeader()
{
    // Only a raw set has a description; a picture folder gets none.
    if (m_cameraCount < 2 || !m_cameras[0] || !m_rawSetPending) return;
    m_rawSetPending = false;
    std::vector<char> body(kRawFileBytes, 0);
    QString path = m_cameras[0]->saveFolderPath();
    const int length = readRawFileBytes(path, body.data(), kRawFileBytes);
    // Nothing to rewrite when there is no file name to write to.
    if (!path.endsWith(QStringLiteral("rawfile.xml"))) return;
    writeRawFileHeader(path, m_rawFileCopy, std::clamp(m_rawFileCopyLength, 0, kRawFileBytes),
                       body.data(), length, m_composer.mode());
}
