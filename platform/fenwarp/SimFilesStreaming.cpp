// Streaming a recording to disk: its side file and description, then its
// frames written over the volumes' folders, with progress reported to the
// caller.

#include "SimFiles.h"

#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace fenwarp {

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

namespace {

// The frames of a stream of `written` frames over n files that file v holds
// (frame j lies in file j % n).
uint64_t framesInFile(uint32_t written, size_t n, size_t v)
{
    return written / n + (v < written % n ? 1 : 0);
}

// Sets the frame counts of the description at path to count, in place: the
// text only shrinks (count is at most what it said), so the rewrite needs no
// room on the volume, and at every moment the file is a whole description.
bool describeFrames(const std::string& path, uint32_t count)
{
    FILE* f = kxv::fopenRegularFile(path.c_str(), "r+b");
    if (!f)
        return false;
    // Unbuffered: the new text goes out in one write.
    setvbuf(f, nullptr, _IONBF, 0);
    std::string text;
    char chunk[1024];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, got);
    bool ok = !ferror(f);
    for (const char* tag : {"FrameCount", "FramesPerSegment"}) {
        const std::string open = std::string("<") + tag + ">";
        const size_t at = text.find(open);
        const size_t end = at == std::string::npos ? at : text.find('<', at + open.size());
        if (end == std::string::npos) {
            ok = false;
            continue;
        }
        text.replace(at + open.size(), end - at - open.size(), std::to_string(count));
    }
    ok = ok && fseeko(f, 0, SEEK_SET) == 0 &&
         fwrite(text.data(), 1, text.size(), f) == text.size() &&
         ftruncate(fileno(f), off_t(text.size())) == 0;
    return fclose(f) == 0 && ok;
}

} // namespace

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
    if (fault == 22 || folders.empty()) {
        report(fault == 22 ? 22 : 24);
        return;
    }
    const uint32_t frameBytes = uint32_t(imageBytes(job.width, job.height, job.depth));
    std::vector<std::string> rawPaths;
    std::vector<FILE*> files;
    for (const std::string& f : folders) {
        rawPaths.push_back(f + "/" + stemName + ".raw");
        FILE* file = makePath(f) ? kxv::fopenRegularFile(rawPaths.back().c_str(), "wb") : nullptr;
        // Frames go to the disk as they are written: a write the volume
        // refuses is seen at that frame, not later at a flush.
        if (file)
            setvbuf(file, nullptr, _IONBF, 0);
        else
            status = 22;
        files.push_back(file);
    }
    const std::string calPath = folders[0] + "/" + stemName + ".cal";
    const std::string xmlPath = folders[0] + "/rawfile.xml";
    // The side file and the description go first, the description counting
    // every frame planned: a volume that fills keeps their room, and frames
    // written before the process ends, however, open as a recording. The
    // trigger's place is counted from the stream's first frame, the
    // recording's oldest, whatever part of the recording reaches the disk.
    bool calMade = false, xmlMade = false;
    if (status == 24) {
        errno = 0;
        calMade = true;
        if (writeCal(calPath, job.descriptor, job.block, job.config, job.width, job.height,
                     job.depth)) {
            xmlMade = true;
            if (!writeRawFileXml(folders[0], stemName, frameBytes, count, job.depth, rec.pre,
                                 folders.size() > 1 ? folders : std::vector<std::string>(),
                                 job.descriptor))
                status = errno == ENOSPC ? 23 : 22;
        } else {
            status = errno == ENOSPC ? 23 : 22;
        }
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
    // A frame the volume took only in part is cut off: the files hold whole
    // frames, as many as the description will say.
    for (size_t v = 0; v < files.size(); ++v) {
        FILE* f = files[v];
        if (!f)
            continue;
        const off_t whole = off_t(framesInFile(written, files.size(), v) * frameBytes);
        if (ftruncate(fileno(f), whole) != 0 && status == 24)
            status = 22;
        if (fclose(f) != 0 && status == 24)
            status = 23;
    }
    if (fault == 23)
        status = 23;
    if (written == 0) {
        // No frame: no recording. Nothing of it stays under its names.
        for (size_t v = 0; v < files.size(); ++v)
            if (files[v])
                unlink(rawPaths[v].c_str());
        if (calMade)
            unlink(calPath.c_str());
        if (xmlMade)
            unlink(xmlPath.c_str());
    } else if (written != count) {
        errno = 0;
        if (!describeFrames(xmlPath, written) && status == 24)
            status = errno == ENOSPC ? 23 : 22;
    }
    report(status);
}

} // namespace fenwarp
