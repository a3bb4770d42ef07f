#include "DeckLinkInputDev.h"

#include <thread>

namespace {
// The input whose frame handler runs on this thread, if any: a stop from
// within a handler must not wait for itself.
thread_local const DeckLinkInputDev* t_delivering = nullptr;
} // namespace

DeckLinkInputDev::DeckLinkInputDev(IDeckLink* device) : m_device(device)
{
    if (m_device && dlSucceeded(m_device->QueryInterface(IID_IDeckLinkInput, m_input.putVoid())) &&
        m_input)
        m_inputReady = true;
}

DeckLinkInputDev::~DeckLinkInputDev() = default;

HRESULT DeckLinkInputDev::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IDeckLinkInputCallback ||
        iid == IID_IDeckLinkInputCallback_v11) {
        AddRef();
        *object = static_cast<IDeckLinkInputCallback*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DeckLinkInputDev::AddRef()
{
    return ++m_refs;
}

ULONG DeckLinkInputDev::Release()
{
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

bool DeckLinkInputDev::start(DLDisplayMode mode, DLPixelFormat format)
{
    if (!m_inputReady || !m_input) return false;
    if (dlFailed(m_input->SetCallback(this))) return false;
    if (dlFailed(m_input->EnableVideoInput(mode, format, dlVideoInputFlagDefault))) {
        m_input->SetCallback(nullptr);
        return false;
    }
    m_input->DisableAudioInput();
    // Set before the streams start so that the very first frame is taken.
    m_capturing = true;
    if (dlFailed(m_input->StartStreams())) {
        m_capturing = false;
        m_input->DisableVideoInput();
        m_input->SetCallback(nullptr);
        return false;
    }
    return true;
}

void DeckLinkInputDev::stop()
{
    if (!m_inputReady || !m_input) return;
    // Frames that still arrive from here on are dropped.
    m_capturing = false;
    m_input->StopStreams();
    m_input->DisableVideoInput();
    m_input->SetCallback(nullptr);
    if (t_delivering != this) {
        while (m_inFlight.load() != 0)
            std::this_thread::yield();
    }
}

HRESULT DeckLinkInputDev::VideoInputFormatChanged(DLFormatChangedEvents /*events*/,
                                                  IDeckLinkDisplayMode* newMode,
                                                  DLDetectedFormatFlags detectedSignalFlags)
{
    if (!m_input || !newMode) return S_OK;
    const DLPixelFormat format =
        (detectedSignalFlags & dlDetectedRGB444) ? dlFormat8BitBGRA : dlFormat8BitYUV;
    m_input->StopStreams();
    m_input->FlushStreams();
    if (dlSucceeded(m_input->EnableVideoInput(newMode->GetDisplayMode(), format,
                                              dlVideoInputEnableFormatDetection)))
        m_input->StartStreams();
    return S_OK;
}

HRESULT DeckLinkInputDev::VideoInputFrameArrived(IDeckLinkVideoInputFrame* videoFrame,
                                                 IDeckLinkAudioInputPacket* /*audioPacket*/)
{
    // Counted before the flag is read: stop() clears the flag first and then
    // waits for the count, so no handler can slip past it.
    ++m_inFlight;
    if (videoFrame && m_capturing && m_handler) {
        const DeckLinkInputDev* outer = t_delivering;
        t_delivering = this;
        m_handler(videoFrame);
        t_delivering = outer;
    }
    --m_inFlight;
    return S_OK;
}
