#pragma once
// The operating-system layer of the port library: every wait, sleep, thread
// and device-node access of the library goes through these OS_ functions.
// Result codes differ by family and are part of the contract:
//   semaphores 0 ok, 1 error, 3 time-out;
//   events     0 ok, 2 error or null record, 3 time-out;
//   threads    0 ok, 1 error, 2 null record or refused, 3 time-out.
// Nothing here throws. None of these functions is exported from the library.

#include <cstdint>

using OsSemHandle = void*;
using OsFileHandle = intptr_t;
constexpr OsFileHandle OS_INVALID_FILE = -1;

constexpr uint32_t OS_ACCESS_READ = 0x80000000u;
constexpr uint32_t OS_ACCESS_WRITE = 0x40000000u;

struct OsThread {
    void* handle = nullptr;     // the thread's control block
    uint32_t id = 0;            // kernel thread id
};

struct OsEvent {
    void* handle = nullptr;     // the event's control block
    uint8_t initialState = 0;
    uint8_t manualReset = 0;
};

struct OsLocalTime {
    uint16_t year;
    uint16_t month;             // 1..12
    uint16_t dayOfWeek;         // 0 = Sunday
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecond;
};
static_assert(sizeof(OsLocalTime) == 16, "eight 16-bit fields");

using OsThreadRoutine = uint32_t (*)(void* parameter);

// Semaphores with a maximum count of 1.
OsSemHandle OS_SemCreate(int32_t initialCount, const char* name);
int OS_SemDestroy(OsSemHandle sem);
int OS_SemWait(OsSemHandle sem, int32_t milliseconds);
int OS_SemRelease(OsSemHandle sem);

// Events, auto- or manual-reset.
OsEvent* OS_EventCreate(uint8_t manualReset, uint8_t initialState, const char* name);
int OS_EventDestroy(OsEvent* event);
int OS_EventWait(OsEvent* event, int32_t milliseconds);
int OS_EventReset(OsEvent* event);
int OS_EventSet(OsEvent* event);

// Threads. No thread is ever killed: OS_ThreadTerminate refuses.
OsThread* OS_ThreadCreate(OsThreadRoutine routine, void* parameter, uint8_t startSuspended);
int OS_ThreadTerminate(OsThread* thread);
int OS_ThreadDestroy(OsThread* thread);
int OS_ThreadWait(OsThread* thread, int32_t milliseconds);
int OS_ThreadWaitMultiple(OsThread* const* threads, uint32_t count, int32_t waitAll, int32_t milliseconds);
int OS_ThreadSuspend(OsThread* thread);
int OS_ThreadResume(OsThread* thread);
int OS_ThreadSetPriority(OsThread* thread, int32_t level);
int OS_ThreadSetAffinity(OsThread* thread, uint32_t processorIndex);
uint32_t OS_ThreadGetId(OsThread* thread);
uint32_t OS_GetCurrentThreadId();

// Time, delays and system queries.
void OS_GetLocalTime(OsLocalTime* out);
uint32_t OS_GetTickCount();
void OS_Sleep(uint32_t milliseconds);
void OS_WaitMicroseconds(uint32_t microseconds);
double OS_GetSeconds();
int OS_GetDiskFreeSpace(const char* folder, uint32_t* totalLow, uint32_t* totalHigh,
                        uint32_t* freeLow, uint32_t* freeHigh);
void OS_GetPhysicalMemory(uint32_t* low, uint32_t* high);
uint32_t OS_GetProcessorCount();
int OS_PumpMessages();

// Synchronous file and device-node access by handle.
int OS_FileOpen(const char* path, uint32_t desiredAccess, OsFileHandle* handle);
int OS_FileClose(OsFileHandle handle);
int OS_FileSeek(OsFileHandle handle, uint32_t offsetLow, uint32_t offsetHigh, int32_t moveMethod);
int OS_FileRead(OsFileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead);
int OS_FileWrite(OsFileHandle handle, const void* buffer, uint32_t count, uint32_t* bytesWritten);

// Priority actually applied by the last OS_ThreadSetPriority on a thread, as
// a nice value; lets callers (and tests) see what Linux allowed.
int OS_ThreadNiceFor(int32_t level);
