#pragma once

#include "QDeckLinkPlugin.h"
#include "QLibDevice.h"

#include <QByteArray>
#include <QList>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One simulated card set up from a driver configuration: the plug-in
// initialised and every device it lists.
struct SimulatedCard
{
    explicit SimulatedCard(const char* config)
    {
        qputenv("KXV_DECKLINK_SIM", config);
        plugin.initLibrary();
        // The plug-in says so once the last device has been listed.
        QTest::ignoreMessage(QtDebugMsg, "Unable to create DeckLink device");
        while (QLibDevice* device = plugin.createLibDevice())
            devices.emplace_back(device);
    }
    ~SimulatedCard()
    {
        devices.clear();
        plugin.uninitLibrary();
    }
    QLibDevice* device(size_t n = 0) const { return devices.at(n).get(); }

    QDeckLinkPlugin plugin;
    std::vector<std::unique_ptr<QLibDevice>> devices;
};

// Collects what the frame callback sees, on the driver's thread.
struct FrameReceiver
{
    struct Frame
    {
        int number;
        QLibDevice* device;
        int width;
        int height;
        int rowBytes;
        quint32 pixelFormat;
        quint32 sequence; // the driver's frame number, from the first four bytes
        bool intact;      // every byte as the driver's pattern says
    };

    static void callback(const captured_frame& frame, void* user)
    {
        auto* self = static_cast<FrameReceiver*>(user);
        ++self->inside;
        Frame seen{frame.frameNumber, frame.device,      frame.width, frame.height,
                   frame.rowBytes,    frame.pixelFormat, 0,           true};
        const uint8_t* bytes = frame.bytes;
        seen.sequence = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 |
                        quint32(bytes[3]) << 24;
        const int rows = self->checkAllRows ? frame.height : 1;
        for (int y = 0; y < rows && seen.intact; ++y) {
            const uint8_t* row = bytes + size_t(y) * size_t(frame.rowBytes);
            for (int i = (y == 0 ? 4 : 0); i < frame.rowBytes; ++i) {
                if (row[i] != uint8_t(seen.sequence + quint32(y) + quint32(i))) {
                    seen.intact = false;
                    break;
                }
            }
        }
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->frames.push_back(seen);
        }
        if (self->workUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(self->workUs));
        ++self->calls;
        --self->inside;
    }

    std::vector<Frame> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames;
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(frames.size());
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        frames.clear();
    }

    bool checkAllRows = true;
    int workUs = 0; // time the callback takes, to widen the window for a racing stop
    // std::mutex rather than QMutex: the thread checker sees through it.
    std::mutex mutex;
    std::vector<Frame> frames;
    std::atomic<int> inside{0};
    std::atomic<int> calls{0};
};
