/*
 * Holds the port's host-side state and turns parameter requests into camera commands. A read
 * translates the SDK id to a wire id and goes to the virtual GetParameter, unless it is answered
 * from local counters, recorded segments or a direct temperature read. A write already carries a
 * wire id, passes through the register constraints where two ids need it, and leaves through
 * sendSetParameter with a time-out chosen by id. The lookup table, firmware information and
 * constraint list are exchanged with the caller from members, without a command. Results here are
 * 1 for success and 0 for failure, apart from PreReadImage.
 */
#include "CCamPort.h"
#include "CameraModels.h"

#include <algorithm>
#include <cstring>
#include <new>

// The camera command operations live in CamCommands.cpp; on the board port
// they all fail cleanly because it keeps the transport-less SendCommand.

bool needsSplitTransfer(uint32_t payloadBytes, bool smallPackets)
{
    // The limit itself still fits one exchange: 1440 bytes go whole, 1441 are split. Without the
    // small-packet flag no size is split.
    return smallPackets && payloadBytes > kSmallPacketPayload;
}

CCamPort::CCamPort()
{
    // All ones stands for "nothing sent yet": the settings steps send a value only when it differs
    // from the cached one, so a zero fill would make a first setting of 0 look unchanged.
    std::memset(m_settingsCache, 0xFF, sizeof m_settingsCache);
    std::memset(m_colourCache, 0xFF, sizeof m_colourCache);
    // The table starts as the identity, entry i holding i. The copy of the last table sent starts
    // at 0xFFFF, which no identity entry reaches (the highest is 4095), so an identity table still
    // counts as new.
    for (uint32_t i = 0; i < kLookupTableSize; ++i) {
        m_lookupTable[i] = static_cast<uint16_t>(i);
        m_lastTableSent[i] = 0xFFFF;
    }
}

CCamPort::~CCamPort() = default;

int CCamPort::WiFiEnumAccessPoints(const PortInfo*, void*) { return 0; }
int CCamPort::WiFiSendCommand(const PortInfo*, int, void*) { return 0; }
int CCamPort::SetIpAddress(const PortInfo*, uint32_t, uint32_t) { return 0; }
int CCamPort::GetIpAddress(const PortInfo*, void*, void*) { return 0; }
int CCamPort::SetCmdPort(const PortInfo*, uint32_t) { return 0; }
int CCamPort::SetDefaultGw(const PortInfo*, uint32_t) { return 0; }
int CCamPort::ReadPortReg(uint8_t, uint8_t*) { return 0; }
int CCamPort::WritePortReg(uint8_t, uint8_t) { return 0; }
int CCamPort::TransferPortRegBlock(uint8_t, uint8_t*, uint32_t, int) { return 0; }
int CCamPort::ReservedTransfer(uint8_t, uint8_t*, uint32_t, int) { return 0; }

// Succeeds even without a place for the size; otherwise the size is zero.
int CCamPort::GetBufferTrashSize(uint16_t* size)
{
    if (size)
        *size = 0;
    return 1;
}

int CCamPort::ReadData(void*, uint32_t) { return 0; }
void CCamPort::BeginStorageAccess() {}
void CCamPort::EndStorageAccess() {}

namespace {

// One-way mapping. It cannot be inverted, because some SDK ids share a wire id: 95 and 96 both
// give 111, 139 and 140 both give 141.
struct IdPair {
    int sdkId;
    int wireId;
};

// SDK parameter id -> wire id of the camera protocol.
const IdPair kParameterMap[] = {
    { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 7 }, { 6, 5 }, { 7, 6 }, { 8, 43 }, { 10, 10 },
    { 11, 17 }, { 12, 18 }, { 13, 19 }, { 14, 20 }, { 15, 21 }, { 16, 22 }, { 17, 23 }, { 19, 25 },
    { 20, 13 }, { 21, 11 }, { 22, 12 }, { 23, 14 }, { 24, 15 }, { 25, 8 }, { 26, 9 }, { 27, 16 },
    { 28, 31 }, { 33, 100 }, { 34, 41 }, { 35, 26 }, { 36, 27 }, { 37, 56 }, { 38, 28 }, { 39, 29 },
    { 40, 30 }, { 42, 42 }, { 43, 44 }, { 44, 45 }, { 45, 101 }, { 46, 49 }, { 47, 50 }, { 52, 54 },
    { 54, 57 }, { 55, 58 }, { 56, 59 }, { 57, 60 }, { 58, 61 }, { 59, 62 }, { 60, 32 }, { 61, 33 },
    { 62, 34 }, { 63, 35 }, { 64, 36 }, { 65, 37 }, { 66, 38 }, { 67, 39 }, { 68, 40 }, { 69, 55 },
    { 70, 64 }, { 71, 65 }, { 72, 66 }, { 73, 67 }, { 74, 68 }, { 75, 69 }, { 76, 70 }, { 77, 72 },
    { 78, 73 }, { 79, 74 }, { 80, 75 }, { 81, 76 }, { 82, 77 }, { 83, 81 }, { 85, 71 }, { 86, 78 },
    { 88, 82 }, { 89, 83 }, { 91, 109 }, { 93, 86 }, { 94, 97 }, { 95, 111 }, { 96, 111 }, { 97, 112 },
    { 99, 87 }, { 101, 90 }, { 102, 91 }, { 103, 92 }, { 104, 98 }, { 106, 102 }, { 107, 103 },
    { 112, 46 }, { 113, 105 }, { 114, 108 }, { 116, 500 }, { 117, 114 }, { 118, 115 }, { 119, 124 },
    { 120, 126 }, { 123, 113 }, { 133, 135 }, { 134, 136 }, { 135, 116 }, { 136, 137 }, { 137, 138 },
    { 139, 141 }, { 140, 141 }, { 142, 142 }, { 143, 120 }, { 146, 121 }, { 149, 143 }, { 150, 144 },
    { 151, 146 }, { 152, 147 }, { 1046, 93 }, { 1047, 88 }, { 1048, 89 }, { 1052, 52 }, { 1053, 53 },
    { 1055, 106 }, { 1060, 63 }, { 1061, 84 }, { 1062, 85 }, { 1063, 79 }, { 1064, 80 }, { 2000, 125 },
    { 2012, 501 }, { 2013, 502 }, { 2014, 503 }, { 2018, 132 }, { 2020, 129 }, { 2023, 117 },
    { 2036, 140 }, { 2037, 504 }, { 2039, 506 }, { 2060, 511 },
};

// The ids that can also be read as a whole block through GetBrocConfiguration. The same four pairs
// stand in kParameterMap, so both tables must change together.
const IdPair kBrocMap[] = { { 42, 42 }, { 43, 44 }, { 44, 45 }, { 1055, 106 } };

// Linear search in which the first match wins. On a miss wireId keeps its old value, so callers
// must test the result before using it.
template <size_t N>
bool mapId(const IdPair (&table)[N], int id, int* wireId)
{
    for (const IdPair& pair : table) {
        if (pair.sdkId == id) {
            *wireId = pair.wireId;
            return true;
        }
    }
    return false;
}

bool readsTemperatureDirectly(uint32_t model)
{
    return cameramodels::recorderSeries(model) || model == 56;
}

} // namespace

// Local answers come first, then the direct temperature read, then the wire map. An id found in
// none of them returns 0 and leaves *value as it was.
int CCamPort::GetPortParameter(int id, int* value)
{
    if (!value)
        return 0;
    switch (id) {
    case 1007:
        return countRecordedSegments(value);
    // Each 64-bit statistic is fetched as two 32-bit halves under neighbouring ids. A first
    // counter of 0x100000002 gives 2 for id 2028 and 1 for id 2029.
    case 2028: *value = static_cast<int>(static_cast<uint32_t>(m_statistics[0])); return 1;
    case 2029: *value = static_cast<int>(static_cast<uint32_t>(m_statistics[0] >> 32)); return 1;
    case 2030: *value = static_cast<int>(static_cast<uint32_t>(m_statistics[1])); return 1;
    case 2031: *value = static_cast<int>(static_cast<uint32_t>(m_statistics[1] >> 32)); return 1;
    default: break;
    }
    // Has to precede the map lookup, since 69, 1052 and 1053 are mapped too (to 55, 52 and 53).
    // Other models read them as ordinary parameters.
    if (readsTemperatureDirectly(m_modelCode)) {
        // ReadTemperature delivers two values; the one not asked for is passed as null. Ids 69 and
        // 1053 both name the first, 1052 the second.
        if (id == 69 || id == 1053)
            return ReadTemperature(value, nullptr);
        if (id == 1052)
            return ReadTemperature(nullptr, value);
    }
    int wireId = 0;
    if (!mapId(kParameterMap, id, &wireId))
        return 0;
    // Starts at zero and is copied out whatever the result, so a GetParameter that fails without
    // writing leaves the caller with 0 rather than an old value.
    int local = 0;
    int result = GetParameter(wireId, &local);
    *value = local;
    return result;
}

int CCamPort::GetPortBrocParameter(int id, void* block)
{
    int wireId = 0;
    if (!mapId(kBrocMap, id, &wireId))
        return 0;
    return GetBrocConfiguration(wireId, block);
}

int CCamPort::EraseMemory() { return 0; }
int CCamPort::ReadADCMemory(void*, uint32_t) { return 0; }
int CCamPort::WriteADCMemory(const void*, uint32_t) { return 0; }
// Preparing and stopping have nothing to do here and report success, whereas the neighbouring data
// operations report failure.
int CCamPort::PrepareForRead() { return 1; }
int CCamPort::PrepareForReadFrames(uint32_t) { return 1; }
int CCamPort::StopReading(uint32_t, uint32_t) { return 1; }
int CCamPort::WriteAM40Register(uint16_t) { return 1; }
int CCamPort::GetExtendedStatus(uint8_t*) { return 0; }
int CCamPort::GetStatus(int*) { return 0; }
int CCamPort::WriteRawData(const void*, uint32_t) { return 0; }

int CCamPort::SetFrameSize(uint32_t, uint32_t) { return 1; }

// One callback is held at a time; a new call replaces function and context together.
int CCamPort::SetAnnouncementCallback(AnnouncementCallback callback, void* context)
{
    m_announcementCallback = callback;
    m_announcementContext = context;
    return 1;
}


// Returns 0 although the three values are kept, so the result does not tell whether they were
// stored.
int CCamPort::PreReadImage(int a, int b, int c)
{
    m_preReadValues[0] = a;
    m_preReadValues[1] = b;
    m_preReadValues[2] = c;
    return 0;
}

int CCamPort::ReadImage(uint32_t, uint32_t, uint32_t, void*, uint32_t, uint32_t, uint32_t, uint32_t*) { return 0; }

int CCamPort::OpenGrab(int, int, int) { return 1; }
int CCamPort::CloseGrab(int) { return 1; }
int CCamPort::WriteDACs(const void*, uint32_t) { return 1; }
int CCamPort::ReadWriteEEPROM(int, void*, uint32_t) { return 0; }
int CCamPort::ReadWriteSensorRegs(int, void*, uint32_t) { return 0; }
int CCamPort::FlushSensor() { return 0; }

int CCamPort::SetConnectionFlag(int flag)
{
    m_connectionFlag = flag;
    return 1;
}

int CCamPort::GetAddressList(int, int, void*) { return 0; }
int CCamPort::GetTotRecFrames(uint32_t*) { return 0; }
int CCamPort::ConfigureWriteToDisk(int, const void*, uint64_t, uint64_t) { return 0; }
int CCamPort::ReadBkgAndPSCBuffers(void*, uint32_t, uint32_t, void*, uint32_t, uint32_t, uint32_t) { return 0; }

// Sends the two values as wire parameters 84 and 85. If the second is refused, the first has
// already been sent and is not taken back.
int CCamPort::WriteClockSpeed(uint32_t first, uint32_t second, void* info)
{
    if (!SetPortParameter(84, static_cast<int>(first)))
        return 0;
    if (!SetPortParameter(85, static_cast<int>(second)))
        return 0;
    uint32_t scratch = 0;
    // Refreshes the caller's info after the change. Its result is ignored, so 1 means only that
    // both parameters were accepted.
    ReadInfo(5, info, &scratch);
    return 1;
}

// Copies between the caller and the host table; nothing is sent to the camera. The count is
// clamped to 4096 entries, and a null table or zero count succeeds without copying. A write of 256
// entries leaves entries 256 to 4095 unchanged.
int CCamPort::ReadWriteLookupTable(int write, uint16_t* table, uint32_t count)
{
    uint32_t n = std::min(count, kLookupTableSize);
    if (!table || n == 0)
        return 1;
    if (write)
        std::memcpy(m_lookupTable, table, n * sizeof(uint16_t));
    else
        std::memcpy(table, m_lookupTable, n * sizeof(uint16_t));
    return 1;
}


// Copies at most 128 bytes. With a longer buffer the rest stays untouched, and the result does not
// show it.
int CCamPort::ReadFwInfo(void* buffer, uint32_t length)
{
    if (buffer)
        std::memcpy(buffer, m_firmwareInfo, std::min(length, kFirmwareInfoSize));
    return 1;
}


// Replaces the whole list rather than adding to it. A null list or zero count removes every
// constraint, and when a register occurs twice the later entry wins.
int CCamPort::SetRegisterConstraints(const RegisterConstraint* list, uint32_t count)
{
    m_registerConstraints.clear();
    try {
        if (list) {
            for (uint32_t i = 0; i < count; ++i)
                m_registerConstraints[list[i].reg] = { list[i].clearMask, list[i].setMask };
        }
    } catch (const std::bad_alloc&) {
        // No exception may reach the exported frame: a list that does not
        // fit in memory leaves no constraints and reports failure.
        m_registerConstraints.clear();
        m_constraintsEnabled = 0;
        return 0;
    }
    // SetPortParameter tests this flag before looking anything up, so it must follow the map's
    // state on every path.
    m_constraintsEnabled = m_registerConstraints.empty() ? 0 : 1;
    return 1;
}

// Meant for two calls: with a null list it reports the number of constraints, then *count is the
// list's capacity on entry and the entries written on return. Entries come in ascending register
// order; a list that is too short is filled as far as it goes and still returns 1.
int CCamPort::GetRegisterConstraints(RegisterConstraint* list, uint32_t* count)
{
    if (!count)
        return 1;
    if (!list) {
        *count = static_cast<uint32_t>(m_registerConstraints.size());
        return 1;
    }
    uint32_t written = 0;
    for (auto it = m_registerConstraints.begin(); it != m_registerConstraints.end() && written < *count; ++it) {
        list[written++] = { it->first, it->second.first, it->second.second };
    }
    *count = written;
    return 1;
}

uint32_t CCamPort::applyConstraint(uint32_t reg, uint32_t value) const
{
    auto it = m_registerConstraints.find(reg);
    if (it == m_registerConstraints.end())
        return value;
    // Bits are set first and cleared afterwards, so a bit in both masks ends up 0. Value 0x0F with
    // set 0x11 and clear 0x03 becomes 0x1F, then 0x1C.
    return (value | it->second.second) & ~it->second.first;
}


// Takes a wire id, unlike GetPortParameter, which takes an SDK id.
int CCamPort::SetPortParameter(int wireId, int value)
{
    // Id 508 is an alias and is replaced before the checks below, so the camera receives 137.
    if (wireId == 508)
        wireId = 137;
    // Only wire ids 63 and 93 are constrained here, under registers 732 and 728; other ids pass
    // with their value unchanged.
    if (m_constraintsEnabled) {
        if (wireId == 63)
            value = static_cast<int>(applyConstraint(732, static_cast<uint32_t>(value)));
        else if (wireId == 93)
            value = static_cast<int>(applyConstraint(728, static_cast<uint32_t>(value)));
    }
    // The camera takes seconds to apply a new gain, region size or noise
    // set-up before it answers.
    const bool slow = wireId == 0 || wireId == 21 || wireId == 22 || wireId == 100 || wireId == 101;
    return sendSetParameter(wireId, value, slow ? CamTimeout::SetParameterSlow : CamTimeout::Default);
}

int CCamPort::GetErrorCode() { return m_errorCode; }

// Commands sent through exchange end here unless a derived port overrides this, and the fixed 0
// makes them fail without touching the reply.
int CCamPort::SendCommand(const uint8_t*, uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t)
{
    return 0; // no transport
}
