// Segment lists, the open segment, playback positions and recordings of the
// camera object, against the simulated SDK.

#include "CamDevice.h"

#include "../fenwarp/SimSession.h"
#include "CamDeviceProbe.h"

#include <QtTest>

#include <thread>

namespace {

// Mono 8-bit, 256 x 64: one frame is 16384 bytes; at a period of 20 us a
// hundred frames take 2 ms.
const QByteArray kFast = "[Camera1]\nModel=27\nColor=0\nSerial=500\nWidth=256\nHeight=64\n"
                         "Depth=8\nMaxFps=100000\nMemoryMB=64\n";
// One byte per pixel, so this holds only at the depth of 8 that setUp selects.
constexpr uint32_t kFrameBytes = 256 * 64;

// Common settings of the recording tests. The period is in nanoseconds: 20000 is 20 us, or 50000
// frames per second. Modes used here are 0 for a test recording, 1 for circular and 2 for BROC.
void setUp(CamDeviceProbe& cam, uint32_t recMode, uint32_t frames, uint32_t pre, uint32_t broc = 0)
{
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_PIX_DEPTH, 8);
    cam.setParameter(ZQP_REC_MODE, recMode);
    cam.setParameter(ZQP_FRAMES, frames);
    cam.setParameter(ZQP_PRE_TRIG, pre);
    // A length of 0 means the section length stays as it was.
    if (broc) cam.setParameter(ZQP_BROC_LEN, broc);
    QCOMPARE(cam.refreshSettings(), 0);
}

// Builds a snapshot by hand, as if it had been read from a camera. The tag travels with the
// snapshot, so a test can tell after sorting which entry is which.
SettingsBlock block(uint64_t start, uint32_t frames, uint32_t frameSize, uint32_t tag = 0)
{
    SettingsBlock b;
    b.size = 1024;
    b.setStartAddress(start);
    b.frames = frames;
    b.frameBytes = frameSize;
    b.segmentWord = tag;
    return b;
}

// Number of the frame now in the raw buffer, so it must be called right after the read it checks.
// The depth of 8 matches setUp.
uint32_t frameNumber(const CamDevice& cam)
{
    return stampWord(cam.rawBuffer(), 8, 0);
}

} // namespace

// The list and playback arithmetic is tested on hand-filled banks without a simulation; the tests
// that record, copy or send commands open a simulated camera. Each test has its own objects, so
// the order of the slots does not matter.
class TestCamDeviceRecording : public QObject
{
    Q_OBJECT
private slots:
    void segmentList();
    void storedListSortedAndTrimmed();
    void memoryListOnOldFirmware();
    void openSegmentShortened_data();
    void openSegmentShortened();
    void otherBankKeepsCameraSettings();
    void brocWithoutRoom();
    void bankEndingExactly();
    void playbackIndex_data();
    void playbackIndex();
    void playbackCounters();
    void waitUntilIdleWithoutTime();
    void recordingReadsTriggerPosition();
    void brocRecordingReadsSections();
    void storedRecordingsFromCard();
    void cardCommandsNeedTheCard();
    void recordingStraightOntoTheCard();
};

void TestCamDeviceRecording::segmentList()
{
    SegmentBanks banks;
    banks.bankStart[0] = 1000;
    // Room for 100 frames of 10 bytes, 1000 bytes in all, which makes the shares below easy to
    // check.
    banks.bankEnd[0] = 1000 + 100 * 10;
    // With an empty list there is no selection to point at, so callers must expect a null pointer.
    QCOMPARE(banks.selectedSegment(), nullptr);
    for (uint32_t i = 0; i < 3; ++i) {
        SettingsBlock s = block(0, 10 + i, 0, i);
        s.periodNs = 1000000;
        s.exposureNs = 123456;
        // The address and the frame size passed here win over those in the snapshot, which are
        // both 0.
        RecordedSegment* seg = banks.addSegment(1000 + 100 * i, s, 10, 7 + i);
        QCOMPARE(seg->startAddress(), uint64_t(1000 + 100 * i));
        QCOMPARE(seg->frameSize(), 10u);
        QCOMPARE(seg->firstIndex(), 7 + i);
        QCOMPARE(banks.selectedSegment(), seg); // the new one is selected
    }
    SegmentInfo info;
    QVERIFY(banks.segmentInfo(1, info));
    QCOMPARE(info.word428, 1u);
    QCOMPARE(info.frames, 11u);
    // A period of 1000000 ns gives 1000 frames per second; the exposure of 123456 ns is cut to
    // whole microseconds.
    QCOMPARE(info.fps, 1000u);
    QCOMPARE(info.exposureUs, 123u);
    // Share and position are fractions of the bank: 11 frames of 10 bytes are 110 of 1000 bytes,
    // starting 100 bytes after the bank's start.
    QCOMPARE(info.share, 110.0 / 1000.0);
    QCOMPARE(info.position, 100.0 / 1000.0);
    QVERIFY(!banks.segmentInfo(3, info));

    // A replaced snapshot keeps where the recording is and where it starts.
    QVERIFY(banks.updateSegment(0, block(5555, 50, 0), 0));
    QCOMPARE(banks.at(0, 0)->startAddress(), uint64_t(1000));
    QCOMPARE(banks.at(0, 0)->firstIndex(), 7u);
    QCOMPARE(banks.at(0, 0)->frames(), 50u);
    QCOMPARE(banks.at(0, 0)->frameSize(), 0u); // 0 keeps the block's
    // A frame size other than 0 replaces the one in the snapshot.
    QVERIFY(banks.updateSegment(0, block(5555, 50, 0), 20));
    QCOMPARE(banks.at(0, 0)->frameSize(), 20u);
    QVERIFY(!banks.updateSegment(3, block(0, 0, 0), 0));

    QVERIFY(!banks.removeAt(3));
    // Entry 2 was added last and is therefore selected. Removing it would leave the selection past
    // the end, so it moves back to 1.
    QVERIFY(banks.removeAt(2)); // selection clamped to the last entry
    QCOMPARE(banks.selected[0], 1u);
    QVERIFY(banks.removeAt(0)); // fewer than two left: back to 0
    QCOMPARE(banks.selected[0], 0u);
    QCOMPARE(banks.count(0), 1);
    banks.clearMemoryBank();
    QCOMPARE(banks.count(0), 0);
}

void TestCamDeviceRecording::storedListSortedAndTrimmed()
{
    CamDeviceProbe cam;
    // The bank's end decides what is cut: the entry at 9900 with 50 frames of 10 bytes would reach
    // 10400.
    cam.banks.bankEnd[1] = 10000;
    SettingsBlock blocks[5] = {block(300, 10, 10, 3), block(100, 10, 10, 1), block(200, 10, 10, 2),
                               block(9900, 50, 10, 4), block(9950, 5, 10, 5)};
    // One table of 4096 bytes per snapshot, in the same order. Byte 8 of a table is the low byte
    // of the first section's firstFrame, so the tag written there can be read back through that
    // field.
    std::vector<uint8_t> sections(5 * kBrocSectionTableBytes);
    for (int i = 0; i < 5; ++i)
        sections[size_t(i) * kBrocSectionTableBytes + 8] = uint8_t(blocks[i].segmentWord);

    // Sorting moves each section table with its snapshot.
    SettingsBlock sorted[3] = {blocks[0], blocks[1], blocks[2]};
    std::vector<uint8_t> sortedSections(sections.begin(), sections.begin() + 3 * 4096);
    sortStoredSegments(sorted, sortedSections.data(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sorted[i].startAddress(), uint64_t(100 * (i + 1)));
        QCOMPARE(uint32_t(sortedSections[size_t(i) * 4096 + 8]), sorted[i].segmentWord);
    }

    // The one past the bank's end is cut to fit and ends the list.
    cam.takeStoredList(blocks, sections.data(), 5);
    // Four of five remain: the entry at 9900 keeps the 10 frames that fit before 10000, and the
    // one at 9950 behind it is dropped.
    QCOMPARE(cam.banks.count(1), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cam.banks.at(1, i)->startAddress(), uint64_t(100 * (i + 1)));
        QCOMPARE(cam.banks.at(1, i)->sections[0].firstFrame, uint32_t(i + 1));
        // The origin is set while the list is taken over; the snapshots passed in do not carry it.
        QCOMPARE(cam.banks.at(1, i)->settings.origin, kOriginStorage);
    }
    QCOMPARE(cam.banks.at(1, 3)->frames(), 10u);
    // Filling the card's list must not switch banks, or later calls would work on the card instead
    // of camera memory.
    QCOMPARE(cam.banks.current, 0u); // the bank it was on

    // The card's open entry (944 = 2) is not a recording; read again, the
    // list is not doubled.
    SettingsBlock withOpen[3] = {block(200, 10, 10, 2), block(100, 10, 10, 1),
                                 block(300, 10, 10, 3)};
    withOpen[2].storedState = 2;
    // The section tables are optional: a null pointer is accepted. The new list replaces the four
    // entries from before, and the open one at 300 is left out.
    cam.takeStoredList(withOpen, nullptr, 3);
    QCOMPARE(cam.banks.count(1), 2);
    QCOMPARE(cam.banks.at(1, 1)->startAddress(), uint64_t(200));
}

void TestCamDeviceRecording::memoryListOnOldFirmware()
{
    SettingsBlock blocks[3] = {block(200, 10, 10), block(100, 10, 10), block(0, 10, 10)};
    CamDeviceProbe cam;
    // No camera is opened here, so the firmware number is set by hand. Up to 168 the last entry of
    // the list is dropped because of its place, from 169 on entries are dropped for having no
    // address.
    cam.desc.firmware1 = 168;
    cam.takeMemoryList(blocks, 3); // the last is the recording in progress
    QCOMPARE(cam.banks.count(0), 2);
    QCOMPARE(cam.banks.at(0, 0)->startAddress(), uint64_t(100)); // in address order
    QCOMPARE(cam.banks.at(0, 1)->startAddress(), uint64_t(200));
    CamDeviceProbe newer;
    newer.desc.firmware1 = 169;
    newer.takeMemoryList(blocks, 3); // an entry without an address is no recording
    QCOMPARE(newer.banks.count(0), 2);
    newer.takeMemoryList(blocks, 2); // read again: not listed twice
    QCOMPARE(newer.banks.count(0), 2);
}

// Expected lengths when a new recording does not fit behind the last one. The first five rows use
// camera memory, the last two the card, where the same rules hold.
void TestCamDeviceRecording::openSegmentShortened_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("recMode");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("pre");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("outFrames");
    QTest::addColumn<int>("outPre");
    QTest::addColumn<int>("outSection");
    // 100 frames are left in the bank.
    QTest::newRow("fits") << 0 << 1 << 100 << 30 << 10 << 100 << 30 << 10;
    // A circular recording takes the 100 frames left, and the pre-trigger of 120 is cut to that
    // length. The section length plays no part and stays.
    QTest::newRow("circular shortened") << 0 << 1 << 150 << 120 << 10 << 100 << 100 << 10;
    // Only whole sections count: two of 40 fit into 100, so 80 frames are kept. The pre-trigger
    // belongs to one section and is cut from 60 to 40.
    QTest::newRow("BROC sections of 40") << 0 << 2 << 150 << 60 << 40 << 80 << 40 << 40;
    // Fewer than two sections of 80 fit, so the room is split into two halves instead: 2 x 50 =
    // 100 frames. The pre-trigger of 10 fits into 50 and stays.
    QTest::newRow("BROC sections of 80") << 0 << 2 << 150 << 10 << 80 << 100 << 10 << 50;
    QTest::newRow("BROC sections of 120") << 0 << 2 << 200 << 10 << 120 << 100 << 10 << 50;
    QTest::newRow("card fits") << 1 << 1 << 100 << 30 << 10 << 100 << 30 << 10;
    QTest::newRow("card shortened") << 1 << 1 << 150 << 120 << 10 << 100 << 100 << 10;
}

void TestCamDeviceRecording::openSegmentShortened()
{
    QFETCH(int, bank);
    QFETCH(int, recMode);
    QFETCH(int, frames);
    QFETCH(int, pre);
    QFETCH(int, section);
    QFETCH(int, outFrames);
    QFETCH(int, outPre);
    QFETCH(int, outSection);
    SimSession sim(kFast + "SsdMB=64\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // The parameter and the current bank must agree, since the recording target is 5 for the card
    // and 0 for camera memory.
    cam.setParameter(ZQP_PROP, bank ? 5 : 0);
    cam.banks.current = uint32_t(bank);
    setUp(cam, uint32_t(recMode), 10, 0);
    const uint64_t start = cam.banks.bankStart[bank];
    const uint32_t capacity = cam.bankFrameCapacity();
    // 64 MB hold 4096 frames of 16384 bytes.
    QCOMPARE(capacity, uint32_t((64u << 20) / kFrameBytes));
    // A recording of 3996 frames fills the bank up to the last 100.
    cam.banks.addSegment(start, block(start, capacity - 100, kFrameBytes), kFrameBytes, 0);
    QCOMPARE(cam.freeFrames(true), 100u);
    // The wanted lengths are set only now, after the room has been checked, and addRecordedSegment
    // then fits them to it.
    cam.setParameter(ZQP_FRAMES, uint32_t(frames));
    cam.setParameter(ZQP_PRE_TRIG, uint32_t(pre));
    cam.setParameter(ZQP_BROC_LEN, uint32_t(section));
    // Adds the open segment to the current bank only; the 5 becomes its first index.
    cam.addRecordedSegment(false, 5);
    QCOMPARE(cam.segmentCount(), 2);
    const RecordedSegment* open = cam.banks.at(uint32_t(bank), 1);
    QCOMPARE(cam.currentSegmentIndex(), 1);
    // Shortened or not, the open segment says which bank it is in.
    QCOMPARE(open->settings.origin, bank ? kOriginStorage : kOriginMemory);
    // The open segment starts right where the 3996 frames before it end.
    QCOMPARE(open->startAddress(), start + uint64_t(capacity - 100) * kFrameBytes);
    QCOMPARE(open->firstIndex(), 5u);
    QCOMPARE(int(cam.parameter(ZQP_FRAMES)), outFrames);
    QCOMPARE(int(cam.parameter(ZQP_PRE_TRIG)), outPre);
    QCOMPARE(int(cam.parameter(ZQP_BROC_LEN)), outSection);
    QCOMPARE(int(open->frames()), outFrames); // the snapshot follows
    // A shortened BROC recording also has to report its new total length, or the total would no
    // longer match sections times section length.
    if (recMode == 2 && frames > 100) QCOMPARE(int(cam.parameter(ZQP_BROC_TOT_LEN)), outFrames);
}

void TestCamDeviceRecording::otherBankKeepsCameraSettings()
{
    // Both banks get an open segment; only the current bank's shortening
    // reaches the camera, the other bank's stays in its snapshot.
    SimSession sim(kFast + "SsdMB=64\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    setUp(cam, 2, 150, 60, 40);
    // The card is made current for a moment because bankFrameCapacity and addSegment work on the
    // current bank.
    cam.banks.current = 1;
    const uint32_t capacity = cam.bankFrameCapacity();
    cam.banks.addSegment(0, block(0, capacity - 100, kFrameBytes), kFrameBytes, 0);
    cam.banks.current = 0;
    // With true, both banks get an open segment. Camera memory is empty and takes all 150 frames;
    // the card has room for 100.
    cam.addRecordedSegment(true, 3);
    QCOMPARE(cam.currentBank(), 0u);
    QCOMPARE(cam.parameter(ZQP_FRAMES), 150u);
    QCOMPARE(cam.parameter(ZQP_PRE_TRIG), 60u);
    QCOMPARE(cam.parameter(ZQP_BROC_LEN), 40u);
    QCOMPARE(cam.banks.at(0, 0)->frames(), 150u);
    QCOMPARE(cam.banks.at(0, 0)->settings.origin, kOriginMemory);
    const RecordedSegment* card = cam.banks.at(1, 1);
    QVERIFY(card);
    // The card starts at address 0, so the address is just the 3996 frames already there.
    QCOMPARE(card->startAddress(), uint64_t(capacity - 100) * kFrameBytes);
    QCOMPARE(card->firstIndex(), 3u);
    QCOMPARE(card->settings.origin, kOriginStorage);
    // Two sections of 40 fit into the 100 free frames, so the snapshot holds 80 frames with the
    // pre-trigger cut to 40, while the camera's parameters above keep 150 and 60.
    QCOMPARE(card->settings.frames, 80u);
    QCOMPARE(card->settings.brocTotalLength, 80u);
    QCOMPARE(card->settings.preTrigger, 40u);
    QCOMPARE(card->settings.brocLength, 40u);
}

void TestCamDeviceRecording::brocWithoutRoom()
{
    // One frame left: no whole BROC section fits. Nothing may divide by the
    // section length that comes out of it.
    SimSession sim(kFast);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    setUp(cam, 2, 10, 0, 5);
    const uint64_t start = cam.banks.bankStart[0];
    const uint32_t capacity = cam.bankFrameCapacity();
    // Leaves exactly one free frame at the end of the bank.
    cam.banks.addSegment(start, block(start, capacity - 1, kFrameBytes), kFrameBytes, 0);
    // Set directly in the settings, so the segment is fitted with sections of 40 whatever the
    // camera made of the 5 passed to setUp.
    cam.settings.brocLength = 40;
    cam.addRecordedSegment(false, 0);
    cam.settings.brocLength = 0; // as the camera may leave it
    int section = -1, sections = -1;
    // With a section length of 0 the progress counts as one section instead of dividing the record
    // length by it.
    QCOMPARE(cam.brocProgress(section, sections), 1);
    QCOMPARE(sections, 1);
    QCOMPARE(cam.preparePlayback(false), 0);
    uint64_t address = 0;
    uint32_t frame = 0;
    // The results are not checked here; the call only has to return although the section length is
    // 0.
    cam.mapPlaybackIndex(3, false, address, frame); // not BROC any more: no section length
    QCOMPARE(cam.playbackSectionLength(), 0u);
}

void TestCamDeviceRecording::bankEndingExactly()
{
    SimSession sim(kFast);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    setUp(cam, 1, 10, 0);
    const uint64_t start = cam.banks.bankStart[0];
    const uint64_t end = cam.banks.bankEnd[0];
    const uint32_t capacity = uint32_t((end - start) / kFrameBytes);
    // The bank must hold a whole number of frames, otherwise a few bytes would stay free and the
    // zeros expected below would not come out.
    QCOMPARE(uint64_t(capacity) * kFrameBytes, end - start);
    cam.banks.addSegment(start, block(start, capacity, kFrameBytes), kFrameBytes, 0);
    QCOMPARE(cam.freeFrames(true), 0u);
    // With false the recordings are ignored and the whole bank is counted.
    QCOMPARE(cam.freeFrames(false), capacity);
    QVERIFY(cam.isMemoryFull(true));
    // Starts at 1 so that the 0 expected below must have been written by the call.
    uint64_t freeBytes = 1, total = 0;
    cam.bankMemory(freeBytes, total, 0);
    QCOMPARE(freeBytes, uint64_t(0));
    QCOMPARE(total, end - start);
    cam.addRecordedSegment(false, 0);
    // A segment can still be opened in a full bank: it starts at the bank's end and has no room of
    // its own.
    QCOMPARE(cam.banks.at(0, 1)->startAddress(), end);
    // A frame size of 0 in the last recording counts no frames, not a crash.
    cam.banks.at(0, 1)->settings.frameBytes = 0;
    QCOMPARE(cam.freeFrames(true), 0u);
}

void TestCamDeviceRecording::playbackIndex_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("sectionLength");
    QTest::addColumn<int>("firstOffset");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("forFile");
    QTest::addColumn<int>("frame");
    QTest::addColumn<qulonglong>("address");
    // The selected segment starts at 0x10000; section s at 0x20000 + s x
    // 0x1000 with its oldest frame at 3 s + 1; bank 0 starts at 0x5000.
    QTest::newRow("no wrap") << 0 << 0 << 90 << 100 << 5 << false << 95 << 0x10000ull;
    QTest::newRow("wraps once") << 0 << 0 << 90 << 100 << 20 << false << 10 << 0x10000ull;
    // A recording on the card is played from its copy in camera memory, so the address is the
    // start of bank 0 and not the segment's own.
    QTest::newRow("card: bank 0") << 1 << 0 << 90 << 100 << 20 << false << 10 << 0x5000ull;
    QTest::newRow("section 0") << 0 << 40 << 0 << 120 << 5 << false << 6 << 0x20000ull;
    // Index 45 is frame 5 of section 1, whose oldest frame is at 4, so frame 9 is read.
    QTest::newRow("section 1") << 0 << 40 << 0 << 120 << 45 << false << 9 << 0x21000ull;
    // Index 119 is frame 39 of section 2. The oldest frame is at 7, and 46 wraps at the section
    // length of 40 to 6.
    QTest::newRow("section 2 wraps") << 0 << 40 << 0 << 120 << 119 << false << 6 << 0x22000ull;
    // In the copy the sections lie close together: section 1 starts after 40 frames of 10 bytes.
    QTest::newRow("card section in bank 0")
        << 1 << 40 << 0 << 120 << 45 << false << 9 << (0x5000ull + 10ull * 40);
    // For a file the section is read where it was recorded, so its own address is used and not the
    // copy's.
    QTest::newRow("card section for a file")
        << 1 << 40 << 0 << 120 << 45 << true << 9 << 0x21000ull;
    // With sections of one frame, index 290 asks for section 290, but the table ends at 256.
    // Address and frame both come back as 0.
    QTest::newRow("section past the table") << 0 << 1 << 0 << 300 << 290 << false << 0 << 0ull;
}

void TestCamDeviceRecording::playbackIndex()
{
    QFETCH(int, bank);
    QFETCH(int, sectionLength);
    QFETCH(int, firstOffset);
    QFETCH(int, frames);
    QFETCH(int, index);
    QFETCH(bool, forFile);
    QFETCH(int, frame);
    QFETCH(qulonglong, address);
    CamDeviceProbe cam;
    cam.banks.bankStart[0] = 0x5000;
    cam.banks.current = uint32_t(bank);
    RecordedSegment* seg = cam.banks.addSegment(0x10000, block(0, uint32_t(frames), 10), 10, 0);
    // Each section gets its own address and oldest frame, so a mix-up of sections shows in both
    // results.
    for (int s = 0; s < kBrocSectionCount; ++s) {
        seg->sections[s].start = 0x20000 + uint64_t(s) * 0x1000;
        seg->sections[s].firstFrame = uint32_t(3 * s + 1);
    }
    cam.sectionLength = uint32_t(sectionLength);
    cam.frames = uint32_t(frames);
    // With sections the offset has to be that of the current section, and section 0 has its oldest
    // frame at 1.
    cam.firstOffset = uint32_t(sectionLength ? 1 : firstOffset);
    cam.currentSection = 0;
    // Both results start at 1 so that the zeros expected for a section past the table must really
    // be written.
    uint64_t gotAddress = 1;
    uint32_t gotFrame = 1;
    cam.mapPlaybackIndex(uint32_t(index), forFile, gotAddress, gotFrame);
    QCOMPARE(int(gotFrame), frame);
    QCOMPARE(qulonglong(gotAddress), address);
}

void TestCamDeviceRecording::playbackCounters()
{
    SimSession sim(kFast);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    setUp(cam, 0, 100, 30);
    cam.addRecordedSegment(false, 7);
    QCOMPARE(cam.preparePlayback(false), 0);
    // Of 100 recorded frames 98 are played, and the pre-trigger of 30 does not apply to a test
    // recording.
    QCOMPARE(cam.playbackFrames(), 98u); // test recordings play two frames short
    QCOMPARE(cam.playbackPreTrigger(), 0u);
    // The offset is the first index that was given to addRecordedSegment above.
    QCOMPARE(cam.playbackFirstOffset(), 7u);
    // One second divided by the period of 20000 ns.
    QCOMPARE(cam.playbackFrameRate(), 50000u);
    QCOMPARE(cam.playbackSectionLength(), 0u);
    // A record length below 2 leaves nothing to play, not 2^32 - 1 frames.
    cam.settings.frames = 1;
    QCOMPARE(cam.preparePlayback(false), 0);
    QCOMPARE(cam.playbackFrames(), 0u);
    // BROC with more sections than the table holds plays the table's.
    setUp(cam, 2, 10, 0, 5);
    cam.settings.frames = 1000;
    cam.settings.brocLength = 1;
    cam.preparePlayback(true);
    // 1000 sections of one frame would be needed, but the table has 256, so 256 x 1 frames are
    // played.
    QCOMPARE(cam.playbackFrames(), 256u);
}

void TestCamDeviceRecording::waitUntilIdleWithoutTime()
{
    SimSession sim(kFast);
    const QString trace = sim.path("trace.txt");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setTrace(trace, 2);
    QCOMPARE(cam.waitUntilIdle(0), 0);
    QCOMPARE(cam.waitUntilIdle(-5), 0);
    // A waiting time of 0 or less returns at once, without asking the camera for its status.
    QVERIFY(!readFile(trace).contains("ZqGetStatus"));
    QCOMPARE(cam.waitUntilIdle(50), 1); // live and idle
}

void TestCamDeviceRecording::recordingReadsTriggerPosition()
{
    SimSession sim(kFast);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    setUp(cam, 1, 100, 40);
    // Camera memory holds no recording yet, so the list consists of the open segment alone, at the
    // start of the bank.
    cam.loadStoredSegments(false, false, true);
    QCOMPARE(cam.segmentCount(), 1);
    const uint64_t address = cam.segmentStartAddress();
    QCOMPARE(address, cam.banks.bankStart[0]);
    const int armed = cam.startRecording(address, 100, 40, nullptr, 1, nullptr);
    QCOMPARE(armed, 0);
    QCOMPARE(cam.grabLiveImage(), 1); // the first grab after arming says so
    // 5 ms are about 250 frames, more than the 40 needed before the trigger and enough to go round
    // the ring of 100.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCOMPARE(cam.trigger(), 0);
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    QCOMPARE(cam.preparePlayback(true), 0);
    uint32_t a = 0, b = 0, trig = 0, d = 0;
    QCOMPARE(cam.getTriggerPosition(a, b, trig, d), 0);
    // The oldest frame lies 40 slots before the trigger frame in the ring. The 100 is added first
    // to keep the unsigned difference from going below 0: with the trigger in slot 10 the oldest
    // frame is in slot 70.
    QCOMPARE(cam.playbackFirstOffset(), (trig + 100 - 40) % 100);
    QCOMPARE(cam.banks.selectedSegment()->firstIndex(), cam.playbackFirstOffset());
    QCOMPARE(cam.playbackFrames(), 100u);
    QCOMPARE(cam.readFrame(0), 0);
    const uint32_t oldest = frameNumber(cam);
    // Reading in playback order must give numbers without a gap or a jump, which also proves that
    // the wrap at the ring's end is in the right place.
    for (uint32_t p = 1; p < 100; ++p) {
        QCOMPARE(cam.readFrame(p), 0);
        QCOMPARE(frameNumber(cam), oldest + p);
    }
    QCOMPARE(cam.readFrame(40), 0);
    // A frame's slot in the ring is its number modulo the record length, so the number read back
    // can be compared with the trigger's slot.
    QCOMPARE(frameNumber(cam) % 100, trig); // the trigger frame follows the pre-trigger

    // The next recording goes right after this one.
    cam.addRecordedSegment(false, -1);
    QCOMPARE(cam.segmentCount(), 2);
    const uint64_t second = cam.segmentStartAddress();
    // 100 frames of 16384 bytes further on, with no gap between the recordings.
    QCOMPARE(second, address + 100ull * kFrameBytes);
    QCOMPARE(cam.startRecording(second, 100, 40, nullptr, 1, nullptr), 0);
    QCOMPARE(cam.trigger(), 0);
    QCOMPARE(cam.waitUntilIdle(3000), 1);

    // Opened again, the camera lists both; the open segment follows the last.
    QCOMPARE(cam.close(), 0);
    CamDeviceProbe again;
    QCOMPARE(again.openId(1), 0);
    again.loadStoredSegments(false, false, true);
    // Two recordings and the open segment.
    QCOMPARE(again.segmentCount(), 3);
    QCOMPARE(again.banks.at(0, 0)->startAddress(), address);
    QCOMPARE(again.banks.at(0, 1)->startAddress(), second);
    QCOMPARE(again.banks.at(0, 2)->startAddress(), second + 100ull * kFrameBytes);
}

void TestCamDeviceRecording::brocRecordingReadsSections()
{
    SimSession sim(kFast);
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // 60 frames in sections of 20 make three sections, and each needs a trigger of its own.
    setUp(cam, 2, 60, 5, 20);
    cam.loadStoredSegments(false, false, true);
    const int armed = cam.startRecording(cam.segmentStartAddress(), 60, 5, nullptr, 1, nullptr);
    QCOMPARE(armed, 0);
    for (int s = 0; s < 3; ++s) {
        // 3 ms are about 150 frames, far more than a section. The wait before the trigger fills
        // the 5 frames of pre-trigger, the one after it lets the section finish before the next
        // trigger.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        QCOMPARE(cam.trigger(), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    QCOMPARE(cam.preparePlayback(true), 0);
    QCOMPARE(cam.playbackSectionLength(), 20u);
    QCOMPARE(cam.playbackFrames(), 60u);
    QVERIFY(cam.sectionAddress(1) > cam.sectionAddress(0));
    // Numbers are consecutive within a section only. Between sections frames are missing, so the
    // comparison starts afresh with each section's oldest frame.
    for (uint32_t s = 0; s < 3; ++s) {
        QCOMPARE(cam.readFrame(s * 20), 0);
        const uint32_t oldest = frameNumber(cam);
        for (uint32_t i = 1; i < 20; ++i) {
            QCOMPARE(cam.readFrame(s * 20 + i), 0);
            QCOMPARE(frameNumber(cam), oldest + i);
        }
    }
}

void TestCamDeviceRecording::storedRecordingsFromCard()
{
    SimSession sim(kFast + "SsdMB=64\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    setUp(cam, 0, 10, 0);
    cam.loadStoredSegments(false, false, true);
    const uint64_t address = cam.segmentStartAddress();
    const int armed = cam.startRecording(address, 10, 0, nullptr, 1, nullptr);
    QCOMPARE(armed, 0);
    // A test recording ends by itself after its 10 frames, so there is no trigger here.
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    QCOMPARE(cam.preparePlayback(true), 0);
    QCOMPARE(cam.readFrame(3), 0);
    const uint32_t third = frameNumber(cam);
    for (int i = 0; i < 4; ++i) {
        // One after the other on the card.
        const uint64_t cardAddress = uint64_t(i) * 10 * kFrameBytes;
        // Frames 0 to 9 inclusive are the whole recording. Each copy starts 10 x 16384 bytes after
        // the one before, so they touch without overlapping.
        const int saved = cam.saveToSsd(cardAddress, address, 0, 9, nullptr, nullptr);
        QCOMPARE(saved, 0);
    }

    // A fresh configuration on the card lists the four by address, the
    // card's open entry left out, then the open segment after them.
    CamDeviceProbe again;
    QCOMPARE(cam.close(), 0);
    QCOMPARE(again.openId(1), 0);
    // The target must be the card before the list is loaded, because loadStoredSegments makes the
    // matching bank the current one.
    again.setParameter(ZQP_PROP, 5);
    again.writeSettings();
    again.loadStoredSegments(false, false, false);
    QCOMPARE(again.currentBank(), 1u);
    QCOMPARE(again.segmentCount(), 5);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(again.banks.at(1, i)->settings.origin, kOriginStorage);
        QCOMPARE(again.banks.at(1, i)->frames(), 10u);
        if (i)
            QVERIFY(again.banks.at(1, i)->startAddress() >
                    again.banks.at(1, i - 1)->startAddress());
    }
    // With no gap: the open segment begins at the very end of the fourth recording.
    QCOMPARE(again.banks.at(1, 4)->startAddress(), again.banks.at(1, 3)->endAddress());

    // Copied back into camera memory, a stored recording reads as recorded.
    again.selectSegment(2);
    QCOMPARE(again.loadFromSsd(nullptr, nullptr), 0);
    QCOMPARE(again.preparePlayback(false), 0);
    QCOMPARE(again.readFrame(3), 0);
    QCOMPARE(frameNumber(again), third);

    // Deleting from the card goes by the index in the list.
    QVERIFY(again.deleteSsdSegment(0));
    // Two steps are needed: the first deletes the recording on the card, the second takes the
    // entry out of the list held here.
    QVERIFY(again.removeSegment(0));
    // The stored snapshot loaded above was taken in camera memory.
    again.setParameter(ZQP_PROP, 5);
    again.loadStoredSegments(false, false, false);
    QCOMPARE(again.currentBank(), 1u);
    // Three recordings are left on the card, plus the open segment.
    QCOMPARE(again.segmentCount(), 4);
}

void TestCamDeviceRecording::cardCommandsNeedTheCard()
{
    SimSession sim(kFast + "SsdMB=64\n");
    const QString trace = sim.path("trace.txt");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    cam.setTrace(trace, 1);
    cam.loadStoredSegments(false, false, true);
    QCOMPARE(cam.currentBank(), 0u);
    QVERIFY(!cam.deleteSsdSegment(0)); // camera memory is current
    // Switching the storage changes the current bank and the camera's parameter together, and
    // makes sure the new bank has an open segment.
    cam.selectStorage(1);
    QCOMPARE(cam.currentBank(), 1u);
    QCOMPARE(cam.parameter(ZQP_PROP), 5u);
    QCOMPARE(cam.segmentCount(), 1); // the open segment on the card
    QCOMPARE(cam.banks.at(1, 0)->settings.origin, kOriginStorage);
    QVERIFY(!cam.deleteSsdSegment(1)); // past the list
    cam.setSsdBackup(2, 7, 9);
    uint32_t mode, option, value;
    cam.ssdBackupSettings(mode, option, value);
    // Mode 2 keeps the option that was passed, while mode 0 further down resets it to 0.
    QCOMPARE(option, 7u);
    QCOMPARE(cam.setupSsdBackup(), 0); // only mode 1 sends anything
    cam.setSsdBackup(0, 7, 9);
    cam.ssdBackupSettings(mode, option, value);
    QCOMPARE(option, 0u);
    // Has to be checked before mode 1 is set up below, as that puts the command into the same
    // trace.
    QVERIFY(!readFile(trace).contains("ZqMemoryCommand"));
    cam.setSsdBackup(1, 3, 4);
    cam.setupSsdBackup();
    QVERIFY(readFile(trace).contains("ZqMemoryCommand"));

    cam.selectStorage(0);
    QCOMPARE(cam.currentBank(), 0u);
    QCOMPARE(cam.parameter(ZQP_PROP), 0u);
    QCOMPARE(cam.segmentCount(), 1);
    // Back in camera memory the open segment is the one from before, not a second one.
    QCOMPARE(cam.segmentStartAddress(), cam.banks.bankStart[0]);
}

void TestCamDeviceRecording::recordingStraightOntoTheCard()
{
    SimSession sim(kFast + "SsdMB=64\n");
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    // Set before setUp so that its refreshSettings already works with the card as the target.
    cam.setParameter(ZQP_PROP, 5);
    setUp(cam, 1, 50, 10);
    cam.loadStoredSegments(false, false, false);
    QCOMPARE(cam.currentBank(), 1u);
    // Recording goes to the card itself, not to camera memory with a copy made later.
    QCOMPARE(cam.recordTarget(), 1);
    QCOMPARE(cam.segmentCount(), 1);
    QCOMPARE(cam.segmentStartAddress(), uint64_t(0)); // the card starts at 0
    const int armed = cam.startRecording(cam.segmentStartAddress(), 50, 10, nullptr, 1, nullptr);
    QCOMPARE(armed, 0);
    // About 150 frames, enough to fill the pre-trigger of 10 and the ring of 50 before the trigger
    // comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    QCOMPARE(cam.trigger(), 0);
    QCOMPARE(cam.waitUntilIdle(3000), 1);
    QCOMPARE(cam.preparePlayback(true), 0);
    // Played from camera memory once copied there.
    QCOMPARE(cam.loadFromSsd(nullptr, nullptr), 0);
    QCOMPARE(cam.readFrame(0), 0);
    const uint32_t oldest = frameNumber(cam);
    // Starting from the oldest frame the numbers must run on without a gap, so the copy keeps the
    // ring's order and offset.
    for (uint32_t p = 1; p < 50; ++p) {
        QCOMPARE(cam.readFrame(p), 0);
        QCOMPARE(frameNumber(cam), oldest + p);
    }
    cam.addRecordedSegment(false, -1);
    QCOMPARE(cam.segmentCount(), 2);
    // The next recording follows after 50 x 16384 = 819200 bytes, and it is again marked as being
    // on the card.
    QCOMPARE(cam.segmentStartAddress(), 50ull * kFrameBytes);
    QCOMPARE(cam.banks.at(1, 1)->settings.origin, kOriginStorage);
}

// No GUI application is created, so the test also runs without a display.
QTEST_GUILESS_MAIN(TestCamDeviceRecording)
#include "tst_CamDeviceRecording.moc"
