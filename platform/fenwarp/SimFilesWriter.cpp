// Writing recordings: the rawfile.xml and the side file of a recording, a
// side file's settings written back, and frames saved from camera memory.

#include "SimFiles.h"

#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace fenwarp {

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

namespace {

// The hidden name a file is written under before it replaces the one it is for.
std::string partialName(const std::string& path)
{
    const std::string folder = folderOf(path);
    return (folder.empty() ? std::string() : folder + "/") + "." + nameOf(path) + ".part";
}

bool finishPartial(FILE* f, bool ok, const std::string& partial, const std::string& path)
{
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (ok && rename(partial.c_str(), path.c_str()) == 0)
        return true;
    unlink(partial.c_str());
    return false;
}

} // namespace

bool writeRawFileXml(const std::string& folder, const std::string& name, uint32_t frameBytes,
                     uint32_t count, uint32_t depth, uint32_t pre,
                     const std::vector<std::string>& volumes, const ZqDescriptor& camera)
{
    // Written beside the old description and renamed over it: a write cut
    // short (a full volume, the process killed) leaves the old one whole.
    const std::string path = folder + "/rawfile.xml";
    const std::string partial = partialName(path);
    FILE* f = kxv::fopenRegularFile(partial.c_str(), "wb");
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
    const bool ok = ferror(f) == 0;
    return finishPartial(f, ok, partial, path);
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
    const std::string partial = partialName(path);
    FILE* f = kxv::fopenRegularFile(partial.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(&cal, sizeof cal, 1, f) == 1;
    return finishPartial(f, ok, partial, path);
}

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
    const std::string partial = partialName(path);
    FILE* out = kxv::fopenRegularFile(partial.c_str(), "wb");
    if (!out)
        return false;
    bool ok = fwrite(&cal, sizeof cal, 1, out) == 1;
    ok = fflush(out) == 0 && fsync(fileno(out)) == 0 && ok;
    return finishPartial(out, ok, partial, path);
}

namespace {

// Where the trigger lies from the first frame of a range that starts at
// circular index `frame` of the recording at `address`, as the camera counts
// it: the recording's pre-trigger frames, or the pre-trigger word written
// since it ended (a program that moves the zero position writes it there),
// less the place of the range's first frame after the recording's oldest
// one. A range wholly before the trigger says more than it holds, so its
// frames keep the camera's positions (as a stream cut short does); a range
// wholly after it says none, which the description cannot put otherwise.
uint32_t preTriggerOfRange(const Device& d, uint64_t address, uint32_t frame)
{
    const Recording* rec = recordingAt(d, address);
    if (!rec || rec->recMode == 0)
        return 0;
    uint32_t length = rec->frames;
    int64_t place = frame;
    if (rec->ids.empty() && !rec->sections.empty()) {
        size_t s = 0;
        if (rec->recMode == 2 && rec->brocLen && rec->frameSize) {
            s = size_t((address - rec->start) / (uint64_t(rec->brocLen) * rec->frameSize));
            s = std::min(s, rec->sections.size() - 1);
        }
        const Section& sec = rec->sections[s];
        if (sec.len) {
            length = sec.len;
            place = ((int64_t(frame) - sec.kOld) % sec.len + sec.len) % sec.len;
        }
    }
    const uint32_t setting = param(d.active, P_PRE_TRIG);
    const int64_t pre =
        std::min<int64_t>(setting != d.preTrigAtRecordEnd ? setting : rec->pre, length);
    return uint32_t(std::max<int64_t>(pre - place, 0));
}

// The description of what a save has written so far: rawfile.xml counting
// the whole frames the frames file holds.
bool describeSave(Device& d, SaveRun& run)
{
    ZqDescriptor desc;
    fillDescriptor(d, desc);
    const std::string folder = folderOf(run.stem);
    if (!writeRawFileXml(folder.empty() ? "." : folder, nameOf(run.stem), run.frameBytes,
                         run.written, run.depth, run.pre, {}, desc))
        return false;
    run.described = run.written;
    run.describedAt = Clock::now();
    return true;
}

// Replacing the description costs more than a small frame (a rename, the
// old file's blocks given back): while a save runs it is renewed a few
// times a second, so a process killed in the middle leaves a recording of
// the frames written until shortly before; a save that ends, or fails, is
// described exactly.
constexpr auto kDescribeEvery = std::chrono::milliseconds(250);

// The first frame goes to a file of its own, beside the side file; only
// then does the frames file take its name (replacing an older one whole) and
// get its description.
int startSave(Device& d, SaveRun& run, const std::vector<uint8_t>& image)
{
    const std::string rawPath = run.stem + ".raw";
    const std::string calPath = run.stem + ".cal";
    const std::string partial = partialName(rawPath);
    FILE* f = kxv::fopenRegularFile(partial.c_str(), "wb");
    if (!f)
        return ZQ_ERR_IO;
    bool ok = fwrite(image.data(), 1, image.size(), f) == image.size();
    ok = fclose(f) == 0 && ok;
    ZqDescriptor desc;
    fillDescriptor(d, desc);
    const bool cal =
        ok && writeCal(calPath, desc, d.active, d.config, run.width, run.height, run.depth);
    if (!cal || rename(partial.c_str(), rawPath.c_str()) != 0) {
        unlink(partial.c_str());
        if (cal)
            unlink(calPath.c_str());
        return ZQ_ERR_IO;
    }
    run.written = 1;
    if (!describeSave(d, run)) {
        // Frames nothing describes are no recording: none is left.
        unlink(rawPath.c_str());
        unlink(calPath.c_str());
        return ZQ_ERR_IO;
    }
    return ZQ_OK;
}

// Adds frame `number` to the frames file. A frame that does not reach the
// disk whole is cut off again, and the file keeps the frames its
// description counts.
int continueSave(Device& d, SaveRun& run, uint32_t number, const std::vector<uint8_t>& image,
                 bool last)
{
    const std::string rawPath = run.stem + ".raw";
    FILE* f = kxv::fopenRegularFile(rawPath.c_str(), "r+b");
    if (!f)
        return ZQ_ERR_IO;
    bool ok = fseeko(f, off_t(uint64_t(number) * run.frameBytes), SEEK_SET) == 0 &&
              fwrite(image.data(), 1, image.size(), f) == image.size();
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (ok) {
        run.written = number + 1;
        if (!last && Clock::now() - run.describedAt < kDescribeEvery)
            return ZQ_OK;
        if (describeSave(d, run))
            return ZQ_OK;
        run.written = number; // a frame nothing describes is not kept
    }
    // The whole frames before this one stay, described: the part frame goes
    // first (on a full volume that makes room for the description), then,
    // while there is still no room, the last whole frame.
    for (;;) {
        if (truncate(rawPath.c_str(), off_t(uint64_t(run.written) * run.frameBytes)) != 0) {
            fprintf(stderr, "FenwarpDrv: \"%s\" keeps a part frame past its described ones\n",
                    rawPath.c_str());
            break;
        }
        if (run.written == run.described || describeSave(d, run))
            break;
        --run.written;
    }
    return ZQ_ERR_IO;
}

} // namespace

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
        run.pre = preTriggerOfRange(d, address, frame);
    } else if (run.stem != stem || run.count != count || number != run.written) {
        // Frames follow one another: the description counts a run of them.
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

    const int result = number == 0 ? startSave(d, run, image)
                                   : continueSave(d, run, number, image, number == count - 1);
    if (result != ZQ_OK || number == count - 1)
        run = SaveRun();
    return result;
}

} // namespace fenwarp
