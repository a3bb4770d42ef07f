// Synchronising the group: a master camera found by trying each camera as
// the one that drives the others, or the timing hub as master with each
// camera's hub port found by watching which port sees its sync output, and
// the background search for a hub.

#include "QMultiCameraMgr.h"

#include "CameraModels.h"

#include <QDebug>
#include <QMutex>
#include <QThread>

#include <algorithm>

namespace {

QMutex timingsLock;
QMultiCameraMgr::SyncTimings timings;

void pause(int ms)
{
    if (ms > 0) QThread::msleep(uint32_t(ms));
}

// Camera notifications during a search are the search's own arming and
// stopping; the window must not take them for the user's.
struct SuppressNotifications
{
    SuppressNotifications() { CamDevice::setNotificationsSuppressed(true); }
    ~SuppressNotifications() { CamDevice::setNotificationsSuppressed(false); }
};

} // namespace

void QMultiCameraMgr::setSyncTimings(const SyncTimings& value)
{
    QMutexLocker lock(&timingsLock);
    timings = value;
}

QMultiCameraMgr::SyncTimings QMultiCameraMgr::syncTimings()
{
    QMutexLocker lock(&timingsLock);
    return timings;
}

int QMultiCameraMgr::hubPortOf(int index) const
{
    const int i = resolve(index);
    return i < 0 ? -1 : hubPort[i];
}

void QMultiCameraMgr::synchronise()
{
    syncPending = false;
    if (hubDetected) {
        attachHub(hubDescriptor, hubAsMaster);
        if (hubAsMaster)
            mapHubPorts();
        else
            findSyncMaster();
    } else {
        findSyncMaster();
    }
}

// ---- master camera ---------------------------------------------------------------------

bool QMultiCameraMgr::findSyncMaster()
{
    syncPending = false;
    const int waitMs = syncTimings().masterTestMs;
    for (int candidate = 0; candidate < count; ++candidate) {
        for (int j = 0; j < count; ++j) {
            cameras[j]->setParameter(ZQP_SYNCIN_CFG, j == candidate ? 0 : 1);
            cameras[j]->refreshSettings();
        }
        if (testSyncMaster(candidate, waitMs)) {
            syncMode = 1;
            masterIndex = candidate;
            setSyncMode(1);
            refreshAllSettings();
            return true;
        }
    }
    syncMode = 0;
    for (int j = 0; j < count; ++j) {
        cameras[j]->setSyncIn(0);
        cameras[j]->refreshSettings();
    }
    return false;
}

bool QMultiCameraMgr::testSyncMaster(int candidate, int waitMs)
{
    if (candidate < 0 || candidate >= count) return false;
    struct Saved
    {
        uint32_t prop, recMode, frames, preTrigger;
    } saved[MaxCameras];
    for (int j = 0; j < count; ++j) {
        CamDevice* c = cameras[j];
        saved[j] = {c->parameter(ZQP_PROP), c->parameter(ZQP_REC_MODE), c->parameter(ZQP_FRAMES),
                    c->parameter(ZQP_PRE_TRIG)};
        c->setParameter(ZQP_PROP, 0);
    }
    // The compressed-frame models start a plain recording only on a trigger.
    for (int j = 0; j < count; ++j) {
        CamDevice* c = cameras[j];
        const bool triggered = cameramodels::deliversCompressedFrames(c->modelCode());
        c->setParameter(ZQP_REC_MODE, j == candidate || triggered ? 1 : 0);
        c->refreshSettings();
    }

    bool passed = true;
    {
        SuppressNotifications quiet;
        for (int j = 0; j < count; ++j)
            if (j != candidate) cameras[j]->startRecording(0, 5, 0, nullptr, 1, nullptr);
        cameras[candidate]->startRecording(0, 10, 0, nullptr, 1, nullptr);
        for (int j = 0; j < count; ++j)
            if (j != candidate && cameramodels::deliversCompressedFrames(cameras[j]->modelCode()))
                cameras[j]->trigger();

        // A camera driven by the candidate has counted its few frames by now
        // and is idle; one the candidate does not reach is still waiting.
        pause(waitMs);
        for (int j = 0; j < count && passed; ++j) {
            if (j == candidate) continue;
            uint32_t busy = 0, state = 0;
            cameras[j]->status(busy, state);
            if (busy != 0) passed = false;
        }

        cameras[candidate]->trigger();
        for (int j = 0; j < count; ++j)
            cameras[j]->stopRecording();
        for (int j = 0; j < count; ++j) {
            CamDevice* c = cameras[j];
            c->setParameter(ZQP_PROP, saved[j].prop);
            c->setParameter(ZQP_REC_MODE, saved[j].recMode);
            c->setParameter(ZQP_FRAMES, saved[j].frames);
            c->setParameter(ZQP_PRE_TRIG, saved[j].preTrigger);
            c->refreshSettings();
        }
    }
    return passed;
}

void QMultiCameraMgr::setSyncMode(int mode)
{
    syncPending = false;
    syncMode = mode;
    for (int i = 0; i < count; ++i) {
        CamDevice* c = cameras[i];
        uint32_t syncIn = 0;
        switch (mode) {
        case 1:
            syncIn = i == masterIndex ? 0 : 1;
            break;
        case 2:
            syncIn = 1;
            break;
        case 3:
            syncIn = 2;
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            syncIn = uint32_t(mode);
            break;
        case 8:
            syncIn = c->hasHubSyncInput() ? 20 : 1;
            break;
        default:
            syncIn = 0;
            break;
        }
        c->setSyncIn(syncIn);
    }
}

// ---- the timing hub ------------------------------------------------------------------------

int QMultiCameraMgr::attachHub(const HubDescriptor& descriptor, bool asMaster)
{
    // Configured again without closing, the group gets a fresh hub object;
    // the old one would otherwise be lost with its transport.
    if (hub) {
        if (hub->isOpen()) hub->close();
        delete hub;
        hub = nullptr;
    }
    hub = new TimingHub;
    hub->open(descriptor);

    hub->readState();
    hub->readConfiguration();
    hub->readPortTable(0);
    for (int k = 0; k < 4; ++k)
        if (hub->portKind(k) != 0) hub->readPortTable(k + 1);

    hub->setOutputsEnabled(false);
    hub->setReferenceInput(0);
    hub->setMasterSelect(0);
    hub->setMode(5);
    hub->sendConfiguration(false);
    pause(syncTimings().settleMs);

    if (asMaster) {
        hub->setReferenceInput(0);
        hub->setMasterSelect(1);
        hub->setMode(0);
    } else {
        hub->setReferenceInput(descriptor.deviceType < 10 ? 1 : 0);
        hub->setMode(7);
        hub->setMasterSelect(0);
    }
    return hub->sendConfiguration(false);
}

void QMultiCameraMgr::mapHubPorts()
{
    syncPending = false;
    if (!hub) return;
    const SyncTimings t = syncTimings();
    HubPortEntry working;
    hub->portEntry(1, working);
    syncMode = 0;
    std::fill(std::begin(hubPort), std::end(hubPort), -1);

    bool allFound = true;
    {
        SuppressNotifications quiet;
        for (int i = 0; i < count; ++i) {
            CamDevice* c = cameras[i];
            const uint32_t frames = c->parameter(ZQP_FRAMES);
            const uint32_t preTrigger = c->parameter(ZQP_PRE_TRIG);
            c->setSyncIn(0);
            c->setParameter(ZQP_REC_MODE, 1);
            c->refreshSettings();
            c->startRecording(0, 10, 8, nullptr, 1, nullptr);
            pause(t.portSearchMs);
            // A state that did not arrive says nothing about this camera: the
            // block still holds the previous camera's ports.
            if (hub->readState() == 0) {
                for (int k = 0; k < 4; ++k) {
                    if (hub->portState(k) != 2) continue;
                    hubPort[i] = k;
                    const uint32_t period = c->parameter(ZQP_PERIOD);
                    working.port[k].periodNs = period;
                    working.port[k].widthNs = c->parameter(ZQP_EXPOSURE);
                    if (working.port[k].delayNs > period) working.port[k].delayNs = 0;
                    break;
                }
            }
            if (hubPort[i] < 0) allFound = false;
            c->trigger();
            pause(t.settleMs);
            c->stopRecording();
            c->setParameter(ZQP_FRAMES, frames);
            c->setParameter(ZQP_PRE_TRIG, preTrigger);
            c->refreshSettings();
        }
    }

    if (!allFound) {
        std::fill(std::begin(hubPort), std::end(hubPort), -1);
        return;
    }
    hub->setPortEntry(1, working);
    hub->setPortEntry(2, working);
    hub->writePortTable();
    setSyncMode(8);
    refreshAllSettings();
}

template <typename Change> void QMultiCameraMgr::changeHubPort(CamDevice* device, Change change)
{
    const int i = cameraIndex(device);
    if (i < 0 || !hub || hubPort[i] < 0) return;
    // The hub's own entry, not the copy from the attach: what was changed
    // on the hub since must survive this one change. Should the hub not
    // answer, the copy is all there is.
    hub->readPortTable(1);
    HubPortEntry entry;
    hub->portEntry(1, entry);
    change(entry.port[hubPort[i]]);
    hub->setPortEntry(1, entry);
    hub->setPortEntry(2, entry);
    hub->writePortTable();
}

void QMultiCameraMgr::setHubPortTiming(CamDevice* device, uint32_t periodNs, uint32_t widthNs)
{
    changeHubPort(device, [&](HubPortEntry::Timing& port) {
        port.periodNs = periodNs;
        port.widthNs = widthNs;
    });
}

void QMultiCameraMgr::setHubPhase(CamDevice* device, uint32_t degrees)
{
    changeHubPort(device, [&](HubPortEntry::Timing& port) {
        port.delayNs = uint32_t(uint64_t(degrees) * port.periodNs / 360);
    });
}

int QMultiCameraMgr::hubPhase(CamDevice* device)
{
    const int i = cameraIndex(device);
    if (i < 0 || !hub || hubPort[i] < 0) return 0;
    HubPortEntry entry;
    hub->portEntry(1, entry);
    const HubPortEntry::Timing& port = entry.port[hubPort[i]];
    // A port without a period has no phase (and no division by it).
    if (port.periodNs == 0) return 0;
    return int(double(uint64_t(port.delayNs) * 360) / port.periodNs + 0.5);
}

void QMultiCameraMgr::detectHubTask(QMultiCameraMgr* manager)
{
    qDebug() << "*** Detect Lynhub -> begin";
    HubDescriptor list[HubEnumerateCapacity];
    const int n = enumerateHubs(list, 1);
    int hubs = 0;
    int first = -1;
    for (int i = 0; i < n; ++i) {
        if (list[i].deviceType >= 10 && list[i].deviceType <= 19) {
            if (first < 0) first = i;
            ++hubs;
        }
    }
    // The record kept is the first one that counted as a hub, so the group
    // never attaches to a device the detection did not count.
    if (hubs > 0) manager->hubDescriptor = list[first];
    manager->hubDetected = hubs > 0;
    qDebug() << "*** Detect Lynhub -> end:" << hubs << "detected";
}
