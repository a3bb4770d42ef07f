#pragma once

#include "ComPtr.h"
#include "QLibDevice.h"

#include "KxvDeckLinkDriver.h"

class DeckLinkInputDev;

// One input of a capture card, captured in the mode and format the pad sets.
class QDeckLinkDevice : public QLibDevice
{
public:
    // device: an IDeckLink whose reference this object takes over.
    QDeckLinkDevice(void* device, int index);
    ~QDeckLinkDevice() override;

    // A copy would share the card reference and the running input.
    QDeckLinkDevice(const QDeckLinkDevice&) = delete;
    QDeckLinkDevice& operator=(const QDeckLinkDevice&) = delete;

    QString modelName() override;
    QString displayName() override;
    QString kxvDisplayName() override;
    QString status() override;
    bool isActive() override;
    bool startCapture(CaptureCallback callback, void* user) override;
    bool stopCapture() override;
    bool isCapturing() override;

private:
    // One of the card's name queries; empty when it fails.
    QString driverText(HRESULT (IDeckLink::*query)(DLString*));
    void handleFrame(IDeckLinkVideoInputFrame* frame);

    ComPtr<IDeckLink> m_device;
    ComPtr<DeckLinkInputDev> m_inputDev;
    CaptureCallback m_callback = nullptr;
    void* m_user = nullptr;
    int32_t m_frameCounter = 0;
    int32_t m_index;
    // What the receiver was promised at start: it sizes its copy and its
    // conversion by these, so no other frame may reach it.
    int32_t m_expectedWidth = 0;
    int32_t m_expectedHeight = 0;
    DLPixelFormat m_expectedFormat = 0;
};
