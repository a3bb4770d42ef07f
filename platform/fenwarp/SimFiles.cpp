// Recordings on the host's disks: raw frame files with their rawfile.xml (and
// our own .cal side file), the raw recordings found under the data folder,
// storage cards in the host's reader, and streaming recordings to disk.

#include "SimState.h"

#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace fenwarp {

namespace {

constexpr char kSignature[] = "KXV Brellic Raw Ini File V 2.00";
constexpr char kCalMagic[8] = {'K', 'X', 'V', 'C', 'A', 'L', '0', '1'};
constexpr uint32_t kRawIdBase = 0x100000;
constexpr uint32_t kCardIdBase = 0x200000;
constexpr uint32_t kSecondCamera = 0x1000000;

// What we keep beside the frames so a recording opens as the camera it was.
struct CalFile
{
    char magic[8];
    ZqDescriptor descriptor;
    uint8_t block[kBlockSize];
    uint32_t width, height, depth, sensorDepth, sensorWidth, sensorHeight, maxFps, reserved;
};

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makePath(const std::string& path)
{
    if (path.empty() || isDirectory(path))
        return true;
    std::string parent = folderOf(path);
    if (!parent.empty() && parent != path && !makePath(parent))
        return false;
    return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

// What a RawFile block says of the camera that recorded it, after the frame
// files' own elements: the descriptor words a listing gives of the recording,
// so that listing never reads a side file.
struct CameraElement
{
    const char* tag;
    uint32_t RawBlock::*word;
    uint32_t ZqDescriptor::*descriptorWord;
};
const CameraElement kCameraElements[] = {
    {"CameraModel", &RawBlock::model, &ZqDescriptor::modelCode},
    {"CameraSubModel", &RawBlock::subModel, &ZqDescriptor::subModel},
    {"CameraColor", &RawBlock::color, &ZqDescriptor::color},
    {"CameraSerial", &RawBlock::serial, &ZqDescriptor::serial},
    {"CameraFirmware", &RawBlock::firmware1, &ZqDescriptor::firmware1},
    {"CameraFirmware2", &RawBlock::firmware2, &ZqDescriptor::firmware2},
    {"CameraFirmwareDate", &RawBlock::firmwareDate, &ZqDescriptor::firmwareDate},
    {"CameraOptions", &RawBlock::optionBits, &ZqDescriptor::optionBits}};

bool writeRawFileXml(const std::string& folder, const std::string& name, uint32_t frameBytes,
                     uint32_t count, uint32_t depth, uint32_t pre,
                     const std::vector<std::string>& volumes, const ZqDescriptor& camera)
{
    FILE* f = kxv::fopenRegularFile((folder + "/rawfile.xml").c_str(), "wb");
    if (!f)
        return false;
    fprintf(f, "<RawFile>\r\n");
    fprintf(f, "  <Signature>%s</Signature>\r\n", kSignature);
    fprintf(f, "  <ImgFileName>%s.raw</ImgFileName>\r\n", name.c_str());
    fprintf(f, "  <CalFileName>%s.cal</CalFileName>\r\n", name.c_str());
    const struct
    {
        const char* tag;
        uint32_t value;
    } numbers[] = {{"HeaderOffset", 0},
                   {"FrameSize", frameBytes},
                   {"FrameCount", count},
                   {"FramesPerSegment", count},
                   {"PixelDepth", depth},
                   {"PreTrigger", pre},
                   {"MulFirstFrame", 0},
                   {"ThreadsPerVolume", 1},
                   {"Boards", 1},
                   {"VolumesCount", uint32_t(std::max<size_t>(1, volumes.size()))}};
    for (const auto& n : numbers)
        fprintf(f, "  <%s>%d</%s>\r\n", n.tag, int(n.value), n.tag);
    if (volumes.size() > 1) {
        std::string text;
        for (const std::string& v : volumes)
            text += (text.empty() ? "" : "|") + v;
        fprintf(f, "  <Volumes>%s</Volumes>\r\n", text.c_str());
    }
    for (const CameraElement& e : kCameraElements)
        fprintf(f, "  <%s>%u</%s>\r\n", e.tag, camera.*e.descriptorWord, e.tag);
    fprintf(f, "</RawFile>\r\n");
    return fclose(f) == 0;
}

bool writeCal(const std::string& path, const ZqDescriptor& descriptor, const uint8_t* block,
              const CameraConfig& config, uint32_t w, uint32_t h, uint32_t depth)
{
    CalFile cal = {};
    memcpy(cal.magic, kCalMagic, sizeof cal.magic);
    cal.descriptor = descriptor;
    memcpy(cal.block, block, kBlockSize);
    cal.width = w;
    cal.height = h;
    cal.depth = depth;
    cal.sensorDepth = config.depth;
    cal.sensorWidth = config.width;
    cal.sensorHeight = config.height;
    cal.maxFps = config.maxFps;
    FILE* f = kxv::fopenRegularFile(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(&cal, sizeof cal, 1, f) == 1;
    return fclose(f) == 0 && ok;
}

std::string_view elementText(std::string_view line)
{
    const size_t open = line.find('>');
    const size_t close = line.rfind('<');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return {};
    return line.substr(open + 1, close - open - 1);
}

bool contains(std::string_view line, std::string_view tag)
{
    return line.find(tag) != std::string_view::npos;
}

// The first two RawFile blocks of a rawfile.xml's text (a second one is the
// other camera of a two-camera set); sound[i] tells whether block i is there
// and usable. Lines are taken as a reader with a 512-byte line buffer takes
// them: a longer line is read as several.
void parseRawBlocks(std::string_view xml, RawBlock out[2], bool sound[2])
{
    sound[0] = sound[1] = false;
    int block = -1;
    bool signature[2] = {false, false};
    while (!xml.empty()) {
        const std::string_view line = xml.substr(0, std::min(xml.find('\n'), size_t(510)) + 1);
        xml.remove_prefix(line.size());
        if (contains(line, "</RawFile>")) {
            if (block >= 1)
                break;
            continue;
        }
        if (contains(line, "<RawFile>")) {
            ++block;
            continue;
        }
        if (block < 0 || block > 1)
            continue;
        RawBlock& b = out[block];
        const std::string text(elementText(line));
        auto number = [&] { return uint32_t(strtoul(text.c_str(), nullptr, 10)); };
        if (contains(line, "<Signature>"))
            signature[block] = strcasecmp(text.c_str(), kSignature) == 0;
        else if (contains(line, "<ImgFileName>"))
            b.image = text;
        else if (contains(line, "<CalFileName>"))
            b.cal = text;
        else if (contains(line, "<FrameSize>"))
            b.frameBytes = number();
        else if (contains(line, "<FrameCount>"))
            b.count = number();
        else if (contains(line, "<PixelDepth>"))
            b.depth = number();
        else if (contains(line, "<PreTrigger>"))
            // A negative count (-1 is the writer's "none") holds no frame
            // before the trigger.
            b.pre = uint32_t(std::clamp(strtoll(text.c_str(), nullptr, 10), 0LL,
                                        (long long)UINT32_MAX));
        else if (contains(line, "<VolumesCount>"))
            b.volumeCount = std::max(1u, number());
        else if (contains(line, "<Volumes>"))
            b.volumes = text;
        else
            for (const CameraElement& e : kCameraElements) {
                const size_t at = line.find(e.tag);
                if (at != std::string_view::npos && at > 0 && line[at - 1] == '<' &&
                    line.substr(at + strlen(e.tag), 1) == ">") {
                    b.*e.word = number();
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

// Makes d (a recording listed from its folder: folder, name, id and time
// set) the camera of a parsed RawFile block; d is left alone when the block
// and its side file do not make a recording.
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
    setWord(d.active, B_SIZE, kBlockSize);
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
    setParam(d.active, P_PRE_TRIG, std::min(rb.pre, frames));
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
    resetReference(d);
    return true;
}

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

// Puts block into the side file at path in place of the one it holds,
// keeping the rest of the file: written beside it and renamed over it, so a
// write that fails leaves the old file whole.
bool writeCalBlock(const std::string& path, const uint8_t* block)
{
    CalFile cal;
    FILE* in = kxv::fopenRegularFile(path.c_str(), "rb");
    if (!in)
        return false;
    const bool whole = fread(&cal, sizeof cal, 1, in) == 1;
    fclose(in);
    if (!whole || memcmp(cal.magic, kCalMagic, sizeof cal.magic) != 0)
        return false;
    memcpy(cal.block, block, kBlockSize);
    const std::string partial = folderOf(path) + "/." + nameOf(path) + ".part";
    FILE* out = kxv::fopenRegularFile(partial.c_str(), "wb");
    if (!out)
        return false;
    bool ok = fwrite(&cal, sizeof cal, 1, out) == 1;
    ok = fflush(out) == 0 && fsync(fileno(out)) == 0 && ok;
    ok = fclose(out) == 0 && ok;
    if (ok && rename(partial.c_str(), path.c_str()) == 0)
        return true;
    unlink(partial.c_str());
    return false;
}

// 100 ns units since 1601-01-01 of a file time.
uint64_t fileTime(time_t mtime)
{
    return (uint64_t(mtime) + 11644473600ull) * 10000000ull;
}

// The camera of a recording before its description is read.
std::unique_ptr<Device> listedRawDevice(const std::string& folder, const std::string& name,
                                        uint32_t id, uint64_t recordingTime)
{
    auto d = std::make_unique<Device>();
    d->isRaw = true;
    d->folder = folder;
    d->name = name;
    d->cameraId = id;
    d->recordingTime = recordingTime;
    return d;
}

// A rawfile.xml larger than this is read only this far.
constexpr size_t kMaxDescription = 1 << 20;

// A folder's rawfile.xml as read: whether it is a regular file, its time
// and its blocks.
struct Description
{
    bool regular = false;
    time_t mtime = 0;
    RawBlock blocks[2];
    bool sound[2] = {false, false};
};

// Reads the rawfile.xml of the folder at dirFd/path (path relative to it,
// "." for itself), in one read where it can be, into text (kept from file
// to file, so that a listing does not take fresh memory for each).
void readDescription(int dirFd, const std::string& path, Description& out, std::string& text)
{
    const std::string xml = path == "." ? std::string("rawfile.xml") : path + "/rawfile.xml";
    // A FIFO of that name must not hold the listing up: it is no recording.
    struct stat st;
    const int fd = kxv::openRegularFileAt(dirFd, xml.c_str(), O_RDONLY, &st);
    if (fd < 0)
        return;
    out.regular = true;
    out.mtime = st.st_mtime;
    // One byte more than the file holds: a short read is its end, and only
    // a file that grew meanwhile takes another.
    text.resize(std::min(size_t(std::max<off_t>(st.st_size, 0)) + 1, kMaxDescription));
    size_t got = 0;
    for (;;) {
        const size_t want = text.size() - got;
        const ssize_t n = read(fd, &text[got], want);
        if (n <= 0)
            break;
        got += size_t(n);
        if (size_t(n) < want || text.size() == kMaxDescription)
            break;
        text.resize(std::min(text.size() * 2, kMaxDescription));
    }
    text.resize(got);
    close(fd);
    parseRawBlocks(text, out.blocks, out.sound);
}

// Reads the rawfile.xml of each of the subfolders names of the folder open
// at dirFd. A folder of many is read on a few threads: each read waits on
// the file system far longer than it computes.
std::vector<Description> readDescriptions(int dirFd, const std::vector<std::string>& names)
{
    std::vector<Description> out(names.size());
    auto readRange = [&](size_t from, size_t to) {
        std::string text;
        for (size_t i = from; i < to; ++i)
            readDescription(dirFd, names[i], out[i], text);
    };
    const size_t threads =
        names.size() < 128 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    const size_t share = (names.size() + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(readRange, std::min(names.size(), t * share),
                             std::min(names.size(), (t + 1) * share));
    readRange(0, std::min(names.size(), share));
    for (std::thread& h : helpers)
        h.join();
    return out;
}

// Whether the folder d describes is a recording (its rawfile.xml is a
// regular file); out takes its time and blocks.
bool takeRecording(Description& d, ListedRecording& out)
{
    if (!d.regular)
        return false;
    out.recordingTime = fileTime(d.mtime);
    for (int i = 0; i < 2; ++i) {
        out.blocks[i] = std::move(d.blocks[i]);
        out.sound[i] = d.sound[i];
    }
    return true;
}

// The recordings in the folder open at dirFd and below it, depth levels
// deep. Each folder read costs one look per subfolder in it (for a
// rawfile.xml, which is read). A recording's folder is where the search
// ends: it is not searched for further recordings; any other subfolder is
// opened and read in turn until the depth runs out. Paths are taken relative
// to the open folder, which spares the walk from the root for every look.
void scan(int dirFd, const std::string& root, const std::string& relative, int depth,
          std::vector<ListedRecording>& found)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        // The entry's type spares a look at every file; links and file
        // systems that do not say are looked at as folders below.
        if (e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN)
            names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    std::vector<Description> descriptions = readDescriptions(dirfd(dir), names);
    found.reserve(found.size() + names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        const std::string path = relative.empty() ? n : relative + "/" + n;
        ListedRecording f;
        if (takeRecording(descriptions[i], f)) {
            f.folder = root + "/" + path;
            f.name = path;
            found.push_back(std::move(f));
            continue;
        }
        if (depth <= 1)
            continue;
        const int sub = openat(dirfd(dir), n.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub >= 0)
            scan(sub, root, path, depth - 1, found);
    }
    closedir(dir);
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

FrameId playbackFrame(const Recording& rec, uint32_t position, bool& found)
{
    found = false;
    FrameId id{rec.serial, 0, position};
    if (!rec.ids.empty()) {
        if (position >= rec.ids.size())
            return id;
        found = rec.ids[position].recording == rec.number;
        return rec.ids[position];
    }
    if (rec.sections.empty())
        return id;
    size_t s = 0;
    uint32_t offset = position;
    if (rec.recMode == 2 && rec.brocLen) {
        s = position / rec.brocLen;
        offset = position % rec.brocLen;
        if (s >= rec.sections.size())
            return id;
    }
    const Section& sec = rec.sections[s];
    if (!sec.len)
        return id;
    // Position 0 is the oldest frame of the section.
    int64_t k = sec.kOld + offset;
    if (rec.recMode == 0)
        k = offset;
    if (k < 0 || k >= sec.kEnd) {
        // Never written: what memory held at that place.
        id.number = uint32_t(((k % sec.len) + sec.len) % sec.len);
        return id;
    }
    found = true;
    return FrameId{rec.serial, rec.number, uint32_t(sec.base + k)};
}

int saveFrame(Device& d, const std::string& stem, uint64_t address, uint32_t frame,
              uint32_t number, uint32_t count)
{
    if (stem.empty() || count == 0 || number >= count || nameOf(stem).empty())
        return ZQ_ERR_ARGUMENT;
    const std::string folder = folderOf(stem);
    if (!isDirectory(folder.empty() ? "." : folder))
        return ZQ_ERR_IO;
    SaveRun& run = d.save;
    if (number == 0) {
        run = SaveRun();
        run.stem = stem;
        run.count = count;
        // Raw files hold the whole ROI, whatever the display zoom or rotation.
        const uint32_t bin = std::min(param(d.active, P_BINNING), 3u) + 1;
        run.width = std::max(1u, param(d.active, P_ROIWIDTH) / bin);
        run.height = std::max(1u, param(d.active, P_ROIHEIGHT) / bin);
        run.depth = param(d.active, P_PIX_DEPTH);
        run.frameBytes = uint32_t(imageBytes(run.width, run.height, run.depth));
        const Recording* rec = recordingAt(d, address);
        run.pre = rec ? std::min(rec->pre, count) : 0;
        FILE* f = kxv::fopenRegularFile((stem + ".raw").c_str(), "wb");
        if (!f)
            return ZQ_ERR_IO;
        fclose(f);
    } else if (run.stem != stem || run.count != count) {
        return ZQ_ERR_ARGUMENT;
    }
    FrameId id;
    bool found;
    if (!frameAt(d, address, frame, id, found))
        return ZQ_ERR_ADDRESS;
    std::vector<uint8_t>& image = run.image;
    image.resize(run.frameBytes);
    renderImage(image.data(), run.width, run.height, run.depth, id);
    // A raw file holds the frame as the sensor gave it (its gain, the bit
    // window of the file's depth); whoever reads it back develops it.
    const Recording* rec = recordingAt(d, address);
    if (const auto developer =
            developerFor(d, rec ? rec->snapshot : nullptr, run.depth, DevelopStage::Sensor))
        developer->apply(image.data(), run.width, run.height);
    FILE* f = kxv::fopenRegularFile((stem + ".raw").c_str(), "r+b");
    if (!f)
        return ZQ_ERR_IO;
    bool ok = fseeko(f, off_t(uint64_t(number) * run.frameBytes), SEEK_SET) == 0 &&
              fwrite(image.data(), 1, image.size(), f) == image.size();
    ok = fclose(f) == 0 && ok;
    if (!ok)
        return ZQ_ERR_IO;
    run.written += 1;
    if (number == count - 1) {
        ZqDescriptor desc;
        fillDescriptor(d, desc);
        const std::string name = nameOf(stem);
        if (!writeCal(stem + ".cal", desc, d.active, d.config, run.width, run.height, run.depth) ||
            !writeRawFileXml(folder.empty() ? "." : folder, name, run.frameBytes, count, run.depth,
                             run.pre, {}, desc))
            return ZQ_ERR_IO;
        run = SaveRun();
    }
    return ZQ_OK;
}

void listRawRecordings(Sdk& s, std::vector<Listing>& out)
{
    // Forget closed recordings; open ones stay valid for their handles.
    s.extra.erase(std::remove_if(s.extra.begin(), s.extra.end(),
                                 [](const std::unique_ptr<Device>& d) {
                                     return d->isRaw && !d->handle;
                                 }),
                  s.extra.end());
    s.listed.clear();
    if (s.dataFolder.empty())
        return;
    // What each recording is comes from its description, read by the
    // search; its side file waits until it is opened.
    std::vector<ListedRecording>& found = s.listed;
    const int rootFd = open(s.dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return;
    // The data folder may itself be one recording.
    ListedRecording root;
    Description rootDescription;
    std::string text;
    readDescription(rootFd, ".", rootDescription, text);
    if (takeRecording(rootDescription, root)) {
        root.folder = s.dataFolder;
        root.name = ".";
        found.push_back(std::move(root));
        close(rootFd);
    } else {
        scan(rootFd, s.dataFolder, std::string(), 4, found);
    }
    // Recordings still open are listed as they are; names too long for a
    // descriptor are not listed. The others keep their places in the list,
    // moved up over those.
    std::unordered_map<std::string, Device*> opened;
    for (auto& d : s.extra)
        if (d->isRaw && !(d->cameraId & kSecondCamera))
            opened[d->folder] = d.get();
    std::vector<Device*> devices; // per entry of out: the open one, or null for the next listed
    devices.reserve(found.size());
    size_t kept = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        ListedRecording& f = found[i];
        if (f.name.size() >= ZQ_MAX_NAME)
            continue;
        if (auto it = opened.find(f.folder); it != opened.end()) {
            devices.push_back(it->second);
            continue;
        }
        f.cameraId = kRawIdBase + (s.nextExtraId++ & 0xFFFFF);
        if (kept != i)
            found[kept] = std::move(f);
        ++kept;
        devices.push_back(nullptr);
    }
    found.resize(kept);
    // The list no longer moves, so the pointers handed out stay valid.
    out.reserve(out.size() + devices.size());
    size_t next = 0;
    for (Device* d : devices)
        out.push_back(d ? Listing{d, nullptr} : Listing{nullptr, &found[next++]});
}

Device* rawRecording(Sdk& s, const ListedRecording& listed)
{
    for (auto& d : s.extra)
        if (d->cameraId == listed.cameraId)
            return d.get();
    // The description as the listing read it; the side file is read once,
    // here. A second camera is made when it is opened.
    auto d = listedRawDevice(listed.folder, listed.name, listed.cameraId, listed.recordingTime);
    if (!listed.sound[0] || !fillRawDevice(*d, listed.blocks[0]))
        return nullptr;
    d->twoCamera = listed.sound[1];
    d->secondBlock = listed.blocks[1];
    s.extra.push_back(std::move(d));
    return s.extra.back().get();
}

void fillListedDescriptor(const ListedRecording& listed, ZqDescriptor& out)
{
    memset(&out, 0, sizeof out);
    out.size = sizeof(ZqDescriptor);
    out.cameraId = listed.cameraId;
    out.interfaceType = 4;
    out.addressValid = 1;
    out.usbVendor = uint32_t(listed.recordingTime >> 32);
    out.usbProduct = uint32_t(listed.recordingTime);
    snprintf(out.name, sizeof out.name, "%s", listed.name.c_str());
    // A description that makes no recording says nothing of a camera; opening
    // it tells why.
    if (!listed.sound[0])
        return;
    for (const CameraElement& e : kCameraElements)
        out.*e.descriptorWord = listed.blocks[0].*e.word;
    out.twoCamera = listed.sound[1] ? 1 : 0;
}

Device* openSecondCamera(Sdk& s, uint32_t id)
{
    uint32_t base = id & ~kSecondCamera;
    for (auto& d : s.extra)
        if (d->cameraId == id)
            return d.get();
    // The first camera of a recording not read yet is read first.
    Device* first = nullptr;
    for (const ListedRecording& r : s.listed)
        if (r.cameraId == base) {
            first = rawRecording(s, r);
            if (!first)
                return nullptr;
            break;
        }
    if (!first)
        for (auto& d : s.extra)
            if (d->isRaw && d->cameraId == base) {
                first = d.get();
                break;
            }
    if (!first || !first->isRaw || !first->twoCamera)
        return nullptr;
    auto second = listedRawDevice(first->folder, first->name, id, first->recordingTime);
    if (!fillRawDevice(*second, first->secondBlock))
        return nullptr;
    Device* p = second.get();
    s.extra.push_back(std::move(second));
    return p;
}

void listCards(Sdk& s, std::vector<Listing>& out)
{
    for (size_t i = 0; i < s.devices.size(); ++i) {
        Device& cam = *s.devices[i];
        if (!cam.config.cardInReader || !cam.storage)
            continue;
        const uint32_t id = kCardIdBase + uint32_t(i + 1);
        Device* card = nullptr;
        for (auto& d : s.extra)
            if (d->cameraId == id)
                card = d.get();
        if (!card) {
            auto d = std::make_unique<Device>();
            d->isCard = true;
            d->config = cam.config;
            d->config.interfaceType = 3;
            d->cameraId = id;
            d->name = "/media/KXV-CARD-" + std::to_string(cam.config.serial);
            d->bank0Start = cam.bank0Start;
            d->bank0End = cam.bank0End;
            d->bank1End = cam.bank1End;
            d->storage = cam.storage;
            initialBlock(d->geometry(), d->active);
            d->clockPeriod = d->periodNs();
            card = d.get();
            s.extra.push_back(std::move(d));
        }
        out.push_back({card, nullptr});
    }
}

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
        written = writeCalBlock(r.calPath, d.active);
        if (written)
            r.stored.assign(d.active, d.active + kBlockSize);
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

void streamRecording(const StreamJob& job)
{
    const Stream& st = job.stream;
    const Recording& rec = job.recording;
    uint32_t count = st.frames ? std::min(st.frames, rec.frames) : rec.frames;
    uint32_t status = 24;
    uint32_t written = 0;
    auto report = [&](uint32_t s) {
        if (st.callback)
            st.callback(st.context, written, 1000, 1000, s);
    };
    std::vector<std::string> folders;
    for (const std::string& v : st.folders) {
        std::string f = v;
        while (!f.empty() && f.back() == '/')
            f.pop_back();
        std::string base = st.base;
        while (!base.empty() && base.back() == '/')
            base.pop_back();
        if (!base.empty() && base.front() != '/')
            base = "/" + base;
        folders.push_back(f + base);
    }
    char stemName[32];
    if (st.recordings == 0)
        snprintf(stemName, sizeof stemName, "Img");
    else
        snprintf(stemName, sizeof stemName, "Img%03u", st.recordings);
    const uint32_t fault = job.config.streamStatus;
    if (fault == 22) {
        report(22);
        return;
    }
    const uint32_t frameBytes = uint32_t(imageBytes(job.width, job.height, job.depth));
    std::vector<FILE*> files;
    for (const std::string& f : folders) {
        const std::string raw = f + "/" + stemName + ".raw";
        FILE* file = makePath(f) ? kxv::fopenRegularFile(raw.c_str(), "wb") : nullptr;
        if (!file)
            status = 22;
        files.push_back(file);
    }
    std::vector<uint8_t> image(frameBytes);
    const uint32_t step = std::max(1u, count / 8);
    const uint32_t limit = fault == 23 ? count / 2 : count;
    for (uint32_t j = 0; j < limit && status == 24; ++j) {
        bool found;
        FrameId id = playbackFrame(rec, j, found);
        renderImage(image.data(), job.width, job.height, job.depth, id);
        if (job.developer)
            job.developer->apply(image.data(), job.width, job.height);
        FILE* f = files[j % files.size()];
        if (fwrite(image.data(), 1, image.size(), f) != image.size()) {
            status = errno == ENOSPC ? 23 : 22;
            break;
        }
        ++written;
        if (written % step == 0 && written < count)
            report(0);
    }
    for (FILE* f : files)
        if (f && fclose(f) != 0 && status == 24)
            status = 23;
    if (fault == 23)
        status = 23;
    if (status != 22 && !folders.empty()) {
        // Without its description the stream does not open as a recording:
        // that is a file that could not be written, not a finished stream.
        errno = 0;
        if (!writeCal(folders[0] + "/" + stemName + ".cal", job.descriptor, job.block, job.config,
                      job.width, job.height, job.depth) ||
            !writeRawFileXml(folders[0], stemName, frameBytes, written, job.depth,
                             std::min(rec.pre, written),
                             folders.size() > 1 ? folders : std::vector<std::string>(),
                             job.descriptor))
            status = errno == ENOSPC ? 23 : 22;
    }
    report(status);
}

} // namespace fenwarp
