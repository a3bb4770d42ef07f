#pragma once
// The base of every camera port: the state one open camera needs and the
// virtual operations the exported Po functions call. Defaults either return
// a fixed result or speak the camera command protocol through SendCommand,
// which this base cannot do (it has no transport), so they fail cleanly.

#include "CPortLog.h"
#include "OsLayer.h"
#include "PortRecords.h"

#include <cstdint>
#include <map>

// Header of every camera command request and reply (little-endian).
struct CamCommandHeader {
    uint8_t status;     // 0 in a request; the camera's status in a reply
    uint8_t reserved1;
    uint8_t partFlag;   // 0 whole transfer; 16 first, 32 second exchange of a split one
    uint8_t command;    // CamCommand
    uint16_t length;    // total bytes, header included
    uint16_t reserved6;
};
static_assert(sizeof(CamCommandHeader) == 8, "command header is 8 bytes");

namespace CamCommand {
enum : uint8_t {
    GetInfo = 2, SetInfo = 3, Attach = 4, Detach = 5, GetParameter = 6, SetParameter = 7,
    StartGrab = 11, StopGrab = 12, GetLatestFrameIndex = 13, GetStatus = 14, SoftwareTrigger = 15,
    Reset = 16, ReadVideo = 30, SendPlaybackVideo = 32, GetVideoPlaybackStatus = 33,
    GetBrocConfiguration = 34, GetRealTimeClock = 35, ReadTemperature = 39,
    FlashMemoryOperation = 199, Debug = 202, GetRegister = 204, SetRegister = 205,
    SaveConfiguration = 207, GetRecordingSegment = 208, GetFirmwareInfo = 210,
    ConfigurePivTiming = 211, CurrentConditionsCalibration = 212, ReadRawMemoryBlock = 213,
    WriteRawMemoryBlock = 214, SetPllPhase = 215, SsdStepsConfiguration = 216,
};
}

// Time-outs handed to SendCommand; the transport gives them their unit.
namespace CamTimeout {
constexpr uint32_t Default = 3000000;
constexpr uint32_t ReadTemperature = 2000000;     // also the query form of command 216
constexpr uint32_t SetInfo = 5000000;
constexpr uint32_t Debug = 6000000;
constexpr uint32_t Long = 8000000;                // Detach, Start Grab, parts of 216
constexpr uint32_t FlashFullPacket = 12000000;
constexpr uint32_t DebugSlow = 20000000;          // debug codes with bits 8-15 equal to 1 or 5
constexpr uint32_t SetParameterSlow = 30000000;   // wire ids 0, 21, 22, 100, 101
constexpr uint32_t StepsWhole = 32000000;
}

// Small-packet transports carry at most this many payload bytes per exchange.
constexpr uint32_t kSmallPacketPayload = 1440;

// Whether a transfer of payloadBytes must be split into two exchanges on a
// port with the given transport flags.
bool needsSplitTransfer(uint32_t payloadBytes, bool smallPackets);

using AnnouncementCallback = void (*)(void* context, const char* text);

class CCamPort {
public:
    CCamPort();
    // Ports are handed out and deleted through their base pointer.
    virtual ~CCamPort();

    CCamPort(const CCamPort&) = delete;
    CCamPort& operator=(const CCamPort&) = delete;

    // ---- virtual operations, in slot order
    virtual int WiFiEnumAccessPoints(const PortInfo* info, void* list);
    virtual int WiFiSendCommand(const PortInfo* info, int command, void* data);
    virtual int SetIpAddress(const PortInfo* info, uint32_t first, uint32_t second);
    virtual int GetIpAddress(const PortInfo* info, void* first, void* second);
    virtual int SetCmdPort(const PortInfo* info, uint32_t port);
    virtual int SetDefaultGw(const PortInfo* info, uint32_t gateway);
    virtual int ReadPortReg(uint8_t reg, uint8_t* value);
    virtual int WritePortReg(uint8_t reg, uint8_t value);
    virtual int TransferPortRegBlock(uint8_t reg, uint8_t* bytes, uint32_t length, int zero);
    virtual int ReservedTransfer(uint8_t reg, uint8_t* bytes, uint32_t length, int zero);
    virtual int GetBufferTrashSize(uint16_t* size);
    virtual int ReadData(void* buffer, uint32_t length);
    virtual void BeginStorageAccess();
    virtual void EndStorageAccess();
    virtual int GetPortParameter(int id, int* value);
    virtual int GetPortBrocParameter(int id, void* block);
    virtual int EraseMemory();
    virtual int ReadADCMemory(void* buffer, uint32_t length);
    virtual int WriteADCMemory(const void* buffer, uint32_t length);
    virtual int PrepareForRead();
    virtual int PrepareForReadFrames(uint32_t count);
    virtual int StopReading(uint32_t first, uint32_t second);
    virtual int WriteAM40Register(uint16_t value);
    virtual int GetExtendedStatus(uint8_t* status);
    virtual int GetStatus(int* status);
    virtual int WriteRawData(const void* data, uint32_t length);
    virtual int WriteSettings(const void* settings, uint32_t length);
    virtual int SetFrameSize(uint32_t frameSize, uint32_t second);
    virtual int ReadFlashMemoryBlocks(uint32_t start, uint32_t count, void* data) = 0;
    virtual int SetAnnouncementCallback(AnnouncementCallback callback, void* context);
    virtual int ReadInfo(int item, void* first, void* second);
    virtual int SetInfo(int item, uint32_t first, uint32_t second);
    virtual int WriteCameraName(const char* name);
    virtual int ReadCameraName(char* name);
    virtual int Attach();
    virtual int Detach();
    virtual int GetParameter(int wireId, int* value);
    virtual int GetBrocConfiguration(int wireId, void* block);
    virtual int SetParameter(int wireId, int value);
    virtual int PreReadImage(int a, int b, int c);
    virtual int ReadImage(uint32_t a, uint32_t b, uint32_t c, void* buffer, uint32_t d, uint32_t mode,
                          uint32_t e, uint32_t* out);
    virtual int ReadToVideo(int a, int b, int c);
    virtual int StartGrab(int a, int b, int c, int d, int e);
    virtual int StopGrab(int* value);
    virtual int GetTriggerPos(int* first, int* second);
    virtual int GetCameraStatus(int* value);
    virtual int Trigger();
    virtual int Reset();
    virtual int WriteRegister(uint32_t reg, uint32_t value);
    virtual int ReadRegister(uint32_t reg, uint32_t* value);
    virtual int OpenGrab(int a, int b, int c);
    virtual int CloseGrab(int a);
    virtual int WriteDACs(const void* values, uint32_t count);
    virtual int ReadWriteEEPROM(int write, void* buffer, uint32_t length);
    virtual int ReadWriteSensorRegs(int write, void* buffer, uint32_t length);
    virtual int ReadWriteCameraComment(int write, char* comment);
    virtual int FlashOperation(int op, void* data);
    virtual int FlushSensor();
    virtual int SetConnectionFlag(int flag);
    virtual int GetAddressList(int a, int b, void* list);
    virtual int GetTotRecFrames(uint32_t* frames);
    virtual int ConfigureWriteToDisk(int enable, const void* config, uint64_t first, uint64_t second);
    virtual int ReadBkgAndPSCBuffers(void* background, uint32_t a, uint32_t b, void* psc, uint32_t c,
                                     uint32_t d, uint32_t e);
    virtual int WriteClockSpeed(uint32_t first, uint32_t second, void* info);
    virtual int ReadWriteLookupTable(int write, uint16_t* table, uint32_t count);
    virtual int Debug(int code, uint32_t length, void* data);
    virtual int ReadFwInfo(void* buffer, uint32_t length);
    virtual int WriteCurrCalib(int a, int b, int c, int d, const void* data);
    virtual int ReadMemory(uint32_t kind, uint32_t addressLow, uint32_t addressHigh, void* buffer, int length);
    virtual int WriteMemory(uint32_t kind, uint32_t addressLow, uint32_t addressHigh, const void* buffer,
                            int length);
    virtual int SetRegisterConstraints(const RegisterConstraint* list, uint32_t count);
    virtual int GetRegisterConstraints(RegisterConstraint* list, uint32_t* count);
    virtual int PlayBackVideo(int a, int b, int c, int d, int e, int f);
    virtual int PlayBackVideoStatus(int* position, uint8_t* first, uint8_t* second);
    virtual int SetPllPhase(int first, int second);
    virtual int ConfigureSteps(void* steps);
    virtual int ReadRecordedSegments(void* segments, uint32_t* count);
    virtual int SetPortParameter(int wireId, int value);
    virtual int SendTiming(const void* timing);
    virtual int GetTime(int* o1, int* o2, int* o3, int* o4, int* o5);
    virtual int ReadTemperature(int* first, int* second);
    virtual int GetErrorCode();
    virtual int ReadFirmwareInfo();
    // Option flags of a descriptor from the firmware information, and the
    // firmware revision when the descriptor asks for it (OptionFlags.cpp).
    int buildOptionFlags(CameraDescriptor* descriptor);
    virtual int SendCommand(const uint8_t* request, uint8_t* reply, uint32_t replyCapacity, uint32_t timeout,
                            uint32_t zero1, uint32_t zero2);

    // ---- non-virtual services
    // ---- camera storage: an SD card behind link registers 96 to 100,
    // driven in SD bus mode (protocol 1) or SPI mode (any other).
    int openStorage(int protocol, int flags);
    int closeStorage();
    // One command frame; the first response byte.
    uint8_t sdCommand(uint8_t command, uint32_t argument);
    // response holds 17 bytes for a long response, 6 for a short one.
    int sdCommandResponse(uint8_t command, uint32_t argument, uint8_t* response, bool longResponse);
    int sdAppCommand(uint8_t command, uint32_t argument, uint8_t* response, bool longResponse);
    int writeStorageBlock(uint32_t block, const uint8_t* data);
    // Fields of block 0: 0 the u32 value, 1 the name, 2 the comment.
    enum StorageField { FieldValue = 0, FieldName = 1, FieldComment = 2 };
    int writeStorageHeader(int field, const void* value);
    // out: a u32 for the value, kNameFieldSize bytes for the name,
    // kCommentFieldSize bytes for the comment.
    int readStorageHeader(int field, void* out);
    // Capacity class of the camera storage in MiB (PoReadFlashMemorySize).
    int ReadFlashMemorySize(int* size);
    // The name kept on the card of the camera a descriptor describes.
    int nameFromStorage(CameraDescriptor* descriptor);

    static constexpr uint32_t kStorageBlockSize = 512;
    static constexpr uint32_t kNameFieldSize = 128;    // 127 characters and the zero
    static constexpr uint32_t kCommentFieldSize = 372; // 371 characters and the zero
    // A register value with the constraint of its register applied.
    uint32_t applyConstraint(uint32_t reg, uint32_t value) const;
    // Number of recordings the camera holds (asks segments 1 to 63); 1 when
    // at least one answered.
    int countRecordedSegments(int* value);

    void setErrorCode(int code) { m_errorCode = code; }
    OsSemHandle portSemaphore() const { return m_portSemaphore; }
    void setPortSemaphore(OsSemHandle sem) { m_portSemaphore = sem; }
    CPortLog& portLog() { return m_portLog; }
    uint32_t portId() const { return m_portId; }
    void setPortId(uint32_t id) { m_portId = id; }

    // Read-only views for the board port and for inspection.
    const uint8_t* settingsCache() const { return m_settingsCache; }
    const uint16_t* lookupTable() const { return m_lookupTable; }
    const uint16_t* lastTableSent() const { return m_lastTableSent; }
    const uint8_t* colourCache() const { return m_colourCache; }
    int connectionFlag() const { return m_connectionFlag; }
    bool constraintsEnabled() const { return m_constraintsEnabled != 0; }
    AnnouncementCallback announcementCallback() const { return m_announcementCallback; }
    void* announcementContext() const { return m_announcementContext; }
    int32_t networkPerformance() const { return m_networkPerformance[0]; }

    static constexpr uint32_t kFirmwareInfoSize = 128;
    static constexpr uint32_t kLookupTableSize = 4096;

    static constexpr uint32_t kSegmentRecordSize = 1024;
    static constexpr uint32_t kMaxSegments = 64;
    static constexpr uint32_t kStepSize = 80;
    // Bytes of a steps record that carries all sixty steps.
    static constexpr uint32_t kStepsRecordSize = 8 + 60 * kStepSize;

protected:
    // One command transaction: the header (command, total length, part flag)
    // is written into request, the reply buffer is zeroed to capacity and
    // both go to SendCommand.
    int exchange(uint8_t* request, uint8_t command, uint16_t length, uint8_t partFlag, uint8_t* reply,
                 uint32_t capacity, uint32_t timeout);
    int sendSaveConfiguration();
    // openStorage with the port's protocol and flags, 5 tries 1 ms apart.
    int openStorageWithRetries();
    // A link register read; preset when the port could not read it.
    uint8_t readLink(uint8_t reg, uint8_t preset);
    // One clock on data line 0 of the SD bus and the line's level after it.
    int clockDataLine();
    // Set Parameter with the given time-out; the transport's result as is.
    int sendSetParameter(int wireId, int value, uint32_t timeout);

    // Settings writer steps: a Set Parameter through the virtual
    // SetPortParameter, tried kSendAttempts times with 1 ms pauses; the
    // second sends only a value that differs from the cached one.
    static constexpr int kSendAttempts = 5;
    int sendParam(int wireId, uint32_t value);
    int sendParamIfChanged(int wireId, uint32_t value, uint32_t cached);
    int composeAndSendOptionWords(uint8_t* block);
    // Little-endian word of the cached firmware information.
    uint32_t firmwareInfoWord(size_t offset) const;

public:
    // Colour stages (tone curve, matrix, TNK, DNR) of a settings block, each
    // sent only when it changed; the last step of the settings writer.
    int sendColorCommands(const uint8_t* settings);
    // A 4096-entry tone table in chunks of 1024 entries, for the channels
    // in channelMask (bits 0-2); nothing is sent when it equals the last.
    int sendLut(const uint16_t table[4096], uint32_t channelMask, int chunks);

protected:

    int32_t m_errorCode = 0;
    OsSemHandle m_portSemaphore = nullptr;
    int32_t m_storageProtocol = 0;
    uint32_t m_firmwareCode = 0;
    uint32_t m_firmwareCode2 = 0;
    int32_t m_optionWordMode = 0;
    int32_t m_storageFlags = 1;
    uint32_t m_cardAddress = 0;
    uint8_t m_cardCsd[16] = {};
    int32_t m_networkPerformance[2] = {};
    int32_t m_connectionFlag = 0;
    int32_t m_colourSensor = 0;
    uint8_t m_settingsCache[1024];
    int32_t m_configurationDirty = 0;
    uint32_t m_modelCode = 0;
    uint32_t m_descriptorOptions = 0;
    uint32_t m_subModel = 0;
    uint32_t m_sensorCode = 0;
    uint16_t m_lookupTable[kLookupTableSize];
    uint8_t m_colourCache[48];
    uint16_t m_lastTableSent[kLookupTableSize];
    int32_t m_smallPackets = 0;
    int32_t m_restrictedTransport = 0;
    uint32_t m_baseClockHz = 0;
    uint32_t m_register4369 = 0;
    int32_t m_modeFlags[2] = {};
    int32_t m_preReadValues[3] = {};
    uint8_t m_firmwareInfo[kFirmwareInfoSize] = {};
    AnnouncementCallback m_announcementCallback = nullptr;
    void* m_announcementContext = nullptr;
    CPortLog m_portLog;
    uint32_t m_portId = 0;
    uint64_t m_statistics[2] = {};
    int32_t m_noiseFilterStrength = 0;
    uint16_t m_outputCurve[256] = {};
    int32_t m_constraintsEnabled = 0;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> m_registerConstraints; // reg -> (clear, set)
};
