// Storage-card commands, camera-side playback, streaming to host disks and
// the camera notifications.

#include "CamDevice.h"

#include "Utilities.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstring>

int CamDevice::loadFromSsd(ZqProgressCallback callback, void* context)
{
    const uint64_t bank0 = banks.bankStart[0];
    const uint64_t segment = segmentStartAddress();
    return CamHandle::loadFromSsd(uint32_t(bank0), uint32_t(bank0 >> 32), uint32_t(segment),
                                  uint32_t(segment >> 32), 0, parameter(ZQP_FRAMES) + 1, callback,
                                  context);
}

void CamDevice::setSsdBackup(uint32_t mode, uint32_t option, uint32_t value)
{
    ssdBackupMode = mode;
    ssdBackupOption = mode ? option : 0;
    ssdBackupValue = value;
}

void CamDevice::ssdBackupSettings(uint32_t& mode, uint32_t& option, uint32_t& value) const
{
    mode = ssdBackupMode;
    option = ssdBackupOption;
    value = ssdBackupValue;
}

int CamDevice::setupSsdBackup()
{
    if (ssdBackupMode != 1) return 0;
    SsdBackupRecord record;
    record.one = 1;
    record.option = ssdBackupOption;
    record.value = ssdBackupValue;
    record.start = segmentStartAddress();
    record.byteCount = (uint64_t(parameter(ZQP_FRAMES)) + 2) * parameter(ZQP_FRAME_SIZE);
    return memoryCommand(11, uintptr_t(&record));
}

bool CamDevice::deleteSsdSegment(int index)
{
    if (banks.current != 1 || index < 0 || index >= banks.count(1)) return false;
    return memoryCommand(18, uintptr_t(index)) == 0;
}

void CamDevice::selectSsdPlayback()
{
    SegmentPlayRecord record;
    record.bank0Start = banks.bankStart[0];
    record.start = segmentStartAddress();
    const uint32_t frameCount = parameter(ZQP_FRAMES);
    record.lastFrame = frameCount ? frameCount - 1 : 0;
    record.frameBytes = parameter(ZQP_FRAME_SIZE);
    memoryCommand(17, uintptr_t(&record));
}

int CamDevice::startOutputPlayback(uint64_t address, uint32_t count, uint32_t first, uint32_t last)
{
    return playBack(1, uint32_t(address), uint32_t(address >> 32), count, first, last);
}

int CamDevice::stopOutputPlayback()
{
    return playBack(0, 0, 0, 0, 0, 0);
}

namespace {

// Copies text into a fixed field; false when it does not fit with its NUL.
bool copyField(char* field, size_t capacity, const QByteArray& text)
{
    if (size_t(text.size()) >= capacity || text.contains('\0')) return false;
    memset(field, 0, capacity);
    memcpy(field, text.constData(), size_t(text.size()));
    return true;
}

} // namespace

bool CamDevice::startStreamToDisk(ZqStreamProgressCallback callback, uint32_t frameCount,
                                  const QStringList& folders, const QString& baseFolder,
                                  CallbackContext* context)
{
    // The request has room for four volumes of 63 bytes and a base of 511;
    // a cut path would stream somewhere the user did not choose.
    // No volume is a request too: a camera that streams to storage of its
    // own needs no folder of the computer.
    if (folders.size() > 4) return false;
    StreamToDiskRequest request;
    request.frames = frameCount;
    request.one = 1;
    request.folderCount = uint32_t(folders.size());
    for (int i = 0; i < folders.size(); ++i)
        if (!copyField(request.folders[i], StreamToDiskRequest::kFolderBytes,
                       QFile::encodeName(QDir::toNativeSeparators(folders[i]))))
            return false;
    const QString base = QDir::toNativeSeparators(baseFolder + QLatin1Char('/'));
    if (!copyField(request.basePath, StreamToDiskRequest::kBaseBytes, QFile::encodeName(base)))
        return false;
    return streamToDisk(1, request, callback, context) == 0;
}

int CamDevice::stopStreamToDisk()
{
    StreamToDiskRequest request; // all zero for a stop
    request.one = 0;
    return streamToDisk(0, request, nullptr, nullptr);
}

void CamDevice::setNotificationsSuppressed(bool suppressed)
{
    notificationsSuppressed.store(suppressed);
}

bool CamDevice::parseCameraNotification(const char* text, int& code, uint32_t& ipv4)
{
    code = 0;
    ipv4 = 0;
    if (notificationsSuppressed.load() || !text) return false;
    static const char* const kTags[] = {"DISCONNE", "DETACHED", "RESTORED", "REBOOTED", "PRE_TRIG",
                                        "POSTTRIG", "DISKSAVE", "IDLEMODE", "PLAYBACK"};
    // The SDK's texts are short; never look further than this for a NUL.
    const size_t length = strnlen(text, 1024);
    int found = -1;
    for (int i = 0; i < int(sizeof kTags / sizeof kTags[0]) && found < 0; ++i) {
        for (size_t at = 0; at + 8 <= length; ++at)
            if (memcmp(text + at, kTags[i], 8) == 0) {
                found = i;
                break;
            }
    }
    if (found < 0) return false;
    code = found;
    // Tag, "_", one character, then the address: only when the text is that long.
    if (length > 10 && text[8] == '_') {
        const uint32_t address = ipv4FromText(QString::fromLatin1(text + 10, int(length - 10)));
        ipv4 = address;
    }
    return true;
}
