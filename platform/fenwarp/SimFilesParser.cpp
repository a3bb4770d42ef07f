// Reading recordings back: a rawfile.xml's blocks, the camera a block and its
// side file make, its frames, and its settings' changed mark.

#include "SimFiles.h"

#include "RegularFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <strings.h>
#include <sys/stat.h>

namespace fenwarp {

namespace {

std::string_view elementText(std::string_view line)
{
    const size_t open = line.find('>');
    const size_t close = line.rfind('<');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return {};
    return line.substr(open + 1, close - open - 1);
}

// The names of the tags a line holds: for each '<', what runs up to the
// next '>'. "<X>" is in the line exactly when X is among them (no name holds
// '<' or '>'), so one pass over the line answers every tag asked of it.
struct LineTags
{
    static constexpr int kMax = 8;
    std::string_view names[kMax];
    int count = 0;
    bool overflow = false;

    explicit LineTags(std::string_view line)
    {
        size_t from = 0;
        for (;;) {
            const size_t open = line.find('<', from);
            if (open == std::string_view::npos)
                return;
            const size_t close = line.find('>', open + 1);
            if (close == std::string_view::npos)
                return;
            if (count == kMax) {
                overflow = true;
                return;
            }
            names[count++] = line.substr(open + 1, close - open - 1);
            from = open + 1;
        }
    }

    // Whether a tag's name may begin with prefix (a line of many tags: maybe).
    bool mayBegin(std::string_view prefix) const
    {
        if (overflow)
            return true;
        for (int i = 0; i < count; ++i)
            if (names[i].substr(0, prefix.size()) == prefix)
                return true;
        return false;
    }

    // Whether "<name>" is in the line.
    bool has(std::string_view line, std::string_view name) const
    {
        if (overflow) {
            // A line of many tags is asked the long way.
            const std::string tag = "<" + std::string(name) + ">";
            return line.find(tag) != std::string_view::npos;
        }
        for (int i = 0; i < count; ++i)
            if (names[i] == name)
                return true;
        return false;
    }
};

} // namespace

void parseRawBlocks(std::string_view xml, RawBlock out[2], bool sound[2])
{
    sound[0] = sound[1] = false;
    int block = -1;
    bool signature[2] = {false, false};
    while (!xml.empty()) {
        const std::string_view line = xml.substr(0, std::min(xml.find('\n'), size_t(510)) + 1);
        xml.remove_prefix(line.size());
        const LineTags tags(line);
        auto contains = [&](std::string_view name) { return tags.has(line, name); };
        if (contains("/RawFile")) {
            if (block >= 1)
                break;
            continue;
        }
        if (contains("RawFile")) {
            ++block;
            continue;
        }
        if (block < 0 || block > 1)
            continue;
        RawBlock& b = out[block];
        const std::string text(elementText(line));
        // Each test below asks for one whole tag name ("<Volumes>" is not
        // "<VolumesCount>"), so their order does not matter.
        auto number = [&] { return uint32_t(strtoul(text.c_str(), nullptr, 10)); };
        if (contains("Signature"))
            signature[block] = strcasecmp(text.c_str(), kSignature) == 0;
        else if (contains("ImgFileName"))
            b.image = text;
        else if (contains("CalFileName"))
            b.cal = text;
        else if (contains("FrameSize"))
            b.frameBytes = number();
        else if (contains("FrameCount"))
            b.count = number();
        else if (contains("PixelDepth"))
            b.depth = number();
        else if (contains("PreTrigger"))
            // A negative count (-1 is the writer's "none") holds no frame
            // before the trigger.
            b.pre = uint32_t(std::clamp(strtoll(text.c_str(), nullptr, 10), 0LL,
                                        (long long)UINT32_MAX));
        else if (contains("VolumesCount"))
            b.volumeCount = std::max(1u, number());
        else if (contains("Volumes"))
            b.volumes = text;
        else if (tags.mayBegin("Camera"))
            for (size_t k = 0; k < std::size(kCameraElements); ++k) {
                const CameraElement& e = kCameraElements[k];
                // The element counts where the first mention of its name
                // is the tag itself.
                if (!contains(e.tag))
                    continue;
                const size_t at = line.find(e.tag);
                if (at != std::string_view::npos && at > 0 && line[at - 1] == '<' &&
                    line.substr(at + strlen(e.tag), 1) == ">") {
                    b.*e.word = number();
                    b.cameraNamed |= 1u << k;
                    break;
                }
            }
    }
    // Names must stay inside the recording's folder.
    auto plain = [](const std::string& n) {
        return !n.empty() && n.find('/') == std::string::npos && n != "." && n != "..";
    };
    for (int i = 0; i < 2; ++i)
        sound[i] = signature[i] && plain(out[i].image) && plain(out[i].cal) && out[i].frameBytes &&
            out[i].count;
}

namespace {

// Largest image side and colour depth the SDK delivers; a side file beyond
// them is damaged.
constexpr uint32_t kMaxSide = 16384;

// Whether depth is a delivered depth: 8 to 16 bits of one sample, or three
// samples of 8 to 16 bits.
bool storedDepth(uint32_t depth)
{
    return (depth >= 8 && depth <= 16) || (depth >= 24 && depth <= 48 && depth % 3 == 0);
}

// An absolute folder without "." or ".." steps, trailing slashes dropped.
bool plainFolder(std::string& path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || path.front() != '/')
        return false;
    size_t start = 1;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? slash : slash - start);
        if (step.empty() || step == "." || step == "..")
            return path.size() == 1; // "/" alone
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

bool sameFolder(const std::string& a, const std::string& b)
{
    char ra[PATH_MAX], rb[PATH_MAX];
    return realpath(a.c_str(), ra) && realpath(b.c_str(), rb) && strcmp(ra, rb) == 0;
}

// The frame files of a recording, one per volume: the image beside
// rawfile.xml, or, streamed over several volumes, the image in each volume's
// folder. Volumes never lead outside the recording: the first is the
// recording's own folder, every entry is a plain absolute folder, and only
// regular files named like the recording's raw file are read.
bool framePaths(const std::string& folder, const RawBlock& rb, std::vector<std::string>& paths,
                std::vector<uint64_t>& sizes)
{
    sizes.clear();
    paths.clear();
    if (rb.volumeCount <= 1) {
        paths.push_back(folder + "/" + rb.image);
    } else {
        if (rb.image.size() < 5 || rb.image.compare(rb.image.size() - 4, 4, ".raw") != 0)
            return false;
        size_t start = 0;
        while (start <= rb.volumes.size()) {
            size_t bar = rb.volumes.find('|', start);
            std::string part = rb.volumes.substr(
                start, bar == std::string::npos ? std::string::npos : bar - start);
            if (!part.empty()) {
                if (!plainFolder(part) || (paths.empty() && !sameFolder(part, folder)))
                    return false;
                paths.push_back(part + "/" + rb.image);
            }
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
    }
    for (const std::string& p : paths) {
        struct stat st;
        if (p.find('|') != std::string::npos || lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        sizes.push_back(uint64_t(st.st_size));
    }
    return !paths.empty();
}

// Frames really stored: frame j lies in file j % n at index j / n, so the
// first missing one ends the recording.
uint32_t storedFrames(const std::vector<uint64_t>& sizes, uint32_t frameBytes, uint32_t count)
{
    const uint64_t n = sizes.size();
    uint64_t stored = count;
    for (uint64_t v = 0; v < n; ++v)
        stored = std::min(stored, sizes[v] / frameBytes * n + v);
    return uint32_t(stored);
}

// What a parsed RawFile block of the recording in folder stores: its side
// file, its frame files and the frames they really hold. False when they do
// not make a recording.
struct StoredCamera
{
    CalFile cal;
    std::vector<std::string> paths;
    uint32_t frames = 0;
};

bool readStoredCamera(const std::string& folder, const RawBlock& rb, StoredCamera& out)
{
    CalFile& cal = out.cal;
    FILE* f = kxv::fopenRegularFile((folder + "/" + rb.cal).c_str(), "rb");
    if (!f)
        return false;
    bool ok = fread(&cal, sizeof cal, 1, f) == 1;
    fclose(f);
    // Everything that sizes a buffer or divides comes from the side file and
    // the description: both are bounded before the camera is made.
    if (!ok || memcmp(cal.magic, kCalMagic, sizeof cal.magic) != 0 || cal.width == 0 ||
        cal.height == 0 || cal.width > kMaxSide || cal.height > kMaxSide ||
        !storedDepth(cal.depth) || imageBytes(cal.width, cal.height, cal.depth) != rb.frameBytes ||
        cal.sensorWidth > kMaxSide || cal.sensorHeight > kMaxSide || cal.maxFps > 100000000)
        return false;
    std::vector<uint64_t> sizes;
    if (!framePaths(folder, rb, out.paths, sizes))
        return false;
    out.frames = storedFrames(sizes, rb.frameBytes, rb.count);
    return out.frames != 0;
}

// The settings the changed mark compares with: what the recording's files
// hold, as a commit of them unchanged would leave them.
void resetReference(Device& d)
{
    d.raw.reference = d.raw.stored;
    makeConsistent(d.geometry(), d.raw.reference.data());
}

} // namespace

bool fillRawDevice(Device& d, const RawBlock& rb)
{
    StoredCamera stored;
    if (!readStoredCamera(d.folder, rb, stored))
        return false;
    const CalFile& cal = stored.cal;
    const uint32_t frames = stored.frames;
    CameraConfig& c = d.config;
    c.model = cal.descriptor.modelCode;
    c.subModel = cal.descriptor.subModel;
    c.color = cal.descriptor.color;
    c.serial = cal.descriptor.serial;
    c.firmware1 = cal.descriptor.firmware1;
    c.firmware2 = cal.descriptor.firmware2;
    c.optionBits = cal.descriptor.optionBits;
    c.cfaPhase = cal.descriptor.cfaPhase;
    c.interfaceType = 4;
    c.ipv4 = 0;
    c.width = std::max(64u, cal.sensorWidth);
    c.height = std::max(16u, cal.sensorHeight);
    c.depth = std::min(16u, std::max(8u, cal.sensorDepth));
    c.maxFps = std::max(1u, cal.maxFps);
    c.videoOutput = 0;
    d.raw = RawSource();
    for (const std::string& p : stored.paths)
        d.raw.imagePath += (d.raw.imagePath.empty() ? "" : "|") + p;
    d.raw.frameBytes = rb.frameBytes;
    d.raw.frameCount = frames;
    d.raw.width = cal.width;
    d.raw.height = cal.height;
    d.raw.depth = cal.depth;
    d.bank0Start = 0x1800000;
    d.bank0End = d.bank0Start + uint64_t(rb.frameBytes) * (uint64_t(frames) + 2);
    memcpy(d.active, cal.block, kBlockSize);
    // Loaded, the block is the SDK's own record, whatever its stored header
    // words say: one the SDK hands out is one it takes back.
    setWord(d.active, B_SIZE, kBlockSize);
    setWord(d.active, B_SIGNATURE, kBlockSignature);
    // The stored block's geometry stays within the sensor it names.
    setParam(d.active, P_BINNING, std::min(param(d.active, P_BINNING), 3u));
    const uint32_t roiW = std::min(std::max(param(d.active, P_ROIWIDTH), 1u), c.width);
    const uint32_t roiH = std::min(std::max(param(d.active, P_ROIHEIGHT), 1u), c.height);
    setParam(d.active, P_ROIWIDTH, roiW);
    setParam(d.active, P_ROIHEIGHT, roiH);
    setParam(d.active, P_ROIX, std::min(param(d.active, P_ROIX), c.width - roiW));
    setParam(d.active, P_ROIY, std::min(param(d.active, P_ROIY), c.height - roiH));
    setParam(d.active, P_IMG_ZOOM, 100);
    setParam(d.active, P_PIX_DEPTH, cal.depth);
    setParam(d.active, P_FRAMES, frames);
    // The trigger's place from the first stored frame: beyond the last one
    // when every stored frame came before it (a stream the disk cut short).
    setParam(d.active, P_PRE_TRIG, std::min<uint32_t>(rb.pre, INT_MAX));
    setParam(d.active, P_REC_MODE, 1);
    setParam(d.active, P_1ST_FRM_IDX, 0);
    setQuad(d.active, B_START_ADDRESS, 0);
    deriveBlock(d.geometry(), d.active);
    // The delivered size of the stored frames is what the recording shows.
    setParam(d.active, P_IMG_ZOOM_WID, cal.width);
    setParam(d.active, P_IMG_ZOOM_HGT, cal.height);
    setParam(d.active, P_ROT_ANGLE, 0);
    d.clockPeriod = d.periodNs();
    d.config.firmwareDate = cal.descriptor.firmwareDate;
    // Whatever the stored block says of it, nothing is changed yet.
    setParam(d.active, P_SETTINGS_CHANGED, 0);
    d.raw.calPath = d.folder + "/" + rb.cal;
    d.raw.stored.assign(d.active, d.active + kBlockSize);
    d.raw.onDisk.assign(cal.block, cal.block + kBlockSize);
    resetReference(d);
    return true;
}

namespace {

// Whether two settings blocks differ in what a program sets: the changed
// mark and the words the camera reports itself do not count.
bool settingsDiffer(const uint8_t* a, const uint8_t* b)
{
    std::vector<bool> skip(kBlockSize / 4, false);
    skip[paramOffset(P_SETTINGS_CHANGED) / 4] = true;
    for (uint32_t id : kReportedIds)
        skip[paramOffset(id) / 4] = true;
    for (size_t w = 0; w < kBlockSize / 4; ++w)
        if (!skip[w] && memcmp(a + 4 * w, b + 4 * w, 4) != 0)
            return true;
    return false;
}

bool readAt(const std::string& path, uint64_t offset, uint8_t* out, size_t bytes)
{
    FILE* f = kxv::fopenRegularFile(path.c_str(), "rb");
    if (!f)
        return false;
    bool ok = fseeko(f, off_t(offset), SEEK_SET) == 0 && fread(out, 1, bytes, f) == bytes;
    fclose(f);
    return ok;
}

FrameId stampOf(const uint8_t* image, uint32_t depth)
{
    const uint32_t channels = depth > 16 ? 3 : 1;
    const uint32_t cd = depth / channels;
    uint32_t words[3] = {};
    for (int k = 0; k < 12; ++k) {
        uint32_t b;
        if (cd > 8) {
            uint16_t s;
            memcpy(&s, image + 2 * k, 2);
            b = (s >> (cd - 8)) & 0xFF;
        } else {
            b = image[k];
        }
        words[k / 4] |= b << (8 * (k % 4));
    }
    return FrameId{words[1], words[2], words[0]};
}

} // namespace

void noteRecordingSettings(Device& d, uint8_t* block, bool wasMarked)
{
    RawSource& r = d.raw;
    if (!d.isRaw || r.reference.size() != kBlockSize)
        return;
    // The caller cleared the mark: what it holds now is not to be written
    // back, and only what changes from here on counts.
    if (wasMarked && param(d.active, P_SETTINGS_CHANGED) == 0)
        r.reference.assign(d.active, d.active + kBlockSize);
    const uint32_t changed = settingsDiffer(d.active, r.reference.data()) ? 1 : 0;
    setParam(d.active, P_SETTINGS_CHANGED, changed);
    if (block)
        setParam(block, P_SETTINGS_CHANGED, changed);
}

bool closeRecordingSettings(Device& d)
{
    RawSource& r = d.raw;
    if (!d.isRaw || r.stored.size() != kBlockSize)
        return true;
    bool written = true;
    if (param(d.active, P_SETTINGS_CHANGED) != 0) {
        setParam(d.active, P_SETTINGS_CHANGED, 0);
        // Only the words changed since the recording was opened are written;
        // every other word stays as the side file held it. Opening set the
        // recording up for playback (its mode, start address, frame counts
        // and what follows from them): that describes how it is shown, not
        // what was recorded, and is not the program's change to keep.
        std::vector<uint8_t> kept = r.onDisk.size() == kBlockSize ? r.onDisk : r.stored;
        for (uint32_t o = 0; o < kBlockSize; o += 4)
            if (memcmp(d.active + o, r.stored.data() + o, 4) != 0)
                memcpy(kept.data() + o, d.active + o, 4);
        setParam(kept.data(), P_SETTINGS_CHANGED, 0);
        written = writeCalBlock(r.calPath, kept.data());
        if (written) {
            r.stored.assign(d.active, d.active + kBlockSize);
            r.onDisk = kept;
        }
    }
    // Opened again, the recording is what its files hold.
    memcpy(d.active, r.stored.data(), kBlockSize);
    resetReference(d);
    return written;
}

int readRawFrame(Device& d, uint32_t frame, uint8_t* out)
{
    const RawSource& r = d.raw;
    if (frame >= r.frameCount)
        return ZQ_ERR_ARGUMENT;
    std::vector<std::string> paths;
    size_t start = 0;
    while (true) {
        size_t bar = r.imagePath.find('|', start);
        paths.push_back(r.imagePath.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    const size_t volume = frame % paths.size();
    const uint64_t index = frame / paths.size();
    // The stamp is read from the first 24 bytes even of a tiny frame.
    std::vector<uint8_t> stored(std::max<size_t>(r.frameBytes, 24));
    if (!readAt(paths[volume], index * r.frameBytes, stored.data(), r.frameBytes))
        return ZQ_ERR_IO;
    uint32_t w, h;
    deliveredSize(d.active, w, h);
    uint32_t depth = param(d.active, P_PIX_DEPTH);
    if (w == r.width && h == r.height && depth == r.depth && !d.monoOutput) {
        // Stored as the sensor gave it: developed as the recording's controls say.
        memcpy(out, stored.data(), r.frameBytes);
        if (const auto developer = developerFor(d, nullptr, depth, DevelopStage::ReadOut))
            developer->apply(out, w, h);
        return ZQ_OK;
    }
    // Another size or depth: the frame is made again from its identity.
    return renderFor(d, stampOf(stored.data(), r.depth), w, h, depth, out,
                     imageBytes(w, h, depth));
}

} // namespace fenwarp
