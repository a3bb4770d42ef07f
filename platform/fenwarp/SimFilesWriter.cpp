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

} // namespace fenwarp
