#pragma once

#include "ComPtr.h"
#include "QLibPlugin.h"

#include "KxvDeckLinkDriver.h"

// The capture plug-in for the card's inputs: starts the driver and lists
// one device per input.
class QDeckLinkPlugin : public QLibPlugin
{
public:
    explicit QDeckLinkPlugin(void* reserved = nullptr);

    // A copy would share the driver's iterator reference.
    QDeckLinkPlugin(const QDeckLinkPlugin&) = delete;
    QDeckLinkPlugin& operator=(const QDeckLinkPlugin&) = delete;

    void initLibrary() override;
    void uninitLibrary() override;
    QString LibraryName() const override;
    QString LibraryVersion() const override;
    QLibDevice* createLibDevice() override;

private:
    bool m_initialised = false;
    ComPtr<IDeckLinkIterator> m_iterator;
    int m_deviceCounter = 0;
};
