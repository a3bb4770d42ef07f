/*
 * Passes each device's newest frame along by exchanging buffers: post() fills writing and swaps it
 * with ready, and a queued deliver() swaps ready with shown before calling the sink. The mutex
 * covers the slot map and both swaps, and the pending flag tells post() whether a delivery is
 * already on its way. A frame delivered while no sink is set is dropped.
 */
#include "CaptureFrameHandOver.h"

#include "QLibDevice.h"

#include <QMetaObject>

#include <cstring>

CaptureFrameHandOver::CaptureFrameHandOver(QObject* parent) : QObject(parent) {}

CaptureFrameHandOver::~CaptureFrameHandOver() = default;

void CaptureFrameHandOver::setSink(Sink sink) { m_sink = std::move(sink); }

void CaptureFrameHandOver::post(const captured_frame& frame)
{
    if (!frame.bytes || frame.rowBytes <= 0 || frame.height <= 0)
        return;
    // Widened before multiplying so that the product cannot overflow int; the limit below also
    // keeps the later casts to int in range.
    const qint64 size = qint64(frame.rowBytes) * frame.height;
    if (size > MaxFrameBytes)
        return;

    Slot* slot;
    {
        QMutexLocker lock(&m_mutex);
        std::unique_ptr<Slot>& entry = m_slots[frame.device];
        if (!entry)
            entry = std::make_unique<Slot>();
        // The pointer outlives the lock because the map holds its slots by unique_ptr and only
        // clear() destroys them.
        slot = entry.get();
    }
    // The copy is made outside the lock: only this device's thread writes
    // this buffer, and the GUI thread is never held up by it.
    if (slot->writing.size() != int(size))
        slot->writing.resize(int(size));
    memcpy(slot->writing.data(), frame.bytes, size_t(size));

    CapturedFrameShape shape;
    shape.frameNumber = frame.frameNumber;
    shape.width = frame.width;
    shape.height = frame.height;
    shape.rowBytes = frame.rowBytes;
    shape.pixelFormat = frame.pixelFormat;
    bool wake;
    {
        QMutexLocker lock(&m_mutex);
        slot->writing.swap(slot->ready);
        slot->readyShape = shape;
        wake = !slot->pending;
        slot->pending = true;
    }
    ++m_posted;
    // The delivery already queued will find the frame just swapped in, so a second one would have
    // nothing to do.
    if (!wake) {
        ++m_replaced;
        return;
    }
    QLibDevice* device = frame.device;
    // Dropped by Qt if this object is gone by the time the GUI thread runs it.
    QMetaObject::invokeMethod(this, [this, device] { deliver(device); }, Qt::QueuedConnection);
}

void CaptureFrameHandOver::deliver(QLibDevice* device)
{
    Slot* slot = nullptr;
    CapturedFrameShape shape;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_slots.find(device);
        if (it == m_slots.end() || !it->second->pending)
            return;
        slot = it->second.get();
        slot->ready.swap(slot->shown);
        shape = slot->readyShape;
        slot->pending = false;
    }
    if (m_sink)
        m_sink(device, slot->shown, shape);
}

void CaptureFrameHandOver::clear()
{
    QMutexLocker lock(&m_mutex);
    m_slots.clear();
}
