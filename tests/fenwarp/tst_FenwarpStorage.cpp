// Where recordings go besides camera memory: the storage card (bank 1), raw
// files on the host that enumerate back as recordings, and streams to disk.

#include "SimSession.h"

#include "../FullDisk.h"

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Setting numbers that cam.set and cam.get take. PIX_DEPTH, REC_MODE and PERIOD are written before
// a commit, FRAMES and PRE_TRIG are read back from opened recordings. FRAME_SIZE stands here with
// them although the tests take their frame size from kFrameBytes.
enum : uint32_t { PIX_DEPTH = 3, REC_MODE = 6, PERIOD = 17, FRAMES = 38, PRE_TRIG = 39, FRAME_SIZE = 49 };

// The text ends in a newline inside [Camera1] because some tests append to it: a further key such
// as StreamStatus= lands in this section, and downloadOfTwoCameras adds a [Camera2] section.
// Serial 700, model 27 and the two 64 MB sizes are relied on by the checks below.
const QByteArray kCamera = "[Camera1]\nModel=27\nColor=0\nSerial=700\nName=Store\nWidth=256\n"
                           "Height=64\nDepth=8\nMaxFps=100000\nMemoryMB=64\nSsdMB=64\n"
                           "CardInReader=1\n";
// One byte per pixel: 256 * 64 = 16384 bytes. It holds as long as the depth is 8, so a change of
// Width, Height or Depth in kCamera must be carried over here. A 64 MB bank takes 4096 such
// frames.
const size_t kFrameBytes = 256 * 64;

// 50,000 frames a second of 8-bit frames in record mode `mode` (not yet
// committed): recordings fill in a few milliseconds.
void setFast8Bit(SimCamera& cam, uint32_t mode)
{
    // The period is in nanoseconds: 1,000,000,000 / 20000 gives the 50,000 frames a second, so 100
    // frames take 2 ms. The sleeps before triggers count on this.
    cam.set(PERIOD, 20000);
    cam.set(PIX_DEPTH, 8);
    cam.set(REC_MODE, mode);
}

// The 64-bit address comes back as two halves, low word first. With b = 1 and a = 0x1000 the
// result is 0x100001000. Both start at 0, so a call that fills in neither gives 0.
uint64_t bank0Start(uint64_t handle)
{
    uint32_t a = 0, b = 0;
    ZqGetInfo(handle, 59, &a, &b);
    return uint64_t(b) << 32 | a;
}

// A finished plain recording of n frames at address (0: bank start).
void record(SimCamera& cam, uint64_t address, uint32_t n)
{
    // Commits whatever the caller has set before as well. recordingStraightToCard uses this: it
    // sets 85 first and lets the commit below bring it into force together with the speed and
    // depth.
    setFast8Bit(cam, 0);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    // The trailing nullptr means no end callback, so the end is awaited by waitIdle. A failed
    // QCOMPARE or QVERIFY in a helper leaves the helper alone: the failure is recorded, but the
    // calling test runs on.
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(address), uint32_t(address >> 32), n, 0, nullptr,
                              0, nullptr),
             int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
}

// Lists the recordings of a bank, 0 for camera memory and 1 for the card. On the card the list
// ends with an open entry that marks where the next recording goes, so it is one longer than the
// number of recordings. A failed call gives an empty list, just like a bank with nothing in it.
std::vector<ZqSettings> segmentList(uint64_t handle, uint32_t bank, std::vector<uint8_t>* sections)
{
    std::vector<ZqSettings> blocks(256);
    // 4096 bytes for each of the 256 possible blocks, so that the section table is large enough
    // however many entries come back. Unlike the blocks it is not cut down to the count
    // afterwards.
    if (sections)
        sections->assign(256 * 4096, 0);
    // Goes in as the room in blocks and comes out as the number of entries filled, to which the
    // vector is then shrunk.
    uint32_t count = 256;
    if (ZqGetSegmentList(handle, bank, blocks.data(), sections ? sections->data() : nullptr,
                         &count) != ZQ_OK)
        count = 0;
    blocks.resize(count);
    return blocks;
}

// The one raw recording below folder, opened (result ZQ_ERR_IO when there is
// none).
struct StreamedRecording
{
    // Points the search for raw recordings at folder, then opens what it finds. The camera stays
    // null unless exactly one recording is listed, so two recordings under the folder count as a
    // failure too.
    explicit StreamedRecording(SimSession& sim, const QString& folder)
    {
        // Option 6 takes the address of the path split into two 32-bit words, not the text itself.
        // The byte array must therefore be a named local that still exists when enumerate runs; a
        // temporary would be gone after its own statement.
        const QByteArray root = QFile::encodeName(folder);
        ZqSetOption(0, 6, uint32_t(uintptr_t(root.constData())),
                    uint32_t(uint64_t(uintptr_t(root.constData())) >> 32));
        const auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
        if (raws.size() == 1)
            camera.reset(new SimCamera(raws[0].cameraId));
    }
    // Check this before using camera: with no recording opened the pointer is null, and ZQ_ERR_IO
    // stands for that case as well as for an open that failed with it.
    int result() const { return camera ? camera->result : int(ZQ_ERR_IO); }
    std::unique_ptr<SimCamera> camera;
};

// A stream of `frames` frames per recording into basePath under each folder.
ZqStreamRequest streamRequest(uint32_t frames, const QStringList& folders, const char* basePath)
{
    // Zeroed first, so unused folder slots are empty strings. The loop fills one slot per folder
    // without a bound of its own, which makes it the caller's duty to pass no more folders than
    // the request has slots. snprintf cuts a longer path and keeps the closing null.
    ZqStreamRequest req = {};
    req.frames = frames;
    req.one = 1;
    req.folderCount = uint32_t(folders.size());
    for (int i = 0; i < folders.size(); ++i)
        snprintf(req.folders[i], sizeof req.folders[i], "%s", QFile::encodeName(folders[i]).constData());
    snprintf(req.basePath, sizeof req.basePath, "%s", basePath);
    return req;
}

// Where the card's next recording goes: the start of its open entry.
uint64_t nextFree(uint64_t handle);

// Reads a 32-bit value at a byte offset of a settings block. The copy through memcpy avoids any
// demand on the alignment of the offset. The offset must leave four bytes before the end of the
// block.
uint32_t word(const ZqSettings& b, int offset)
{
    uint32_t v;
    memcpy(&v, b.bytes + offset, 4);
    return v;
}
// The start address lies in two neighbouring words, the low half at 540 and the high half at 544.
// The tests sort by it, since they do not rely on the order in which recordings are listed.
uint64_t startOf(const ZqSettings& b) { return uint64_t(word(b, 544)) << 32 | word(b, 540); }

uint64_t nextFree(uint64_t handle)
{
    // The open entry is the last one, so this must look at the list before any sorting. An empty
    // list, as left by ZqEraseStorage, gives 0, the start of the card.
    auto list = segmentList(handle, 1, nullptr);
    return list.empty() ? 0 : startOf(list.back());
}

// Saves positions first..last of the recording at b0 after the card's last one.
int saveToCard(uint64_t handle, uint64_t b0, uint32_t first, uint32_t last,
               ZqProgressCallback cb = nullptr, void* ctx = nullptr)
{
    // The target is looked up afresh on every call, so repeated saves line up one after the other.
    // The range is inclusive: 0 and 29 store 30 frames. The result of ZqSaveToStorage is passed
    // on, including ZQ_ERR_BUFFER when the frames no longer fit.
    const uint64_t to = nextFree(handle);
    return ZqSaveToStorage(handle, uint32_t(to), uint32_t(to >> 32), uint32_t(b0),
                           uint32_t(b0 >> 32), first, last, cb, ctx);
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot ending in _data beforehand
// to supply the rows of its namesake. Every test builds its own SimSession, so none depends on
// what another has recorded.
class TestFenwarpStorage : public QObject
{
    Q_OBJECT
private slots:
    void bankZeroList();
    void storageRoundTrip();
    void storageCommands();
    void wrappingAddressesRefused();
    void cardInHostReader();
    void recordingStraightToCard();
    void partOfBrocRecordingStored();
    void circularRecordingStoppedEarlyStored();
    void downloadEnumeratesBack();
    void downloadOfTwoCameras();
    void savedRangeCountsItsPreTrigger_data();
    void savedRangeCountsItsPreTrigger();
    void recordingDescribedWithoutCameraElements_data();
    void recordingDescribedWithoutCameraElements();
    void editedRecordingMarkedAndWrittenBack();
    void foreignRawFilesNotOpened();
    void streamToDisk();
    void streamOverTwoVolumes();
    void streamStatusFaults_data();
    void streamStatusFaults();
    void streamCutShortOpens();
};

void TestFenwarpStorage::bankZeroList()
{
    SimSession sim(kCamera);
    SimCamera cam;
    const uint64_t b0 = bank0Start(cam.handle);
    record(cam, b0, 10);
    // Placed directly behind the first recording, 10 * 16384 = 163840 bytes on, so that the two
    // touch without overlapping and both must stay in the list.
    record(cam, b0 + 10 * kFrameBytes, 20);
    auto list = segmentList(cam.handle, 0, nullptr);
    QCOMPARE(int(list.size()), 2);
    std::sort(list.begin(), list.end(),
              [](const ZqSettings& a, const ZqSettings& b) { return startOf(a) < startOf(b); });
    QCOMPARE(startOf(list[0]), b0);
    // Word 452 is the number of frames in the recording. Word 932 below is the bytes per frame,
    // and 784 tells the bank: 0 here, 5 for recordings on the card.
    QCOMPARE(word(list[0], 452), 10u);
    QCOMPARE(word(list[1], 452), 20u);
    QCOMPARE(word(list[1], 932), uint32_t(kFrameBytes));
    QCOMPARE(word(list[1], 784), 0u);
    // A recording over the first one replaces it.
    record(cam, b0, 5);
    // Still two: the five new frames start where the ten old ones did, so the old entry gives way
    // and the one behind it is left alone.
    QCOMPARE(int(segmentList(cam.handle, 0, nullptr).size()), 2);
    QCOMPARE(ZqEraseMemory(cam.handle), int(ZQ_OK));
    QCOMPARE(int(segmentList(cam.handle, 0, nullptr).size()), 0);
}

void TestFenwarpStorage::storageRoundTrip()
{
    SimSession sim(kCamera);
    SimCamera cam;
    const uint64_t b0 = bank0Start(cam.handle);
    record(cam, b0, 30);
    // A copy of all frames, taken while they are still in memory, since the memory is erased
    // before the card's copy is compared with it.
    std::vector<ReadBack> original;
    for (uint32_t i = 0; i < 30; ++i)
        original.push_back(readFrame(cam.handle, b0, i, kFrameBytes));

    CallbackLog log;
    QCOMPARE(saveToCard(cam.handle, b0, 0, 29, &CallbackLog::progress, &log), int(ZQ_OK));
    // Blocking, with progress on the caller's thread up to the total.
    auto progress = log.snapshot();
    QVERIFY(!progress.empty());
    // The thread is compared for every report, because the callback may touch the caller's data
    // without locking only as long as it runs inside the call.
    for (auto& e : progress)
        QCOMPARE(e.thread, std::this_thread::get_id());
    // The first value is the frames done so far, the second the total. The last report must reach
    // the total, or a progress display would stop short of its end.
    QCOMPARE(progress.back().values[0], 30u);
    QCOMPARE(progress.back().values[1], 30u);
    // A part of it as a second stored recording.
    QCOMPARE(saveToCard(cam.handle, b0, 10, 19), int(ZQ_OK));

    std::vector<uint8_t> sections;
    auto stored = segmentList(cam.handle, 1, &sections);
    QCOMPARE(int(stored.size()), 3); // two recordings and the open entry
    // In the open entry word 944 is 2 with two recordings stored. The entry is then taken off, as
    // it is no recording: its word 784 and frame count are not part of the checks that follow.
    QCOMPARE(word(stored.back(), 944), 2u);
    stored.pop_back();
    for (auto& s : stored)
        QCOMPARE(word(s, 784), 5u);
    std::sort(stored.begin(), stored.end(),
              [](const ZqSettings& a, const ZqSettings& b) { return startOf(a) < startOf(b); });
    QCOMPARE(word(stored[0], 452), 30u);
    QCOMPARE(word(stored[1], 452), 10u);

    // Memory is erased; the card brings the second recording back.
    QCOMPARE(ZqEraseMemory(cam.handle), int(ZQ_OK));
    // After sorting, index 1 is the shorter recording, because it was saved behind the first. Its
    // start address is what identifies it to the load.
    const uint64_t seg = startOf(stored[1]);
    // Cleared so that the count checked after the load holds reports of the load and none of the
    // save.
    log.clear();
    // The range 0 to 11 reaches past the ten frames stored, and the call still succeeds. The ten
    // that exist are compared below.
    QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(b0), uint32_t(b0 >> 32), uint32_t(seg),
                               uint32_t(seg >> 32), 0, 11, &CallbackLog::progress, &log),
             int(ZQ_OK));
    QVERIFY(log.count() > 0);
    for (uint32_t i = 0; i < 10; ++i) {
        ReadBack f = readFrame(cam.handle, b0, i, kFrameBytes);
        // The stored part began at position 10, so its frame 0 is original[10] and its frame 9 is
        // original[19]. Whole frames are compared, stamp and picture.
        QCOMPARE(f.bytes, original[10 + i].bytes);
    }
    // One byte behind the start is inside the recording but is no start, so it is not found. A
    // stored recording is addressed by its exact first byte.
    QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(b0), 0, uint32_t(seg + 1), 0, 0, 11, nullptr,
                               nullptr),
             int(ZQ_ERR_NOT_FOUND));
}

void TestFenwarpStorage::storageCommands()
{
    SimSession sim(kCamera);
    SimCamera cam;
    const uint64_t b0 = bank0Start(cam.handle);
    record(cam, b0, 8);
    // Three copies of the same eight frames. Each goes to a new address through nextFree, so they
    // are three separate recordings and the list has four entries with the open one.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(saveToCard(cam.handle, b0, 0, 7), int(ZQ_OK));
    auto stored = segmentList(cam.handle, 1, nullptr);
    QCOMPARE(int(stored.size()), 4);
    // Deleting by index in address order.
    stored.pop_back();
    std::sort(stored.begin(), stored.end(),
              [](const ZqSettings& a, const ZqSettings& b) { return startOf(a) < startOf(b); });
    // Command 18 deletes by index. Index 1 must remove the middle recording, stored[1] after the
    // sort. The list then has two recordings and the open entry, and neither recording may begin
    // at the deleted address.
    QCOMPARE(ZqMemoryCommand(cam.handle, 18, 1, 0, 0), int(ZQ_OK));
    auto after = segmentList(cam.handle, 1, nullptr);
    QCOMPARE(int(after.size()), 3);
    for (int i = 0; i < 2; ++i)
        QVERIFY(startOf(after[i]) != startOf(stored[1]));
    // Index 7 lies past the two recordings that are left.
    QCOMPARE(ZqMemoryCommand(cam.handle, 18, 7, 0, 0), int(ZQ_ERR_NOT_FOUND));
    // Segment play set-up puts the stored recording where camera memory plays.
    ZqSegmentPlayRecord play = {};
    // The record names a target in camera memory, the start of the stored recording, the last
    // frame counted from 0 (7 for eight frames) and the bytes per frame. It is passed by address
    // as an integer, so it must exist for the length of the call.
    play.bank0Start = b0;
    play.start = startOf(stored[0]);
    play.lastFrame = 7;
    play.frameSize = kFrameBytes;
    // Memory is emptied before the set-up; otherwise frame 3 could be read from the recording
    // still lying there and the check below would prove nothing about the card.
    QCOMPARE(ZqEraseMemory(cam.handle), int(ZQ_OK));
    QCOMPARE(ZqMemoryCommand(cam.handle, 17, uintptr_t(&play), 0, 0), int(ZQ_OK));
    QCOMPARE(readFrame(cam.handle, b0, 3, kFrameBytes).recording(), 1u);
    ZqBackupRecord backup = {};
    backup.one = 1;
    QCOMPARE(ZqMemoryCommand(cam.handle, 11, uintptr_t(&backup), 0, 0), int(ZQ_OK));
    // An unknown command number is an argument error, distinct from a known command whose target
    // does not exist.
    QCOMPARE(ZqMemoryCommand(cam.handle, 99, 0, 0, 0), int(ZQ_ERR_ARGUMENT));
    QCOMPARE(ZqEraseStorage(cam.handle), int(ZQ_OK));
    QCOMPARE(int(segmentList(cam.handle, 1, nullptr).size()), 0);
    // Full card.
    record(cam, b0, 4000);
    // 4000 * 16384 = 65,536,000 bytes fit once into the 67,108,864 of the card. After that 96
    // frames of room are left, so the same save again is refused for want of space.
    QCOMPARE(saveToCard(cam.handle, b0, 0, 3999), int(ZQ_OK));
    QCOMPARE(saveToCard(cam.handle, b0, 0, 3999), int(ZQ_ERR_BUFFER));
    // Saving over the card's start replaces what was there.
    QCOMPARE(ZqSaveToStorage(cam.handle, 0, 0, uint32_t(b0), 0, 0, 9, nullptr, nullptr), int(ZQ_OK));
    auto replaced = segmentList(cam.handle, 1, nullptr);
    // The ten new frames at address 0 overlap the recording of 4000, which disappears as a whole.
    // What remains is the new recording and the open entry behind it.
    QCOMPARE(int(replaced.size()), 2);
    QCOMPARE(word(replaced[0], 452), 10u);
}

void TestFenwarpStorage::wrappingAddressesRefused()
{
    // Addresses near the top of the 64-bit range: their ends wrap round to
    // small numbers, which must not pass for addresses inside a bank.
    SimSession sim(kCamera);
    SimCamera cam;
    const uint64_t b0 = bank0Start(cam.handle);
    record(cam, b0, 8);
    QCOMPARE(saveToCard(cam.handle, b0, 0, 7), int(ZQ_OK));
    const uint64_t seg = startOf(segmentList(cam.handle, 1, nullptr).front());
    // 4096 bytes below 2^64. Eight frames are 131072 bytes, so an end computed as top + 131072
    // wraps to 126976, which looks like a small address inside the bank. A check of the end alone
    // would accept it.
    const uint64_t top = 0xFFFFFFFFFFFFF000ull;
    QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(top), uint32_t(top >> 32), uint32_t(seg),
                               uint32_t(seg >> 32), 0, 9, nullptr, nullptr),
             int(ZQ_ERR_ADDRESS));
    // Here the bad address is the target on the card, and the result is the one a full card gives.
    // The load above, whose target is camera memory, reports an address error instead.
    QCOMPARE(ZqSaveToStorage(cam.handle, uint32_t(top), uint32_t(top >> 32), uint32_t(b0),
                             uint32_t(b0 >> 32), 0, 7, nullptr, nullptr),
             int(ZQ_ERR_BUFFER));
    // The refused calls must leave the card as it was: the one recording and the open entry.
    QCOMPARE(int(segmentList(cam.handle, 1, nullptr).size()), 2);
    ZqSegmentPlayRecord play = {};
    play.start = seg;
    // The second target, 0x1000, does not wrap and is refused as well, so the set-up is shown to
    // check more than the top of the range.
    for (uint64_t to : {top, uint64_t(0x1000)}) {
        play.bank0Start = to;
        QCOMPARE(ZqMemoryCommand(cam.handle, 17, uintptr_t(&play), 0, 0), int(ZQ_ERR_ADDRESS));
    }
    // Recording straight onto the card.
    cam.set(85, 5);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(top), uint32_t(top >> 32), 8, 0, nullptr, 0,
                              nullptr),
             int(ZQ_ERR_ADDRESS));
}

void TestFenwarpStorage::cardInHostReader()
{
    SimSession sim(kCamera);
    {
        SimCamera cam;
        const uint64_t b0 = bank0Start(cam.handle);
        record(cam, b0, 12);
        QCOMPARE(saveToCard(cam.handle, b0, 0, 11), int(ZQ_OK));
    }
    auto cards = sim.enumerate(ZQ_IF_STORAGE_CARD);
    QCOMPARE(int(cards.size()), 1);
    QCOMPARE(cards[0].interfaceType, 3u);
    QCOMPARE(cards[0].modelCode, 27u);
    QVERIFY(QByteArray(cards[0].name).startsWith("/media/"));
    // The card is opened like a camera and has a camera memory of its own to load into. Its bank
    // start is therefore asked from the card's handle and not taken over from the camera above.
    SimCamera card(cards[0].cameraId);
    QCOMPARE(card.result, int(ZQ_OK));
    auto stored = segmentList(card.handle, 1, nullptr);
    QCOMPARE(int(stored.size()), 2);
    const uint64_t b0 = bank0Start(card.handle);
    QCOMPARE(ZqLoadFromStorage(card.handle, uint32_t(b0), 0, uint32_t(startOf(stored[0])), 0, 0, 13,
                               nullptr, nullptr),
             int(ZQ_OK));
    // readFrame is told to expect 16384 bytes, the size at 8 bits per pixel, so the depth is set
    // and committed on this handle before the read.
    card.set(PIX_DEPTH, 8);
    card.commit();
    QCOMPARE(readFrame(card.handle, b0, 5, kFrameBytes).number(), 5u);
    // The card must not turn up as a second camera on the network; there is still the one from
    // kCamera.
    QCOMPARE(int(sim.enumerate(ZQ_IF_NETWORK).size()), 1);
}

void TestFenwarpStorage::recordingStraightToCard()
{
    SimSession sim(kCamera);
    SimCamera cam;
    cam.set(85, 5); // PROP: the SSD is the bank in use
    record(cam, 0, 12);
    // Nothing goes through bank 0: the recording appears on the card alone, marked 5 in word 784
    // just like one that was saved there.
    QCOMPARE(int(segmentList(cam.handle, 0, nullptr).size()), 0);
    auto stored = segmentList(cam.handle, 1, nullptr);
    QCOMPARE(int(stored.size()), 2);
    QCOMPARE(startOf(stored[0]), 0ull);
    QCOMPARE(word(stored[0], 452), 12u);
    QCOMPARE(word(stored[0], 784), 5u);
    // The open entry begins right behind the twelve frames, at 12 * 16384 = 196608, and serves as
    // the start of the next recording.
    const uint64_t next = startOf(stored[1]);
    QCOMPARE(next, 12ull * kFrameBytes);
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(next), 0, 8, 0, nullptr, 0, nullptr), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
    QCOMPARE(int(segmentList(cam.handle, 1, nullptr).size()), 3);
    // Played from camera memory once loaded there.
    const uint64_t b0 = bank0Start(cam.handle);
    QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(b0), 0, uint32_t(next), 0, 0, 9, nullptr, nullptr),
             int(ZQ_OK));
    QCOMPARE(readFrame(cam.handle, b0, 7, kFrameBytes).number(), 7u);
    // The second recording made in this session, so the stamp proves that the frames loaded come
    // from the one at next and not from the first one at address 0.
    QCOMPARE(readFrame(cam.handle, b0, 7, kFrameBytes).recording(), 2u);
    // The start itself is on the card, but 400 frames need 6,553,600 bytes and only 4 MB, room for
    // 256 frames, lie between 60 MB and the end.
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(60ull << 20), 0, 400, 0, nullptr, 0, nullptr),
             int(ZQ_ERR_ADDRESS));
}

void TestFenwarpStorage::partOfBrocRecordingStored()
{
    SimSession sim(kCamera);
    SimCamera cam;
    setFast8Bit(cam, 2);
    // With ten frames to a section the 20 frames asked for below make two sections, each with its
    // own trigger. The loops and table sizes in this test follow from that.
    cam.set(40, 10); // BROC_LEN
    QCOMPARE(cam.commit(), int(ZQ_OK));
    const uint64_t b0 = bank0Start(cam.handle);
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(b0), 0, 20, 3, nullptr, 1, nullptr), int(ZQ_OK));
    for (int s = 0; s < 2; ++s) {
        // 2 ms are 100 frames at this speed, ten times a section, so the ring has gone round
        // before the trigger comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ZqTrigger(cam.handle);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The mode must read 3 after the first trigger and 1 after the second before going on;
        // without the wait the second trigger could fall into the first section. The time limit
        // ends the wait if the mode does not come, and the later checks then fail instead of the
        // test hanging.
        while (statusMode(cam.handle) != (s == 0 ? 3u : 1u) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    QVERIFY(waitIdle(cam.handle));
    ZqBrocSection table[2];
    QCOMPARE(ZqGetBrocSections(cam.handle, table, 2), int(ZQ_OK));
    // Positions 5..14 cross from section 0 into section 1.
    std::vector<uint32_t> expected;
    for (uint32_t p = 5; p < 15; ++p) {
        // Turns a position in the whole recording into a section and a place in its ring. Position
        // 12 is section 1, and with firstFrame 4 its place is (4 + 2) % 10 = 6. The modulo is
        // needed because a ring seldom begins at its first place.
        const ZqBrocSection& sec = table[p / 10];
        expected.push_back(readFrame(cam.handle, sec.start, (sec.firstFrame + p % 10) % 10,
                                     kFrameBytes).number());
    }
    QVERIFY(expected[5] > expected[4] + 1); // a gap between the sections
    // Five frames come from the end of section 0 and five from the start of section 1. The card
    // must hold them as one run in time order, which is what the comparison by frame number after
    // the load checks.
    QCOMPARE(saveToCard(cam.handle, b0, 5, 14), int(ZQ_OK));
    auto stored = segmentList(cam.handle, 1, nullptr);
    QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(b0), 0, uint32_t(startOf(stored[0])), 0, 0, 11,
                               nullptr, nullptr),
             int(ZQ_OK));
    for (uint32_t i = 0; i < 10; ++i)
        QCOMPARE(readFrame(cam.handle, b0, i, kFrameBytes).number(), expected[i]);
}

void TestFenwarpStorage::circularRecordingStoppedEarlyStored()
{
    // A circular recording stopped before it wrapped: its oldest places were
    // never written and hold what memory held. The card copy keeps every
    // frame's identity instead of numbering them again from the first place.
    SimSession sim(kCamera);
    SimCamera cam;
    // Slow on purpose: 20 frames take 200 ms at this rate, so stopping after about 60 ms leaves
    // roughly six written and the ring not yet full.
    cam.set(PERIOD, 10000000); // 100 frames per second
    cam.set(PIX_DEPTH, 8);
    cam.set(REC_MODE, 1);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    const uint64_t b0 = bank0Start(cam.handle);
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(b0), 0, 20, 5, nullptr, 1, nullptr), int(ZQ_OK));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    QCOMPARE(ZqStopRecording(cam.handle, nullptr), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
    // The index of the oldest frame is known only after the recording, so the settings are read
    // again before word 42 is used.
    QCOMPARE(ZqReadSettings(cam.handle, &cam.block), int(ZQ_OK));
    const uint32_t oldest = cam.get(42); // 1ST_FRM_IDX
    std::vector<ReadBack> inMemory;
    uint32_t written = 0;
    for (uint32_t p = 0; p < 20; ++p) {
        // Goes round the ring from its oldest place. Places not written come first and have
        // recording number 0; the frames follow, and written both counts them and is the number
        // expected of the next one, starting from 0.
        inMemory.push_back(readFrame(cam.handle, b0, (oldest + p) % 20, kFrameBytes));
        QCOMPARE(inMemory.back().result, int(ZQ_OK));
        if (inMemory.back().recording() != 0)
            QCOMPARE(inMemory.back().number(), written++);
    }
    QVERIFY2(written > 0 && written < 20, "the recording ends before it wraps");
    QCOMPARE(inMemory.front().recording(), 0u);

    // The whole recording, and a part from the unwritten places into the frames.
    QCOMPARE(saveToCard(cam.handle, b0, 0, 19), int(ZQ_OK));
    // Two unwritten places and then all the frames. With six written, from is 12, and positions 12
    // to 19 are eight places. The subtraction needs at most 18 written frames, as it is unsigned.
    const uint32_t from = 20 - written - 2;
    QCOMPARE(saveToCard(cam.handle, b0, from, 19), int(ZQ_OK));
    auto stored = segmentList(cam.handle, 1, nullptr);
    QCOMPARE(int(stored.size()), 3);
    // The open entry is left out of the sort and stays last, so stored[0] and stored[1] are the
    // two recordings in the order they were saved.
    std::sort(stored.begin(), stored.end() - 1,
              [](const ZqSettings& a, const ZqSettings& b) { return startOf(a) < startOf(b); });
    QCOMPARE(ZqEraseMemory(cam.handle), int(ZQ_OK));
    const uint32_t firsts[2] = {0, from};
    for (int s = 0; s < 2; ++s) {
        const uint64_t seg = startOf(stored[size_t(s)]);
        // The number of places in each saved copy: 20 for the whole recording, 20 - from for the
        // part. Place i of the copy answers to inMemory[firsts[s] + i].
        const uint32_t n = 20 - firsts[s];
        QCOMPARE(ZqLoadFromStorage(cam.handle, uint32_t(b0), uint32_t(b0 >> 32), uint32_t(seg),
                                   uint32_t(seg >> 32), 0, n, nullptr, nullptr),
                 int(ZQ_OK));
        for (uint32_t i = 0; i < n; ++i) {
            ReadBack f = readFrame(cam.handle, b0, i, kFrameBytes);
            QCOMPARE(f.result, int(ZQ_OK));
            QCOMPARE(f.number(), inMemory[firsts[s] + i].number());
            // Unwritten places must come back with recording number 0 as well. Numbering the copy
            // from its first place would give them frame numbers they never had.
            QCOMPARE(f.recording(), inMemory[firsts[s] + i].recording());
            QVERIFY(f.bytes == inMemory[firsts[s] + i].bytes);
        }
    }
}

void TestFenwarpStorage::downloadEnumeratesBack()
{
    SimSession sim(kCamera);
    // A folder name outside ASCII, so the path has to survive the encoding to file name bytes and
    // back, both for the option and for the saved files.
    const QString data = sim.path(QStringLiteral("ダウンロード"));
    const QString folder = data + "/2026-12-17 04.00.00";
    QVERIFY(QDir().mkpath(folder));
    const QByteArray dataPath = QFile::encodeName(data);
    QCOMPARE(ZqSetOption(0, 6, uint32_t(uintptr_t(dataPath.constData())),
                         uint32_t(uint64_t(uintptr_t(dataPath.constData())) >> 32)),
             int(ZQ_OK));
    std::vector<std::vector<uint8_t>> original;
    {
        SimCamera cam;
        const uint64_t b0 = bank0Start(cam.handle);
        record(cam, b0, 16);
        // A path without an extension: the library adds .raw for the pictures and writes
        // rawfile.xml into the same folder.
        const QByteArray stem = QFile::encodeName(folder + "/ImgA");
        for (uint32_t i = 0; i < 16; ++i) {
            original.push_back(readFrame(cam.handle, b0, i, kFrameBytes).bytes);
            // The last three arguments are the place in memory, the index in the saved range and
            // the length of the range. Frame and index agree here because a plain recording starts
            // at its first place.
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), uint32_t(b0), 0, i, i, 16),
                     int(ZQ_OK));
        }
        // A range must start at 0 before it goes on.
        QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), uint32_t(b0), 0, 3, 3, 16),
                 int(ZQ_ERR_ARGUMENT));
        // The folder is not created on the way; a missing one is an error of the file system.
        QCOMPARE(ZqSaveImage(cam.handle, QFile::encodeName(sim.path("missing/ImgA")).constData(),
                             uint32_t(b0), 0, 0, 0, 1),
                 int(ZQ_ERR_IO));
    }
    QFile xml(folder + "/rawfile.xml");
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    QVERIFY(text.startsWith("<RawFile>\r\n  <Signature>KXV Brellic Raw Ini File V 2.00</Signature>\r\n"));
    QVERIFY(text.contains("  <ImgFileName>ImgA.raw</ImgFileName>\r\n"));
    QVERIFY(text.contains("  <FrameCount>16</FrameCount>\r\n"));
    QVERIFY(text.contains("  <FrameSize>16384</FrameSize>\r\n"));
    QVERIFY(text.contains("  <CameraSerial>700</CameraSerial>\r\n"));
    QVERIFY(text.endsWith("</RawFile>\r\n"));
    // 16 * 16384 = 262144 bytes and nothing more: the raw file is frames alone, without a header.
    QCOMPARE(QFileInfo(folder + "/ImgA.raw").size(), qint64(16 * kFrameBytes));

    auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    QCOMPARE(int(raws.size()), 1);
    // A recording is listed under the name of its folder, not of its picture file.
    QCOMPARE(QString::fromUtf8(raws[0].name), QStringLiteral("2026-12-17 04.00.00"));
    QCOMPARE(raws[0].interfaceType, 4u);
    QVERIFY(raws[0].usbVendor != 0); // recording time
    // The listing says which camera recorded it.
    QCOMPARE(raws[0].serial, 700u);
    QCOMPARE(raws[0].modelCode, 27u);
    QCOMPARE(raws[0].color, 0u);
    QCOMPARE(raws[0].twoCamera, 0u);
    SimCamera rec(raws[0].cameraId);
    QCOMPARE(rec.result, int(ZQ_OK));
    QCOMPARE(rec.get(FRAMES), 16u);
    for (uint32_t i = 0; i < 16; ++i)
        QCOMPARE(readFrame(rec.handle, 0, i, kFrameBytes).bytes, original[i]);
    // Frames run from 0 to 15, so 16 is the first one past the end.
    QCOMPARE(readFrame(rec.handle, 0, 16, kFrameBytes).result, int(ZQ_ERR_ARGUMENT));
    // Asked at another size, the recording's frames are delivered in it.
    rec.set(108, 50); // IMG_ZOOM
    rec.commit();
    // Word 109 is the width frames are delivered in: half of 256. The height halves likewise,
    // which is why the buffer has 128 * 32 bytes.
    QCOMPARE(rec.get(109), 128u);
    std::vector<uint8_t> half(128 * 32);
    QCOMPARE(ZqReadImage(rec.handle, 0, 0, 7, half.data()), int(ZQ_OK));
    QCOMPARE(stampWord(half.data(), 8, 0), stampWord(original[7].data(), 8, 0));
    // The same column and row in both pictures, though the row length differs: index 5 * 128 + 9 =
    // 649 in the small one and 5 * 256 + 9 = 1289 in the large one.
    QCOMPARE(half[5 * 128 + 9], original[7][5 * 256 + 9]); // the ramp at (9, 5)
}

// A recording opened as a camera marks settings that differ from its files
// (2060) on every commit; closing writes marked ones into its side file,
// whole or not at all, and a mark the program cleared is a discard.
void TestFenwarpStorage::editedRecordingMarkedAndWrittenBack()
{
    enum : uint32_t { BRIGHTNESS = 56, CHANGED = 2060 };
    SimSession sim(kCamera);
    const QString folder = sim.path("rec");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray data = QFile::encodeName(sim.dir.path());
    ZqSetOption(0, 6, uint32_t(uintptr_t(data.constData())),
                uint32_t(uint64_t(uintptr_t(data.constData())) >> 32));
    {
        SimCamera cam;
        record(cam, 0, 4);
        const QByteArray stem = QFile::encodeName(folder + "/ImgA");
        for (uint32_t i = 0; i < 4; ++i)
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), 0, 0, i, i, 4), int(ZQ_OK));
    }
    const auto calFile = [&] {
        QFile f(folder + "/ImgA.cal");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The side file as the save left it. The later stages are compared with these bytes: equal
    // after a discard and after a failed write, different after a write that worked.
    const QByteArray stored = calFile();
    uint32_t id = sim.enumerate(ZQ_IF_RAW_FILES).at(0).cameraId;
    uint32_t brightness = 0;
    {
        SimCamera rec(id);
        QCOMPARE(rec.result, int(ZQ_OK));
        brightness = rec.get(BRIGHTNESS);
        QCOMPARE(rec.get(CHANGED), 0u);
        rec.set(BRIGHTNESS, brightness + 10);
        QCOMPARE(rec.commit(), int(ZQ_OK));
        QCOMPARE(rec.get(CHANGED), 1u);
        rec.set(BRIGHTNESS, brightness); // back to what the file holds
        QCOMPARE(rec.commit(), int(ZQ_OK));
        QCOMPARE(rec.get(CHANGED), 0u);
        rec.set(BRIGHTNESS, brightness + 10);
        rec.commit();
        // The brightness still differs from the file here. Clearing the mark tells the commit not
        // to set it again, so the close at the end of this block writes nothing.
        rec.set(CHANGED, 0); // discarded
        QCOMPARE(rec.commit(), int(ZQ_OK));
        QCOMPARE(rec.get(CHANGED), 0u);
    }
    QCOMPARE(calFile(), stored);
    {
        SimCamera rec(id);
        QCOMPARE(rec.get(BRIGHTNESS), brightness); // as its files hold it
        rec.set(BRIGHTNESS, brightness + 10);
        rec.commit();
        {
            FullDisk full(100); // the new side file cannot be written
            QVERIFY(full.active());
            // Closed by hand, since the result of the close is what is tested. The limit of 100
            // bytes must still be in force at that moment, hence the inner block.
            QCOMPARE(ZqClose(rec.handle), int(ZQ_ERR_IO));
        }
        // The handle is already closed, so the result of the open is overwritten before rec goes
        // out of scope.
        rec.result = -1;
    }
    QCOMPARE(calFile(), stored);
    // The raw file, the side file and rawfile.xml. Hidden files are counted too, so that a
    // half-written file left beside them would be noticed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    {
        SimCamera rec(id);
        QCOMPARE(rec.get(BRIGHTNESS), brightness);
        rec.set(BRIGHTNESS, brightness + 10);
        rec.commit();
    }
    QVERIFY(calFile() != stored);
    // The new brightness changes bytes in the side file but not its length.
    QCOMPARE(calFile().size(), stored.size());
    // Read anew from its files: the settings kept, nothing marked.
    id = sim.enumerate(ZQ_IF_RAW_FILES).at(0).cameraId;
    SimCamera rec(id);
    QCOMPARE(rec.get(BRIGHTNESS), brightness + 10);
    QCOMPARE(rec.get(CHANGED), 0u);
}

void TestFenwarpStorage::recordingDescribedWithoutCameraElements_data()
{
    QTest::addColumn<QByteArray>("removed"); // lines holding this go; "reversed": all kept, turned round
    QTest::newRow("rawfile.xml with the camera's elements") << QByteArray();
    QTest::newRow("rawfile.xml as older recordings and the port library have it")
        << QByteArray("<Camera");
    // Removing one element leaves the other in rawfile.xml, so the listing has to put the camera
    // together from both files.
    QTest::newRow("only the model missing") << QByteArray("<CameraModel>");
    QTest::newRow("only the serial missing") << QByteArray("<CameraSerial>");
    QTest::newRow("elements in the other order") << QByteArray("reversed");
}

// A recording is listed with the camera that recorded it, whether its
// rawfile.xml names that camera, names only part of it (its side file names
// the rest) or only its side file does, in whatever order the elements come.
void TestFenwarpStorage::recordingDescribedWithoutCameraElements()
{
    QFETCH(QByteArray, removed);
    SimSession sim(kCamera + "FilterPhase=2\n");
    const QString folder = sim.path("old");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray root = QFile::encodeName(sim.dir.path());
    ZqSetOption(0, 6, uint32_t(uintptr_t(root.constData())),
                uint32_t(uint64_t(uintptr_t(root.constData())) >> 32));
    // What the live camera says of itself, taken before anything is saved. It is the yardstick for
    // the listing of the recording below.
    ZqDescriptor live = sim.enumerate(0xFFFF).at(0);
    {
        SimCamera cam;
        record(cam, 0, 2);
        const QByteArray stem = QFile::encodeName(folder + "/ImgA");
        for (uint32_t i = 0; i < 2; ++i)
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), 0, 0, i, i, 2), int(ZQ_OK));
    }
    QCOMPARE(live.cfaPhase, 2u);
    if (!removed.isEmpty()) {
        QFile xml(folder + "/rawfile.xml");
        QVERIFY(xml.open(QIODevice::ReadOnly));
        // Each line keeps its carriage return, so joining with a newline restores the file's line
        // ends. As the text ends in a newline, the last item of the list is empty.
        QList<QByteArray> lines = xml.readAll().split('\n');
        xml.close();
        if (removed == "reversed") {
            // Between <RawFile> and </RawFile>: the camera's elements first.
            QVERIFY(lines.size() > 3 && lines.first().startsWith("<RawFile>"));
            // Leaves out the first line and the last two, which are </RawFile> and the empty item.
            // Only the elements in between change places.
            std::reverse(lines.begin() + 1, lines.end() - 2);
        } else {
            const int before = lines.size();
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [&removed](const QByteArray& l) { return l.contains(removed); }),
                        lines.end());
            // Makes sure that something was taken out. If the elements were ever named
            // differently, the row would otherwise pass without testing anything.
            QVERIFY(lines.size() < before);
        }
        QVERIFY(xml.open(QIODevice::WriteOnly | QIODevice::Truncate));
        xml.write(lines.join('\n'));
        xml.close();
    }
    const auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    QCOMPARE(int(raws.size()), 1);
    QCOMPARE(raws[0].modelCode, live.modelCode);
    QCOMPARE(raws[0].subModel, live.subModel);
    QCOMPARE(raws[0].color, live.color);
    QCOMPARE(raws[0].serial, 700u);
    QCOMPARE(raws[0].firmware1, live.firmware1);
    QCOMPARE(raws[0].firmware2, live.firmware2);
    QCOMPARE(raws[0].optionBits, live.optionBits);
    QCOMPARE(raws[0].firmwareDate, live.firmwareDate);
    QCOMPARE(raws[0].cfaPhase, 2u);
    QCOMPARE(raws[0].interfaceType, 4u);
    // Opened, it is listed as the same camera.
    SimCamera rec(raws[0].cameraId);
    QCOMPARE(rec.result, int(ZQ_OK));
    const auto open = sim.enumerate(ZQ_IF_RAW_FILES);
    QCOMPARE(int(open.size()), 1);
    QCOMPARE(open[0].modelCode, live.modelCode);
    QCOMPARE(open[0].serial, 700u);
    QCOMPARE(open[0].cfaPhase, 2u);
}

void TestFenwarpStorage::savedRangeCountsItsPreTrigger_data()
{
    QTest::addColumn<uint32_t>("start");
    QTest::addColumn<uint32_t>("count");
    QTest::addColumn<int>("zeroAt"); // the pre-trigger a zero position set, -1 none
    QTest::addColumn<uint32_t>("before");
    // A recording of 40 frames, 10 of them before the trigger.
    QTest::newRow("whole recording") << 0u << 40u << -1 << 10u;
    // The expected value is the trigger's distance from the first frame saved: 10 - start, and 0
    // once start has passed the trigger. It does not depend on count, so a range that ends before
    // the trigger can have more pre-trigger frames than frames: 0 to 3 gives 10.
    QTest::newRow("over the trigger") << 0u << 19u << -1 << 10u;
    QTest::newRow("trimmed from 5") << 5u << 35u << -1 << 5u;
    QTest::newRow("after the trigger") << 12u << 4u << -1 << 0u;
    QTest::newRow("ends at the trigger") << 4u << 6u << -1 << 6u;
    QTest::newRow("before the trigger") << 0u << 4u << -1 << 10u;
    QTest::newRow("before, from 3") << 3u << 2u << -1 << 7u;
    QTest::newRow("zero moved to 2") << 0u << 17u << 2 << 2u;
}

// The description of a saved range places the trigger where the camera
// does, counted from the range's first frame (its zero position included).
void TestFenwarpStorage::savedRangeCountsItsPreTrigger()
{
    QFETCH(uint32_t, start);
    QFETCH(uint32_t, count);
    QFETCH(int, zeroAt);
    QFETCH(uint32_t, before);
    SimSession sim(kCamera);
    SimCamera cam;
    setFast8Bit(cam, 1);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    const uint64_t b0 = bank0Start(cam.handle);
    QCOMPARE(ZqStartRecording(cam.handle, uint32_t(b0), 0, 40, 10, nullptr, 1, nullptr), int(ZQ_OK));
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the ring fills (50000 fps)
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
    QVERIFY(waitIdle(cam.handle));
    QCOMPARE(ZqReadSettings(cam.handle, &cam.block), int(ZQ_OK));
    const uint32_t oldest = cam.get(42); // 1ST_FRM_IDX
    if (zeroAt >= 0) {
        // Moves the zero position of a finished recording. The description must then follow this
        // value, 2 in the last row, and not the 10 the recording was started with.
        cam.set(39, uint32_t(zeroAt)); // PRE_TRIG
        QCOMPARE(cam.commit(), int(ZQ_OK));
    }
    const QByteArray stem = QFile::encodeName(sim.path("ImgA"));
    for (uint32_t i = 0; i < count; ++i)
        QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), uint32_t(b0), 0, (oldest + start + i) % 40, i,
                             count),
                 int(ZQ_OK));
    QFile xml(sim.path("rawfile.xml"));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    QVERIFY(text.contains(QStringLiteral("  <FrameCount>%1</FrameCount>\r\n").arg(count).toLatin1()));
    QVERIFY2(text.contains(QStringLiteral("  <PreTrigger>%1</PreTrigger>\r\n").arg(before).toLatin1()),
             text.constData());
}

void TestFenwarpStorage::downloadOfTwoCameras()
{
    SimSession sim(kCamera + "[Camera2]\nModel=27\nColor=0\nSerial=701\nWidth=256\nHeight=64\n"
                             "Depth=8\nMaxFps=100000\nMemoryMB=64\n");
    const QString folder = sim.path("set");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray root = QFile::encodeName(sim.dir.path());
    ZqSetOption(0, 6, uint32_t(uintptr_t(root.constData())),
                uint32_t(uint64_t(uintptr_t(root.constData())) >> 32));
    QByteArray blocks;
    for (uint32_t id : {1u, 2u}) {
        SimCamera cam(id);
        record(cam, 0, 4);
        if (id == 2) {
            cam.set(108, 50); // a display zoom does not shrink the raw files
            cam.commit();
        }
        const QByteArray stem = QFile::encodeName(folder + (id == 1 ? "/ImgA" : "/ImgB"));
        for (uint32_t i = 0; i < 4; ++i)
            QCOMPARE(ZqSaveImage(cam.handle, stem.constData(), 0, 0, i, i, 4), int(ZQ_OK));
        // Read inside the loop, after each camera's saves, because both cameras describe their
        // files under this one name. In this way blocks collects camera A's text and then camera
        // B's.
        QFile f(folder + "/rawfile.xml");
        f.open(QIODevice::ReadOnly);
        blocks += f.readAll();
    }
    QCOMPARE(QFileInfo(folder + "/ImgB.raw").size(), qint64(4 * kFrameBytes));
    // The program joins both descriptions into one file, camera A first.
    QFile f(folder + "/rawfile.xml");
    f.open(QIODevice::WriteOnly);
    f.write(blocks + "<UserData>\r\n  <ViewMode>8</ViewMode>\r\n</UserData>\r\n");
    f.close();
    auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    QCOMPARE(int(raws.size()), 1);
    QCOMPARE(raws[0].twoCamera, 1u);
    QCOMPARE(raws[0].serial, 700u); // camera A's
    SimCamera a(raws[0].cameraId);
    // The second camera of a recording has the same id with bit 24 set. Word 1 of the frame stamp
    // is the serial, which shows that each handle reads its own raw file.
    SimCamera b(raws[0].cameraId | 0x1000000);
    QCOMPARE(a.result, int(ZQ_OK));
    QCOMPARE(b.result, int(ZQ_OK));
    QCOMPARE(stampWord(readFrame(a.handle, 0, 2, kFrameBytes).bytes.data(), 8, 1), 700u);
    QCOMPARE(stampWord(readFrame(b.handle, 0, 2, kFrameBytes).bytes.data(), 8, 1), 701u);
}

void TestFenwarpStorage::foreignRawFilesNotOpened()
{
    SimSession sim(kCamera);
    const QByteArray root = QFile::encodeName(sim.dir.path());
    ZqSetOption(0, 6, uint32_t(uintptr_t(root.constData())),
                uint32_t(uint64_t(uintptr_t(root.constData())) >> 32));
    auto write = [&](const QString& folder, const QByteArray& xml) {
        QDir().mkpath(sim.path(folder));
        QFile f(sim.path(folder + "/rawfile.xml"));
        f.open(QIODevice::WriteOnly);
        f.write(xml);
    };
    // Head and tail are well formed, so a row built from them differs from a proper description
    // just in the names in between.
    const QByteArray head = "<RawFile>\r\n  <Signature>KXV Brellic Raw Ini File V 2.00</Signature>\r\n";
    const QByteArray tail = "  <FrameSize>16384</FrameSize>\r\n  <FrameCount>4</FrameCount>\r\n"
                            "</RawFile>\r\n";
    // Names that leave the folder, a missing side file, a foreign signature.
    write("escape", head + "  <ImgFileName>../../etc/passwd</ImgFileName>\r\n"
                           "  <CalFileName>x.cal</CalFileName>\r\n" + tail);
    write("nocal", head + "  <ImgFileName>ImgA.raw</ImgFileName>\r\n"
                          "  <CalFileName>ImgA.cal</CalFileName>\r\n" + tail);
    write("foreign", "<RawFile>\r\n  <Signature>Other</Signature>\r\n"
                     "  <ImgFileName>ImgA.raw</ImgFileName>\r\n  <CalFileName>ImgA.cal</CalFileName>\r\n" +
                         tail);
    write("empty", QByteArray());
    // Listed by their folders, none is read as a recording or opens.
    const auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    // A folder counts as soon as it has a rawfile.xml, even an empty one. Being listed says
    // nothing about whether it can be opened.
    QCOMPARE(int(raws.size()), 4);
    for (const ZqDescriptor& d : raws)
        QCOMPARE(SimCamera(d.cameraId).result, int(ZQ_ERR_IO));
}

void TestFenwarpStorage::streamToDisk()
{
    SimSession sim(kCamera);
    SimCamera cam;
    setFast8Bit(cam, 1);
    cam.commit();
    ZqStreamRequest req = streamRequest(40, {sim.path("vol")}, "/run 1/");
    CallbackLog log;
    // The stream is set up before the recording starts; the second argument switches it on with 1
    // and off with 0. The base path is put behind the folder, which gives vol/run 1.
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, &CallbackLog::stream, &log), int(ZQ_OK));
    // 45 of the 50 frames before the trigger: the 40 streamed all lie before it.
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 50, 45, &CallbackLog::recordEnd, 1, &log),
             int(ZQ_OK));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
    // The stream's last report comes before the end of the recording.
    QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().text == "end"; }));
    auto entries = log.snapshot();
    entries.pop_back();
    // The fourth value of a stream report is its status: 0 while it is running, another value once
    // it is over. 24 means complete. The first value is the frames written.
    QCOMPARE(entries.back().values[3], 24u); // the recording is on disk
    QCOMPARE(entries.back().values[0], 40u);
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        QCOMPARE(entries[i].values[3], 0u);
    QVERIFY(entries.size() > 1);
    // Stream reports come from a thread of the library, unlike the progress of a save. A program's
    // callback must be ready for that.
    QVERIFY(entries.back().thread != std::this_thread::get_id());
    const QString dir = sim.path("vol/run 1");
    QCOMPARE(QFileInfo(dir + "/Img.raw").size(), qint64(40 * kFrameBytes));
    QVERIFY(QFileInfo::exists(dir + "/rawfile.xml"));
    QFile raw(dir + "/Img.raw");
    raw.open(QIODevice::ReadOnly);
    const QByteArray bytes = raw.readAll();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const uint32_t first = stampWord(p, 8, 0);
    // Word 0 of the stamp is the frame number. Frame 39 being 39 later than the first shows that
    // the oldest 40 frames were written in sequence.
    QCOMPARE(stampWord(p + 39 * kFrameBytes, 8, 0), first + 39);
    QCOMPARE(ZqStreamToDisk(cam.handle, 0, &req, nullptr, nullptr), int(ZQ_OK));
    // Opened, the frames are where the trigger puts them in the recording.
    {
        StreamedRecording rec(sim, sim.path("vol"));
        QCOMPARE(rec.result(), int(ZQ_OK));
        QCOMPARE(rec.camera->get(FRAMES), 40u);
        // More than the 40 frames of the file: the trigger lies 45 frames from the first one,
        // which is past the end. The value is kept and not cut to the file's length.
        QCOMPARE(rec.camera->get(PRE_TRIG), 45u);
    }

    // A request that cannot be carried is refused.
    memset(req.folders[0], 'x', sizeof req.folders[0]);
    // The folder name now fills its slot without a closing null, so no end of the path can be
    // found within it.
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, nullptr, nullptr), int(ZQ_ERR_ARGUMENT));
    req.folderCount = 5;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, nullptr, nullptr), int(ZQ_ERR_ARGUMENT));
    // No folder at all is a request the camera takes.
    req.folderCount = 0;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, nullptr, nullptr), int(ZQ_OK));
    QCOMPARE(ZqStreamToDisk(cam.handle, 0, &req, nullptr, nullptr), int(ZQ_OK));
}

void TestFenwarpStorage::streamOverTwoVolumes()
{
    SimSession sim(kCamera);
    SimCamera cam;
    setFast8Bit(cam, 0);
    cam.commit();
    ZqStreamRequest req = streamRequest(9, {sim.path("a"), sim.path("b")}, "/take/");
    CallbackLog log;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, &CallbackLog::stream, &log), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 9, 0, nullptr, 1, nullptr), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().values[3] != 0; }));
    // With nine frames on two volumes, frames 0, 2, 4, 6 and 8 go to a and 1, 3, 5 and 7 to b.
    QCOMPARE(log.snapshot().back().values[3], 24u);
    // Frames alternate over the volumes: five on the first, four on the second.
    QCOMPARE(QFileInfo(sim.path("a/take/Img.raw")).size(), qint64(5 * kFrameBytes));
    QCOMPARE(QFileInfo(sim.path("b/take/Img.raw")).size(), qint64(4 * kFrameBytes));
    // The recording opens from the first volume and reads in order.
    const QByteArray root = QFile::encodeName(sim.path("a"));
    ZqSetOption(0, 6, uint32_t(uintptr_t(root.constData())),
                uint32_t(uint64_t(uintptr_t(root.constData())) >> 32));
    auto raws = sim.enumerate(ZQ_IF_RAW_FILES);
    QCOMPARE(int(raws.size()), 1);
    QCOMPARE(QByteArray(raws[0].name), QByteArray("take"));
    SimCamera rec(raws[0].cameraId);
    for (uint32_t i = 0; i < 9; ++i)
        QCOMPARE(readFrame(rec.handle, 0, i, kFrameBytes).number(), i);
}

void TestFenwarpStorage::streamStatusFaults_data()
{
    QTest::addColumn<uint32_t>("fault");
    QTest::addColumn<QString>("obstacle"); // a folder where the stream wants a file
    QTest::addColumn<uint32_t>("status");
    QTest::addColumn<qint64>("bytesOnDisk");
    // A fault number is passed to the simulated camera and must come back as the final status. The
    // last column is the size of the raw file, with -1 for a file that must not exist.
    QTest::newRow("file cannot be opened") << 22u << QString() << 22u << qint64(-1);
    QTest::newRow("disk full") << 23u << QString() << 23u << qint64(10 * kFrameBytes);
    QTest::newRow("recording complete") << 24u << QString() << 24u << qint64(20 * kFrameBytes);
    // Without its description no frame is written: nothing stays of it.
    QTest::newRow("rawfile.xml cannot be written")
        << 0u << QStringLiteral("v/s/rawfile.xml") << 22u << qint64(-1);
    QTest::newRow("side file cannot be written")
        << 0u << QStringLiteral("v/s/Img.cal") << 22u << qint64(-1);
}

void TestFenwarpStorage::streamStatusFaults()
{
    QFETCH(uint32_t, fault);
    QFETCH(QString, obstacle);
    QFETCH(uint32_t, status);
    QFETCH(qint64, bytesOnDisk);
    SimSession sim(kCamera + "StreamStatus=" + QByteArray::number(fault) + "\n");
    // A folder is made under the very name the stream wants for a file, which makes opening that
    // file fail without any help from the simulated fault.
    if (!obstacle.isEmpty())
        QVERIFY(QDir().mkpath(sim.path(obstacle)));
    SimCamera cam;
    setFast8Bit(cam, 0);
    cam.commit();
    ZqStreamRequest req = streamRequest(20, {sim.path("v")}, "/s/");
    CallbackLog log;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, &CallbackLog::stream, &log), int(ZQ_OK));
    QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 0, nullptr, 1, nullptr), int(ZQ_OK));
    QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().values[3] != 0; }));
    QCOMPARE(log.snapshot().back().values[3], status);
    QFileInfo file(sim.path("v/s/Img.raw"));
    QCOMPARE(file.exists() ? file.size() : qint64(-1), bytesOnDisk);
    // What the stream wrote opens as a recording of those frames.
    if (bytesOnDisk > 0) {
        StreamedRecording rec(sim, sim.path("v"));
        QCOMPARE(rec.result(), int(ZQ_OK));
        // The frame count comes from what reached the disk, so the disk-full row opens with 10
        // frames although 20 were asked for.
        QCOMPARE(qint64(rec.camera->get(FRAMES)), bytesOnDisk / qint64(kFrameBytes));
    }
}

// A volume that fills in the middle of a frame (here the file-size limit):
// the stream leaves a recording of the whole frames before it, side file and
// description included, the trigger where the recording has it.
void TestFenwarpStorage::streamCutShortOpens()
{
    SimSession sim(kCamera);
    SimCamera cam;
    setFast8Bit(cam, 1);
    QCOMPARE(cam.commit(), int(ZQ_OK));
    ZqStreamRequest req = streamRequest(20, {sim.path("v")}, "/s/");
    CallbackLog log;
    QCOMPARE(ZqStreamToDisk(cam.handle, 1, &req, &CallbackLog::stream, &log), int(ZQ_OK));
    {
        // 10 * 16384 + 8192 = 172032 bytes: ten whole frames and half of the eleventh. The wait
        // for the last report stays inside this block so that the limit holds for as long as the
        // stream writes.
        FullDisk full(10 * kFrameBytes + kFrameBytes / 2);
        QVERIFY(full.active());
        QCOMPARE(ZqStartRecording(cam.handle, 0, 0, 20, 15, nullptr, 1, nullptr), int(ZQ_OK));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QCOMPARE(ZqTrigger(cam.handle), int(ZQ_OK));
        QVERIFY(log.waitFor([](auto& e) { return !e.empty() && e.back().values[3] != 0; }));
    }
    // No exact status is asked for, just that the stream does not claim to be complete. The number
    // of whole frames is exact.
    QVERIFY(log.snapshot().back().values[3] != 24u);
    QCOMPARE(log.snapshot().back().values[0], 10u);
    QCOMPARE(ZqStreamToDisk(cam.handle, 0, &req, nullptr, nullptr), int(ZQ_OK));
    // The half frame has to be gone from the file, or its size would not match the frame count in
    // the description.
    QCOMPARE(QFileInfo(sim.path("v/s/Img.raw")).size(), qint64(10 * kFrameBytes));
    StreamedRecording rec(sim, sim.path("v"));
    QCOMPARE(rec.result(), int(ZQ_OK));
    QCOMPARE(rec.camera->get(FRAMES), 10u);
    // The trigger stays 15 frames from the first one although just ten are left, so the ten all
    // lie before it.
    QCOMPARE(rec.camera->get(PRE_TRIG), 15u);
    // The recording's oldest frames, in order.
    const uint32_t first = readFrame(rec.camera->handle, 0, 0, kFrameBytes).number();
    for (uint32_t i = 1; i < 10; ++i)
        QCOMPARE(readFrame(rec.camera->handle, 0, i, kFrameBytes).number(), first + i);
}

// The tests need no window system, so the main function made here uses a QCoreApplication. The moc
// file is included because a class with Q_OBJECT defined in a source file needs its generated code
// in the same unit.
QTEST_GUILESS_MAIN(TestFenwarpStorage)
#include "tst_FenwarpStorage.moc"
