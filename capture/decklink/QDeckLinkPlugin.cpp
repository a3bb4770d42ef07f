#include "QDeckLinkPlugin.h"

#include "QDeckLinkDevice.h"

#include <QDebug>

QDeckLinkPlugin::QDeckLinkPlugin(void* /*reserved*/) {}

void QDeckLinkPlugin::initLibrary()
{
    m_initialised = false;
    m_iterator.reset();
    m_deviceCounter = 0;

    const HRESULT result = CoInitialize(nullptr);
    if (dlFailed(result)) {
        qDebug().noquote() << QStringLiteral("Initialization of COM failed - result = %1")
                                  .arg(result);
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

QString QDeckLinkPlugin::LibraryName() const { return QStringLiteral("BMD DeckLink Library"); }

QString QDeckLinkPlugin::LibraryVersion() const { return QStringLiteral("11.5"); }

QLibDevice* QDeckLinkPlugin::createLibDevice()
{
    if (m_initialised && m_iterator) {
        ComPtr<IDeckLink> device;
        if (dlSucceeded(m_iterator->Next(device.put())) && device)
            return new QDeckLinkDevice(device.detach(), m_deviceCounter++);
    }
    qDebug("Unable to create DeckLink device");
    return nullptr;
}

extern "C" Q_DECL_EXPORT QLibPlugin* VCLibEntry(void* /*reserved*/)
{
    return new QDeckLinkPlugin(nullptr);
}
