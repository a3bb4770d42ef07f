/*
 * Lists recordings and cards, opens one or more of them as cameras and delivers their frames,
 * either from one camera or as one stereo picture from two. The usual path is enumerateCameras, an
 * open call, prepareRecordings or prepareCards, then a read followed by convertToDisplay and
 * displayBuffer. The arrays cameras, luts, opened and unchanged run in parallel, with valid
 * entries below count. While composing() holds, frames go through the composer and use cameras 0
 * and 1; otherwise the selected camera serves the call.
 */
#include "SarnikCameraMgr.h"

#include "CameraMath.h"
#include "LutSet.h"
#include "LutTableFile.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

// Tells which camera's image lies under a point of the stereo picture and changes the point to
// that image's own coordinates. Modes 8 and 9 put the images side by side, 6 and 7 one above the
// other, and the odd modes swap the cameras. In mode 9 with a width of 1000 at full resolution, x
// = 1300 is past the middle of 2000, so it becomes 300 in camera 0. Other modes give camera 0 and
// leave the point alone.
int stereoCameraAtPoint(const StereoComposer& composer, int& x, int& y)
{
    const int mode = composer.mode();
    const bool half = composer.halfResolution();
    if (mode == 8 || mode == 9) {
        // At half resolution both images together are as wide as one full image, so the middle
        // lies at half that width.
        const int w = half ? composer.width() : 2 * composer.width();
        if (x < w / 2) return mode == 9 ? 1 : 0;
        x -= w / 2;
        return mode == 9 ? 0 : 1;
    }
    if (mode == 6 || mode == 7) {
        const int h = half ? composer.height() : 2 * composer.height();
        if (y < h / 2) return mode == 7 ? 1 : 0;
        y -= h / 2;
        return mode == 7 ? 0 : 1;
    }
    return 0;
}

SarnikCameraMgr::SarnikCameraMgr(QObject* parent) : QObject(parent) {}

SarnikCameraMgr::~SarnikCameraMgr()
{
    // Cameras still open are closed and deleted here, as the manager owns them.
    closeCameras();
}

// ---- enumeration -------------------------------------------------------------------

bool SarnikCameraMgr::acceptsDescriptor(const CameraDescriptor& d)
{
    return cameramodels::isSupported(d);
}

int SarnikCameraMgr::enumerateCameras(uint32_t interfaceFlags)
{
    // The old list goes first, so a failed search leaves an empty list and not a stale one.
    // Pointers from descriptor() end here too.
    descriptors.clear();
    // Kept for openOne, which decides by it where frames are read from.
    listedInterfaces = interfaceFlags;
    std::vector<CameraDescriptor> table(kFirstTable);
    // Goes in as the room in the table and comes back as the number found.
    uint32_t found = uint32_t(table.size());
    int result = CamHandle::enumerate(table.data(), found, interfaceFlags);
    // More than the table holds: the SDK keeps what it found for a table of
    // the size it reports (a folder that grew meanwhile asks once more).
    for (int attempt = 0; result == ZQ_ERR_BUFFER && found > table.size() && attempt < 3;
         ++attempt) {
        table.resize(found);
        result = CamHandle::enumerate(table.data(), found, interfaceFlags);
    }
    if (result != 0) return 0;
    found = std::min<uint32_t>(found, uint32_t(table.size()));
    descriptors.reserve(found);
    // Unsupported entries are dropped, so an index into this list need not be the position at
    // which the SDK reported the entry.
    for (uint32_t i = 0; i < found; ++i)
        if (acceptsDescriptor(table[i])) descriptors.push_back(table[i]);
    return descriptorCount();
}

void SarnikCameraMgr::removeDescriptor(int index)
{
    if (index < 0 || index >= descriptorCount()) return;
    // Later entries move down by one, so indices and pointers the caller holds for them are no
    // longer valid.
    descriptors.erase(descriptors.begin() + index);
}

const CameraDescriptor* SarnikCameraMgr::descriptor(int index) const
{
    // Points into the list, so it holds until the next enumeration or removal.
    return index >= 0 && index < descriptorCount() ? &descriptors[size_t(index)] : nullptr;
}

CameraDescriptor* SarnikCameraMgr::allDescriptors()
{
    return descriptors.empty() ? nullptr : descriptors.data();
}

// ---- opening and closing ---------------------------------------------------------------

int SarnikCameraMgr::openOne(const CameraDescriptor& d)
{
    // Checked before anything is created, so a full manager is left as it is.
    if (count >= kMaxCameras) return ZQ_ERR_ARGUMENT;
    auto* cam = new CamDevice;
    const int result = cam->open(d, 0);
    if (result != 0) {
        // A failed open leaves no trace: the arrays and count change after success alone.
        delete cam;
        return result;
    }
    // A raw recording's frames come from its files, a card's from camera
    // memory once loaded there.
    cam->setReadsRawFile((listedInterfaces & kRawRecordings) != 0);
    cameras[count] = cam;
    luts[count] = new LutSet;
    // Two copies of the settings as they were when opened. The first stays as it is; the second is
    // renewed by discardSettingsChanges. keepOnlyUserChanges needs both.
    opened[count] = cam->settingsBlock();
    unchanged[count] = opened[count];
    ++count;
    return 0;
}

// Looks for a recording by name, ignoring case, in a folder set just for this call. It returns 1
// when no name matches; cameras already open then stay open, though the list is the new one.
int SarnikCameraMgr::openByName(const QString& folder, const QString& name)
{
    const QString kept = CamDevice::sharedDataFolder();
    CamDevice::setDataFolder(folder);
    enumerateCameras(kRawRecordings);
    int result = 1;
    int match = -1;
    for (int i = 0; i < descriptorCount() && match < 0; ++i)
        if (QFile::decodeName(descriptors[size_t(i)].nameBytes())
                .compare(name, Qt::CaseInsensitive) == 0)
            match = i;
    if (match >= 0) {
        // A copy, because replacing the list's contents would destroy the entry a reference points
        // to. Afterwards the opened recording is entry 0.
        const CameraDescriptor chosen = descriptors[size_t(match)];
        descriptors.assign(1, chosen);
        closeCameras();
        result = openOne(descriptors[0]);
    }
    // The data folder is shared by all CamDevice objects, so it is put back on success and failure
    // alike, and not before the open that depends on it.
    CamDevice::setDataFolder(kept);
    return result;
}

// Opens all or none: the first failure closes those already opened. A null index array with n
// above 0 is an argument error; n of 0 just closes what was open.
int SarnikCameraMgr::openCameras(const int* indices, int n)
{
    closeCameras();
    for (int i = 0; i < n; ++i) {
        const CameraDescriptor* d = indices ? descriptor(indices[i]) : nullptr;
        const int result = d ? openOne(*d) : ZQ_ERR_ARGUMENT;
        if (result != 0) {
            closeCameras();
            return result;
        }
    }
    return 0;
}

int SarnikCameraMgr::openCamera(int descriptorIndex)
{
    return openCameras(&descriptorIndex, 1);
}

// Opens one descriptor twice, the second time with the kSecondCamera bit in its id, so the pair
// fills places 0 and 1 as the composer calls expect. The bit is set in a copy and the list stays
// unchanged. If the second open fails, the first camera is closed as well.
int SarnikCameraMgr::openStereoRecording(int descriptorIndex)
{
    closeCameras();
    const CameraDescriptor* d = descriptor(descriptorIndex);
    if (!d) return ZQ_ERR_ARGUMENT;
    CameraDescriptor copy = *d;
    int result = openOne(copy);
    if (result != 0) return result;
    copy.cameraId |= kSecondCamera;
    result = openOne(copy);
    if (result != 0) closeCameras();
    return result;
}

// Safe to repeat: with nothing open it just resets the selection.
void SarnikCameraMgr::closeCameras()
{
    for (int i = 0; i < count; ++i) {
        if (cameras[i] && cameras[i]->isOpen()) cameras[i]->close();
        // Deleting the object releases its recordings and its SDK handle.
        delete cameras[i];
        delete luts[i];
        cameras[i] = nullptr;
        luts[i] = nullptr;
    }
    count = 0;
    selected = 0;
}

// ---- preparing for display ------------------------------------------------------------------

void SarnikCameraMgr::prepareLut(int index)
{
    CamDevice& cam = *cameras[index];
    LutSet& lut = *luts[index];
    // The table file for this serial number is read first and acts as the fallback for the curve
    // below.
    readLutTableFile(lut, cam.serialNumber());
    const uint32_t lutIndex = cam.parameter(ZQP_LUT);
    if (lutIndex == LutSet::kUserSlot) {
        uint32_t* curve = lut.curve(LutSet::kUserSlot);
        // One array for both halves of the curve: the second starts kPoints words in, so the whole
        // can be copied in one go.
        uint32_t points[LutSet::kWords];
        // The recording's own points win, when it has sound ones.
        if (cam.readLutPoints(points, points + LutSet::kPoints, LutSet::kPoints) &&
            isValidLutCurve(points))
            std::copy(points, points + LutSet::kWords, curve);
        const int depth = int(cam.maxPixelDepth());
        const uint16_t* table = buildLutTable(lut, LutSet::kUserSlot, depth, depth);
        cam.loadLut(table, uint32_t(lutEntryCount(depth)));
    } else if (lutIndex > 1) {
        cam.setParameter(ZQP_LUT, lutIndex);
    }
    cam.readPixelGain();
    cam.refreshSettings();
}

void SarnikCameraMgr::sizeComposer()
{
    // With fewer than two cameras there is nothing to compose. The format and the display shift
    // come from camera 0 and stand for the pair.
    if (count < 2) return;
    uint32_t w = 0, h = 0, depth = 0;
    cameras[0]->imageSize(w, h, &depth);
    composer.setFormat(int(w), int(h), int(depth));
    composer.setDisplayShift(int(cameras[0]->parameter(ZQP_PIX_GAIN)));
}

void SarnikCameraMgr::prepareRecordings(const QString& folder)
{
    for (int i = 0; i < count; ++i) {
        CamDevice& cam = *cameras[i];
        cam.writeSettings();
        cam.setParameter(ZQP_CI_MODE, 1);
        cam.setParameter(ZQP_IMG_ZOOM, 100);
        prepareLut(i);
    }
    // The rest sets up the stereo picture. The composer gets its format first, then the view mode
    // kept with the recording; when none can be read, its current mode stays.
    if (count < 2) return;
    sizeComposer();
    const QString recording = recordingFolder(folder, cameras[0]->descriptor().nameBytes());
    int mode = 0;
    if (!recording.isEmpty() && readViewMode(recording, mode)) composer.setMode(mode);
}

void SarnikCameraMgr::prepareCards()
{
    for (int i = 0; i < count; ++i) {
        cameras[i]->loadCardSegments();
        prepareLut(i);
    }
}

// The name comes from the SDK, which takes it from the disk: it must not lead
// us out of the folder we were given.
QString SarnikCameraMgr::recordingFolder(const QString& folder, const QByteArray& name)
{
    // An empty result means the name was refused. Absolute names are refused, and so are names
    // with a null character, where file functions would cut the path short.
    const QString text = QFile::decodeName(name);
    if (text.isEmpty() || text.startsWith(QLatin1Char('/')) || text.contains(QChar(0)))
        return QString();
    // With the folder /data, "a/./b" becomes /data/a/b and "." becomes /data, while "../x" is
    // refused.
    QStringList parts;
    for (const QString& part : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) return QString();
        // A recording in the data folder itself is named ".".
        if (part != QLatin1String(".")) parts << part;
    }
    return parts.isEmpty() ? folder : folder + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// Splits a path into the data folder and the recording's name, the form openByName takes.
// "/data/rec/" gives "/data" and "rec"; a bare "rec" gives "." and "rec"; "/rec" gives "/rec" and
// ".". Trailing slashes go first, as the name would otherwise be empty.
void SarnikCameraMgr::splitRecordingPath(QString path, QString& folder, QString& name)
{
    path = QDir::fromNativeSeparators(path);
    while (path.endsWith(QLatin1Char('/')) && path.size() > 1)
        path.chop(1);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash == 0 && path.size() > 1) {
        // A folder directly under the root is looked in itself (as ".", the
        // name of a recording in the data folder): its parent is the whole disk.
        folder = path;
        name = QStringLiteral(".");
        return;
    }
    folder = slash > 0 ? path.left(slash) : QStringLiteral(".");
    name = path.mid(slash + 1);
}

// Finds the view mode by a plain text search in the first 8192 bytes. It accepts one or two digits
// followed directly by "<": "<ViewMode>8<" gives 8, while 123 stops after 12, meets the 3 and
// fails. On failure mode is left untouched.
bool SarnikCameraMgr::readViewMode(const QString& folder, int& mode)
{
    QFile file(folder + QStringLiteral("/rawfile.xml"));
    if (!kxv::openRegularFile(file, QIODevice::ReadOnly)) return false;
    const QByteArray text = file.read(8192);
    const QByteArray tag = "<ViewMode>";
    const int at = text.indexOf(tag);
    if (at < 0) return false;
    int i = at + tag.size();
    int value = 0, digits = 0;
    while (i < text.size() && digits < 2 && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        ++digits;
        ++i;
    }
    if (digits == 0 || i >= text.size() || text[i] != '<') return false;
    mode = value;
    return true;
}

void SarnikCameraMgr::setLut(int slot, int cameraIndex)
{
    CamDevice* cam = camera(cameraIndex);
    LutSet* lut = lutSet(cameraIndex);
    // A negative slot is refused here because it would turn into a very large number in the
    // unsigned cast.
    if (!cam || !lut || slot < 0) return;
    cam->uploadLut(*lut, uint32_t(slot));
}

// ---- frames ----------------------------------------------------------------------------------

StereoFrame SarnikCameraMgr::frameOf(CamDevice& cam)
{
    // Describes the frame the camera read last; call it after the read.
    uint32_t w = 0, h = 0, depth = 0;
    cam.imageSize(w, h, &depth);
    StereoFrame f;
    f.data = cam.rawBuffer();
    f.bytes = size_t(cam.rawBufferBytes());
    f.width = int(w);
    f.height = int(h);
    f.depth = int(depth);
    return f;
}

bool SarnikCameraMgr::compose()
{
    return composer.compose(frameOf(*cameras[0]), frameOf(*cameras[1]));
}

int SarnikCameraMgr::readFrame(uint32_t frame)
{
    // Both cameras must deliver the same frame before the picture is composed. If either fails,
    // composing is skipped and its error is returned.
    if (composing()) {
        int result = cameras[0]->readFrameAt(0, frame);
        if (result == 0) result = cameras[1]->readFrameAt(0, frame);
        if (result == 0) compose();
        return result;
    }
    CamDevice* cam = camera(-1);
    return cam ? cam->readFrameAt(0, frame) : ZQ_ERR_HANDLE;
}

int SarnikCameraMgr::readPlaybackFrame(uint32_t playbackIndex)
{
    // Unlike readFrame, this does not compose: convertToDisplay hands both raw frames to the
    // composer afterwards.
    if (composing()) {
        int result = cameras[0]->readFrame(playbackIndex);
        if (result == 0) result = cameras[1]->readFrame(playbackIndex);
        return result;
    }
    CamDevice* cam = camera(-1);
    return cam ? cam->readFrame(playbackIndex) : ZQ_ERR_HANDLE;
}

int SarnikCameraMgr::readFrame8(uint32_t frame, void* out, int sourceDepth, int targetDepth,
                                uint32_t samples)
{
    // A single camera reads and converts in one call. The stereo case below reads and composes
    // first, then converts the composed image.
    if (!composing()) {
        CamDevice* cam = camera(-1);
        return cam ? cam->readImageConverted(0, frame, out, sourceDepth, targetDepth, samples)
                   : ZQ_ERR_HANDLE;
    }
    const int result = readFrame(frame);
    if (result != 0) return result;
    // Never past the composed image, whatever the caller counts.
    const bool bytes = sourceDepth <= 8 || (sourceDepth > 16 && sourceDepth <= 24);
    // The limit counts 12 bytes for each pixel, with samples of one byte at depths up to 8 and
    // from 17 to 24, and of two bytes otherwise. For 1000 pixels at depth 12 that is 6000 samples,
    // so a request for 8000 is cut to 6000. The product is taken in 64 bits so that it cannot
    // overflow.
    const uint64_t capacity = uint64_t(composer.pixelCount()) * 12 / (bytes ? 1 : 2);
    convertSamples(out, composer.composed(), sourceDepth, targetDepth,
                   std::max(cameras[0]->displayWindowIndex(), 0),
                   uint32_t(std::min<uint64_t>(samples, capacity)));
    return 0;
}

void SarnikCameraMgr::convertToDisplay(bool rasterView)
{
    // Camera 0 decides for both whether video output is in use.
    if (composing()) {
        composer.displayFrame(frameOf(*cameras[0]), frameOf(*cameras[1]),
                              cameras[0]->usesVideoOutput(), rasterView);
        return;
    }
    CamDevice* cam = camera(-1);
    if (!cam) return;
    // With video output the display buffer is cleared instead of filled.
    if (cam->usesVideoOutput())
        cam->clearDisplayBuffer();
    else
        cam->convertToDisplay(rasterView);
}

const uint8_t* SarnikCameraMgr::rawBuffer()
{
    if (composing()) return composer.composed();
    CamDevice* cam = camera(-1);
    return cam ? cam->rawBuffer() : nullptr;
}

uint8_t* SarnikCameraMgr::displayBuffer()
{
    if (composing()) return composer.display();
    CamDevice* cam = camera(-1);
    return cam ? cam->displayBuffer() : nullptr;
}

void SarnikCameraMgr::displaySize(uint32_t& width, uint32_t& height)
{
    // Zero is what the caller gets when no camera is open.
    width = height = 0;
    if (composing()) {
        composer.outputSize(width, height);
        return;
    }
    if (CamDevice* cam = camera(-1)) cam->imageSize(width, height);
}

CamDevice* SarnikCameraMgr::cameraAtPoint(QPoint& point)
{
    // One camera fills the whole picture, so the point needs no change; with none open the result
    // is null.
    if (count < 2) return camera(0);
    int x = point.x(), y = point.y();
    const int which = stereoCameraAtPoint(composer, x, y);
    point = QPoint(x, y);
    return cameras[which];
}

// ---- all cameras at once ---------------------------------------------------------------------

void SarnikCameraMgr::setMonoOutput(bool on)
{
    for (int i = 0; i < count; ++i)
        cameras[i]->setMonoOutput(on ? 1 : 0);
}

void SarnikCameraMgr::setParameterAll(uint32_t id, uint32_t value)
{
    for (int i = 0; i < count; ++i)
        cameras[i]->setParameter(id, value);
}

void SarnikCameraMgr::setPixelGainAll(int mode)
{
    for (int i = 0; i < count; ++i)
        cameras[i]->setPixelGain(mode);
    // The composer's display shift is read from camera 0's gain, so it has to be taken again after
    // the gain changes.
    sizeComposer();
}

void SarnikCameraMgr::refreshSettings()
{
    for (int i = 0; i < count; ++i)
        cameras[i]->refreshSettings();
    if (count < 2) return;
    // The image size may differ after the refresh, so the composer gets the format again.
    uint32_t w = 0, h = 0, depth = 0;
    cameras[0]->imageSize(w, h, &depth);
    composer.setFormat(int(w), int(h), int(depth));
}

bool SarnikCameraMgr::anySettingsChanged()
{
    for (int i = 0; i < count; ++i)
        if (cameras[i]->parameter(ZQP_SETTINGS_CHANGED) != 0) return true;
    return false;
}

void SarnikCameraMgr::discardSettingsChanges()
{
    for (int i = 0; i < count; ++i) {
        cameras[i]->discardSettingsChanges();
        // The state after discarding becomes the new base for comparison. Called once the cameras
        // are prepared for display, it marks those settings as not made by the user.
        unchanged[i] = cameras[i]->settingsBlock();
    }
}

void SarnikCameraMgr::keepOnlyUserChanges()
{
    // Setting a recording up for display (colour mode, zoom, its table) is no
    // change of the user's: a word still as that left it goes back to what
    // the recording held, so the recording keeps it as it was. The SDK makes
    // the block whole again when it is committed.
    constexpr size_t kWords = SettingsBlock::kSize / 4;
    for (int i = 0; i < count; ++i) {
        SettingsBlock& block = cameras[i]->settingsBlock();
        uint32_t now[kWords], prepared[kWords], held[kWords];
        memcpy(now, block.bytes(), sizeof now);
        memcpy(prepared, unchanged[i].bytes(), sizeof prepared);
        memcpy(held, opened[i].bytes(), sizeof held);
        // A word held as 5 and prepared as 7 goes back to 5 if it is still 7, but stays 9 if the
        // user made it 9. Word 0 is left out of the comparison and keeps its current value.
        for (size_t w = 1; w < kWords; ++w)
            if (now[w] == prepared[w] && prepared[w] != held[w]) now[w] = held[w];
        memcpy(block.bytes(), now, sizeof now);
        // The block was changed behind the camera's back, so the camera has to take it in again.
        cameras[i]->refreshSettings();
    }
}

// ---- accessors ------------------------------------------------------------------------------

CamDevice* SarnikCameraMgr::camera(int index) const
{
    // A negative index means the selected camera. Selection 2 falls back to camera 0 here. The
    // result is null when that place is not open, as with selection 1 and a single camera.
    if (index < 0) index = selected == 1 ? 1 : 0;
    return index < count ? cameras[index] : nullptr;
}

LutSet* SarnikCameraMgr::lutSet(int index) const
{
    // Follows the same rule as camera(), so equal indices give a camera and its own tables.
    if (index < 0) index = selected == 1 ? 1 : 0;
    return index < count ? luts[index] : nullptr;
}

void SarnikCameraMgr::setSelection(int selection)
{
    // Values outside 0 to 2 are pulled to the nearest end: 5 becomes 2. closeCameras sets the
    // selection back to 0.
    selected = std::clamp(selection, 0, 2);
}
