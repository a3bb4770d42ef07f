/*
 * Checks the Po functions, which take a port as an opaque PoPort handle, by passing them real port
 * objects cast to that type. The port's own operations report success as non-zero, while the
 * exports turn this into 0 for success, 1 for failure and 2 for a null handle, with larger codes
 * for a few special cases. TestPort replaces the hardware: a test sets its answers, calls an
 * export and then looks at what the port recorded. CPCIPort is used directly to show how a port
 * behaves with no board opened.
 */
#include "CCamPort.h"
#include "CPCIPort.h"
#include "ZqPortPCIX.h"

#include "FailingAllocation.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A port whose operations answer what the test asks and record their calls.
class TestPort : public CCamPort {
public:
    int answer = 1;             // result of every overridden operation
    // Separate from answer because a flash read has raw results, such as 0x81, that map to their
    // own error codes.
    int flashAnswer = 1;
    // Counted by six overrides: Attach, Reset, Trigger, EraseMemory, ReadRegister and
    // WriteRawData. The others leave it alone, so a new counting override would change the total
    // that resultMapping expects.
    int calls = 0;
    int lastWireId = -1;
    bool settingsWritten = false;

    int Attach() override { ++calls; return answer; }
    int Reset() override { ++calls; return answer; }
    int Trigger() override { ++calls; return answer; }
    int EraseMemory() override { ++calls; return answer; }
    // The value is stored even when answer is 0, which lets a test see that the export hands it
    // through on failure too.
    int ReadRegister(uint32_t, uint32_t* value) override { ++calls; *value = 0x1234; return answer; }
    int WriteSettings(const void* s, uint32_t n) override
    {
        settingsWritten = true;
        // The base call stands left of the || so that it runs whatever answer is. It takes in the
        // block, which is how networkPerformance() can later show the written value. With answer
        // at its default of 1 the result is 1 even if the base refuses.
        return CCamPort::WriteSettings(s, n) || answer;
    }
    int WriteRawData(const void*, uint32_t) override { ++calls; return answer; }
    int GetExtendedStatus(uint8_t* status) override { *status = 0xA5; return answer; }
    // Wider than one byte, so it can't be confused with the extended status above.
    int GetStatus(int* status) override { *status = 0x30000; return answer; }
    int ReadFlashMemoryBlocks(uint32_t, uint32_t, void*) override { return flashAnswer; }
    int GetParameter(int wireId, int* value) override
    {
        // Ten times the wire id, so a test can read from the value which id the export asked for:
        // 280 means wire id 28.
        lastWireId = wireId;
        *value = wireId * 10;
        return answer;
    }
    int SetParameter(int wireId, int value) override
    {
        lastWireId = wireId;
        lastValue = value;
        return answer;
    }
    int ReadTemperature(int* first, int* second) override
    {
        // Either pointer may be null when a caller wants one of the two readings. The differing
        // values show which one was delivered.
        if (first) *first = 41;
        if (second) *second = 42;
        return 1;
    }
    // SetPortParameter sends its own Set Parameter exchange.
    int SendCommand(const uint8_t* request, uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        // Byte 3 holds the command. For command 7 the wire id is at offset 8 and the value at
        // offset 12, and memcpy reads them without needing an aligned buffer. Other commands leave
        // the recorded pair unchanged.
        if (request[3] == 7) {
            std::memcpy(&lastWireId, request + 8, 4);
            std::memcpy(&lastValue, request + 12, 4);
        }
        return answer;
    }
    void setModel(uint32_t model) { m_modelCode = model; }
    // Sets just the first counter; its upper half is what the "statistics high" row reads.
    void setStatistics(uint64_t a) { m_statistics[0] = a; }
    void setFirmwareInfo(uint8_t fill) { std::memset(m_firmwareInfo, fill, sizeof m_firmwareInfo); }
    int lastValue = 0;
};

// Taking a CCamPort pointer makes a derived port convert to its base before the cast, so the
// handle holds the address of the CCamPort part. Casting a TestPort pointer directly would skip
// that conversion.
PoPort* handle(CCamPort* port)
{
    return reinterpret_cast<PoPort*>(port);
}

} // namespace

// Qt Test runs the private slots as test functions and calls a slot ending in _data first, to
// supply rows for the slot of the same name. Ports are created inside the tests, so no state
// passes from one to the next.
class tst_PortExports : public QObject {
    Q_OBJECT

private slots:
    // Calls the exports with a null handle but otherwise usable arguments, so that the result 2
    // comes from the handle check. The outputs start with known contents, which are compared at
    // the end to prove that nothing was stored.
    void nullPortGivesTwoAndWritesNothing()
    {
        int value = 77;
        uint32_t u = 77;
        uint16_t s = 77;
        uint8_t b = 77;
        char text[8] = "keep";
        uint8_t block[1024] = {};
        // A typed variable lets the lambdas below capture one null handle.
        PoPort* null = nullptr;
        const std::vector<std::function<int()>> calls = {
            [&] { return PoClose(null); }, [&] { return PoAttach(null); }, [&] { return PoReset(null); },
            [&] { return PoSetConnectionFlag(null, 1); }, [&] { return PoGetVendorInfo(null, block); },
            [&] { return PoLock(null, 0, &value); }, [&] { return PoUnlock(null); },
            [&] { return PoGetErrorCode(null, &value); }, [&] { return PoResetErrorCode(null); },
            [&] { return PoEnablePortLog(null, 1, "/tmp/x.log", 1); },
            [&] { return PoSetAnnouncementCallback(null, nullptr, nullptr); },
            [&] { return PoWriteData(null, 0, block, 1024); }, [&] { return PoGetPortParameter(null, 0, &value); },
            [&] { return PoSetPortParameter(null, 0, 0); }, [&] { return PoGetPortBrocParameter(null, 42, block); },
            [&] { return PoReadInfo(null, 1, &value, &value); },
            [&] { return PoSetRegisterConstraints(null, nullptr, 0); },
            [&] { return PoGetRegisterConstraints(null, nullptr, &u); },
            [&] { return PoWriteClockSpeed(null, 1, 2, &value); }, [&] { return PoSendTiming(null, block); },
            [&] { return PoGetTime(null, &value, &value, &value, &value, &value); },
            [&] { return PoSetPllPhase(null, 1, 2); }, [&] { return PoConfigureSteps(null, block); },
            [&] { return PoWriteCurrCalib(null, 1, 2, 3, 4, block); }, [&] { return PoDebug(null, 1, 4, block); },
            [&] { return PoReadRegister(null, 1, &u); }, [&] { return PoWriteRegister(null, 1, 2); },
            [&] { return PoWriteAM40Register(null, 1); }, [&] { return PoReadMemory(null, 0, 0, 0, block, 4); },
            [&] { return PoWriteMemory(null, 0, 0, 0, block, 4); }, [&] { return PoReadData(null, block, 4); },
            [&] { return PoReadADCMemory(null, block, 4); }, [&] { return PoWriteADCMemory(null, block, 4); },
            [&] { return PoGetBufferTrashSize(null, &s); }, [&] { return PoEraseMemory(null); },
            [&] { return PoReadWriteEEPROM(null, 0, block, 4); }, [&] { return PoReadWriteSensorRegs(null, 0, block, 4); },
            [&] { return PoWriteDACs(null, block, 1); }, [&] { return PoFlushSensor(null); },
            [&] { return PoPrepareForRead(null, 0, 0); }, [&] { return PoStopReading(null, 0, 0); },
            [&] { return PoPreReadImage(null, 1, 2, 3); },
            [&] { return PoReadImage(null, 0, 0, 0, block, 0, 0, 0, &u); },
            [&] { return PoReadToVideo(null, 1, 2, 3); }, [&] { return PoOpenGrab(null, 1, 2, 3); },
            [&] { return PoCloseGrab(null, 1); }, [&] { return PoStartGrab(null, 1, 2, 3, 4, 5); },
            [&] { return PoStopGrab(null, &value); }, [&] { return PoTrigger(null); },
            [&] { return PoGetTriggerPos(null, &value, &value); }, [&] { return PoGetLatestFrameIndex(null, &u); },
            [&] { return PoGetStatus(null, 1, &value); }, [&] { return PoSetFrameSize(null, 1, 2); },
            [&] { return PoGetTotRecFrames(null, &u); },
            [&] { return PoReadBkgAndPSCBuffers(null, block, 0, 0, block, 0, 0, 0); },
            [&] { return PoConfigureWriteToDisk(null, 1, block, 0, 0); },
            [&] { return PoPlayBackVideo(null, 1, 2, 3, 4, 5, 6); },
            [&] { return PoPlayBackVideoStatus(null, &value, &b, &b); },
            [&] { return PoReadRecordedSegments(null, block, &u); }, [&] { return PoGetAddressList(null, 1, 2, block); },
            [&] { return PoOpenFlashMemory(null, 0, &value, 0, 0); }, [&] { return PoCloseFlashMemory(null); },
            [&] { return PoWriteFlashMemoryBlocks(null, 0, 4, block); },
            [&] { return PoReadFlashMemoryBlocks(null, 0, 1, block); }, [&] { return PoReadFlashMemorySize(null, &value); },
            [&] { return PoFlashOperation(null, 1, block); }, [&] { return PoWriteCameraName(null, "x"); },
            [&] { return PoReadWriteCameraComment(null, 0, text); }, [&] { return PoReadFwInfo(null, block, 128); },
            [&] { return PoReadWriteLookupTable(null, 0, reinterpret_cast<uint16_t*>(block), 4); },
        };
        // Has to change together with the list above, which makes a forgotten entry visible when a
        // function is added.
        QCOMPARE(calls.size(), size_t(70)); // every function with a port argument
        // The number in the message is the zero-based position in the list, and the first wrong
        // result ends the test.
        for (size_t i = 0; i < calls.size(); ++i)
            QVERIFY2(calls[i]() == 2, qPrintable(QString("call %1").arg(i)));
        QCOMPARE(value, 77);
        QCOMPARE(u, 77u);
        QCOMPARE(s, uint16_t(77));
        QCOMPARE(b, uint8_t(77));
        QCOMPARE(QByteArray(text), QByteArray("keep"));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(block), 1024), QByteArray(1024, '\0'));
    }

    void resultMapping_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("operation succeeds") << 1 << 0;
        QTest::newRow("operation fails") << 0 << 1;
        // Guards against an export that compares with 1 instead of testing for non-zero.
        QTest::newRow("any non-zero is success") << 5 << 0;
    }
    void resultMapping()
    {
        QFETCH(int, answer);
        QFETCH(int, expected);
        TestPort port;
        port.answer = answer;
        QCOMPARE(PoAttach(handle(&port)), expected);
        QCOMPARE(PoReset(handle(&port)), expected);
        QCOMPARE(PoTrigger(handle(&port)), expected);
        QCOMPARE(PoEraseMemory(handle(&port)), expected);
        uint32_t value = 0;
        QCOMPARE(PoReadRegister(handle(&port), 3, &value), expected);
        // Holds in the failing row as well, since the override stores before it answers.
        QCOMPARE(value, 0x1234u);
        uint8_t raw[16] = {};
        // Selector 1 sends the bytes to WriteRawData, while 0 would treat them as a settings
        // block.
        QCOMPARE(PoWriteData(handle(&port), 1, raw, sizeof raw), expected);
        // One call for each of the six exports above, so none of them answered without reaching
        // the port.
        QCOMPARE(port.calls, 6);
    }

    // A settings block needs 1024 bytes. One byte less, or a null pointer with the right length,
    // must be refused with 1 before WriteSettings is reached.
    void writeDataRefusesShortSettings()
    {
        TestPort port;
        std::vector<uint8_t> settings(1024, 0);
        // Laid over the raw bytes to give one field a recognisable value, which is read back from
        // the port at the end.
        reinterpret_cast<SettingsBlock*>(settings.data())->networkPerformance = 77;
        QCOMPARE(PoWriteData(handle(&port), 0, settings.data(), 1023), 1);
        QVERIFY(!port.settingsWritten);
        QCOMPARE(PoWriteData(handle(&port), 0, nullptr, 1024), 1);
        QCOMPARE(PoWriteData(handle(&port), 0, settings.data(), 1024), 0);
        QVERIFY(port.settingsWritten);
        QCOMPARE(port.networkPerformance(), 77);
    }

    void lockReportsTimeOutAsFailure()
    {
        TestPort port;
        int result = -1;
        // No semaphore yet (not open): the lock is trivially held.
        QCOMPARE(PoLock(handle(&port), 0, &result), 0);
        QCOMPARE(result, 0);
        // A count of 1 lets a single lock succeed until it is given back.
        port.setPortSemaphore(OS_SemCreate(1, nullptr));
        // Takes the only count, so the next attempt has nothing left to take.
        QCOMPARE(PoLock(handle(&port), -1, &result), 0);
        QCOMPARE(result, 0);
        // The export returns the general failure 1, and the detail, here 3 for the time-out, goes
        // into the result argument.
        QCOMPARE(PoLock(handle(&port), 10, &result), 1);
        QCOMPARE(result, 3);
        // The result pointer is optional: with null the outcome is still seen in the return value.
        QCOMPARE(PoLock(handle(&port), 0, nullptr), 1);
        QCOMPARE(PoUnlock(handle(&port)), 0);
        // Succeeds only because the unlock before it gave the count back.
        QCOMPARE(PoLock(handle(&port), 0, nullptr), 0);
        QCOMPARE(PoUnlock(handle(&port)), 0);
        // The test created the semaphore, so it also destroys it, after the last unlock.
        OS_SemDestroy(port.portSemaphore());
    }

    // Flash reads don't follow the usual non-zero rule. Only 1 becomes 0, the raw results 0x81 and
    // 0x82 become 5001 and 5002, and other values end as 1. The row with 2 is the one that would
    // pass as success under the general mapping.
    void flashReadResults_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("expected");
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("0x81") << 0x81 << 5001;
        QTest::newRow("0x82") << 0x82 << 5002;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("2") << 2 << 1;
    }
    void flashReadResults()
    {
        QFETCH(int, raw);
        QFETCH(int, expected);
        TestPort port;
        port.flashAnswer = raw;
        uint8_t data[64];
        QCOMPARE(PoReadFlashMemoryBlocks(handle(&port), 0, 1, data), expected);
    }

    // The second argument picks the source: 0 asks GetStatus for a full int, 1 asks
    // GetExtendedStatus for one byte and widens it, so 0xA5 arrives as 165 and not as a negative
    // number.
    void statusForms()
    {
        TestPort port;
        int status = -1;
        QCOMPARE(PoGetStatus(handle(&port), 0, &status), 0);
        QCOMPARE(status, 0x30000);
        QCOMPARE(PoGetStatus(handle(&port), 1, &status), 0);
        QCOMPARE(status, 0xA5);
        port.answer = 0;
        QCOMPARE(PoGetStatus(handle(&port), 1, &status), 1);
        QCOMPARE(status, 0xA5); // stored whatever the result
    }

    // Pins down what a board port answers before any board is opened. Some calls fail with 1,
    // while others succeed with a fixed output or without one, so callers can't take a 0 here as
    // proof of hardware.
    void boardPortDefaults()
    {
        CPCIPort board;
        PoPort* port = handle(&board);
        int status = -1;
        QCOMPARE(PoGetStatus(port, 1, &status), 1);
        // The output is overwritten with 0 although the call fails.
        QCOMPARE(status, 0);
        QCOMPARE(PoPreReadImage(port, 1, 2, 3), 0);
        uint8_t raw[8] = {};
        QCOMPARE(PoWriteData(port, 1, raw, 8), 1);
        QCOMPARE(PoAttach(port), 1); // no command transport
        int size = 0;
        QCOMPARE(PoReadFlashMemorySize(port, &size), 0);
        QCOMPARE(size, 16);
        uint16_t trash = 9;
        QCOMPARE(PoGetBufferTrashSize(port, &trash), 0);
        QCOMPARE(trash, uint16_t(0));
        QCOMPARE(PoPrepareForRead(port, 0, 0), 0);
        QCOMPARE(PoSetFrameSize(port, 1, 2), 0);
        int code = -1;
        QCOMPARE(PoGetErrorCode(port, &code), 0);
        QCOMPARE(code, 0);
    }

    // A new port starts with caches full of 0xFF bytes and a lookup table that maps each index to
    // itself.
    void freshPortState()
    {
        TestPort port;
        QCOMPARE(port.GetErrorCode(), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(port.settingsCache()), 1024), QByteArray(1024, '\xFF'));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(port.colourCache()), 48), QByteArray(48, '\xFF'));
        for (int i = 0; i < 4096; ++i) {
            QCOMPARE(port.lookupTable()[i], uint16_t(i));
            // The table entries run from 0 to 4095, so 0xFFFF differs from each of them and the
            // record of the last table sent can't match the new table at any index.
            QCOMPARE(port.lastTableSent()[i], uint16_t(0xFFFF));
        }
    }

    // The copy length is the smaller of the caller's size and the 128 bytes held by the port.
    void firmwareInfoCopyIsBounded()
    {
        TestPort port;
        port.setFirmwareInfo(0x5A);
        uint8_t buffer[200];
        std::memset(buffer, 0, sizeof buffer);
        QCOMPARE(PoReadFwInfo(handle(&port), buffer, sizeof buffer), 0);
        // With room for 200 bytes, index 127 is the last one filled and index 128 keeps its zero.
        QCOMPARE(buffer[127], uint8_t(0x5A));
        QCOMPARE(buffer[128], uint8_t(0));
        uint8_t small[4] = {};
        uint8_t guard = 0;
        // Asking for 3 bytes must leave the fourth untouched.
        QCOMPARE(PoReadFwInfo(handle(&port), small, 3), 0);
        QCOMPARE(small[3], uint8_t(0));
        Q_UNUSED(guard);
    }

    // The port holds 4096 entries, so a request for 5000 is cut in both directions and still
    // returns 0. Argument 1 stores the caller's table and 0 reads it back.
    void lookupTableCopyIsBounded()
    {
        TestPort port;
        std::vector<uint16_t> table(5000, 7);
        QCOMPARE(PoReadWriteLookupTable(handle(&port), 1, table.data(), 5000), 0);
        QCOMPARE(port.lookupTable()[4095], uint16_t(7));
        std::vector<uint16_t> back(5000, 1);
        QCOMPARE(PoReadWriteLookupTable(handle(&port), 0, back.data(), 5000), 0);
        QCOMPARE(back[4095], uint16_t(7));
        // The first entry past the table keeps its starting 1, which shows where the copy stopped.
        QCOMPARE(back[4096], uint16_t(1));
    }

    void registerConstraints()
    {
        TestPort port;
        // Fields are register, clear mask and set mask. Register 732 appears twice and the later
        // entry replaces the earlier one, which leaves two constraints, and the lowest register
        // comes first when they are read back.
        const RegisterConstraint list[] = { { 900, 0, 1 }, { 732, 0xF0, 0x01 }, { 732, 0x0F, 0x100 } };
        QCOMPARE(PoSetRegisterConstraints(handle(&port), list, 3), 0);
        QVERIFY(port.constraintsEnabled());
        uint32_t count = 0;
        // A null list asks for the count alone.
        QCOMPARE(PoGetRegisterConstraints(handle(&port), nullptr, &count), 0);
        QCOMPARE(count, 2u);
        RegisterConstraint one[2] = {};
        // On input the count is the room in the list, on output the number of entries written.
        count = 1;
        QCOMPARE(PoGetRegisterConstraints(handle(&port), one, &count), 0);
        QCOMPARE(count, 1u);
        QCOMPARE(one[0].reg, 732u);
        QCOMPARE(one[0].clearMask, 0x0Fu);
        QCOMPARE(one[1].reg, 0u); // never more than asked for
        QCOMPARE(PoSetPortParameter(handle(&port), 63, 0x0FF), 0);
        // The set mask goes in before the clear mask is applied: 0x0FF | 0x100 is 0x1FF, and
        // clearing 0x0F leaves 0x1F0. A bit present in both masks therefore ends up cleared.
        QCOMPARE(port.lastValue, (0x0FF | 0x100) & ~0x0F);
        QCOMPARE(PoSetPortParameter(handle(&port), 508, 5), 0);
        QCOMPARE(port.lastWireId, 137);
        // A null list removes the constraints whatever count comes with it.
        QCOMPARE(PoSetRegisterConstraints(handle(&port), nullptr, 5), 0);
        QVERIFY(!port.constraintsEnabled());
    }

    // An allocation failure inside the export has to come back as 1, not as an exception crossing
    // the interface, and must leave no partly built list behind.
    void constraintsWithoutMemoryFailInsteadOfThrowing()
    {
        TestPort port;
        const RegisterConstraint list[] = { { 732, 0xF0, 0x01 }, { 728, 0, 1 } };
        int result = -1;
        {
            // The braces end the failing scope right after the call, so the comparisons below can
            // allocate again.
            failingAllocation::Scope noMemory(0);
            result = PoSetRegisterConstraints(handle(&port), list, 2);
        }
        QCOMPARE(result, 1);
        QVERIFY(!port.constraintsEnabled());
        uint32_t count = 9;
        QCOMPARE(PoGetRegisterConstraints(handle(&port), nullptr, &count), 0);
        QCOMPARE(count, 0u);
    }

    // Public ids are translated to wire ids, and TestPort's factor of ten makes the chosen wire id
    // visible in the value column.
    void portParameterMapping_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("value");
        QTest::newRow("frames") << 12 << 38 << 0 << 280;
        QTest::newRow("sync-in") << 12 << 5 << 0 << 70;
        QTest::newRow("rec mode") << 12 << 6 << 0 << 50;
        // Rotation and flip both read wire id 111, so they give the same value.
        QTest::newRow("rotation") << 12 << 95 << 0 << 1110;
        QTest::newRow("flip") << 12 << 96 << 0 << 1110;
        QTest::newRow("temperature by map") << 12 << 69 << 0 << 550;
        // Model 30 gets ids 69 and 1052 from ReadTemperature, as first and second reading, while
        // model 12 looks up id 69 as wire id 55.
        QTest::newRow("temperature direct") << 30 << 69 << 0 << 41;
        QTest::newRow("second temperature") << 30 << 1052 << 0 << 42;
        // An unmapped id fails and leaves the caller's starting -5 in place.
        QTest::newRow("unknown id") << 12 << 9 << 1 << -5;
        // The counter is set to 0x300000009, whose upper 32 bits are 3 and lower 32 bits are 9.
        QTest::newRow("statistics high") << 12 << 2029 << 0 << 3;
    }
    void portParameterMapping()
    {
        QFETCH(int, model);
        QFETCH(int, id);
        QFETCH(int, result);
        QFETCH(int, value);
        TestPort port;
        port.setModel(uint32_t(model));
        port.setStatistics(0x300000009ull);
        int out = -5;
        QCOMPARE(PoGetPortParameter(handle(&port), id, &out), result);
        QCOMPARE(out, value);
    }

    void openAndEnumerateWithoutBoard()
    {
        PortLinkConfig config { 0, 0, 256 };
        QCOMPARE(PoLinkInit(&config), 0);
        QCOMPARE(CPCIPort::linkState().dmaSizeMiB, 256u);
        PortInfo list[2];
        // Goes in as the capacity of the list and comes back as the number of boards found.
        uint32_t count = 2;
        QCOMPARE(PoEnumerate(list, &count, 0), 0);
        QCOMPARE(count, 0u);
        PortInfo info {};
        // A recognisable non-null pointer that is only compared, never used as a port. It shows
        // that a failed open leaves the caller's handle as it was.
        PoPort* port = reinterpret_cast<PoPort*>(&info);
        // Opening without a board has its own code, 1001, whereas a null info gives the general 1.
        QCOMPARE(PoOpen(&info, &port), 1001);
        QCOMPARE(port, reinterpret_cast<PoPort*>(&info));
        QCOMPARE(PoOpen(nullptr, &port), 1);
        QCOMPARE(PoSetIpAddress(&info, 1, 2), 1);
        QCOMPARE(PoGetIpAddress(&info, nullptr, nullptr), 1);
        QCOMPARE(PoSetCmdPort(nullptr, 1), 1);
        QCOMPARE(PoLinkDeinit(), 0);
        QCOMPARE(CPCIPort::linkState().dmaSizeMiB, 0u);
    }

    void closeDeletesPortAndLogIsSet()
    {
        // Must come from the heap, because PoClose deletes it. A port on the stack would be
        // destroyed twice.
        auto* port = new TestPort;
        QCOMPARE(PoEnablePortLog(handle(port), 7, "/tmp/port.txt", 1), 0);
        // The number goes before the extension, padded to ten digits.
        QCOMPARE(QByteArray(port->portLog().fileName()), QByteArray("/tmp/port_0000000007.txt"));
        QCOMPARE(PoEnablePortLog(handle(port), 7, nullptr, 1), 0);
        // A null file name switches logging off, even though the call asked for level 1.
        QCOMPARE(port->portLog().level(), 0);
        port->setErrorCode(2010);
        int code = 0;
        QCOMPARE(PoGetErrorCode(handle(port), &code), 0);
        QCOMPARE(code, 2010);
        QCOMPARE(PoResetErrorCode(handle(port)), 0);
        QCOMPARE(port->GetErrorCode(), 0);
        QCOMPARE(PoSetConnectionFlag(handle(port), 3), 0);
        QCOMPARE(port->connectionFlag(), 3);
        // A lambda without captures converts to the plain function pointer the export takes; the
        // port itself serves as context.
        QCOMPARE(PoSetAnnouncementCallback(handle(port), [](void*, const char*) {}, port), 0);
        QCOMPARE(port->announcementContext(), static_cast<void*>(port));
        QCOMPARE(PoClose(handle(port)), 0); // deletes through the virtual destructor
    }

    // With the flag set, 1440 is the largest size sent whole. Without it even 4000 needs no split.
    void smallPacketRule()
    {
        QVERIFY(!needsSplitTransfer(1440, true));
        QVERIFY(needsSplitTransfer(1441, true));
        QVERIFY(!needsSplitTransfer(4000, false));
    }
};

// Runs the tests with a core application object and no GUI. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_PortExports)
#include "tst_PortExports.moc"
