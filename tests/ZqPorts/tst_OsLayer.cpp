/*
 * Runs the OS_ layer's semaphores, events, threads, clocks, disk and memory queries and file calls
 * against the live system, checking some results with direct sched, statvfs and Qt calls. A
 * satisfied wait on a single object returns 0 and one that runs out of time returns 3. Thread
 * tests hand a Gate to a worker and watch its counter to tell whether the worker has run. The Gate
 * usually lives on the test's stack, so a test ends its worker and waits for it before returning.
 */
#include "OsLayer.h"

#include "FailingAllocation.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/statvfs.h>

namespace {

struct Gate {
    OsEvent* go = nullptr;
    std::atomic<int> counter { 0 };
    std::atomic<bool> stop { false };
};

// The counter moves only after the event wait returns, so a count of 0 shows the worker has not
// got past the gate.
uint32_t waitForGo(void* p)
{
    auto* gate = static_cast<Gate*>(p);
    OS_EventWait(gate->go, -1);
    gate->counter.fetch_add(1);
    return 7;
}

// Counts for as long as it is scheduled, so a counter that stands still means a suspended thread.
// It ends only once stop is set.
uint32_t spin(void* p)
{
    auto* gate = static_cast<Gate*>(p);
    while (!gate->stop.load())
        gate->counter.fetch_add(1);
    return 0;
}

uint32_t quick(void*)
{
    return 0;
}

} // namespace

class tst_OsLayer : public QObject {
    Q_OBJECT

private slots:
    void semaphoreCountsToOne()
    {
        OsSemHandle sem = OS_SemCreate(1, nullptr);
        QVERIFY(sem);
        QCOMPARE(OS_SemWait(sem, 0), 0);
        // The first wait took the only count, so a zero timeout reports 3 at once and the next
        // line does so after 20 ms.
        QCOMPARE(OS_SemWait(sem, 0), 3);
        QCOMPARE(OS_SemWait(sem, 20), 3);
        QCOMPARE(OS_SemRelease(sem), 0);
        QCOMPARE(OS_SemRelease(sem), 1); // maximum count 1
        QCOMPARE(OS_SemWait(sem, 0), 0);
        QCOMPARE(OS_SemDestroy(sem), 0);
    }

    // The semaphore starts empty, so the long wait can succeed only through the worker's release.
    // Setting the event before the worker reaches its wait is harmless, because an auto-reset
    // event stays signalled until a wait consumes it.
    void semaphoreWakesWaiterOnAnotherThread()
    {
        OsSemHandle sem = OS_SemCreate(0, nullptr);
        Gate gate;
        gate.go = OS_EventCreate(0, 0, nullptr);
        struct Ctx { OsSemHandle sem; OsEvent* go; } ctx { sem, gate.go };
        OsThread* t = OS_ThreadCreate([](void* p) -> uint32_t {
            auto* c = static_cast<Ctx*>(p);
            OS_EventWait(c->go, -1);
            OS_SemRelease(c->sem);
            return 0;
        }, &ctx, 0);
        QVERIFY(t);
        OS_EventSet(gate.go);
        QCOMPARE(OS_SemWait(sem, 5000), 0);
        // ctx is on this stack frame and the worker reads it, so the worker must have ended before
        // the test returns.
        QCOMPARE(OS_ThreadWait(t, 5000), 0);
        OS_ThreadDestroy(t);
        OS_EventDestroy(gate.go);
        OS_SemDestroy(sem);
    }

    void manualResetStaysSignalled()
    {
        OsEvent* event = OS_EventCreate(1, 0, "manual");
        QCOMPARE(event->manualReset, uint8_t(1));
        QCOMPARE(OS_EventWait(event, 0), 3);
        QCOMPARE(OS_EventSet(event), 0);
        // Two successful waits in a row show that waiting does not consume a manual-reset event;
        // only the reset below closes it.
        QCOMPARE(OS_EventWait(event, 0), 0);
        QCOMPARE(OS_EventWait(event, 0), 0);
        QCOMPARE(OS_EventReset(event), 0);
        QCOMPARE(OS_EventWait(event, 10), 3);
        QCOMPARE(OS_EventDestroy(event), 0);
    }

    void autoResetIsConsumed()
    {
        OsEvent* event = OS_EventCreate(0, 1, nullptr);
        QCOMPARE(event->initialState, uint8_t(1));
        // The initial signal counts as one set: the first wait consumes it and the second times
        // out.
        QCOMPARE(OS_EventWait(event, 0), 0);
        QCOMPARE(OS_EventWait(event, 0), 3);
        OS_EventSet(event);
        QCOMPARE(OS_EventWait(event, 0), 0);
        QCOMPARE(OS_EventWait(event, 0), 3);
        OS_EventDestroy(event);
    }

    void nullEventRecords()
    {
        QCOMPARE(OS_EventSet(nullptr), 2);
        QCOMPARE(OS_EventReset(nullptr), 2);
        QCOMPARE(OS_EventWait(nullptr, 0), 2);
        QCOMPARE(OS_EventDestroy(nullptr), 2);
    }

    void threadCreateWithoutMemoryGivesNull_data()
    {
        // The number allowed selects which allocation inside OS_ThreadCreate fails: with 0 the
        // record, with 1 the handle, with 2 the control block.
        QTest::addColumn<int>("allowed");
        QTest::newRow("no record") << 0;
        QTest::newRow("no handle") << 1;
        QTest::newRow("no control block") << 2;
    }
    void threadCreateWithoutMemoryGivesNull()
    {
        QFETCH(int, allowed);
        // Starts non-null so that the null checked below can only have come from the call. The
        // inner scope closes before QCOMPARE, which leaves the test framework free to allocate.
        OsThread* t = reinterpret_cast<OsThread*>(1);
        {
            failingAllocation::Scope noMemory(allowed);
            t = OS_ThreadCreate(quick, nullptr, 0);
        }
        QCOMPARE(t, static_cast<OsThread*>(nullptr));
    }

    void createdSuspendedRunsOnlyAfterResume()
    {
        Gate gate;
        gate.go = OS_EventCreate(1, 1, nullptr); // already open: only the suspension holds it
        OsThread* t = OS_ThreadCreate(waitForGo, &gate, 1);
        QVERIFY(t);
        QVERIFY(OS_ThreadGetId(t) != 0);
        // The event is open, so this timeout and the zero counter can only come from the
        // suspension. Priority and affinity are then set while the thread is still held.
        QCOMPARE(OS_ThreadWait(t, 30), 3);
        QCOMPARE(gate.counter.load(), 0);
        QCOMPARE(OS_ThreadSetPriority(t, 7), 0);
        QCOMPARE(OS_ThreadSetAffinity(t, 65), 0);
        QCOMPARE(OS_ThreadResume(t), 0);
        QCOMPARE(OS_ThreadWait(t, 5000), 0);
        QCOMPARE(gate.counter.load(), 1);
        QCOMPARE(OS_ThreadDestroy(t), 0);
        OS_EventDestroy(gate.go);
    }

    // The index wraps at 64, and a worker goes to the processor asked for
    // also when the thread placing it is pinned to another one (as the XDMA
    // streaming thread, on processor 0, places its readers on 1, 2, 3).
    void affinityPlacesTheWorker_data()
    {
        // 65 wraps to 65 - 64 = 1, so both rows must end on processor 1 and share the final
        // checks.
        QTest::addColumn<uint32_t>("index");
        QTest::addColumn<bool>("placerPinned");
        QTest::newRow("index 65") << 65u << false;
        QTest::newRow("placed from processor 0") << 1u << true;
    }
    void affinityPlacesTheWorker()
    {
        QFETCH(uint32_t, index);
        QFETCH(bool, placerPinned);
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        if (!CPU_ISSET(0, &allowed) || !CPU_ISSET(1, &allowed))
            QSKIP("processors 0 and 1 are not both available to this process");
        // Static because a lambda passed as a plain function pointer cannot capture locals. It is
        // read only after the wait for the worker has succeeded.
        static cpu_set_t seen;
        // Created suspended, so the affinity is in place before the worker samples its own mask.
        OsThread* worker = OS_ThreadCreate([](void*) -> uint32_t {
            CPU_ZERO(&seen);
            sched_getaffinity(0, sizeof seen, &seen);
            return 0;
        }, nullptr, 1);
        QVERIFY(worker);
        // The result starts at -1, so a placing step that never ran fails the later comparison
        // with 0.
        struct Placing {
            OsThread* worker;
            uint32_t index;
            int result;
        } placing { worker, index, -1 };
        auto place = [](void* p) -> uint32_t {
            auto* w = static_cast<Placing*>(p);
            w->result = OS_ThreadSetAffinity(w->worker, w->index);
            return 0;
        };
        if (placerPinned) {
            // Also created suspended: the placer must be pinned to processor 0 before it places
            // the worker.
            OsThread* placer = OS_ThreadCreate(place, &placing, 1);
            QVERIFY(placer);
            QCOMPARE(OS_ThreadSetAffinity(placer, 0), 0);
            OS_ThreadResume(placer);
            QCOMPARE(OS_ThreadWait(placer, 5000), 0);
            OS_ThreadDestroy(placer);
        } else {
            place(&placing);
        }
        QCOMPARE(placing.result, 0);
        OS_ThreadResume(worker);
        QCOMPARE(OS_ThreadWait(worker, 5000), 0);
        OS_ThreadDestroy(worker);
        // One processor in the mask, and that one being 1, rules out both an unrestricted mask and
        // one inherited from the placer.
        QCOMPARE(CPU_COUNT(&seen), 1);
        QVERIFY(CPU_ISSET(1, &seen));
    }

    void suspendStopsARunningThread_data()
    {
        QTest::addColumn<bool>("creatorBlocksSignals");
        QTest::newRow("plain creator") << false;
        QTest::newRow("creator blocks every signal") << true;
    }
    void suspendStopsARunningThread()
    {
        QFETCH(bool, creatorBlocksSignals);
        Gate gate;
        sigset_t all, saved;
        sigfillset(&all);
        // A new thread inherits its creator's signal mask. The worker would therefore start with
        // the suspension signal blocked unless the layer unblocks it, and the suspension would
        // never take hold.
        if (creatorBlocksSignals)
            pthread_sigmask(SIG_BLOCK, &all, &saved);
        OsThread* t = OS_ThreadCreate(spin, &gate, 0);
        if (creatorBlocksSignals)
            pthread_sigmask(SIG_SETMASK, &saved, nullptr);
        // Makes sure the worker is really running, so that the later standstill is due to the
        // suspension and not to a late start.
        QTRY_VERIFY_WITH_TIMEOUT(gate.counter.load() > 0, 5000);
        QCOMPARE(OS_ThreadSuspend(t), 0);
        // The suspension takes hold within a moment; from then on the
        // counter stands still.
        int before = -1;
        // Passes when a sample equals the previous round's and is unchanged 5 ms later. The start
        // value -1 matches no first sample, so at least two rounds are needed. On success the
        // variable holds the frozen count that the check after the resume must exceed.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            int now = gate.counter.load();
            bool still = now == before;
            before = now;
            OS_Sleep(5);
            return still && gate.counter.load() == now;
        }()), 5000);
        QCOMPARE(OS_ThreadResume(t), 0);
        QTRY_VERIFY_WITH_TIMEOUT(gate.counter.load() > before, 5000);
        gate.stop = true;
        QCOMPARE(OS_ThreadWait(t, 5000), 0);
        OS_ThreadDestroy(t);
    }

    void suspendResumeLosesNoWakeUp()
    {
        // Resumptions racing the suspension signal must never leave the
        // thread parked.
        Gate gate;
        OsThread* t = OS_ThreadCreate(spin, &gate, 0);
        for (int i = 0; i < 2000; ++i) {
            QCOMPARE(OS_ThreadSuspend(t), 0);
            // Every third round nests a second suspend and resume inside the outer pair. Calls
            // balance in each round, so the thread must be runnable whenever a round ends.
            if (i % 3 == 0) {
                QCOMPARE(OS_ThreadSuspend(t), 0);
                QCOMPARE(OS_ThreadResume(t), 0);
            }
            QCOMPARE(OS_ThreadResume(t), 0);
        }
        // Return codes alone would not reveal a parked thread; only further counting after the
        // last resume does.
        int mark = gate.counter.load();
        QTRY_VERIFY_WITH_TIMEOUT(gate.counter.load() > mark, 5000);
        gate.stop = true;
        QCOMPARE(OS_ThreadWait(t, 5000), 0);
        OS_ThreadDestroy(t);
    }

    void terminateRefuses()
    {
        QCOMPARE(OS_ThreadTerminate(nullptr), 0);
        Gate gate;
        OsThread* t = OS_ThreadCreate(spin, &gate, 0);
        // Refusal is reported as 2 and the thread keeps running, which is why stop is still needed
        // to end it.
        QCOMPARE(OS_ThreadTerminate(t), 2);
        gate.stop = true;
        QCOMPARE(OS_ThreadWait(t, 5000), 0);
        QCOMPARE(OS_ThreadDestroy(t), 0);
        // Null is answered differently by call: destroy gives 2, while terminate, suspend and
        // resume give 0.
        QCOMPARE(OS_ThreadDestroy(nullptr), 2);
        QCOMPARE(OS_ThreadSuspend(nullptr), 0);
        QCOMPARE(OS_ThreadResume(nullptr), 0);
        QCOMPARE(OS_ThreadGetId(nullptr), 0u);
    }

    void waitMultipleAnyAndAll()
    {
        Gate first, second;
        first.go = OS_EventCreate(0, 0, nullptr);
        second.go = OS_EventCreate(0, 0, nullptr);
        OsThread* threads[2] = { OS_ThreadCreate(waitForGo, &first, 0), OS_ThreadCreate(waitForGo, &second, 0) };
        // The third argument chooses between any (0) and all (1), the fourth is the timeout in
        // milliseconds. Neither worker has been let go yet, so both forms time out.
        QCOMPARE(OS_ThreadWaitMultiple(threads, 2, 0, 20), 3);
        QCOMPARE(OS_ThreadWaitMultiple(threads, 2, 1, 0), 3);
        // Only the second ends: "any" is not the first object.
        OS_EventSet(second.go);
        QCOMPARE(OS_ThreadWait(threads[1], 5000), 0);
        // "Any" returns the index of the ended thread, here 1. The single wait just before did not
        // use up the thread's ended state.
        QCOMPARE(OS_ThreadWaitMultiple(threads, 2, 0, 1000), 1);
        QCOMPARE(OS_ThreadWaitMultiple(threads, 2, 1, 20), 3);
        OS_EventSet(first.go);
        QCOMPARE(OS_ThreadWaitMultiple(threads, 2, 1, 5000), 0);
        // With both ended, "any" reports the lowest index.
        QCOMPARE(OS_ThreadWaitMultiple(threads, 2, 0, 0), 0);
        // The array holds two entries, so the count has to be refused before the entries are read.
        // Here 1 means an error, although "any" also returns 1 as an index.
        QCOMPARE(OS_ThreadWaitMultiple(threads, 65, 1, 0), 1); // over the limit of one wait
        for (OsThread* t : threads)
            OS_ThreadDestroy(t);
        OS_EventDestroy(first.go);
        OS_EventDestroy(second.go);
    }

    void destroyOfRunningThreadDoesNotWait()
    {
        static Gate gate; // outlives the test: the thread ends on its own
        OsThread* t = OS_ThreadCreate(spin, &gate, 0);
        // stop is still false, so a destroy that waited for the thread would hang here.
        QCOMPARE(OS_ThreadDestroy(t), 0);
        gate.stop = true; // the thread ends on its own afterwards
        OsThread* q = OS_ThreadCreate(quick, nullptr, 0);
        QCOMPARE(OS_ThreadWait(q, 5000), 0);
        OS_ThreadDestroy(q);
    }

    void microsecondWait()
    {
        double start = OS_GetSeconds();
        OS_WaitMicroseconds(0);
        OS_WaitMicroseconds(1);
        OS_WaitMicroseconds(2000);
        // Only a lower bound is checked, 2000 microseconds being 0.002 s, since the scheduler may
        // add any delay.
        QVERIFY(OS_GetSeconds() - start >= 0.002);
        uint32_t tick = OS_GetTickCount();
        OS_Sleep(15);
        // Unsigned subtraction stays right if the tick count wraps during the sleep. The bound
        // leaves 1 ms of slack below the 15 requested.
        QVERIFY(OS_GetTickCount() - tick >= 14);
    }

    void localTimeIsSane()
    {
        OsLocalTime now {};
        OS_GetLocalTime(&now);
        QVERIFY(now.year >= 2024);
        QVERIFY(now.month >= 1 && now.month <= 12);
        QVERIFY(now.dayOfWeek <= 6);
        QVERIFY(now.millisecond <= 999);
        QDateTime local = QDateTime::currentDateTime();
        QCOMPARE(int(now.day), local.date().day());
    }

    void diskFreeSpaceIsReal()
    {
        QTemporaryDir dir;
        uint32_t tl = 0, th = 0, fl = 0, fh = 0;
        QCOMPARE(OS_GetDiskFreeSpace(dir.path().toLocal8Bit().constData(), &tl, &th, &fl, &fh), 0);
        // Each size comes back as two 32-bit halves, high and low, which must be joined before
        // comparing.
        quint64 total = (quint64(th) << 32) | tl;
        quint64 avail = (quint64(fh) << 32) | fl;
        struct statvfs info {};
        QCOMPARE(statvfs(dir.path().toLocal8Bit().constData(), &info), 0);
        QCOMPARE(total, quint64(info.f_blocks) * info.f_frsize);
        // f_bavail counts the blocks open to ordinary users, without those reserved for root, so
        // the layer has to report that figure and not f_bfree.
        quint64 expected = quint64(info.f_bavail) * info.f_frsize;
        // Other writers may move the figure a little between the two calls.
        QVERIFY(qAbs(qint64(avail - expected)) < qint64(64) * 1024 * 1024);
        QVERIFY(avail <= total);
        QVERIFY(avail > 0);
        // A bad path also returns 0, so the return value does not signal failure. The four
        // outputs, non-zero in part from the call above, must be cleared instead.
        QCOMPARE(OS_GetDiskFreeSpace("/no/such/folder", &tl, &th, &fl, &fh), 0);
        QCOMPARE(tl | th | fl | fh, 0u);
    }

    void systemQueries()
    {
        uint32_t low = 0, high = 0;
        OS_GetPhysicalMemory(&low, &high);
        QVERIFY(((quint64(high) << 32) | low) > 64ull * 1024 * 1024);
        QVERIFY(OS_GetProcessorCount() >= 1);
        QCOMPARE(OS_PumpMessages(), 1);
        QVERIFY(OS_GetCurrentThreadId() != 0);
    }

    void fileAccess()
    {
        // A junk start value shows that a failed open itself stores OS_INVALID_FILE.
        OsFileHandle handle = 12345;
        QCOMPARE(OS_FileOpen("/no/such/node", OS_ACCESS_READ, &handle), 1);
        QCOMPARE(handle, OS_INVALID_FILE);

        QTemporaryDir dir;
        QString path = dir.filePath("node");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, '\0'));
        // Closing flushes the 64 zero bytes, so the layer's own handle sees the full length.
        file.close();
        QCOMPARE(OS_FileOpen(path.toLocal8Bit().constData(), OS_ACCESS_READ | OS_ACCESS_WRITE, &handle), 0);
        uint32_t done = 0;
        QCOMPARE(OS_FileSeek(handle, 16, 0, 0), 0);
        QCOMPARE(OS_FileWrite(handle, "ABCD", 4, &done), 0);
        QCOMPARE(done, 4u);
        // Reading 8 bytes from 14 covers 14 to 21: two zeros, ABCD at 16 to 19, two zeros. This
        // shows that the seek set the write position exactly.
        QCOMPARE(OS_FileSeek(handle, 14, 0, 0), 0);
        char buffer[8] = {};
        QCOMPARE(OS_FileRead(handle, buffer, 8, &done), 0);
        QCOMPARE(done, 8u);
        // The explicit length 8 is needed because the data begins with zero bytes, which would end
        // a C string.
        QCOMPARE(QByteArray(buffer, 8), QByteArray("\0\0ABCD\0\0", 8));
        // The last argument is the origin: 0 counts from the start, 2 from the end.
        QCOMPARE(OS_FileSeek(handle, 0, 0, 2), 0);
        QCOMPARE(OS_FileRead(handle, buffer, 8, &done), 0);
        QCOMPARE(done, 0u); // short read at the end is not an error
        QCOMPARE(OS_FileClose(handle), 0);
    }
};

QTEST_GUILESS_MAIN(tst_OsLayer)
#include "tst_OsLayer.moc"
