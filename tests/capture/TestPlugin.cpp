// A plug-in library for the loader's tests. Compile definitions pick its
// behaviour: TEST_PLUGIN_TAG names the file in the event log,
// TEST_PLUGIN_NAME is its LibraryName, TEST_PLUGIN_NO_ENTRY leaves out the
// entry point and TEST_PLUGIN_NULL_ENTRY makes the entry return null.
// Events go to the file named by KXV_TEST_PLUGIN_LOG, one line each.

#include "QLibPlugin.h"

#include <cstdio>
#include <cstdlib>

namespace {

void logEvent(const char* event)
{
    const char* path = std::getenv("KXV_TEST_PLUGIN_LOG");
    if (!path || !*path) return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s %s\n", TEST_PLUGIN_TAG, event);
        std::fclose(file);
    }
}

// Constructed when the library is mapped, destroyed when it is unmapped.
struct LibraryLifetime
{
    LibraryLifetime() { logEvent("load"); }
    ~LibraryLifetime() { logEvent("unload"); }
} lifetime;

#ifdef TEST_PLUGIN_NAME
class TestPlugin : public QLibPlugin
{
public:
    TestPlugin() { logEvent("create"); }
    ~TestPlugin() override { logEvent("delete"); }
    void initLibrary() override { logEvent("init"); }
    void uninitLibrary() override { logEvent("uninit"); }
    QString LibraryName() const override { return QString::fromUtf8(TEST_PLUGIN_NAME); }
    QString LibraryVersion() const override { return QString::fromLatin1("1.0"); }
};
#endif

} // namespace

#ifndef TEST_PLUGIN_NO_ENTRY
extern "C" __attribute__((visibility("default"))) QLibPlugin* VCLibEntry(void*)
{
#ifdef TEST_PLUGIN_NULL_ENTRY
    logEvent("entry");
    return nullptr;
#else
    return new TestPlugin;
#endif
}
#endif
