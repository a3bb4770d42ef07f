#pragma once

// Carries captured frames from the capture driver's threads to the GUI
// thread. The driver's bytes are valid only during its callback, so post()
// copies them; at most one frame per device waits for the GUI thread, a newer
// one taking the place of an older one, so a busy GUI costs frames, never
// memory. After warm-up no frame allocates: each device keeps three buffers
// (being written, waiting, being shown) that change places.

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QLibDevice;
struct captured_frame;

// What the capture device said about a frame besides its bytes.
struct CapturedFrameShape
{
    int frameNumber = 0;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    uint32_t pixelFormat = 0;
};

class CaptureFrameHandOver : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CaptureFrameHandOver)
public:
    // Runs on the GUI thread with the newest frame of a device.
    using Sink = std::function<void(QLibDevice* device, const QByteArray& bytes, const CapturedFrameShape& shape)>;

    // Frames larger than this are refused (a 4K frame of 4 bytes a pixel
    // is 33 MB).
    static constexpr qint64 MaxFrameBytes = 64 * 1024 * 1024;

    explicit CaptureFrameHandOver(QObject* parent = nullptr);
    ~CaptureFrameHandOver() override;

    void setSink(Sink sink);

    // Capture-driver thread: copies the frame and asks the GUI thread to take
    // it. Never waits for the GUI thread. Calls for one device must not
    // overlap (a capture input delivers its frames one after the other).
    void post(const captured_frame& frame);

    // GUI thread, once no device delivers any more: forgets waiting frames
    // and the buffers.
    void clear();

    // Frames posted, and frames replaced by a newer one before the GUI
    // thread took them.
    qint64 postedFrames() const { return m_posted.load(); }
    qint64 replacedFrames() const { return m_replaced.load(); }

private:
    struct Slot
    {
        QByteArray writing; // the driver thread's own
        QByteArray ready;   // under the mutex
        QByteArray shown;   // the GUI thread's own
        CapturedFrameShape readyShape;
        bool pending = false;
    };

    void deliver(QLibDevice* device);

    QMutex m_mutex;
    std::map<QLibDevice*, std::unique_ptr<Slot>> m_slots;
    Sink m_sink;
    std::atomic<qint64> m_posted{0};
    std::atomic<qint64> m_replaced{0};
};
