#pragma once

// A test's own set of simulated cameras: writes the INI text (if any) into a
// temporary folder, points FENWARP_SIM_CONFIG at it and initialises the SDK;
// shuts the SDK down again when it goes.

#include <FenwarpDrv.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

class SimSession
{
public:
    explicit SimSession(const QByteArray& ini = QByteArray())
    {
        if (!ini.isEmpty()) {
            QFile f(dir.filePath("cameras.ini"));
            f.open(QIODevice::WriteOnly);
            f.write(ini);
            f.close();
            qputenv("FENWARP_SIM_CONFIG", QFile::encodeName(f.fileName()));
        } else {
            qputenv("FENWARP_SIM_CONFIG", QByteArray());
        }
        result = ZqInit(0);
    }
    ~SimSession() { ZqDeinit(); }
    Q_DISABLE_COPY(SimSession)

    std::vector<ZqDescriptor> enumerate(uint32_t mask = 0xFFFF)
    {
        std::vector<ZqDescriptor> table(256);
        uint32_t count = 256;
        if (ZqEnumerate(table.data(), &count, mask) != ZQ_OK)
            count = 0;
        table.resize(count);
        return table;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    int result = -1;
};

// An open camera for the length of a test.
class SimCamera
{
public:
    explicit SimCamera(uint32_t id = 1)
    {
        result = ZqOpen(id, &handle, 0);
        const uint32_t size = 1024;
        memcpy(block.bytes, &size, 4);
        if (result == ZQ_OK)
            ZqReadSettings(handle, &block);
    }
    ~SimCamera()
    {
        if (result == ZQ_OK)
            ZqClose(handle);
    }
    Q_DISABLE_COPY(SimCamera)

    uint32_t get(uint32_t id)
    {
        uint32_t v = 0;
        ZqGetParameter(handle, &block, id, &v);
        return v;
    }
    void set(uint32_t id, uint32_t v) { ZqSetParameter(handle, &block, id, v); }
    int commit() { return ZqCommitSettings(handle, &block); }

    uint64_t handle = 0;
    int result = -1;
    ZqSettings block = {};
};

// Reads a 32-bit stamp word (0 frame number, 1 serial, 2 recording) from the
// first row of an image of the given depth.
inline uint32_t stampWord(const uint8_t* image, uint32_t depth, int word)
{
    const uint32_t channels = depth > 16 ? 3 : 1;
    const uint32_t channelDepth = depth / channels;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        int k = word * 4 + i;
        uint32_t b;
        if (channelDepth > 8) {
            uint16_t s;
            memcpy(&s, image + 2 * k, 2);
            b = s >> (channelDepth - 8);
        } else {
            b = image[k];
        }
        v |= (b & 0xFF) << (8 * i);
    }
    return v;
}

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Collects what the SDK calls back, with the thread it came on.
struct CallbackLog
{
    struct Entry
    {
        std::thread::id thread;
        std::string text;
        uint32_t values[4] = {};
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Entry> entries;

    void add(const char* text, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0)
    {
        std::lock_guard<std::mutex> lock(mutex);
        Entry e;
        e.thread = std::this_thread::get_id();
        e.text = text ? text : "";
        e.values[0] = a;
        e.values[1] = b;
        e.values[2] = c;
        e.values[3] = d;
        entries.push_back(e);
        changed.notify_all();
    }
    // Waits (at most timeoutMs) until pred holds over the entries.
    template <typename P> bool waitFor(P pred, int timeoutMs = 3000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&] { return pred(entries); });
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries.clear();
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries.size();
    }
    std::vector<Entry> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries;
    }

    static void recordEnd(void* ctx) { static_cast<CallbackLog*>(ctx)->add("end"); }
    static void progress(void* ctx, uint32_t done, uint32_t total)
    {
        static_cast<CallbackLog*>(ctx)->add("progress", done, total);
    }
    static void stream(void* ctx, uint32_t frames, uint32_t host, uint32_t cam, uint32_t status)
    {
        static_cast<CallbackLog*>(ctx)->add("stream", frames, host, cam, status);
    }
    static int notify(void* ctx, const char* text)
    {
        static_cast<CallbackLog*>(ctx)->add(text);
        return 0;
    }
};

// Polls the camera's status until it is no longer busy (bounded).
inline bool waitIdle(uint64_t handle, int timeoutMs = 3000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        uint32_t busy = 1, mode = 0;
        if (ZqGetStatus(handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr) == ZQ_OK &&
            !busy)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

inline uint32_t statusMode(uint64_t handle)
{
    uint32_t busy = 0, mode = 0;
    ZqGetStatus(handle, &busy, &mode, nullptr, nullptr, nullptr, nullptr);
    return mode;
}

// A frame read back from camera memory as 8-bit mono of the camera's
// delivered size, with its stamp words.
struct ReadBack
{
    std::vector<uint8_t> bytes;
    int result = -1;
    uint32_t number() const { return stampWord(bytes.data(), 8, 0); }
    uint32_t recording() const { return stampWord(bytes.data(), 8, 2); }
};

inline ReadBack readFrame(uint64_t handle, uint64_t address, uint32_t index, size_t bytes)
{
    ReadBack r;
    r.bytes.assign(bytes, 0);
    r.result = ZqReadImage(handle, uint32_t(address), uint32_t(address >> 32), index, r.bytes.data());
    return r;
}
