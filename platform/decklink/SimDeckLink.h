#pragma once

#include "SimConfig.h"
#include "SimUnknown.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sim {

struct ModeInfo;

// One simulated card input: the device, its attributes, status and input are
// faces of one object, as they are of one card.
class SimDeckLink
    : public SimUnknown<IDeckLink, IDeckLinkProfileAttributes, IDeckLinkStatus, IDeckLinkInput>
{
public:
    SimDeckLink(const SimDeviceConfig& config, int index);

    HRESULT QueryInterface(REFIID iid, void** object) override;

    // IDeckLink
    HRESULT GetModelName(DLString* name) override;
    HRESULT GetDisplayName(DLString* name) override;

    // IDeckLinkProfileAttributes and IDeckLinkStatus
    HRESULT GetInt(DLAttributeID id, int64_t* value) override;

    // IDeckLinkInput
    HRESULT SetCallback(IDeckLinkInputCallback* callback) override;
    HRESULT EnableVideoInput(DLDisplayMode mode, DLPixelFormat format,
                             DLVideoInputFlags flags) override;
    HRESULT DisableVideoInput() override;
    HRESULT DisableAudioInput() override { return S_OK; }
    HRESULT StartStreams() override;
    HRESULT StopStreams() override;
    HRESULT FlushStreams() override { return S_OK; }
    HRESULT GetDisplayMode(DLDisplayMode mode, IDeckLinkDisplayMode** result) override;

private:
    ~SimDeckLink() override;

    void run(uint64_t generation);
    bool onDriverThread() const; // call with m_mutex held
    void stopAndJoin();
    void fillFrame(uint32_t sequence, int32_t rowBytes, int32_t height, bool noSignal);

    SimDeviceConfig m_config;
    int m_index;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    IDeckLinkInputCallback* m_callback = nullptr; // referenced
    bool m_enabled = false;
    DLDisplayMode m_mode = 0;
    DLPixelFormat m_format = 0;
    DLVideoInputFlags m_flags = 0;
    bool m_streaming = false;
    bool m_stopping = false;   // a stop from outside is waiting for the thread
    uint64_t m_generation = 0; // which thread may deliver; a stop or start moves it on
    bool m_formatReported = false;
    std::thread m_thread;
    std::thread::id m_threadId;
    // The capture buffer, rewritten for every frame and spoiled once the
    // callback has returned.
    std::shared_ptr<std::vector<uint8_t>> m_buffer;
};

} // namespace sim
