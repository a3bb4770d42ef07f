#pragma once

#include "ComPtr.h"

#include "KxvDeckLinkDriver.h"

#include <atomic>
#include <functional>

// The input callback a device installs on the card's input while it
// captures. The driver calls it on its own threads.
class DeckLinkInputDev : public IDeckLinkInputCallback
{
public:
    using FrameHandler = std::function<void(IDeckLinkVideoInputFrame*)>;

    // Starts with one reference, the device's own; asks the card for its input.
    explicit DeckLinkInputDev(IDeckLink* device);

    DeckLinkInputDev(const DeckLinkInputDev&) = delete;
    DeckLinkInputDev& operator=(const DeckLinkInputDev&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT VideoInputFormatChanged(DLFormatChangedEvents events, IDeckLinkDisplayMode* newMode,
                                    DLDetectedFormatFlags detectedSignalFlags) override;
    HRESULT VideoInputFrameArrived(IDeckLinkVideoInputFrame* videoFrame,
                                   IDeckLinkAudioInputPacket* audioPacket) override;

    bool isInputReady() const { return m_inputReady; }
    IDeckLinkInput* input() const { return m_input.get(); }
    bool isCapturing() const { return m_capturing; }

    // Set before start(); the driver thread reads it without a lock.
    void setFrameHandler(FrameHandler handler) { m_handler = std::move(handler); }

    // Installs this object on the input and starts the streams; on failure
    // undoes what it did, so the input holds no reference to this object.
    bool start(DLDisplayMode mode, DLPixelFormat format);
    // Stops delivery; returns only when no frame handler runs or can still
    // start. The input holds no reference to this object afterwards.
    void stop();

protected:
    virtual ~DeckLinkInputDev();

private:
    std::atomic<ULONG> m_refs{1};
    IDeckLink* m_device; // not referenced: the device object outlives this one
    ComPtr<IDeckLinkInput> m_input;
    bool m_inputReady = false;
    std::atomic<bool> m_capturing{false};
    FrameHandler m_handler;
    // Frame handlers running now, so that stop() can wait for them even on a
    // driver whose StopStreams does not.
    std::atomic<int> m_inFlight{0};
};
