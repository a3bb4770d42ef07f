/* Loads libZqPortPCIX.so with dlopen, as the camera SDK does, resolves all
 * 80 exported functions and makes a few calls that need no board. Exit code
 * 0 on success. The library path is the first argument, else the build's
 * output folder. */
#include "ZqPortPCIX.h"

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

/* The compiler joins two adjacent string literals when the comma between them is missing, so a
   slip in this list would merge two names into one. The count check in main catches that, as it
   does a name added or dropped without adjusting the 80. */
static const char* const kNames[] = {
    "PoLinkInit", "PoLinkDeinit", "PoEnumerate", "PoOpen", "PoClose", "PoAttach", "PoReset",
    "PoSetConnectionFlag", "PoGetVendorInfo", "PoLock", "PoUnlock", "PoGetErrorCode", "PoResetErrorCode",
    "PoEnablePortLog", "PoSetAnnouncementCallback", "PoWriteData", "PoGetPortParameter", "PoSetPortParameter",
    "PoGetPortBrocParameter", "PoReadInfo", "PoSetRegisterConstraints", "PoGetRegisterConstraints",
    "PoWriteClockSpeed", "PoSendTiming", "PoGetTime", "PoSetPllPhase", "PoConfigureSteps", "PoWriteCurrCalib",
    "PoDebug", "PoReadRegister", "PoWriteRegister", "PoWriteAM40Register", "PoReadMemory", "PoWriteMemory",
    "PoReadData", "PoReadADCMemory", "PoWriteADCMemory", "PoGetBufferTrashSize", "PoEraseMemory",
    "PoReadWriteEEPROM", "PoReadWriteSensorRegs", "PoWriteDACs", "PoFlushSensor", "PoPrepareForRead",
    "PoStopReading", "PoPreReadImage", "PoReadImage", "PoReadToVideo", "PoOpenGrab", "PoCloseGrab",
    "PoStartGrab", "PoStopGrab", "PoTrigger", "PoGetTriggerPos", "PoGetLatestFrameIndex", "PoGetStatus",
    "PoSetFrameSize", "PoGetTotRecFrames", "PoReadBkgAndPSCBuffers", "PoConfigureWriteToDisk",
    "PoPlayBackVideo", "PoPlayBackVideoStatus", "PoReadRecordedSegments", "PoGetAddressList",
    "PoOpenFlashMemory", "PoCloseFlashMemory", "PoWriteFlashMemoryBlocks", "PoReadFlashMemoryBlocks",
    "PoReadFlashMemorySize", "PoFlashOperation", "PoWriteCameraName", "PoReadWriteCameraComment",
    "PoReadFwInfo", "PoReadWriteLookupTable", "PoSetIpAddress", "PoGetIpAddress", "PoSetCmdPort",
    "PoSetDefaultGw", "PoWiFiEnumAccessPoints", "PoWiFiSendCommand",
};

int main(int argc, char** argv)
{
    /* KXV_BIN_DIR has to be a string literal supplied by the build, since the path is formed by
       literal concatenation. */
    const char* path = argc > 1 ? argv[1] : KXV_BIN_DIR "/libZqPortPCIX.so";
    /* RTLD_NOW binds every undefined function at load time, so a library that lacks a dependency
       fails here and not at some later call. RTLD_LOCAL keeps its symbols out of the global lookup
       scope. */
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "dlopen %s: %s\n", path, dlerror());
        return 1;
    }
    size_t count = sizeof kNames / sizeof kNames[0];
    int missing = 0;
    /* The loop goes on after a missing name, so that one run reports them all. */
    for (size_t i = 0; i < count; ++i) {
        if (!dlsym(library, kNames[i])) {
            fprintf(stderr, "missing export %s\n", kNames[i]);
            ++missing;
        }
    }
    if (count != 80 || missing) {
        fprintf(stderr, "%zu names, %d missing\n", count, missing);
        return 1;
    }
    /* Internal classes must stay hidden. */
    if (dlsym(library, "OS_SemCreate") || dlsym(library, "DebugPrint")) {
        fprintf(stderr, "internal symbol exported\n");
        return 1;
    }

    /* dlsym returns an untyped pointer and the compiler cannot compare these hand-written
       signatures with the library's: a changed export must be changed here too. No null checks are
       needed, because the loop above has already found all five names. */
    int (*linkInit)(const void*) = (int (*)(const void*))dlsym(library, "PoLinkInit");
    int (*linkDeinit)(void) = (int (*)(void))dlsym(library, "PoLinkDeinit");
    int (*enumerate)(PortInfo*, uint32_t*, int) = (int (*)(PortInfo*, uint32_t*, int))dlsym(library, "PoEnumerate");
    int (*open)(const PortInfo*, PoPort**) = (int (*)(const PortInfo*, PoPort**))dlsym(library, "PoOpen");
    int (*attach)(PoPort*) = (int (*)(PoPort*))dlsym(library, "PoAttach");

    PortLinkConfig config = { 0, 0, 64 };
    PortInfo list[4];
    /* Goes in as the capacity of list and comes back as the number of boards found, which must be
       0 here. */
    uint32_t found = 4;
    PortInfo info;
    /* A non-null marker shows any write by the failing open, even one that stores a null pointer. */
    PoPort* port = (PoPort*)&info; /* must stay untouched */
    memset(&info, 0, sizeof info);
    /* The || chain runs the calls from left to right and stops at the first unexpected result, so
       the link is up before enumerate and open, and goes down last. Opening the zeroed info must
       give 1001, attaching a null port 2. */
    if (linkInit(&config) != 0 || enumerate(list, &found, 0) != 0 || found != 0
        || open(&info, &port) != 1001 || port != (PoPort*)&info || attach(NULL) != 2 || linkDeinit() != 0) {
        fprintf(stderr, "unexpected result of a call without board\n");
        return 1;
    }
    /* The function pointers above are invalid after this, so the link has to be shut down first. */
    dlclose(library);
    printf("80 exports resolved\n");
    return 0;
}
