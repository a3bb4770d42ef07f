#pragma once
// The board port: the object behind every port handle. It finds boards
// through the board drivers (BoardDeviceApi), binds one at open, and
// replaces the camera-command operations of CCamPort with register and DMA
// memory access.

#include "BoardDeviceApi.h"
#include "CCamPort.h"
#include "WriteToDisk.h"

#include <atomic>

#include <cstdint>

class CCamFlash;
class CGenLens;
class CRegMailbox;

// Process-wide link state set by PoLinkInit: the DMA buffer size every port
// asks for, and the memory-manager device ports need for DMA memory.
struct PortLinkState {
    uint32_t dmaSizeMiB = 0;
    OsFileHandle memoryManager = OS_INVALID_FILE;
};

// Board memory layout of a port (XDMA engine).
struct BoardMemoryLayout {
    uint64_t memorySize;
    uint64_t streamBase;
    uint64_t streamOffset;
    uint64_t streamEnd;
    uint32_t layoutCode;
    uint64_t recordingCapacity;
    uint64_t backupLimit;
    uint64_t bufferSize;
};
BoardMemoryLayout boardMemoryLayoutFor(int32_t layoutIndex);

// Waits and limits of the board port that tests shorten: the pause before a
// second memory-manager allocation, the single-shot frame wait, the trigger
// monitor's poll and the free space write to disk keeps.
struct PCIPortTiming {
    uint32_t busyRetryMs = 2000;
    uint32_t singleShotMs = 1500;
    uint32_t monitorPollMs = 50;
    // Free space a write-to-disk volume keeps.
    uint64_t minimumFreeBytes = 40000000000ull;
    // Settling time after the XDMA blocks are reset or started.
    uint32_t xdmaSettleUs = 100000;
    // A streaming type tests impose on the next XDMA recordings (-1: chosen
    // from the link and the recording).
    int32_t streamingTypeOverride = -1;
    // The longest the two boards of a pair may be apart in taking one
    // frame of their camera: their frame counts are compared only when
    // neither moved over a span this long.
    uint32_t pairSkewUs = 10;
};

class CPCIPort : public CCamPort {
public:
    CPCIPort();
    ~CPCIPort() override;

    static int linkInit(const void* config);
    static int linkDeinit();
    static const PortLinkState& linkState();
    static PCIPortTiming& timing();

    // Fills found boards after the `listed` records already in list; count
    // is the number of device indices to try (and the list's capacity) in,
    // and listed + found out.
    int enumerate(PortInfo* list, uint32_t* count, uint32_t listed);
    int enumerateOwnBoards(PortInfo* list, uint32_t* count, uint32_t listed);
    int enumerateXdmaBoards(PortInfo* list, uint32_t* count, uint32_t listed);
    bool identifyBoard(PortInfo* record, uint32_t deviceIndex, bool alternate);
    void releaseIdentification();
    static bool listedAlready(const PortInfo* list, uint32_t listed, uint32_t index);
    bool Open(const PortInfo* info);
    void Close();

    int GetVendorInfo(void* record);
    int GetLatestFrameIndex(uint32_t* index);
    int OpenFlashMemory(int mode, int* size, int a, int b);
    int CloseFlashMemory();
    int WriteFlashMemoryBlocks(uint32_t offset, uint32_t length, const void* data);

    // ---- replaced operations
    int SetIpAddress(const PortInfo* info, uint32_t first, uint32_t second) override;
    int ReadFlashMemoryBlocks(uint32_t start, uint32_t count, void* data) override;
    int GetStatus(int* status) override;
    int WriteSettings(const void* settings, uint32_t length) override;
    int ReadImage(uint32_t a, uint32_t b, uint32_t index, void* out, uint32_t frameBytes, uint32_t mode,
                  uint32_t base, uint32_t* outBytes) override;
    int StartGrab(int a, int b, int frames, int preTrigger, int e) override;
    int StopGrab(int* latestFrame) override;
    int Trigger() override;
    int Reset() override;
    int WriteRegister(uint32_t reg, uint32_t value) override;
    int ReadRegister(uint32_t reg, uint32_t* value) override;
    int OpenGrab(int a, int b, int c) override;
    int CloseGrab(int a) override;
    int GetTotRecFrames(uint32_t* frames) override;
    int ReadInfo(int item, void* first, void* second) override;
    int GetPortParameter(int id, int* value) override;
    int SetPortParameter(int id, int value) override;
    int GetTime(int* a, int* b, int* o3, int* o4, int* c) override;
    int SendTiming(const void* timing) override;
    int Debug(int code, uint32_t length, void* data) override;
    int ReadADCMemory(void* buffer, uint32_t length) override;
    int WriteADCMemory(const void* buffer, uint32_t length) override;
    int WriteDACs(const void* values, uint32_t count) override;
    int ReadWriteSensorRegs(int write, void* buffer, uint32_t length) override;
    int ReadData(void* buffer, uint32_t length) override;
    int ReadCameraName(char* name) override;
    int WriteCameraName(const char* name) override;
    int ReadWriteEEPROM(int write, void* data, uint32_t length) override;
    int ReadWriteCameraComment(int write, char* comment) override;
    int FlashOperation(int op, void* data) override;
    int ConfigureWriteToDisk(int enable, const void* config, uint64_t callback, uint64_t context) override;
    int ReadBkgAndPSCBuffers(void* buffers, uint32_t size, uint32_t count, void* psc, uint32_t apply, uint32_t,
                             uint32_t) override;
    int WriteCurrCalib(int, int length, int, int, const void* data) override;

    // ---- XDMA board services (board kind 4; CPCIPortXdmaBoards.cpp)
    static OsFileHandle openNode(const char* path, uint32_t access);
    void setLinkBandwidth();
    void xdmaWriteControlAll(uint32_t index, uint32_t value);
    void xdmaSetGeometry(uint32_t width, uint32_t rows, uint8_t upload, int32_t calibration, uint32_t outputWidth,
                         uint32_t margin, uint8_t keepBuffer);
    void xdmaLatestFrameIndex(uint32_t* index, bool forceRegisters);
    bool GetSimpleImage(void* destination, const uint8_t* source, uint32_t imageBytes, bool live, bool expand,
                        int32_t frameIndex, int32_t ringStart);
    bool simpleImageAt(void* destination, uint64_t sourceOffset, uint32_t imageBytes, bool live, bool expand,
                       int32_t frameIndex, int32_t ringStart);
    void xdmaUploadFrames(int32_t frameIndex, int32_t ringStart, uint32_t imageBytes);
    void xdmaSetupSingleImage(int32_t frameIndex, int32_t ringStart);
    void xdmaReadBoardImage(void* destination, uint64_t offset, uint32_t imageBytes);
    void startEventMarker();
    void stopEventMarker();
    void pollEventMarker();
    void initHostDdr();
    void readBackBoardDdr();

    // ---- XDMA streaming engine (CPCIPortXdmaStream.cpp)
    enum StreamingType : uint32_t { StreamBackup = 0, StreamLive = 1, StreamRing = 2, StreamNone = 3 };
    void xdmaOpenGrab(uint32_t frames);
    void xdmaCloseGrab();
    void xdmaStartRecording(uint32_t frames, uint32_t preTrigger);
    void xdmaStopRecording();
    void xdmaTrigger();
    void xdmaSetFrameCount(uint32_t frames);
    void xdmaSetPostTrigger(uint32_t frames);
    uint32_t chooseStreamingType(uint32_t periodNs, uint32_t imageBytes, uint32_t frames, uint32_t mode);
    void startStreaming();
    void stopStreaming();
    void startBackup();
    void stopBackup();
    bool DdrTransfer(uint64_t ddrAddress, uint8_t* destination, uint64_t length, uint32_t imageWords,
                     bool checkOverflow, bool overflowSeen, uint32_t wrapCount, uint32_t board);
    bool BackupDdrTransfer(uint64_t ddrAddress, uint8_t* destination, uint64_t length, uint32_t imageWords,
                           bool checkOverflow, bool overflowSeen, uint32_t board);

    // ---- write to disk
    bool writeToDiskActive() const { return m_wtdWriters != 0; }
    uint32_t writeToDiskFramesWritten() const { return m_framesWritten.load(); }
    void updateRawFileXml(uint32_t writer, const char* letters);

    // ---- board flash map
    enum class FlashBlock { Vendor, Timing, Name, Config, UserArea };
    uint32_t flashBlockAddress(FlashBlock block) const;
    bool ReadVendorInfo(void* out512);
    bool readVendorInfoViaMailbox(void* out512);
    bool readCameraNameViaMailbox(char* out128);
    void readExtraSettings();
    // ---- white balance and calibration (CPCIPortCalibration.cpp)
    void readColourTable();
    bool readWhiteBalance(void* data8192);
    bool writeWhiteBalance(const void* data8192);
    void loadAdcTableFromVendorRecord();
    // Lens answers: the number after "OK:", control characters read as blanks.
    static bool parseOkNumber(const char* text, uint32_t length, int* out);
    uint32_t userAreaSize();

    // ---- acquisition helpers
    void loadTimingDefaults(uint32_t model);
    uint32_t nsToTicks(uint32_t ns) const;
    uint32_t framesCapacity() const;
    void dumpRegisters();

    void startTriggerMonitor();
    void stopTriggerMonitor();
    bool pollTrigger();
    void restartAcquisition(bool armed);
    void setAcquisitionMode(uint32_t mode);
    uint32_t dmaStatus();

    // ---- inspection
    uint32_t boardKind() const { return m_boardKind; }
    uint64_t dmaBufferSize() const { return m_dmaSize; }
    const uint8_t* dmaBuffer() const { return m_dmaHost; }
    bool triggerMonitorRunning() const { return m_monitor != nullptr; }
    bool hasLens() const { return m_lens != nullptr; }
    uint32_t serialWord() const { return m_serialWord; }
    const uint32_t* dacTable() const { return m_dacTable; }
    const uint32_t* sensorRegisters() const { return m_sensorRegs; }
    uint32_t zoomWord() const { return m_lensZoom; }
    static const uint16_t* defaultExpansionTable();
    uint32_t boardCount() const { return m_boardCount; }
    uint64_t linkBandwidth() const { return m_linkBandwidth; }
    uint32_t streamingType() const { return m_streamingType; }
    uint32_t fillPerMille(uint32_t board) const { return board < kMaxBoards ? m_stream[board].fill.load() : 0; }
    // Frames the streaming threads have put into the host buffer since the
    // recording began, counted on (false when the port keeps no such count).
    bool hostFramesStreamed(uint64_t* frames) const;
    bool xdmaOverflow() const { return m_overflow.load() != 0; }
    // The last XDMA recording lost frames to an overflow (kept until the
    // next recording starts, whatever the streaming threads do with their
    // own flag meanwhile).
    bool xdmaFramesLost() const { return m_framesLost.load() != 0; }
    // The two boards of a pair compared at one moment: in step (every frame
    // either has taken so far is a whole frame), out of step (they hold
    // different frames in the same slots; kept until the next recording),
    // or unsure (frames kept coming while they were compared, or they were
    // seen apart once and may yet be taking the same frame).
    enum class PairStep { InStep, OutOfStep, Unsure };
    PairStep xdmaPairStep();
    // Frames of the current recording, counted per board from its start,
    // known to be whole in both halves.
    uint32_t xdmaFramesInStep() const { return m_stepHorizon.load(); }
    bool xdmaOutOfStep() const { return m_outOfStep.load() != 0; }
    // False once the two boards of a pair have been seen holding different
    // frame counts in their last recording (kept until the next one).
    bool xdmaBoardsInStep() { return xdmaPairStep() != PairStep::OutOfStep; }
    // The last recording lost frames or tore its frames between the boards
    // of a pair: its slots hold no whole frames of it the port can vouch for.
    bool xdmaRecordingLost() { return xdmaFramesLost() || !xdmaBoardsInStep(); }
    // Channel readers of a board that completed a transfer of the current
    // recording.
    uint32_t channelsUsed(uint32_t board) const
    {
        uint32_t n = 0;
        for (uint32_t c = 0; board < kMaxBoards && c < 3; ++c)
            n += m_stream[board].channel[c].completedEnd.load() != 0;
        return n;
    }
    // Bytes of the last transfer handed to channel c of a board.
    uint32_t channelTransferBytes(uint32_t board, uint32_t c) const
    {
        return board < kMaxBoards && c < 3 ? m_stream[board].channel[c].transfer.length : 0;
    }
    uint32_t transferredImages(uint32_t board) const
    {
        return board < kMaxBoards ? m_stream[board].transferred.load() : 0;
    }
    uint32_t frameCapacity() const { return m_frameCapacity; }

    static constexpr uint32_t kSensorRegisterWords = 67;
    static constexpr uint32_t kMaxBoards = 2;

private:
    static uint32_t triggerMonitorThread(void* port);
    // XDMA helpers
    struct XdmaTransfer {
        OsFileHandle node = OS_INVALID_FILE;
        uint64_t ddrAddress = 0;
        uint8_t* destination = nullptr;
        uint32_t length = 0;
        uint32_t imageBytes = 0;
        uint32_t bytesRead = 0;
        uint32_t wrapCount = 0;
    };
    struct XdmaChannel {
        std::atomic<int32_t> busy { 0 };
        OsEvent* stop = nullptr;
        OsEvent* go = nullptr;          // hands a transfer to the reader
        OsThread* reader = nullptr;
        std::atomic<uint64_t> inFlightEnd { 0 };
        std::atomic<uint64_t> completedEnd { 0 };
        XdmaTransfer transfer;
    };
    struct XdmaBoardStream {
        XdmaChannel channel[3];
        std::atomic<int32_t> busy3 { 0 };   // the fourth flag the traces print
        OsThread* streaming = nullptr;
        OsEvent* streamingStop = nullptr;
        OsThread* backup = nullptr;
        OsEvent* backupStop = nullptr;
        uint8_t* destination = nullptr;
        uint64_t readPosition = 0;
        std::atomic<uint32_t> transferred { 0 };
        uint64_t triggerPosition = 0;
        std::atomic<uint32_t> triggeredFrames { 0 };
        std::atomic<uint32_t> fill { 0 };
        std::atomic<uint64_t> lastReported { 0 };
    };
    struct XdmaThreadStart {
        CPCIPort* port;
        uint32_t board;
        uint32_t channel;
    };
    void xdmaWriteRingAddresses();
    void startBoardThreads(OsThread* XdmaBoardStream::*thread, OsEvent* XdmaBoardStream::*stop,
                           OsThreadRoutine routine);
    void stopBoardThreads(OsThread* XdmaBoardStream::*thread, OsEvent* XdmaBoardStream::*stop, bool streaming);
    static uint32_t streamingThread(void* start);
    static uint32_t backupThread(void* start);
    static uint32_t readerThread(void* start);
    static uint32_t eventMarkerThread(void* port);
    uint64_t streamedEnd(uint32_t board);
    void runStreaming(uint32_t board);
    void runBackup(uint32_t board);
    void runReader(uint32_t board, uint32_t channel);
    void raiseOverflow();
    // Write-to-disk progress: "running" (dropped once the run has ended)
    // and the run's last status.
    void reportWriteToDiskRunning(uint32_t bufferFree);
    void reportWriteToDiskEnd(uint32_t frames, uint32_t headroom, uint32_t bufferFree, uint32_t status);
    volatile uint32_t* block(uint32_t board, uint32_t below) const;
    uint32_t blockWord(uint32_t board, uint32_t below, uint32_t index) const;
    void setBlockWord(uint32_t board, uint32_t below, uint32_t index, uint32_t value);
    uint64_t writePointerPosition(uint32_t board) const;
    uint8_t* hostHalf(uint32_t board) const;
    uint64_t hostHalfBytes() const;
    bool readNode(OsFileHandle node, uint64_t address, void* destination, uint64_t bytes);
    bool openXdmaNodes(const PortInfo* info);
    bool openXdma(const PortInfo* info);
    void attachMailbox();
    void closeXdmaNodes();
    void releaseCalibration();
    static uint32_t writeToDiskThread(void* volume);
    uint64_t writeToDiskFrameBytes(int32_t headerBytes) const;
    void stopWriters(bool update);
    bool recordingBegun();
    void writeToDiskTrigger();
    static void flashAccess(void* context, int write);

    uint32_t settingsWord(uint32_t offset) const;
    void setSettingsWord(uint32_t offset, uint32_t value);
    uint32_t reg(uint32_t board, uint32_t index) const;
    void setReg(uint32_t board, uint32_t index, uint32_t value);
    void setRegAll(uint32_t index, uint32_t value);
    void pulseStop();
    bool mailboxOn() const;
    bool lensOn() const;
    void lensMove(int axis, uint32_t value);
    bool mailboxWrite(uint32_t item, uint32_t data, uint32_t value);
    bool mailboxRead(uint32_t item, uint32_t data, uint32_t* out);
    CCamFlash* createMailboxFlash();
    void createMailboxFlashAndLens();
    void finishOpen();
    CCamFlash* createWindowFlash(uint32_t deviceIndex, volatile uint32_t* window, volatile uint32_t* second);
    bool allocateDmaMemory(uint32_t deviceIndex);
    bool filteredRead(uint32_t index, void* out, uint32_t frameBytes, uint32_t base);
    bool plainRead(uint64_t slotOffset, void* out, uint32_t frameBytes, bool expand, bool live = false,
                   int32_t index = 0, int32_t base = 0);
    void sendSerialWord();
    void sendSensorControlWords();
    void programSettings();
    void programSettings(const uint8_t* settings);
    void programColourPipeline(uint8_t* settings);
    void programExposure(uint32_t exposure, uint32_t period);
    void programTriggerInput(uint32_t mode);
    void sendGain();
    void sendSyncOutDelay(uint32_t value);
    uint32_t maxRatePeriod(uint32_t width, uint32_t rows) const;
    static uint32_t fractionOf(uint32_t value, uint32_t whole);
    void sendDacTable();
    void applyAtOnce();
    static bool isMailboxModel(uint32_t model);
    bool flashRead(uint32_t address, uint32_t length, void* out);
    bool flashWrite(uint32_t address, uint32_t length, const void* data);
    bool flashEraseSector(uint32_t address);
    void writeConfigBlock();

    volatile uint32_t* m_secondWindow = nullptr;
    uint8_t* m_dmaHost = nullptr;
    uint64_t m_dmaSize = 0;
    uint32_t m_memoryResult = 0;
    CCamFlash* m_flash = nullptr;
    uint32_t m_flashBase = 0;
    CRegMailbox* m_mailbox = nullptr;
    CGenLens* m_lens = nullptr;
    OsThread* m_monitor = nullptr;
    OsEvent* m_monitorStop = nullptr;
    WriteToDiskVolume m_wtd[kMaxWriters];
    uint32_t m_wtdWriters = 0;
    WriteToDiskCallback m_wtdCallback = nullptr;
    uint64_t m_wtdContext = 0;
    uint32_t m_wtdTriggerMode = 0;
    std::atomic<uint8_t> m_wtdAbort { 0 };
    char m_wtdLetters[kMaxWriters + 1] = {};
    uint32_t m_wtdStart = 0;
    std::atomic<uint32_t> m_wtdTotal { 0 };
    std::atomic<uint32_t> m_wtdHeadroom { 1000 };
    std::atomic<uint32_t> m_framesWritten { 0 };
    std::atomic<int32_t> m_wtdTriggered { 0 };
    // The first status other than running or complete a writer ended with.
    std::atomic<uint32_t> m_wtdFailure { 0 };
    std::atomic<uint32_t> m_wtdComplete { 0 }; // writers that have their share
    // Set once the run's last status (a failure or the completion) is being
    // reported; "running" reports then stop. Reports under way are counted,
    // so the last status waits for them and is the caller's last report.
    std::atomic<uint8_t> m_wtdEnded { 0 };
    std::atomic<uint32_t> m_wtdRunningReports { 0 };
    double m_firstTriggerSeconds = -1.0;
    int32_t m_grabOpen = 0;
    int32_t m_settingsPending = 0;
    int32_t m_firstRead = 0;
    uint32_t m_dacTable[32] = {};
    uint32_t m_dacFullScale = 0;
    uint32_t m_sensorRegs[kSensorRegisterWords] = {};
    uint8_t m_bit25Mirror = 0;
    uint32_t m_serialWord = 0x4020E0;
    uint32_t m_syncOutDelay = 35;
    uint32_t m_frameRateFactor = 0;
    uint8_t m_forceRoi = 0;
    uint32_t m_rowTimeWord = 0;
    uint32_t m_mmSettValue = 0;
    uint32_t m_mmSettWord = 0;
    uint32_t m_boardKind = 2;
    int32_t m_layoutIndex = 2;
    uint32_t m_slotWord = 0;
    uint32_t m_subKind = 0;
    uint32_t m_linkCode = 0;
    uint32_t m_boardId = 0;
    uint8_t m_pivMode = 0;
    uint32_t m_lensFocus = 0, m_lensIris = 0, m_lensZoom = 0;
    int32_t m_twoBoards = 0;
    int32_t m_secondAcquisition = 0;
    uint32_t m_alternation = 0;
    uint8_t m_eventMarker = 0;
    uint32_t m_mailbox39 = 0;
    BoardMemoryLayout m_layout;
    uint32_t m_memoryMode = 0;
    uint32_t m_boardCount = 1;
    uint32_t m_currentBoard = 0;
    OsFileHandle m_device[kMaxBoards] = { OS_INVALID_FILE, OS_INVALID_FILE };
    KmmsRecord m_allocation = {};
    volatile uint32_t* m_window[kMaxBoards] = {};

    // ---- XDMA state
    enum XdmaNode : uint32_t { NodeC2h0, NodeC2h1, NodeC2h2, NodeC2h3, NodeCount };
    OsFileHandle m_nodes[kMaxBoards][NodeCount] = { { OS_INVALID_FILE, OS_INVALID_FILE, OS_INVALID_FILE, OS_INVALID_FILE },
                                                    { OS_INVALID_FILE, OS_INVALID_FILE, OS_INVALID_FILE, OS_INVALID_FILE } };
    OsFileHandle m_h2c = OS_INVALID_FILE;
    OsFileHandle m_event0 = OS_INVALID_FILE;
    OsFileHandle m_event1 = OS_INVALID_FILE;
    uint8_t* m_scratch = nullptr;
    uint64_t m_linkBandwidth = 0;
    uint32_t m_frameCapacity = 0;
    std::atomic<uint8_t> m_grabMode { 0 };
    std::atomic<uint8_t> m_overflow { 0 };
    std::atomic<uint8_t> m_framesLost { 0 };
    std::atomic<uint8_t> m_outOfStep { 0 };
    std::atomic<uint32_t> m_stepHorizon { 0 };
    // 1 + the first board's count when the pair was last seen apart
    // (0: not since it was last seen in step).
    std::atomic<uint32_t> m_stepSuspect { 0 };
    uint8_t m_recordingActive = 0;
    uint32_t m_maxBacklog = 0;
    uint32_t m_streamingType = StreamBackup;
    XdmaBoardStream m_stream[kMaxBoards];
    uint8_t* m_calibration[16] = {};
    uint8_t* m_currentCalibration = nullptr;
    uint32_t m_calibrationBytes = 0;
    uint32_t m_linePitch = 4800;
    uint8_t m_calibrationDirty = 0;
    uint16_t m_psc[16] = {};
    OsThread* m_markerThread = nullptr;
    OsEvent* m_markerEvent = nullptr;
    double m_lastMarkerSeconds = -1.0;
    int16_t m_gainWords[5] = {};
    uint32_t m_roiX0 = 0, m_roiY0 = 0;
};
