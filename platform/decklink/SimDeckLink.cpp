#include "SimDeckLink.h"

#include "SimDisplayMode.h"
#include "SimModes.h"
#include "SimVideoFrame.h"

#include <chrono>
#include <cstring>

namespace sim {

namespace {
// What a spoiled buffer holds once the driver has taken it back.
constexpr uint8_t spoiledByte = 0xDD;

HRESULT answer(bool fails, int64_t value, int64_t* out)
{
    *out = 0;
    if (fails) return E_FAIL;
    *out = value;
    return S_OK;
}
} // namespace

SimDeckLink::SimDeckLink(const SimDeviceConfig& config, int index)
    : m_config(config), m_index(index), m_buffer(std::make_shared<std::vector<uint8_t>>())
{
}

SimDeckLink::~SimDeckLink()
{
    // The driver thread holds a reference while it runs, so the last one can
    // drop on that very thread; it then only has to return.
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
    if (m_callback) m_callback->Release();
}

HRESULT SimDeckLink::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDeckLink)
        return give(static_cast<IDeckLink*>(this), object);
    if (iid == IID_IDeckLinkProfileAttributes && !m_config.attributesMissing)
        return give(static_cast<IDeckLinkProfileAttributes*>(this), object);
    if (iid == IID_IDeckLinkStatus && !m_config.statusMissing)
        return give(static_cast<IDeckLinkStatus*>(this), object);
    if (iid == IID_IDeckLinkInput && !m_config.inputMissing &&
        (m_config.videoIO & dlVideoIOCapture))
        return give(static_cast<IDeckLinkInput*>(this), object);
    return E_NOINTERFACE;
}

HRESULT SimDeckLink::GetModelName(DLString* name)
{
    if (!name) return E_POINTER;
    *name = nullptr;
    if (m_config.modelNameFails) return E_FAIL;
    *name = newString(m_config.modelName.c_str());
    return S_OK;
}

HRESULT SimDeckLink::GetDisplayName(DLString* name)
{
    if (!name) return E_POINTER;
    *name = nullptr;
    if (m_config.displayNameFails) return E_FAIL;
    std::string text = m_config.displayName;
    if (text.empty()) text = m_config.modelName + " (" + std::to_string(m_index + 1) + ")";
    *name = newString(text.c_str());
    return S_OK;
}

HRESULT SimDeckLink::GetInt(DLAttributeID id, int64_t* value)
{
    if (!value) return E_POINTER;
    switch (id) {
    case dlAttrDeviceInterface:
        return answer(false, m_config.busInterface, value);
    case dlAttrDuplexMode:
        return answer(m_config.duplexReadFails, m_config.duplexMode, value);
    case dlAttrVideoIOSupport:
        return answer(m_config.videoIOReadFails, m_config.videoIO, value);
    default:
        *value = 0;
        return E_INVALIDARG;
    }
}

HRESULT SimDeckLink::SetCallback(IDeckLinkInputCallback* callback)
{
    if (m_config.setCallbackFails) return E_FAIL;
    if (callback) callback->AddRef();
    IDeckLinkInputCallback* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_callback;
        m_callback = callback;
    }
    // A frame in flight holds its own reference to the old callback.
    if (old) old->Release();
    return S_OK;
}

HRESULT SimDeckLink::EnableVideoInput(DLDisplayMode mode, DLPixelFormat format,
                                      DLVideoInputFlags flags)
{
    if (m_config.enableFails) return E_FAIL;
    if (!findMode(mode) || bytesPerPixel(format) == 0) return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_streaming) return E_ACCESSDENIED;
    m_enabled = true;
    m_mode = mode;
    m_format = format;
    m_flags = flags;
    m_formatReported = false;
    return S_OK;
}

HRESULT SimDeckLink::DisableVideoInput()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const bool streaming = m_streaming;
    lock.unlock();
    if (streaming) StopStreams();
    lock.lock();
    m_enabled = false;
    return S_OK;
}

HRESULT SimDeckLink::StartStreams()
{
    if (m_config.startFails) return E_FAIL;
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_enabled || m_streaming || m_stopping) return E_ACCESSDENIED;
        m_streaming = true;
        if (onDriverThread()) {
            // Restarted from within a callback (format change): the running
            // thread simply carries on.
            return S_OK;
        }
        // A thread left over from a stop that did not wait must end, not
        // carry on as the new one.
        ++m_generation;
        finished = std::move(m_thread);
    }
    m_wake.notify_all();
    if (finished.joinable()) finished.join();

    AddRef(); // released by the thread as its very last act
    std::lock_guard<std::mutex> lock(m_mutex);
    m_thread = std::thread(&SimDeckLink::run, this, m_generation);
    m_threadId = m_thread.get_id();
    return S_OK;
}

HRESULT SimDeckLink::StopStreams()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (onDriverThread()) {
            // From a callback: the thread ends its loop when the callback
            // returns.
            m_streaming = false;
            return S_OK;
        }
    }
    stopAndJoin();
    return S_OK;
}

void SimDeckLink::stopAndJoin()
{
    if (m_config.lazyStop) {
        // Like a driver that only asks its thread to end: a callback in
        // progress runs on after this returns.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_streaming = false;
            ++m_generation;
        }
        m_wake.notify_all();
        return;
    }
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_streaming = false;
        m_stopping = true;
        ++m_generation;
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    // Returns only when no callback runs and none can start.
    if (thread.joinable()) thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
    m_threadId = std::thread::id();
}

HRESULT SimDeckLink::GetDisplayMode(DLDisplayMode mode, IDeckLinkDisplayMode** result)
{
    if (!result) return E_POINTER;
    *result = nullptr;
    const ModeInfo* info = findMode(mode);
    if (!info) return E_INVALIDARG;
    *result = new SimDisplayMode(*info, m_config.modeNamesFail);
    return S_OK;
}

bool SimDeckLink::onDriverThread() const
{
    return std::this_thread::get_id() == m_threadId;
}

void SimDeckLink::fillFrame(uint32_t sequence, int32_t rowBytes, int32_t height, bool noSignal)
{
    std::vector<uint8_t>& bytes = *m_buffer;
    bytes.resize(size_t(rowBytes) * size_t(height));
    if (noSignal) {
        // Black, as a card shows an input without source.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (i & 1) ? 0x10 : 0x80;
        return;
    }
    // Byte i of row y is (n + y + i) mod 256 for frame n; bytes 0 to 3 of the
    // first row hold n itself (little-endian), so tests can tell frames apart.
    std::vector<uint8_t> ramp(size_t(rowBytes) + 256);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(bytes.data() + size_t(y) * rowBytes, ramp.data() + ((sequence + y) & 0xFF),
                    size_t(rowBytes));
    if (bytes.size() >= 4) {
        for (int i = 0; i < 4; ++i)
            bytes[i] = uint8_t(sequence >> (8 * i));
    }
}

void SimDeckLink::run(uint64_t generation)
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(m_mutex);
    auto next = Clock::now();
    uint32_t sequence = 0;
    auto ended = [this, generation] { return !m_streaming || generation != m_generation; };
    while (!ended()) {
        if (m_wake.wait_until(lock, next, ended)) break;

        const ModeInfo* mode = findMode(m_mode);
        const double fps = m_config.fpsOverride > 0
                               ? m_config.fpsOverride
                               : double(mode->timeScale) / double(mode->frameDuration);
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        next += period;
        // The card runs on its own clock: frames that could not be handed
        // over while a callback was still busy are gone, not delivered later
        // in a burst. They are not counted, so the content stays the same
        // however slow the receiver.
        const auto late = Clock::now() - next;
        if (late > period) next += (late / period) * period;

        IDeckLinkInputCallback* callback = m_callback;
        if (!callback) {
            ++sequence;
            continue;
        }
        callback->AddRef();

        const bool detecting = (m_flags & dlVideoInputEnableFormatDetection) != 0;
        const bool wantRGB = m_config.signalRGB;
        const bool formatDiffers =
            m_config.signalMode != 0 &&
            (m_config.signalMode != m_mode || wantRGB != (m_format == dlFormat8BitBGRA));
        if (detecting && formatDiffers && !m_formatReported && findMode(m_config.signalMode)) {
            m_formatReported = true;
            const ModeInfo* signal = findMode(m_config.signalMode);
            lock.unlock();
            auto* newMode = new SimDisplayMode(*signal, m_config.modeNamesFail);
            callback->VideoInputFormatChanged(
                dlFormatChangedDisplayMode | (wantRGB ? dlFormatChangedColorspace : 0), newMode,
                wantRGB ? dlDetectedRGB444 : dlDetectedYCbCr422);
            newMode->Release();
            callback->Release();
            lock.lock();
            continue;
        }

        int32_t width = mode->width;
        const int32_t height = mode->height;
        DLPixelFormat format = m_format;
        DLFrameFlags flags = 0;
        auto every = [sequence](int period) {
            return period > 0 && sequence % uint32_t(period) == uint32_t(period - 1);
        };
        if (every(m_config.noSignalPeriod)) flags |= dlFrameHasNoInputSource;
        if (every(m_config.badSizePeriod)) width /= 2;
        if (every(m_config.badFormatPeriod))
            format = format == dlFormat8BitBGRA ? dlFormat8BitYUV : dlFormat8BitBGRA;
        const int32_t rowBytes = width * bytesPerPixel(format);
        lock.unlock();

        fillFrame(sequence, rowBytes, height, flags & dlFrameHasNoInputSource);
        auto* frame = new SimVideoFrame(m_buffer, width, height, rowBytes, format, flags);
        callback->VideoInputFrameArrived(frame, nullptr);
        frame->Release();
        callback->Release();
        // The buffer goes back to the card: whoever kept the pointer sees junk.
        std::memset(m_buffer->data(), spoiledByte, m_buffer->size());

        lock.lock();
        ++sequence;
    }
    if (m_threadId == std::this_thread::get_id()) m_threadId = std::thread::id();
    lock.unlock();
    Release();
}

} // namespace sim
