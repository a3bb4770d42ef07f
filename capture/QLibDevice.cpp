/*
 * Supplies a capture device's fallback behaviour: empty texts, refusals to start or stop, and
 * three settings that are stored and read back without reaching any hardware.
 */
#include "QLibDevice.h"

QLibDevice::~QLibDevice() = default;

QString QLibDevice::modelName()
{
    return {};
}
QString QLibDevice::displayName()
{
    return {};
}
QString QLibDevice::kxvDisplayName()
{
    return {};
}
QString QLibDevice::status()
{
    return {};
}
bool QLibDevice::isActive()
{
    return false;
}
// The callback is dropped without being kept, so no frame follows the false result.
bool QLibDevice::startCapture(CaptureCallback, void*)
{
    return false;
}
bool QLibDevice::stopCapture()
{
    return false;
}
bool QLibDevice::isCapturing()
{
    return false;
}
// Stored unchecked, and without asking isCapturing() first.
void QLibDevice::setDisplayMode(DisplayMode mode)
{
    m_displayMode = mode;
}
DisplayMode QLibDevice::displayMode() const
{
    return m_displayMode;
}
void QLibDevice::setPixelFormat(PixelFormat format)
{
    m_pixelFormat = format;
}
PixelFormat QLibDevice::pixelFormat() const
{
    return m_pixelFormat;
}
void QLibDevice::setCaptureCameraSN(quint64 serial)
{
    m_captureCameraSN = serial;
}
quint64 QLibDevice::captureCameraSN() const
{
    return m_captureCameraSN;
}
