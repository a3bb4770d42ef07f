#pragma once

#include <QString>

class QLibDevice;
class QLibPlugin;

// The entry every plug-in library exports as "VCLibEntry" (unmangled). The
// loader passes null; the returned plug-in belongs to the loader, which
// deletes it through its virtual destructor so the plug-in's own code frees it.
extern "C" {
typedef QLibPlugin* (*VCLibEntryFunction)(void* reserved);
}

// What a plug-in library hands out: it starts the vendor library and creates
// the devices. The base has no hardware behind it.
class QLibPlugin
{
public:
    QLibPlugin() = default;
    QLibPlugin(const QLibPlugin&) {}
    QLibPlugin& operator=(const QLibPlugin&) { return *this; }
    virtual ~QLibPlugin();

    virtual void initLibrary();
    virtual void uninitLibrary();
    virtual QString LibraryName() const;
    virtual QString LibraryVersion() const;
    // The next device, owned by the caller; null when there is none left.
    virtual QLibDevice* createLibDevice();
};
