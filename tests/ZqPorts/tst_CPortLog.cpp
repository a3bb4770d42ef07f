/*
 * Checks the port log from path to finished entry, plus the functions that turn codes and packets
 * into text. Injected clocks make entries and dated file names predictable, a captured debug sink
 * shows what reaches the debugger, and each file test writes to its own temporary folder. A test
 * sets the clock and path first, prints, then reads the file back. Two tests use real threads, to
 * show that a path can change during logging and that several logs can share one file.
 */
#include "CPortLog.h"
#include "OsLayer.h"
#include "PortTexts.h"

#include "FailingAllocation.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The fourth value is the day of the month, so this time gives 2019-03-05 in file names and
// 14:03:27:045 in entries.
OsLocalTime g_now { 2019, 3, 2, 5, 14, 3, 27, 45 };

void fixedClock(OsLocalTime* out)
{
    *out = g_now;
}

// Each reading is one millisecond later, starting just before midnight.
int g_ticks = 0;
// The first call gives the last millisecond of March 5, and the calls after it stay at midnight of
// March 6. A test must set g_ticks to 0 before its first print.
void midnightClock(OsLocalTime* out)
{
    *out = g_ticks++ == 0 ? OsLocalTime { 2019, 3, 2, 5, 23, 59, 59, 999 } : OsLocalTime { 2019, 3, 3, 6, 0, 0, 0, 0 };
}

std::mutex g_sinkMutex;
std::vector<std::string> g_debugLines;

// A sink can be called from any thread that prints, and growing a vector is not thread-safe, so
// the lock serialises the appends.
void captureSink(const char* text)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_debugLines.emplace_back(text);
}

// Returns an empty array when the file cannot be opened, so a missing file looks like an empty
// one. Tests that need the difference ask QFile::exists().
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_CPortLog : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and data row, so captured lines never carry over from an earlier one.
    void init()
    {
        g_debugLines.clear();
        setDebugSink(captureSink);
    }
    void cleanup() { setDebugSink(nullptr); }

    void fileNameWithId_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        // The id is padded to ten digits and goes between the base name and the extension.
        QTest::newRow("extension") << "/logs/port.txt" << "/logs/port_0000000007.txt" << ".txt";
        QTest::newRow("no extension") << "/logs/port" << "/logs/port_0000000007" << "";
        // A dot counts as the start of an extension only behind the last separator.
        QTest::newRow("dot in folder only") << "/logs.d/port" << "/logs.d/port_0000000007" << "";
        QTest::newRow("windows separators") << "C:\\logs\\port.txt" << "C:\\logs\\port_0000000007.txt" << ".txt";
    }
    void fileNameWithId()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        CPortLog log;
        log.setPathWithId(7, path.toLatin1().constData(), 1);
        QCOMPARE(QString(log.fileName()), fileName);
        QCOMPARE(QString(log.extension()), extension);
        QCOMPARE(log.level(), 1);
    }

    void overlongPathTurnsLogOff()
    {
        CPortLog log;
        std::string path(600, 'a');
        // A path that does not fit leaves the log at level 0 with an empty name, although level 1
        // was asked for.
        log.setPathWithId(1, path.c_str(), 1);
        QCOMPARE(log.level(), 0);
        QCOMPARE(QString(log.fileName()), QString());
        // Fits the base name but not once the ten digits are added.
        std::string nearly(505, 'b');
        // With the underscore and ten digits the name would need 505 + 11 = 516 characters.
        log.setPathWithId(1, nearly.c_str(), 2);
        QCOMPARE(log.level(), 0);
        std::string longExtension = "/x." + std::string(300, 'e');
        log.setPath(longExtension.c_str(), 1);
        QCOMPARE(log.level(), 0);
        // Printing after a refused path must be harmless.
        log.print(0, 0, "nothing");
    }

    void entryFormatPerPortFile()
    {
        QTemporaryDir dir;
        CPortLog log;
        log.setLocalTimeSource(fixedClock);
        log.setPathWithId(0xD0001, dir.filePath("port.log").toLatin1().constData(), 1);
        // The first argument is a device number and the second asks for a copy to the debugger.
        // The upper half of the number selects the type text and the lower half is printed as four
        // hex digits: 0x7F1234 gives 1234 and UNDEFD.
        log.print(0, 0, "opened %d", 3);
        log.print(0xD0001, 0, "settings %s", "sent");
        log.print(0x7F1234, 0, "unknown type");
        log.print(0xFFFFFFFFu, 0, "driver");
        // The id in the file name is decimal: 0xD0001 is 851969. The device numbers given to
        // print() do not change the file.
        QCOMPARE(readAll(dir.filePath("port_0000851969.log")),
                 QByteArray("14:03:27:045 0000 DRV FN opened 3\r\n"
                            "14:03:27:045 0001 PCIKXD settings sent\r\n"
                            "14:03:27:045 1234 UNDEFD unknown type\r\n"
                            "14:03:27:045 FFFF DRV FN driver\r\n"));
        QVERIFY(g_debugLines.empty());
    }

    void dailyFileIsSharedByPorts()
    {
        QTemporaryDir dir;
        QByteArray path = dir.filePath("daily.txt").toLatin1();
        CPortLog first, second;
        for (CPortLog* log : { &first, &second }) {
            log->setLocalTimeSource(fixedClock);
        }
        // Levels 2 and 3 both put the date where level 1 puts the id, so ids 1 and 2 end up in the
        // same file.
        first.setPathWithId(1, path.constData(), 2);
        second.setPathWithId(2, path.constData(), 3);
        first.print(0xD0000, 0, "a");
        second.print(0xD0001, 0, "b");
        QCOMPARE(readAll(dir.filePath("daily_2019-03-05.txt")),
                 QByteArray("14:03:27:045 0000 PCIKXD a\r\n14:03:27:045 0001 PCIKXD b\r\n"));
    }

    void entryAcrossMidnightStaysInItsDay()
    {
        QTemporaryDir dir;
        CPortLog log;
        g_ticks = 0;
        log.setLocalTimeSource(midnightClock);
        log.setPathWithId(1, dir.filePath("day.txt").toLatin1().constData(), 2);
        log.print(0, 0, "last");
        // Name and time stamp must come from one clock reading. A second reading would already be
        // on March 6 and would put the entry in the wrong file or give it the wrong time.
        QCOMPARE(readAll(dir.filePath("day_2019-03-05.txt")), QByteArray("23:59:59:999 0000 DRV FN last\r\n"));
        QVERIFY(!QFile::exists(dir.filePath("day_2019-03-06.txt")));
    }

    void entryWithoutMemoryIsLostNotThrown()
    {
        QTemporaryDir dir;
        CPortLog log;
        log.setLocalTimeSource(fixedClock);
        log.setPathWithId(1, dir.filePath("no-memory-for-its-lock.txt").toLatin1().constData(), 1);
        {
            // The failure is limited to this block, because the checks after it need memory
            // themselves. An exception leaving print() would fail the test.
            failingAllocation::Scope noMemory(0);
            log.print(0, 0, "lost");
        }
        QVERIFY(!QFile::exists(dir.filePath("no-memory-for-its-lock_0000000001.txt")));
        // The lost entry leaves nothing behind that blocks the log: the next one is written
        // normally.
        log.print(0, 0, "kept");
        QCOMPARE(readAll(dir.filePath("no-memory-for-its-lock_0000000001.txt")),
                 QByteArray("14:03:27:045 0000 DRV FN kept\r\n"));
    }

    void debuggerOnlyAtLevelZero()
    {
        QTemporaryDir dir;
        CPortLog log;
        log.setLocalTimeSource(fixedClock);
        log.setPathWithId(1, dir.filePath("off.txt").toLatin1().constData(), 0);
        // Level 0 turns off only the file. The debugger copy depends on the second argument alone,
        // as the next print with 0 shows.
        log.print(0, 1, "to the debugger");
        QCOMPARE(g_debugLines.size(), size_t(1));
        QCOMPARE(QByteArray(g_debugLines[0].c_str()), QByteArray("14:03:27:045 0000 DRV FN to the debugger\r\n"));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        log.print(0, 0, "nowhere");
        QCOMPARE(g_debugLines.size(), size_t(1));
    }

    void registerDumpInLinesOf24()
    {
        QTemporaryDir dir;
        CPortLog log;
        log.setLocalTimeSource(fixedClock);
        log.setPath(dir.filePath("regs.txt").toLatin1().constData(), 1);
        // One word more than a line holds. Word i is 0x0101 * i, so both of its bytes print alike:
        // word 23 ends the first line as 17,17 and word 24 starts the second as 18,18.
        std::vector<uint16_t> words(25);
        for (int i = 0; i < 25; ++i)
            words[i] = uint16_t(0x0100 * i + i);
        log.printRegisters(0, 0, words.data(), 25);
        // A count of 0 adds no line, not even an empty entry.
        log.printRegisters(0, 0, words.data(), 0);
        QList<QByteArray> lines = readAll(dir.filePath("regs.txt")).split('\n');
        QCOMPARE(lines.size(), 3); // two entries and the empty rest
        QVERIFY(lines[0].startsWith("14:03:27:045 0000 DRV FN Reg: 00,00 01,01 02,02"));
        QVERIFY(lines[0].endsWith("17,17\r"));
        // Continuation lines have five blanks in place of the label, which keeps the columns
        // aligned.
        QCOMPARE(lines[1], QByteArray("14:03:27:045 0000 DRV FN      18,18\r"));
        // toDebugger alone does not dump registers.
        CPortLog off;
        off.printRegisters(0, 1, words.data(), 25);
        QVERIFY(g_debugLines.empty());
    }

    void longTextsStayBounded()
    {
        QTemporaryDir dir;
        CPortLog log;
        log.setLocalTimeSource(fixedClock);
        log.setPath(dir.filePath("long.txt").toLatin1().constData(), 1);
        // The text just fits, but the whole entry does not: 25 characters of prefix, 2047 of text
        // and the line end make 2074. It is cut to 2047, so 2020 of the x remain and the line end
        // is kept.
        std::string text(2047, 'x');
        log.print(0, 1, "%s", text.c_str());
        QByteArray written = readAll(dir.filePath("long.txt"));
        QCOMPARE(written.size(), 2047);
        QVERIFY(written.endsWith("xx\r\n"));
        QCOMPARE(g_debugLines.at(0).size(), size_t(2047));
        // One character more does not fit the text buffer: dropped whole.
        std::string tooLong(2048, 'y');
        log.print(0, 1, "%s", tooLong.c_str());
        QCOMPARE(readAll(dir.filePath("long.txt")).size(), 2047);
        QCOMPARE(g_debugLines.size(), size_t(1));
    }

    void debugPrintLimit()
    {
        // With the line end that DebugPrint adds, 509 characters make 511. One more and the text
        // is dropped, not shortened.
        std::string fits(509, 'd');
        DebugPrint("%s", fits.c_str());
        DebugPrint("%s", (fits + "e").c_str());
        QCOMPARE(g_debugLines.size(), size_t(1));
        QCOMPARE(g_debugLines[0], fits + "\r\n");
    }

    void pathChangeWhileLoggingNeverMixesNames()
    {
        // The caller may re-point the log while a worker logs: every entry
        // must land in the old or the new file, never in a mixed-up name.
        QTemporaryDir dir;
        struct Shared {
            CPortLog log;
            QByteArray paths[2];
            std::atomic<bool> stop { false };
            std::atomic<int> entries { 0 };
        } shared;
        // Long names that differ in each letter make a half-copied one visible, as it would
        // contain both letters.
        shared.paths[0] = dir.filePath(QString(200, 'a') + ".txt").toLatin1();
        shared.paths[1] = dir.filePath(QString(200, 'b') + ".txt").toLatin1();
        shared.log.setLocalTimeSource(fixedClock);
        shared.log.setPathWithId(1, shared.paths[0].constData(), 1);
        // The lambda captures nothing, so it converts to a plain function pointer, and the shared
        // state comes in through p.
        OsThread* worker = OS_ThreadCreate([](void* p) -> uint32_t {
            auto* s = static_cast<Shared*>(p);
            while (!s->stop.load()) {
                s->log.print(0, 0, "entry");
                s->entries.fetch_add(1);
            }
            return 0;
        }, &shared, 0);
        // Runs until there were at least 20000 path changes and 2000 entries, so a slow worker
        // start cannot make the test pass without any overlap.
        for (int i = 0; i < 20000 || shared.entries.load() < 2000; ++i)
            shared.log.setPathWithId(1, shared.paths[i % 2].constData(), 1);
        shared.stop = true;
        // The worker uses shared, which lives on this stack, so it must have ended before the
        // function returns.
        QCOMPARE(OS_ThreadWait(worker, 30000), 0);
        OS_ThreadDestroy(worker);
        const QStringList expected { QString(200, 'a') + "_0000000001.txt", QString(200, 'b') + "_0000000001.txt" };
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY2(expected.contains(name), qPrintable(name));
    }

    void concurrentWritersKeepEntriesWhole()
    {
        QTemporaryDir dir;
        QByteArray path = dir.filePath("shared.txt").toLatin1();
        constexpr int kThreads = 4;
        constexpr int kEntries = 200;
        struct Worker {
            // Each worker has its own log object, so entries stay whole only if the objects agree
            // on a lock for the common file.
            CPortLog log;
            int index = 0;
        } workers[kThreads];
        for (int i = 0; i < kThreads; ++i) {
            workers[i].index = i;
            workers[i].log.setLocalTimeSource(fixedClock);
            workers[i].log.setPathWithId(uint32_t(i), path.constData(), 2);
        }
        OsThread* threads[kThreads];
        for (int i = 0; i < kThreads; ++i) {
            threads[i] = OS_ThreadCreate([](void* p) -> uint32_t {
                auto* w = static_cast<Worker*>(p);
                // Each worker writes its own letter, so a line mixed from two entries shows up in
                // the comparison below.
                std::string payload(300, char('a' + w->index));
                for (int n = 0; n < kEntries; ++n)
                    w->log.print(0xD0000u + uint32_t(w->index), 0, "%04d %s", n, payload.c_str());
                return 0;
            }, &workers[i], 0);
        }
        // The file is read only after the workers are done, otherwise entries could still be
        // missing.
        QCOMPARE(OS_ThreadWaitMultiple(threads, kThreads, 1, 30000), 0);
        for (OsThread* t : threads)
            OS_ThreadDestroy(t);
        QByteArray all = readAll(dir.filePath("shared_2019-03-05.txt"));
        QList<QByteArray> lines = all.split('\n');
        // 4 * 200 entries, plus the empty piece behind the last line end.
        QCOMPARE(lines.size(), kThreads * kEntries + 1);
        int perWorker[kThreads] = {};
        for (int l = 0; l < kThreads * kEntries; ++l) {
            const QByteArray& line = lines[l];
            // 25 characters of prefix, 5 for the number and its blank, 300 of payload and the
            // carriage return that splitting at the line feed leaves: 331.
            QCOMPARE(line.size(), 25 + 5 + 300 + 1);
            // The last payload character, just before the carriage return, tells which worker
            // wrote the line.
            int w = line.at(line.size() - 2) - 'a';
            QVERIFY(w >= 0 && w < kThreads);
            QCOMPARE(line.mid(30, 300), QByteArray(300, char('a' + w)));
            // The device number in the prefix must belong to the same worker as the payload.
            QCOMPARE(line.mid(13, 4), QByteArray::number(w).rightJustified(4, '0'));
            ++perWorker[w];
        }
        for (int count : perWorker)
            QCOMPARE(count, kEntries);
    }

    void codeTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("error 1001") << "error" << 1001 << "USB - Cannot open device driver.";
        // An unknown error gives an empty text. The other tables fall back to the code itself.
        QTest::newRow("error unknown") << "error" << 6 << "";
        QTest::newRow("error typo kept") << "error" << 1007 << "USB - The device is diconnected from the USB port.";
        QTest::newRow("network -10") << "network" << -10 << "'Command Time out'";
        QTest::newRow("network none") << "network" << 0 << "No error";
        QTest::newRow("status 9") << "status" << 9 << "Ethernet speed is not 1Gbps";
        // The fallback is in hex here, so 17 appears as 11. Unknown commands also use hex, with
        // two digits, but parameters use decimal.
        QTest::newRow("status 17") << "status" << 17 << "Error 11";
        QTest::newRow("port command 216") << "port" << 216 << "SSD Steps Configuration";
        QTest::newRow("port command unknown") << "port" << 0xAB << "Command AB";
        QTest::newRow("legacy 131") << "legacy" << 131 << "Configre Strobe Output";
        QTest::newRow("legacy unknown") << "legacy" << 2 << "Command 02";
        QTest::newRow("parameter 38") << "parameter" << 38 << "ZQP_FRAMES";
        // 29 is a gap inside the table and has its own text, unlike 155, which lies behind the
        // last entry.
        QTest::newRow("parameter 29") << "parameter" << 29 << "UNDEFINED";
        QTest::newRow("parameter 109 blank") << "parameter" << 109 << "ZQP_IMG_ZOOM_WID ";
        QTest::newRow("parameter 154") << "parameter" << 154 << "ZQP_LENS_CMD";
        QTest::newRow("parameter 155") << "parameter" << 155 << "Parameter 155";
        QTest::newRow("parameter -1") << "parameter" << -1 << "Parameter -1";
    }
    void codeTexts()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, text);
        // The filler shows that an unknown code really clears the buffer instead of leaving it as
        // it was.
        char out[128] = "untouched";
        if (kind == "error") errorText(code, out, sizeof out);
        else if (kind == "network") networkErrorText(code, out, sizeof out);
        else if (kind == "status") commandStatusText(uint32_t(code), out, sizeof out);
        else if (kind == "port") portCommandText(uint32_t(code), out, sizeof out);
        else if (kind == "legacy") legacyCommandText(uint32_t(code), out, sizeof out);
        else parameterName(code, out, sizeof out);
        QCOMPARE(QString(out), text);
    }

    void textsRespectBufferSize()
    {
        char small[8];
        std::memset(small, 'z', sizeof small);
        // Size 5 allows four characters and the terminator, and the byte behind it must keep its
        // filler.
        errorText(1001, small, 5);
        QCOMPARE(QByteArray(small), QByteArray("USB "));
        QCOMPARE(small[5], 'z');
        char hex[11];
        const uint8_t bytes[] = { 1, 2, 3 };
        // Each byte takes five characters, so 11 hold two bytes and the terminator. The third is
        // left out whole, and the return value counts the bytes written.
        QCOMPARE(hexBytesText(bytes, 3, hex, sizeof hex), 2);
        QCOMPARE(QByteArray(hex), QByteArray("0x01 0x02 "));
        char line[20];
        singleLineText("a\r\nb", line, sizeof line);
        // Carriage return and line feed each become a blank, so the length does not change.
        QCOMPARE(QByteArray(line), QByteArray("a  b"));
        std::string longText(100, 'q');
        char full[128];
        singleLineText(longText.c_str(), full, sizeof full);
        // The result is cut at 80 characters even though the buffer has room for more.
        QCOMPARE(std::strlen(full), size_t(80));
    }

    void commandPacketDump_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("payloadChars");
        // Behind the 8-byte header are 40 payload bytes, two hex digits each.
        QTest::newRow("set parameter, 48 bytes") << 7 << 48 << 80;
        // For commands 27 and 210 only the header is shown, whatever the packet carries.
        QTest::newRow("set CCMC hides payload") << 27 << 48 << 0;
        QTest::newRow("firmware info hides payload") << 210 << 48 << 0;
        QTest::newRow("short payload") << 6 << 12 << 8;
        QTest::newRow("header only") << 6 << 8 << 0;
    }
    void commandPacketDump()
    {
        QFETCH(int, command);
        QFETCH(int, length);
        QFETCH(int, payloadChars);
        // Filled with 0xAA, so the payload prints as a run of the letter A and its length is easy
        // to check.
        std::vector<uint8_t> packet(size_t(length), 0xAA);
        packet[0] = 0; packet[1] = 0; packet[2] = 16; packet[3] = uint8_t(command);
        packet[4] = uint8_t(length); packet[5] = 0; packet[6] = 0; packet[7] = 0;
        char out[128];
        commandPacketText(packet.data(), length, out, sizeof out);
        QByteArray header = QByteArray("00 00 10 ") + QByteArray::number(command, 16).toUpper().rightJustified(2, '0')
            + " " + QByteArray::number(length, 16).toUpper().rightJustified(4, '0') + " 0000";
        QByteArray expected = payloadChars ? header + " " + QByteArray(payloadChars, 'A') : header;
        QCOMPARE(QByteArray(out), expected);
        // The longest case is 21 characters of header, a blank and 80 of payload.
        QVERIFY(std::strlen(out) <= 102);
        // Seven bytes are less than a header, so the result is an empty text and the earlier dump
        // is gone.
        commandPacketText(packet.data(), 7, out, sizeof out);
        QCOMPARE(QByteArray(out), QByteArray());
    }
};

// Creates a core application without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_CPortLog)
#include "tst_CPortLog.moc"
