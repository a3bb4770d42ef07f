/*
 * Turns operations on one camera into calls of the SDK's C interface, handing its result codes
 * back to the caller, with zero meaning success. Opening stores the handle that later camera calls
 * pass on and fills the host's settings block; closing or destruction gives the handle back.
 * Parameter edits and whole-block writes work on that same host block. Write results pass through
 * the refusal counter, and a refused block write is followed by a read-back, so that host and
 * camera agree again. Records cross by pointer cast, which relies on the layout checks in the
 * header.
 */
#include "CamHandle.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// A cast, not a copy: what the SDK writes lands directly in the caller's block.
ZqSettings* sdkBlock(SettingsBlock& block) { return reinterpret_cast<ZqSettings*>(&block); }

// The SDK takes some pointers as two 32-bit numbers: 0x00007FF612345678 goes across as low
// 0x12345678 and high 0x00007FF6.
uint32_t lowHalf(const void* p) { return uint32_t(uintptr_t(p)); }
uint32_t highHalf(const void* p) { return uint32_t(uint64_t(uintptr_t(p)) >> 32); }

} // namespace

// Replaces any earlier onRefused. The context is held as a bare pointer, so it must be alive
// whenever a guarded write can be refused.
void ParameterWriteGuard::reportLater(QObject* context, std::function<void()> report)
{
    // Shared because the callback and the queued event both hold the flag, and the event may
    // outlive the guard; atomic because the writing thread sets it and the context's thread clears
    // it.
    auto queued = std::make_shared<std::atomic<bool>>(false);
    onRefused = [context, report = std::move(report), queued] {
        // exchange returns the old value, so only the first of several refusals gets past here:
        // three in a row post one event.
        if (queued->exchange(true)) return;
        QMetaObject::invokeMethod(
            context,
            [report, queued] {
                *queued = false;
                // The flag is already cleared at this point, so a refusal caused by the report
                // itself queues another report instead of being lost.
                report();
            },
            Qt::QueuedConnection);
    };
}

CamHandle::CamHandle() = default;

CamHandle::~CamHandle()
{
    if (handle)
        ZqClose(handle);
    handle = 0;
}

int CamHandle::initLibrary() { return ZqInit(0); }

int CamHandle::exitLibrary() { return ZqDeinit(); }

int CamHandle::enumerate(CameraDescriptor* table, uint32_t& count, uint32_t interfaceMask)
{
    return ZqEnumerate(reinterpret_cast<ZqDescriptor*>(table), &count, interfaceMask);
}

uint32_t CamHandle::enumerateInto(CameraDescriptor* table, uint32_t size, uint32_t interfaceMask)
{
    uint32_t count = size;
    const int result = enumerate(table, count, interfaceMask);
    if (result != 0 && result != ZQ_ERR_BUFFER) return 0;
    // With room for 4 and 6 cameras found, the SDK reports 6 and the caller gets 4, the entries it
    // may read.
    return std::min(count, size);
}

int CamHandle::setLibraryOption(uint32_t cameraId, uint32_t option, uint32_t value1,
                                uint32_t value2)
{
    return ZqSetOption(cameraId, option, value1, value2);
}

int CamHandle::setDataFolderOption(const QString& folder)
{
    // The SDK copies the text before it returns; the whole 64-bit pointer goes
    // across as its two halves. UTF-8 so that any folder name survives.
    const QByteArray path = QFile::encodeName(folder);
    return ZqSetOption(0, 6, lowHalf(path.constData()), highHalf(path.constData()));
}

int CamHandle::setLibraryTrace(const QString& path, uint32_t level)
{
    // Handle 0 selects the SDK-wide trace, where setTrace passes the camera's own. The encoded
    // path is a temporary that lives until the call returns.
    return ZqEnableLog(0, QFile::encodeName(path).constData(), level);
}

// Expects no camera to be open here, since the handle is overwritten. An error may also come from
// the settings read at the end; the handle then stays open until close() or the destructor.
int CamHandle::open(uint32_t cameraId, uint32_t flags)
{
    const int result = ZqOpen(cameraId, &handle, flags);
    if (result != 0) {
        // The SDK may leave a stale value behind; it must never be closed.
        handle = 0;
        return result;
    }
    settings.size = SettingsBlock::kSize;
    return ZqReadSettings(handle, sdkBlock(settings));
}

int CamHandle::close()
{
    if (!handle)
        return 0;
    const int result = ZqClose(handle);
    // Cleared even when the SDK reports an error, so neither a second close() nor the destructor
    // passes the old handle again.
    handle = 0;
    return result;
}

int CamHandle::infoValue(uint32_t item, uint32_t& first, uint32_t& second)
{
    if (item == ZQI_CAMERA_NAME) {
        // A text item would overrun an integer; give the SDK room and report
        // no number.
        char text[kZqInfoTextBytes] = {};
        const int result = infoText(item, text);
        first = second = 0;
        return result;
    }
    return ZqGetInfo(handle, item, &first, &second);
}

int CamHandle::infoText(uint32_t item, char (&text)[kZqInfoTextBytes])
{
    // The SDK wants a uint32_t pointer, and a caller's char array need not be aligned for one,
    // hence the aligned local buffer.
    alignas(uint32_t) char buffer[kZqInfoTextBytes] = {};
    uint32_t unused = 0;
    const int result = ZqGetInfo(handle, item, reinterpret_cast<uint32_t*>(buffer), &unused);
    buffer[kZqInfoTextBytes - 1] = '\0';
    memcpy(text, buffer, sizeof buffer);
    return result;
}

int CamHandle::setInfoValue(uint32_t item, uint32_t low, uint32_t high)
{
    return ZqSetInfo(handle, item, low, high);
}

int CamHandle::setInfoText(uint32_t item, const QByteArray& text)
{
    // The cut counts bytes, not characters. The local copy must live until the call returns,
    // because the SDK sees only its address.
    const QByteArray bounded = text.left(CameraDescriptor::kNameBytes - 1);
    return ZqSetInfo(handle, item, lowHalf(bounded.constData()), highHalf(bounded.constData()));
}

int CamHandle::readSettings()
{
    settings.size = SettingsBlock::kSize;
    return ZqReadSettings(handle, sdkBlock(settings));
}

// A block the camera did not take leaves the host copy saying what the
// camera does not hold: the image size the buffers are made for among it,
// while the camera delivers its own size into them. The copy is read back
// from the camera, so it says what the camera does.
int CamHandle::writeSettings()
{
    // The refusal is counted first, so an onRefused handler runs while the host block still holds
    // the refused values; the read-back comes after it.
    const int result = noteRefusal(ZqWriteSettings(handle, sdkBlock(settings)));
    if (result != 0) resyncSettings();
    return result;
}

int CamHandle::commitSettings()
{
    const int result = noteRefusal(ZqCommitSettings(handle, sdkBlock(settings)));
    if (result != 0) resyncSettings();
    return result;
}

void CamHandle::resyncSettings()
{
    // Read into a copy, so that a failed read leaves the host block as it was.
    SettingsBlock camera = settings;
    camera.size = SettingsBlock::kSize;
    if (ZqReadSettings(handle, sdkBlock(camera)) == 0) settings = camera;
}

int CamHandle::getParameterAttribute(uint32_t id, uint32_t selector, uint32_t& value)
{
    return ZqGetParameterLimit(handle, sdkBlock(settings), id, selector, &value);
}

int CamHandle::getParameter(uint32_t id, uint32_t& value)
{
    return ZqGetParameter(handle, sdkBlock(settings), id, &value);
}

int CamHandle::setParameter(uint32_t id, uint32_t value)
{
    // Selector 0 asks for the lower limit and 1 for the upper. With a range of 10 to 200, 5
    // becomes 10 and 250 becomes 200; if either query fails or the limits are reversed, the value
    // goes out unchanged.
    uint32_t lo = 0, hi = 0;
    if (writeGuard && writeGuard->holdToRange && getParameterAttribute(id, 0, lo) == 0 &&
        getParameterAttribute(id, 1, hi) == 0 && lo <= hi)
        value = value < lo ? lo : value > hi ? hi : value;
    return noteRefusal(ZqSetParameter(handle, sdkBlock(settings), id, value));
}

// Unlike setParameter, this neither hands over the host block nor holds the value to the range;
// refusals still count.
int CamHandle::applyParameter(uint32_t id, uint32_t value)
{
    return noteRefusal(ZqApplyParameter(handle, id, value));
}

// Returns the result untouched, so it can wrap a write call in place. Any non-zero code counts as
// a refusal, whatever its cause.
int CamHandle::noteRefusal(int result)
{
    if (result != 0 && writeGuard) {
        ++writeGuard->refused;
        if (writeGuard->onRefused)
            writeGuard->onRefused();
    }
    return result;
}

int CamHandle::loadLut(const uint16_t* table, uint32_t entries)
{
    return ZqLoadLut(handle, table, entries);
}

int CamHandle::grabRequest(ImageRequest& request, uint32_t timeoutMs)
{
    return ZqGrabImage(handle, reinterpret_cast<ZqImageRequest*>(&request), timeoutMs);
}

int CamHandle::liveRequest(ImageRequest& request, uint32_t flag)
{
    return ZqGetLiveImage(handle, reinterpret_cast<ZqImageRequest*>(&request), flag);
}

int CamHandle::setAcquisition(uint32_t on) { return ZqSetAcquisition(handle, on); }

int CamHandle::readTime(IrigTimeRecord& time)
{
    return ZqGetTime(handle, 0, reinterpret_cast<ZqIrigTime*>(&time));
}

int CamHandle::setMonoOutput(uint32_t on) { return ZqSetMonoOutput(handle, on); }

// The context is passed on as a bare pointer; its owner must keep it alive for as long as the SDK
// may call back.
int CamHandle::startRecording(uint32_t addressLow, uint32_t addressHigh, uint32_t frames,
                              uint32_t preTrigger, ZqRecordEndCallback callback, uint32_t mode,
                              CallbackContext* context)
{
    return ZqStartRecording(handle, addressLow, addressHigh, frames, preTrigger, callback, mode,
                            context);
}

int CamHandle::stopRecording(uint32_t& state) { return ZqStopRecording(handle, &state); }

int CamHandle::trigger() { return ZqTrigger(handle); }

int CamHandle::getStatus(uint32_t& busy, uint32_t& mode, uint32_t* a, uint32_t* b, uint32_t* c,
                         uint32_t* d)
{
    return ZqGetStatus(handle, &busy, &mode, a, b, c, d);
}

int CamHandle::getTriggerPosition(uint32_t& first, uint32_t& second, uint32_t& third,
                                  uint32_t& fourth)
{
    return ZqGetTriggerPosition(handle, &first, &second, &third, &fourth);
}

int CamHandle::getBrocSections(BrocSection* table, uint32_t count)
{
    return ZqGetBrocSections(handle, reinterpret_cast<ZqBrocSection*>(table), count);
}

// The address is split by the caller: 0x180000000 is low 0x80000000 and high 1. The buffer must
// already have room for a whole raw frame.
int CamHandle::readFrame(uint32_t addressLow, uint32_t addressHigh, uint32_t frame, void* buffer)
{
    return ZqReadImage(handle, addressLow, addressHigh, frame, buffer);
}

int CamHandle::readToVideo(uint32_t addressLow, uint32_t addressHigh, uint32_t frame)
{
    return ZqReadToVideo(handle, addressLow, addressHigh, frame);
}

int CamHandle::playBack(uint32_t mode, uint32_t addressLow, uint32_t addressHigh, uint32_t count,
                        uint32_t first, uint32_t last)
{
    return ZqPlayBack(handle, mode, addressLow, addressHigh, count, first, last);
}

int CamHandle::saveToFile(const QString& path, uint32_t addressLow, uint32_t addressHigh,
                          uint32_t frame, uint32_t number, uint32_t count)
{
    return ZqSaveImage(handle, QFile::encodeName(path).constData(), addressLow, addressHigh,
                       frame, number, count);
}

int CamHandle::reset() { return ZqReset(handle); }

int CamHandle::attach() { return ZqAttach(handle, 0); }

int CamHandle::writeRegister(uint32_t reg, uint32_t& value)
{
    return ZqWriteRegister(handle, 1, reg, &value);
}

int CamHandle::runCameraJob(uint32_t job, ZqProgressCallback callback, void* context)
{
    return ZqRunJob(handle, job, callback, context);
}

int CamHandle::readDataBlock(uint32_t tag, uint32_t& size, void* buffer)
{
    return ZqReadDataBlock(handle, 0, tag, &size, buffer);
}

int CamHandle::setTrace(const QString& path, uint32_t level)
{
    return ZqEnableLog(handle, QFile::encodeName(path).constData(), level);
}

int CamHandle::eraseMemorySegments() { return ZqEraseMemory(handle); }

int CamHandle::eraseSsdSegments() { return ZqEraseStorage(handle); }

// count carries the capacity in and the number of segments out. Each possible entry needs one
// settings block and kBrocSectionTableBytes of sections, so 256 entries take 1 MiB of section
// tables.
int CamHandle::readSegmentList(uint32_t bank, SettingsBlock* blocks, void* sections,
                               uint32_t& count)
{
    return ZqGetSegmentList(handle, bank, reinterpret_cast<ZqSettings*>(blocks), sections, &count);
}

// The argument's meaning depends on the command: 18 takes a segment index, while 11 and 17 take
// the address of a record that must live through the call.
int CamHandle::memoryCommand(uint32_t command, uintptr_t argument)
{
    return ZqMemoryCommand(handle, command, argument, 0, 0);
}

int CamHandle::loadFromSsd(uint32_t bank0Low, uint32_t bank0High, uint32_t segmentLow,
                           uint32_t segmentHigh, uint32_t flag, uint32_t frames,
                           ZqProgressCallback callback, void* context)
{
    return ZqLoadFromStorage(handle, bank0Low, bank0High, segmentLow, segmentHigh, flag, frames,
                             callback, context);
}

// Takes whole addresses and splits them here, segment first and bank 0 second. loadFromSsd has
// them the other way round, and the compiler cannot notice a swap.
int CamHandle::saveToSsd(uint64_t segmentStart, uint64_t bank0Start, uint32_t first,
                         uint32_t last, ZqProgressCallback callback, void* context)
{
    return ZqSaveToStorage(handle, uint32_t(segmentStart), uint32_t(segmentStart >> 32),
                           uint32_t(bank0Start), uint32_t(bank0Start >> 32), first, last, callback,
                           context);
}

// start is 1 to begin and 0 to stop; a stop still needs a request, with its fields zeroed.
int CamHandle::streamToDisk(uint32_t start, StreamToDiskRequest& request,
                            ZqStreamProgressCallback callback, CallbackContext* context)
{
    return ZqStreamToDisk(handle, start, reinterpret_cast<ZqStreamRequest*>(&request), callback,
                          context);
}

int CamHandle::setNotificationCallback(ZqNotifyCallback callback, CallbackContext* context)
{
    return ZqSetNotifyCallback(handle, callback, context);
}
