#include "QDeckLinkPlugin.h"

#include "QDeckLinkDevice.h"

#include <QDebug>

#include <dlfcn.h>

namespace {
// Devices belong to the pad, and a device's code and the driver threads that
// call into it live in this library. Once a device has been handed out, the
// library stays mapped until the process ends, so a device deleted after the
// loader has let go of the library still has its code.
void keepLibraryLoaded()
{
    static bool pinned = false;
    if (pinned) return;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&keepLibraryLoaded), &info) && info.dli_fname)
        pinned = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}
} // namespace

QDeckLinkPlugin::QDeckLinkPlugin(void* /*reserved*/) {}

void QDeckLinkPlugin::initLibrary()
{
    m_initialised = false;
    m_iterator.reset();
    m_deviceCounter = 0;

    const HRESULT result = CoInitialize(nullptr);
    if (dlFailed(result)) {
        qDebug().noquote()
            << QStringLiteral("Initialization of COM failed - result = %1").arg(result);
        return;
    }
    if (dlFailed(CoCreateInstance(CLSID_CDeckLinkIterator, nullptr, CLSCTX_ALL,
                                  IID_IDeckLinkIterator, m_iterator.putVoid())) ||
        !m_iterator) {
        m_iterator.reset();
        CoUninitialize();
        qDebug("A DeckLink iterator could not be created. The DeckLink drivers may not be "
               "installed.");
        return;
    }
    m_initialised = true;
}

void QDeckLinkPlugin::uninitLibrary()
{
    if (m_initialised) {
        m_iterator.reset();
        CoUninitialize();
    }
    m_iterator.reset();
    m_initialised = false;
    m_deviceCounter = 0;
}

QString QDeckLinkPlugin::LibraryName() const
{
    return QStringLiteral("BMD DeckLink Library");
}

QString QDeckLinkPlugin::LibraryVersion() const
{
    return QStringLiteral("11.5");
}

QLibDevice* QDeckLinkPlugin::createLibDevice()
{
    if (m_initialised && m_iterator) {
        ComPtr<IDeckLink> device;
        if (dlSucceeded(m_iterator->Next(device.put())) && device) {
            keepLibraryLoaded();
            return new QDeckLinkDevice(device.detach(), m_deviceCounter++);
        }
    }
    qDebug("Unable to create DeckLink device");
    return nullptr;
}

extern "C" Q_DECL_EXPORT QLibPlugin* VCLibEntry(void* /*reserved*/)
{
    return new QDeckLinkPlugin(nullptr);
}
