// Streaming a recording to disk: its frames written over the volumes' folders,
// then its description, with progress reported to the caller.

#include "SimFiles.h"

#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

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
