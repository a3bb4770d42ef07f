#include "OsLayer.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Diagnostics in the run-time library's error-report form: text, ": ", the
// description of the current error number, line feed.
void reportError(const char* text)
{
    std::fprintf(stderr, "%s: %s\n", text, std::strerror(errno));
}

using Clock = std::chrono::steady_clock;

// Waits of the Windows-born callers take -1 for "no limit"; any negative
// value is that huge unsigned count there, so it means no limit here too.
template <typename Pred>
bool waitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int32_t ms, Pred pred)
{
    if (ms < 0) {
        cv.wait(lock, pred);
        return true;
    }
    return cv.wait_until(lock, Clock::now() + std::chrono::milliseconds(ms), pred);
}

struct Semaphore {
    std::mutex mutex;
    std::condition_variable cv;
    int count = 0;
};

struct Event {
    std::mutex mutex;
    std::condition_variable cv;
    bool signalled = false;
    bool manual = false;
};

// Thread ends are announced on one process-wide condition so that a wait on
// several threads needs no per-thread plumbing. Both live for the whole
// process: a worker that outlives its record may still announce its end
// while static objects are being destroyed at exit.
std::mutex& endMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::condition_variable& endCv()
{
    static auto* cv = new std::condition_variable;
    return *cv;
}

struct ThreadControl {
    pthread_t thread {};
    OsThreadRoutine routine = nullptr;
    void* parameter = nullptr;
    pid_t kernelId = 0;
    sem_t started;
    // Suspension: a counting gate. Each suspension from 0 to 1 makes the
    // thread wait once on the gate, each resumption from 1 to 0 posts it
    // once; a post that comes before the wait is kept by the semaphore, so
    // no wake-up is lost whichever side runs first.
    sem_t gate;
    std::mutex suspendMutex;
    int suspendCount = 0;
    std::atomic<bool> exiting { false };
    bool ended = false;         // guarded by endMutex()
    uint32_t exitCode = 0;
    std::shared_ptr<ThreadControl> self; // keeps the block alive while the thread runs

    ThreadControl()
    {
        sem_init(&started, 0, 0);
        sem_init(&gate, 0, 0);
    }
    ~ThreadControl()
    {
        sem_destroy(&started);
        sem_destroy(&gate);
    }
};

// Handle behind an OsThread record: the record owns one reference.
struct ThreadHandle {
    std::shared_ptr<ThreadControl> control;
};

void semWaitNoIntr(sem_t* sem)
{
    while (sem_wait(sem) != 0 && errno == EINTR) {
    }
}

// A real-time signal is queued, never merged, so every suspension that
// reaches the thread makes exactly one wait on its gate.
int suspendSignal()
{
    return SIGRTMAX - 3;
}

void onSuspendSignal(int, siginfo_t* info, void*)
{
    auto* control = static_cast<ThreadControl*>(info->si_value.sival_ptr);
    if (!control || control->exiting.load())
        return;
    int savedErrno = errno;
    semWaitNoIntr(&control->gate); // sem_wait is async-signal-safe
    errno = savedErrno;
}

void installSuspendHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = onSuspendSignal;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(suspendSignal(), &action, nullptr);
    });
}

void* threadTrampoline(void* arg)
{
    auto* control = static_cast<ThreadControl*>(arg);
    std::shared_ptr<ThreadControl> keep = std::move(control->self);
    // A new thread inherits its creator's signal mask; a host that blocks
    // signals in its threads would otherwise leave a suspension pending
    // forever while OS_ThreadSuspend reported success.
    sigset_t suspendOnly;
    sigemptyset(&suspendOnly);
    sigaddset(&suspendOnly, suspendSignal());
    pthread_sigmask(SIG_UNBLOCK, &suspendOnly, nullptr);
    control->kernelId = static_cast<pid_t>(syscall(SYS_gettid));
    bool startSuspended = control->suspendCount > 0;
    sem_post(&control->started);
    if (startSuspended)
        semWaitNoIntr(&control->gate);
    uint32_t code = control->routine(control->parameter);
    control->exiting.store(true);
    {
        std::lock_guard<std::mutex> lock(endMutex());
        control->ended = true;
        control->exitCode = code;
    }
    endCv().notify_all();
    return nullptr;
}

ThreadControl* controlOf(OsThread* thread)
{
    if (!thread || !thread->handle)
        return nullptr;
    return static_cast<ThreadHandle*>(thread->handle)->control.get();
}

uint64_t monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

} // namespace

// ---------------------------------------------------------------- semaphores

OsSemHandle OS_SemCreate(int32_t initialCount, const char* /*name*/)
{
    // Names made semaphores visible across processes on Windows; nothing of
    // ours shares a port lock with another process.
    auto* sem = new (std::nothrow) Semaphore;
    if (!sem) {
        errno = ENOMEM;
        reportError("Error creating semaphore");
        return nullptr;
    }
    sem->count = initialCount > 0 ? 1 : 0;
    return sem;
}

int OS_SemDestroy(OsSemHandle handle)
{
    if (!handle) {
        errno = EINVAL;
        reportError("Error destroying semaphore");
        return 1;
    }
    delete static_cast<Semaphore*>(handle);
    return 0;
}

int OS_SemWait(OsSemHandle handle, int32_t milliseconds)
{
    auto* sem = static_cast<Semaphore*>(handle);
    if (!sem) {
        errno = EINVAL;
        reportError("Error waiting on semaphore");
        return 1;
    }
    std::unique_lock<std::mutex> lock(sem->mutex);
    if (!waitFor(sem->cv, lock, milliseconds, [sem] { return sem->count > 0; }))
        return 3;
    --sem->count;
    return 0;
}

int OS_SemRelease(OsSemHandle handle)
{
    auto* sem = static_cast<Semaphore*>(handle);
    if (!sem) {
        errno = EINVAL;
        reportError("Error releasing semaphore");
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(sem->mutex);
        if (sem->count >= 1) {
            // The maximum count is 1: a second release is the caller's error.
            errno = EOVERFLOW;
            reportError("Error releasing semaphore");
            return 1;
        }
        sem->count = 1;
    }
    sem->cv.notify_one();
    return 0;
}

// -------------------------------------------------------------------- events

OsEvent* OS_EventCreate(uint8_t manualReset, uint8_t initialState, const char* /*name*/)
{
    auto* record = new (std::nothrow) OsEvent;
    if (!record) {
        std::fprintf(stderr, "No memory for event creation\n");
        return nullptr;
    }
    auto* event = new (std::nothrow) Event;
    if (!event) {
        delete record;
        errno = ENOMEM;
        reportError("Error creating event");
        return nullptr;
    }
    event->manual = manualReset != 0;
    event->signalled = initialState != 0;
    record->handle = event;
    record->initialState = initialState ? 1 : 0;
    record->manualReset = manualReset ? 1 : 0;
    return record;
}

int OS_EventDestroy(OsEvent* record)
{
    if (!record)
        return 2;
    delete static_cast<Event*>(record->handle);
    delete record;
    return 0;
}

int OS_EventWait(OsEvent* record, int32_t milliseconds)
{
    if (!record)
        return 2;
    auto* event = static_cast<Event*>(record->handle);
    if (!event) {
        errno = EINVAL;
        reportError("Error waiting on event");
        return 2;
    }
    std::unique_lock<std::mutex> lock(event->mutex);
    if (!waitFor(event->cv, lock, milliseconds, [event] { return event->signalled; }))
        return 3;
    // A manual-reset event stays signalled for every waiter; an auto-reset
    // one is consumed by the wait that saw it.
    if (!event->manual)
        event->signalled = false;
    return 0;
}

int OS_EventReset(OsEvent* record)
{
    if (!record)
        return 2;
    auto* event = static_cast<Event*>(record->handle);
    if (!event) {
        errno = EINVAL;
        reportError("Error resetting event");
        return 2;
    }
    std::lock_guard<std::mutex> lock(event->mutex);
    event->signalled = false;
    return 0;
}

int OS_EventSet(OsEvent* record)
{
    if (!record)
        return 2;
    auto* event = static_cast<Event*>(record->handle);
    if (!event) {
        errno = EINVAL;
        reportError("Error setting event");
        return 2;
    }
    {
        std::lock_guard<std::mutex> lock(event->mutex);
        event->signalled = true;
    }
    if (event->manual)
        event->cv.notify_all();
    else
        event->cv.notify_one();
    return 0;
}

// ------------------------------------------------------------------- threads

OsThread* OS_ThreadCreate(OsThreadRoutine routine, void* parameter, uint8_t startSuspended)
{
    auto* record = new (std::nothrow) OsThread;
    auto* handle = new (std::nothrow) ThreadHandle;
    if (!record || !handle) {
        delete record;
        delete handle;
        std::fprintf(stderr, "%s: no memory\n", "OS_ThreadCreate");
        return nullptr;
    }
    installSuspendHandler();
    std::shared_ptr<ThreadControl> control;
    try {
        control = std::make_shared<ThreadControl>();
    } catch (const std::bad_alloc&) {
        // Nothing of this layer throws; no memory is a null record here too.
        delete handle;
        delete record;
        std::fprintf(stderr, "%s: no memory\n", "OS_ThreadCreate");
        return nullptr;
    }
    control->routine = routine;
    control->parameter = parameter;
    control->suspendCount = startSuspended ? 1 : 0;
    control->self = control;
    if (pthread_create(&control->thread, nullptr, threadTrampoline, control.get()) != 0) {
        control->self.reset();
        delete handle;
        delete record;
        return nullptr;
    }
    // The kernel id is known once the thread has started (suspended or not).
    semWaitNoIntr(&control->started);
    handle->control = control;
    record->handle = handle;
    record->id = static_cast<uint32_t>(control->kernelId);
    return record;
}

int OS_ThreadTerminate(OsThread* thread)
{
    // Killing a thread in the middle of a node or file operation would leave
    // the board and the files in an unknown state; owners stop their workers
    // with events and waits instead, so a terminate request is refused.
    if (!thread)
        return 0;
    return 2;
}

int OS_ThreadDestroy(OsThread* thread)
{
    if (!thread)
        return 2;
    auto* handle = static_cast<ThreadHandle*>(thread->handle);
    if (handle) {
        ThreadControl* control = handle->control.get();
        bool ended;
        {
            std::lock_guard<std::mutex> lock(endMutex());
            ended = control->ended;
        }
        if (ended)
            pthread_join(control->thread, nullptr);
        else
            pthread_detach(control->thread); // it keeps its own reference
        delete handle;
    }
    delete thread;
    return 0;
}

int OS_ThreadWait(OsThread* thread, int32_t milliseconds)
{
    ThreadControl* control = controlOf(thread);
    if (!control)
        return 1;
    std::unique_lock<std::mutex> lock(endMutex());
    return waitFor(endCv(), lock, milliseconds, [control] { return control->ended; }) ? 0 : 3;
}

int OS_ThreadWaitMultiple(OsThread* const* threads, uint32_t count, int32_t waitAll, int32_t milliseconds)
{
    // One wait covers at most 64 objects; a longer list is refused rather
    // than silently cut.
    if (!threads || count == 0 || count > 64)
        return 1;
    ThreadControl* controls[64];
    for (uint32_t i = 0; i < count; ++i) {
        controls[i] = controlOf(threads[i]);
        if (!controls[i])
            return 1;
    }
    int firstEnded = -1;
    auto done = [&] {
        if (waitAll) {
            for (uint32_t i = 0; i < count; ++i)
                if (!controls[i]->ended)
                    return false;
            return true;
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (controls[i]->ended) {
                firstEnded = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };
    std::unique_lock<std::mutex> lock(endMutex());
    if (!waitFor(endCv(), lock, milliseconds, done))
        return 3;
    if (waitAll)
        return 0;
    // The multiple-object wait names the lowest ended index; only the first
    // object counts as success for our callers.
    return firstEnded == 0 ? 0 : 1;
}

int OS_ThreadSuspend(OsThread* thread)
{
    ThreadControl* control = controlOf(thread);
    if (!control)
        return 0;
    std::lock_guard<std::mutex> lock(control->suspendMutex);
    if (control->exiting.load())
        return 0;
    if (control->suspendCount++ == 0) {
        sigval value {};
        value.sival_ptr = control;
        if (pthread_sigqueue(control->thread, suspendSignal(), value) != 0) {
            --control->suspendCount;
            return 1;
        }
    }
    return 0;
}

int OS_ThreadResume(OsThread* thread)
{
    ThreadControl* control = controlOf(thread);
    if (!control)
        return 0;
    std::lock_guard<std::mutex> lock(control->suspendMutex);
    if (control->suspendCount > 0 && --control->suspendCount == 0)
        sem_post(&control->gate);
    return 0;
}

int OS_ThreadNiceFor(int32_t level)
{
    switch (level) {
    case 0: return 10;
    case 1: return 5;
    case 3: return -5;
    case 4: return -10;
    default: return 0;
    }
}

int OS_ThreadSetPriority(OsThread* thread, int32_t level)
{
    // Normal threads on Linux share one static priority; the nice value of
    // the thread is the part we can move. Raising it needs a privilege a
    // camera program usually lacks, so a refusal is accepted quietly.
    ThreadControl* control = controlOf(thread);
    if (control)
        setpriority(PRIO_PROCESS, static_cast<id_t>(control->kernelId), OS_ThreadNiceFor(level));
    return 0;
}

int OS_ThreadSetAffinity(OsThread* thread, uint32_t processorIndex)
{
    ThreadControl* control = controlOf(thread);
    if (!control)
        return 1;
    unsigned wanted = processorIndex % 64;
    // Callers spread their workers over processors 1, 2, 3...; on a machine
    // with fewer processors the index wraps onto the ones we may use. Those
    // are the process's (its main thread's), not the caller's: a caller
    // pinned to processor 0 (a streaming thread placing its readers) would
    // otherwise put every worker on processor 0 beside itself.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(getpid(), sizeof(allowed), &allowed) != 0)
        return 1;
    if (!CPU_ISSET(wanted, &allowed)) {
        int available = CPU_COUNT(&allowed);
        if (available <= 0)
            return 1;
        int pick = static_cast<int>(wanted % static_cast<unsigned>(available));
        for (unsigned cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed) && pick-- == 0) {
                wanted = cpu;
                break;
            }
        }
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(wanted, &set);
    return pthread_setaffinity_np(control->thread, sizeof(set), &set) == 0 ? 0 : 1;
}

uint32_t OS_ThreadGetId(OsThread* thread)
{
    return thread ? thread->id : 0;
}

uint32_t OS_GetCurrentThreadId()
{
    return static_cast<uint32_t>(syscall(SYS_gettid));
}

// ----------------------------------------------------------- time and system

void OS_GetLocalTime(OsLocalTime* out)
{
    if (!out)
        return;
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local {};
    time_t seconds = ts.tv_sec;
    localtime_r(&seconds, &local);
    out->year = static_cast<uint16_t>(local.tm_year + 1900);
    out->month = static_cast<uint16_t>(local.tm_mon + 1);
    out->dayOfWeek = static_cast<uint16_t>(local.tm_wday);
    out->day = static_cast<uint16_t>(local.tm_mday);
    out->hour = static_cast<uint16_t>(local.tm_hour);
    out->minute = static_cast<uint16_t>(local.tm_min);
    out->second = static_cast<uint16_t>(local.tm_sec);
    out->millisecond = static_cast<uint16_t>(ts.tv_nsec / 1000000);
}

uint32_t OS_GetTickCount()
{
    return static_cast<uint32_t>(monotonicNs() / 1000000ull);
}

void OS_Sleep(uint32_t milliseconds)
{
    timespec request { static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L };
    while (nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

void OS_WaitMicroseconds(uint32_t microseconds)
{
    // The gaps between board register writes are paced here; sleeping would
    // give the scheduler's resolution, so the counter is polled instead.
    // CLOCK_MONOTONIC counts nanoseconds: its frequency is fixed at 1 GHz.
    static const uint64_t frequency = 1000000000ull;
    const uint64_t start = monotonicNs();
    const uint64_t target = start + (static_cast<uint64_t>(microseconds) * frequency) / 1000000ull;
    if (target <= start)
        return;
    while (monotonicNs() < target) {
    }
}

double OS_GetSeconds()
{
    static const double frequency = 1e9;
    return static_cast<double>(monotonicNs()) / frequency;
}

int OS_GetDiskFreeSpace(const char* folder, uint32_t* totalLow, uint32_t* totalHigh,
                        uint32_t* freeLow, uint32_t* freeHigh)
{
    uint64_t total = 0;
    uint64_t available = 0;
    struct statvfs info {};
    if (folder && statvfs(folder, &info) == 0) {
        total = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
        // What a writer can actually fill: the blocks free to this user.
        available = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    }
    if (totalLow) *totalLow = static_cast<uint32_t>(total);
    if (totalHigh) *totalHigh = static_cast<uint32_t>(total >> 32);
    if (freeLow) *freeLow = static_cast<uint32_t>(available);
    if (freeHigh) *freeHigh = static_cast<uint32_t>(available >> 32);
    return 0;
}

void OS_GetPhysicalMemory(uint32_t* low, uint32_t* high)
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    uint64_t bytes = (pages > 0 && pageSize > 0) ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
    if (low) *low = static_cast<uint32_t>(bytes);
    if (high) *high = static_cast<uint32_t>(bytes >> 32);
}

uint32_t OS_GetProcessorCount()
{
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<uint32_t>(count) : 1u;
}

int OS_PumpMessages()
{
    // The library owns no window and has no message queue here: the host
    // program's event loop keeps running on its own thread, so there is
    // nothing to pump and no quit message to meet.
    return 1;
}

// ----------------------------------------------------------------- files

int OS_FileOpen(const char* path, uint32_t desiredAccess, OsFileHandle* handle)
{
    int flags = O_CLOEXEC;
    bool read = (desiredAccess & OS_ACCESS_READ) != 0;
    bool write = (desiredAccess & OS_ACCESS_WRITE) != 0;
    if (read && write)
        flags |= O_RDWR;
    else if (write)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    int fd = path ? ::open(path, flags) : -1;
    if (handle)
        *handle = fd >= 0 ? static_cast<OsFileHandle>(fd) : OS_INVALID_FILE;
    return fd >= 0 ? 0 : 1;
}

int OS_FileClose(OsFileHandle handle)
{
    if (handle != OS_INVALID_FILE)
        ::close(static_cast<int>(handle));
    return 0;
}

int OS_FileSeek(OsFileHandle handle, uint32_t offsetLow, uint32_t offsetHigh, int32_t moveMethod)
{
    int whence = moveMethod == 1 ? SEEK_CUR : moveMethod == 2 ? SEEK_END : SEEK_SET;
    off_t offset = static_cast<off_t>((static_cast<uint64_t>(offsetHigh) << 32) | offsetLow);
    return lseek(static_cast<int>(handle), offset, whence) == static_cast<off_t>(-1) ? 1 : 0;
}

int OS_FileRead(OsFileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead)
{
    ssize_t n;
    do {
        n = ::read(static_cast<int>(handle), buffer, count);
    } while (n < 0 && errno == EINTR);
    if (bytesRead)
        *bytesRead = n > 0 ? static_cast<uint32_t>(n) : 0;
    return n < 0 ? 1 : 0;
}

int OS_FileWrite(OsFileHandle handle, const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    // A synchronous write either puts all bytes down or fails.
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(static_cast<int>(handle), bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<uint32_t>(n);
    }
    if (bytesWritten)
        *bytesWritten = done;
    return done == count ? 0 : 1;
}
