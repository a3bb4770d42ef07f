#include "QDeckLinkDevice.h"

#include "DeckLinkInputDev.h"
#include "DeckLinkTables.h"

namespace {
const char* const driverVersion = "11.5";

QString interfaceName(int64_t bus)
{
    if (bus == dlInterfacePCI) return QStringLiteral("PCI");
    if (bus == dlInterfaceThunderbolt) return QStringLiteral("Thunderbolt");
    if (bus == dlInterfaceUSB) return QStringLiteral("USB");
    return QStringLiteral("Unknown");
}

int64_t attribute(IDeckLinkProfileAttributes* attributes, DLAttributeID id, HRESULT* result)
{
    int64_t value = 0;
    const HRESULT hr = attributes->GetInt(id, &value);
    if (result) *result = hr;
    return dlSucceeded(hr) ? value : 0;
}
} // namespace

QDeckLinkDevice::QDeckLinkDevice(void* device, int index)
    : m_device(static_cast<IDeckLink*>(device)), m_index(index)
{
}

QDeckLinkDevice::~QDeckLinkDevice()
{
    // The driver must hold no callback into this object once it is gone.
    stopCapture();
}

QString QDeckLinkDevice::driverText(HRESULT (IDeckLink::*query)(DLString*))
{
    DLString text = nullptr;
    if (!m_device || dlFailed((m_device.get()->*query)(&text))) {
        // Whatever a failed call handed out is still the driver's to free.
        takeDriverString(text);
        return {};
    }
    return takeDriverString(text);
}

QString QDeckLinkDevice::modelName()
{
    return driverText(&IDeckLink::GetModelName);
}

QString QDeckLinkDevice::displayName()
{
    return driverText(&IDeckLink::GetDisplayName);
}

QString QDeckLinkDevice::kxvDisplayName()
{
    return QStringLiteral("4K SDI CH (%1)").arg(m_index + 1);
}

bool QDeckLinkDevice::isActive()
{
    ComPtr<IDeckLinkProfileAttributes> attributes;
    if (!m_device ||
        dlFailed(m_device.queryInterface(IID_IDeckLinkProfileAttributes, attributes)) ||
        !attributes)
        return false;
    HRESULT hr = E_FAIL;
    const int64_t duplex = attribute(attributes.get(), dlAttrDuplexMode, &hr);
    return dlSucceeded(hr) && duplex != dlDuplexInactive;
}

QString QDeckLinkDevice::status()
{
    QString text = QStringLiteral("Undetected");
    ComPtr<IDeckLinkProfileAttributes> attributes;
    if (!m_device ||
        dlFailed(m_device.queryInterface(IID_IDeckLinkProfileAttributes, attributes)) ||
        !attributes)
        return text;

    text = QStringLiteral("<p><font color=white><b>Interface: ");
    text += interfaceName(attribute(attributes.get(), dlAttrDeviceInterface, nullptr));
    text += QStringLiteral("<br/>");

    bool active = true;
    bool captureSupported = false;
    HRESULT hr = E_FAIL;
    const int64_t duplex = attribute(attributes.get(), dlAttrDuplexMode, &hr);
    if (dlSucceeded(hr) && duplex == dlDuplexInactive) {
        text += QStringLiteral("No active connectors<br/>");
        active = false;
    } else {
        captureSupported =
            (attribute(attributes.get(), dlAttrVideoIOSupport, nullptr) & dlVideoIOCapture) != 0;
        text += QStringLiteral("Supports Capture: ");
        text += captureSupported ? QStringLiteral("Yes") : QStringLiteral("No");
        text += QStringLiteral("<br/>");
    }
    attributes.reset();

    if (active) {
        bool errorDue = false;
        HRESULT errorCode = S_OK;
        ComPtr<IDeckLinkStatus> deviceStatus;
        hr = m_device.queryInterface(IID_IDeckLinkStatus, deviceStatus);
        if (dlFailed(hr)) {
            errorCode = hr;
            errorDue = true;
        } else if (!captureSupported) {
            errorCode = 1;
            errorDue = true;
        } else {
            ComPtr<IDeckLinkInput> input;
            hr = m_device.queryInterface(IID_IDeckLinkInput, input);
            if (dlFailed(hr)) {
                errorCode = hr;
                errorDue = true;
            } else {
                const DLDisplayMode code = DeckLinkTables::displayModeCode(displayMode());
                QString modeName = DeckLinkTables::displayModeText(code);
                ComPtr<IDeckLinkDisplayMode> mode;
                DLString driverName = nullptr;
                if (dlSucceeded(input->GetDisplayMode(code, mode.put())) && mode) {
                    if (dlSucceeded(mode->GetName(&driverName)))
                        modeName = takeDriverString(driverName);
                    else
                        takeDriverString(driverName);
                }
                text += QStringLiteral("Video Input mode: %1<br/>").arg(modeName);
                text += QStringLiteral("Video Input Pix Format: %1<br/>")
                            .arg(DeckLinkTables::pixelFormatText(
                                DeckLinkTables::pixelFormatCode(pixelFormat())));
            }
        }
        if (errorDue) {
            text +=
                QStringLiteral("Input Interface Error (0x%1)<br/>Update drivers to Ver. %2")
                    .arg(QString::number(uint32_t(errorCode), 16), QLatin1String(driverVersion));
        }
    }
    text += QStringLiteral("</font></p>");
    return text;
}

bool QDeckLinkDevice::startCapture(CaptureCallback callback, void* user)
{
    // A second start on a running device would orphan the first input.
    if (m_inputDev || !m_device) return false;

    ComPtr<DeckLinkInputDev> inputDev(new DeckLinkInputDev(m_device.get()));
    if (!inputDev->input()) return false;

    m_frameCounter = 0;
    m_callback = callback;
    m_user = user;
    const DLDisplayMode mode = DeckLinkTables::displayModeCode(displayMode());
    const DLPixelFormat format = DeckLinkTables::pixelFormatCode(pixelFormat());
    const QSize size = DeckLinkTables::displayModeSize(mode);
    m_expectedWidth = size.width();
    m_expectedHeight = size.height();
    m_expectedFormat = format;
    inputDev->setFrameHandler([this](IDeckLinkVideoInputFrame* frame) { handleFrame(frame); });

    // Stored before the input starts, like everything the driver thread may
    // touch: a callback may stop the device from the very first frame.
    m_inputDev = inputDev;
    if (!inputDev->start(mode, format)) {
        // Nothing of the failed start stays behind: the input dropped its
        // reference and ours goes with inputDev.
        m_inputDev.reset();
        m_callback = nullptr;
        m_user = nullptr;
        return false;
    }
    return true;
}

bool QDeckLinkDevice::stopCapture()
{
    if (!m_inputDev) return false;
    m_inputDev->stop();
    m_inputDev.reset();
    return true;
}

bool QDeckLinkDevice::isCapturing()
{
    return m_inputDev && m_inputDev->isCapturing();
}

void QDeckLinkDevice::handleFrame(IDeckLinkVideoInputFrame* frame)
{
    if (!frame) return;
    // Bit 31: the input had no source. Such frames are not counted.
    if (int32_t(frame->GetFlags()) < 0) return;

    captured_frame record{};
    record.frameNumber = m_frameCounter;
    record.device = this;
    record.width = frame->GetWidth();
    record.height = frame->GetHeight();
    record.rowBytes = frame->GetRowBytes();
    record.pixelFormat = frame->GetPixelFormat();
    void* bytes = nullptr;
    if (dlFailed(frame->GetBytes(&bytes)) || !bytes) return;
    record.bytes = static_cast<const uint8_t*>(bytes);

    // The receiver copies rowBytes x height bytes and converts them as the
    // format and size it asked for; anything else would be shown as garbage
    // or read past its buffer.
    if (record.width != m_expectedWidth || record.height != m_expectedHeight ||
        record.pixelFormat != m_expectedFormat ||
        record.rowBytes < record.width * DeckLinkTables::bytesPerPixel(m_expectedFormat))
        return;

    // Counted before the callback runs: the callback may stop the device and
    // the device be started again before this thread comes back here.
    ++m_frameCounter;
    if (m_callback) m_callback(record, m_user);
}
