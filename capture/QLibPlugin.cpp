/*
 * Gives plug-ins do-nothing defaults: empty names, and a device enumeration that ends at the first
 * call.
 */
#include "QLibPlugin.h"

QLibPlugin::~QLibPlugin() = default;

void QLibPlugin::initLibrary() {}
void QLibPlugin::uninitLibrary() {}
QString QLibPlugin::LibraryName() const
{
    return {};
}
QString QLibPlugin::LibraryVersion() const
{
    return {};
}
QLibDevice* QLibPlugin::createLibDevice()
{
    return nullptr;
}
