// The calls that read and write files: argument checks, handles, and the
// dispatch of every call to the format's reader or writer. Reached through
// libChartvel.so's front (ChvFront.cpp), which loads this library on first use.

#include "ChvBackend.h"

#include "ChvFormatTable.h"
#include "ChvImage.h"
#include "JpegCodec.h"
#include "MovieReader.h"
#include "MovieWriter.h"
#include "PngCodec.h"
#include "RegularFile.h"
#include "TiffCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>

using namespace chv;

namespace {

// What one handle stands for, in one of three shapes: a movie being written has a writer, a file
// read frame by frame has a reader, and a still has neither and is found again through its path on
// every call. Mode 0 reads and mode 1 writes.
struct OpenFile
{
    uint32_t format = 0;
    std::string path;
    uint32_t mode = 0;
    std::unique_ptr<MovieWriter> writer;
    std::unique_ptr<MovieReader> reader;
    // Set by the first frame that was written successfully and not cleared again; it keeps
    // backClose from removing the file.
    bool stillWritten = false;
    // True only when the exclusive create in backOpen made the file, so that closing without a
    // frame cannot delete a file that was there before.
    bool createdAtOpen = false;
};

// Guards the map and the counter, not the contents of an OpenFile.
std::mutex g_handleMutex;
// Shared ownership lets a call that has already looked up its file finish with it while another
// thread closes the handle.
std::map<ChvHandle, std::shared_ptr<OpenFile>> g_handles;
// Starts at 1 because 0 is what backOpen leaves in the caller's handle on failure.
ChvHandle g_nextHandle = 1;

// Returns its own reference, taken under the lock, or null for an unknown or closed handle.
std::shared_ptr<OpenFile> lookup(ChvHandle h)
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    const auto it = g_handles.find(h);
    return it == g_handles.end() ? nullptr : it->second;
}

// Callers of the Windows-born tools may still hand "\" separators.
std::string localPath(const char* path)
{
    std::string p(path);
    // Every backslash is turned, so a local file whose name really contains one cannot be reached.
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// Accepts null, which lets callers ask before they have checked that the format is known.
bool isMovie(const FormatDesc* f)
{
    return f && f->kind == FormatKind::Movie;
}

// Formats whose files FFmpeg reads frame by frame: movies, and images that may
// hold several frames (an animated GIF: one image per file to the scan, its
// frames by index like a TIFF's pages).
bool readsAsFrames(const FormatDesc* f)
{
    return isMovie(f) || (f && f->id == CHV_FMT_GIF);
}

// Meaningful only for formats that pass readsAsFrames: whatever is not a movie counts as an
// animation here.
MovieReader::Source readerSource(const FormatDesc* f)
{
    return isMovie(f) ? MovieReader::Source::Movie : MovieReader::Source::Animation;
}

// The format must not be null. TIFF, DNG, PNG and JPEG go to their own codecs, other stills to
// FFmpeg through a MovieReader; headerOnly asks for size, depth and camera data without needing
// the pixels.
int readStill(const FormatDesc* f, const std::string& path, int frame, Image& out, bool headerOnly)
{
    switch (f->id) {
    case CHV_FMT_TIF:
    case CHV_FMT_DNG:
        return TiffCodec::read(path, frame, out, headerOnly);
    case CHV_FMT_PNG:
        return frame ? int(CHV_E_RANGE) : PngCodec::read(path, out, headerOnly);
    case CHV_FMT_JPG:
        return frame ? int(CHV_E_RANGE) : JpegCodec::read(path, out, headerOnly);
    default:
        break;
    }
    // Movies are turned away here; readAny handles them before it calls this.
    if (f->kind != FormatKind::Still && f->kind != FormatKind::ReadOnlyStill) return CHV_E_FORMAT;
    const bool frames = readsAsFrames(f);
    if (frame && !frames) return CHV_E_RANGE;
    MovieReader reader;
    if (int rc = reader.open(path, frames ? readerSource(f) : MovieReader::Source::Still))
        return rc;
    if (headerOnly) {
        out.width = reader.width();
        out.height = reader.height();
        out.depth = reader.depth();
        out.camera = reader.camera();
        // A still has no rate, so the reader's is dropped; backGetFileInfo therefore reports 0 for
        // a GIF too.
        out.camera.frameRate = 0;
        return CHV_OK;
    }
    return reader.read(0, out);
}

// Copies row by row because the caller's rows may be longer than the image's: with 30 bytes of
// pixels and bytesPerRow 32, row 2 starts at byte 64 and the last two bytes of each row keep their
// old content.
int copyOut(const Image& image, uint32_t bytesPerRow, uint32_t rows, void* buffer)
{
    const std::size_t rowBytes = image.rowBytes();
    if (bytesPerRow < rowBytes || rows < uint32_t(image.height)) return CHV_E_BUFFER;
    auto* dst = static_cast<uint8_t*>(buffer);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(dst + std::size_t(bytesPerRow) * y, image.pixels.data() + rowBytes * y,
                    rowBytes);
    return CHV_OK;
}

// A frame of an open reader converted straight into the caller's rows.
int readIntoRows(MovieReader& reader, uint32_t frame, uint32_t bytesPerRow, uint32_t rows, void* buffer)
{
    // Compared unsigned before the cast to int below, so a huge frame number is refused and cannot
    // turn negative.
    if (frame >= uint32_t(reader.frameCount())) return CHV_E_RANGE;
    const std::size_t rowBytes = std::size_t(reader.width()) * std::size_t(bytesPerPixel(reader.depth()));
    // The same limits as in copyOut, so a buffer that is too small gives the same error on either
    // path.
    if (bytesPerRow < rowBytes || rows < uint32_t(reader.height())) return CHV_E_BUFFER;
    return reader.readInto(int(frame), static_cast<uint8_t*>(buffer), bytesPerRow);
}

// Opens and decodes the file afresh on each call, choosing the decoder by the file name alone.
int readAny(const std::string& path, uint32_t frame, Image& out)
{
    const FormatDesc* f = formatOfFileName(path);
    if (!f) return CHV_E_FORMAT;
    if (isMovie(f)) {
        MovieReader reader;
        if (int rc = reader.open(path, MovieReader::Source::Movie)) return rc;
        return reader.read(int(frame), out);
    }
    return readStill(f, path, int(frame), out, false);
}

// The handle is issued last, after the file has proved usable; on an error return the caller's
// handle is 0 and no entry is in the map.
int backOpen(const char* path, uint32_t mode, ChvHandle* handle)
{
    if (!handle) return CHV_E_ARGUMENT;
    *handle = 0;
    if (!path || !*path || mode > 1) return CHV_E_ARGUMENT;
    try {
        auto file = std::make_shared<OpenFile>();
        file->path = localPath(path);
        file->mode = mode;
        const FormatDesc* f = formatOfFileName(file->path);
        if (!f) return CHV_E_FORMAT;
        file->format = f->id;
        if (mode == 1) {
            if (formatCaps(f->id, CHV_CAP_NOT_OFFERED) != 0) return CHV_E_FORMAT;
            if (isMovie(f)) {
                // The movie file is created at open, so a path that cannot be written fails here
                // and not at the first frame.
                file->writer = std::make_unique<MovieWriter>(file->path, f->id);
                if (int rc = file->writer->create()) return rc;
            } else {
                // The frame is written (and the file truncated, once) by ChvWriteFrame;
                // a file that cannot be made or written fails here, and a file that
                // was there before stays as it is until a frame replaces it.
                int fd = kxv::openRegularFile(file->path.c_str(), O_WRONLY | O_CREAT | O_EXCL);
                file->createdAtOpen = fd >= 0;
                // Only an existing file gets a second try. That open has neither O_CREAT nor
                // O_TRUNC: it tests write access and leaves the content alone.
                if (fd < 0 && errno == EEXIST)
                    fd = kxv::openRegularFile(file->path.c_str(), O_WRONLY);
                if (fd < 0) return CHV_E_OPEN;
                ::close(fd);
            }
        } else if (readsAsFrames(f)) {
            // The reader stays open with the handle, so reading frame after frame does not open
            // the file again each time.
            file->reader = std::make_unique<MovieReader>();
            if (int rc = file->reader->open(file->path, readerSource(f), true)) return rc;
        } else {
            // The header is thrown away; reading it only shows that the file can be parsed.
            // backReadFrame decodes from the path later.
            Image header;
            if (int rc = readStill(f, file->path, 0, header, true)) return rc;
        }
        // Locked only now, so slow file work above does not hold up calls on other handles.
        std::lock_guard<std::mutex> lock(g_handleMutex);
        *handle = g_nextHandle++;
        g_handles[*handle] = std::move(file);
        return CHV_OK;
    } catch (const std::bad_alloc&) {
        return CHV_E_READ;
    }
}

// The entry leaves the map under the lock and the file is finished outside it. The handle is gone
// whatever the result, and a second close gets CHV_E_ARGUMENT.
int backClose(ChvHandle handle)
{
    std::shared_ptr<OpenFile> file;
    {
        std::lock_guard<std::mutex> lock(g_handleMutex);
        const auto it = g_handles.find(handle);
        if (it == g_handles.end()) return CHV_E_ARGUMENT;
        file = std::move(it->second);
        g_handles.erase(it);
    }
    // For a movie the outcome of finish() is the result of the close, so callers have to look at
    // it to know that the file was completed.
    if (file->writer) return file->writer->finish();
    // The empty file made at open to prove the path is dropped when no frame came.
    if (file->mode == 1 && !file->stillWritten && file->createdAtOpen)
        std::remove(file->path.c_str());
    return CHV_OK;
}

// The caller sets size to 0 or to the size of the structure. The structure is written only after
// the file has been read, so on an error it keeps what it held.
int backGetFileInfo(const char* path, ChvFileInfo* info)
{
    if (!path || !info || (info->size != 0 && info->size != sizeof(ChvFileInfo)))
        return CHV_E_ARGUMENT;
    try {
        const std::string p = localPath(path);
        const FormatDesc* f = formatOfFileName(p);
        if (!f) return CHV_E_FORMAT;
        Image header;
        if (isMovie(f)) {
            MovieReader reader;
            if (int rc = reader.open(p, MovieReader::Source::Movie)) return rc;
            header.width = reader.width();
            header.height = reader.height();
            header.depth = reader.depth();
            header.camera = reader.camera();
        } else if (int rc = readStill(f, p, 0, header, true)) {
            return rc;
        }
        std::memset(info, 0, sizeof *info);
        info->size = sizeof(ChvFileInfo);
        info->width = uint32_t(header.width);
        info->height = uint32_t(header.height);
        info->bitDepth = uint32_t(header.depth);
        // Depths up to 16 are reported as layout 1, deeper ones as 2: 8 gives 1 and 24 gives 2.
        info->layout = header.depth <= 16 ? 1 : 2;
        info->frameRate = header.camera.frameRate;
        info->modelCode = header.camera.modelCode;
        info->serialNumber = header.camera.serialNumber;
        info->mosaic = header.camera.mosaic;
        info->filterPhase = header.camera.filterPhase;
        return CHV_OK;
    } catch (const std::bad_alloc&) {
        return CHV_E_READ;
    }
}

// The count comes from the reader for movies and GIFs and from the pages for TIFF and DNG; other
// formats hold one frame. On an error it is left at 0.
int backGetFrameCount(const char* path, uint32_t* count)
{
    if (!count) return CHV_E_ARGUMENT;
    *count = 0;
    if (!path) return CHV_E_ARGUMENT;
    try {
        const std::string p = localPath(path);
        const FormatDesc* f = formatOfFileName(p);
        if (!f) return CHV_E_FORMAT;
        if (readsAsFrames(f)) {
            MovieReader reader;
            if (int rc = reader.open(p, readerSource(f))) return rc;
            *count = uint32_t(reader.frameCount());
            return CHV_OK;
        }
        if (f->id == CHV_FMT_TIF || f->id == CHV_FMT_DNG) {
            int pages = 0;
            if (int rc = TiffCodec::frameCount(p, &pages)) return rc;
            *count = uint32_t(pages);
            return CHV_OK;
        }
        // The header is read although the answer is fixed, so a missing or unreadable file gives
        // an error and not a count of 1.
        Image header;
        if (int rc = readStill(f, p, 0, header, true)) return rc;
        *count = 1;
        return CHV_OK;
    } catch (const std::bad_alloc&) {
        return CHV_E_READ;
    }
}

// Reads one frame without a handle. The first branch converts directly into the caller's buffer;
// the second decodes into an Image and copies from there.
int backReadImageFile(const char* path, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                             void* buffer, uint32_t reserved)
{
    if (!path || !buffer || reserved != 0) return CHV_E_ARGUMENT;
    try {
        const std::string p = localPath(path);
        const FormatDesc* f = formatOfFileName(p);
        // The format may still be null here: both tests allow for it, and readAny then returns
        // CHV_E_FORMAT.
        if (readsAsFrames(f) || (f && f->kind == FormatKind::Still && f->muxer)) {
            // What FFmpeg decodes is converted straight into the caller's rows.
            MovieReader reader;
            const MovieReader::Source source =
                readsAsFrames(f) ? readerSource(f) : MovieReader::Source::Still;
            // A still has frame 0 only, which can be refused before opening; for movies and GIFs
            // the count is known only after the open, and readIntoRows checks it.
            if (!readsAsFrames(f) && frame != 0) return CHV_E_RANGE;
            if (int rc = reader.open(p, source)) return rc;
            return readIntoRows(reader, frame, bytesPerRow, rows, buffer);
        }
        Image image;
        if (int rc = readAny(p, frame, image)) return rc;
        return copyOut(image, bytesPerRow, rows, buffer);
    } catch (const std::bad_alloc&) {
        return CHV_E_READ;
    }
}

// Works only on a handle opened for reading; one opened for writing gets CHV_E_ARGUMENT.
int backReadFrame(ChvHandle handle, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                         void* buffer, uint32_t reserved)
{
    if (!buffer || reserved != 0) return CHV_E_ARGUMENT;
    const auto file = lookup(handle);
    if (!file || file->mode != 0) return CHV_E_ARGUMENT;
    try {
        if (file->reader) return readIntoRows(*file->reader, frame, bytesPerRow, rows, buffer);
        // Without a kept reader the file is decoded from its path each time, so a change on disk
        // since the open shows in the result.
        Image image;
        const int rc = readAny(file->path, frame, image);
        return rc ? rc : copyOut(image, bytesPerRow, rows, buffer);
    } catch (const std::bad_alloc&) {
        return CHV_E_READ;
    }
}

// All of info is checked before the handle is looked up, and nothing is written when a check
// fails. Unlike backGetFileInfo, it does not accept a size of 0.
int backWriteFrame(ChvHandle handle, uint32_t index, uint32_t count, const ChvFileInfo* info,
                          const uint32_t* palette, uint32_t reserved, const void* pixels)
{
    (void)count;
    (void)palette;
    if (!info || !pixels || reserved != 0 || info->size != sizeof(ChvFileInfo))
        return CHV_E_ARGUMENT;
    if (info->width == 0 || info->height == 0 || info->width > 65535 || info->height > 65535 ||
        info->bitDepth == 0 || info->bitDepth > 48)
        return CHV_E_ARGUMENT;
    const auto file = lookup(handle);
    if (!file || file->mode != 1) return CHV_E_ARGUMENT;

    // The view points at the caller's pixels without copying them, so they must stay valid until
    // the call returns.
    ImageView view;
    view.width = int(info->width);
    view.height = int(info->height);
    // The check above limits this to 48, so the division by 3 below brings a mosaic depth to 16 or
    // less: 48 becomes 16 and 24 becomes 8, while 12 is already a single channel's depth and
    // stays.
    view.depth = int(info->bitDepth);
    view.pixels = static_cast<const uint8_t*>(pixels);
    view.camera.modelCode = info->modelCode;
    view.camera.serialNumber = info->serialNumber;
    view.camera.mosaic = info->mosaic ? 1 : 0;
    // Only the two low bits count, so a phase of 6 is kept as 2; without a mosaic the phase is 0.
    view.camera.filterPhase = info->mosaic ? (info->filterPhase & 3) : 0;
    view.camera.frameRate = info->frameRate;
    // Mosaic colour arrives as one channel of a third of the depth: that is its
    // true depth, and what the file keeps and reports.
    if (info->mosaic && view.depth > 16) view.depth = std::max(1, view.depth / 3);

    try {
        if (file->writer) {
            // Movie frames can only be appended in order: with three frames written, index 3 is
            // the one accepted.
            if (int64_t(index) != file->writer->framesWritten()) return CHV_E_ARGUMENT;
            return file->writer->write(view);
        }
        // A still takes index 0 only, so a TIFF of several pages can be read but not written
        // through this call.
        if (index != 0) return CHV_E_ARGUMENT;
        const FormatDesc* f = findFormat(file->format);
        int rc;
        switch (f->id) {
        case CHV_FMT_TIF:
            rc = TiffCodec::write(file->path, view);
            break;
        case CHV_FMT_DNG:
            rc = TiffCodec::write(file->path, view, true);
            break;
        case CHV_FMT_PNG:
            rc = PngCodec::write(file->path, view);
            break;
        case CHV_FMT_JPG:
            // The quality is looked up when the frame is written, not when the file is opened.
            rc = JpegCodec::write(file->path, view, currentCodec(CHV_FMT_JPG).quality);
            break;
        default:
            rc = f->muxer ? MovieWriter::writeStill(file->path, f->muxer, view) : int(CHV_E_FORMAT);
            break;
        }
        // Once true it stays true, so a later failed write does not make backClose remove the
        // file.
        file->stillWritten = file->stillWritten || rc == CHV_OK;
        return rc;
    } catch (const std::bad_alloc&) {
        return CHV_E_WRITE;
    }
}

// Only the codecs this build of FFmpeg can encode are offered.
bool encoderPresent(const CodecDesc& c)
{
    // An entry that names no encoder needs nothing from FFmpeg and is offered as it is.
    return c.encoder == nullptr || avcodec_find_encoder_by_name(c.encoder) != nullptr;
}

// The count goes in as the room in the list and comes out as the number filled. A list that is too
// short is cut without an error: room for 2 with 3 usable codecs gives 2 and CHV_OK.
int backListCodecs(uint32_t format, ChvCodecInfo* list, uint32_t* count)
{
    if (!count) return CHV_E_ARGUMENT;
    const uint32_t capacity = *count;
    *count = 0;
    if (!list) return CHV_E_ARGUMENT;
    const auto codecs = codecsOf(format);
    if (codecs.empty()) return CHV_E_FORMAT;
    // One quality, that of the format's current codec, is put into every entry.
    const uint32_t quality = currentCodec(format).quality;
    for (const CodecDesc* c : codecs) {
        if (*count >= capacity) break;
        // The count moves on only for codecs that are present, so the list has no gaps.
        if (encoderPresent(*c)) fillCodecInfo(format, *c, quality, &list[(*count)++]);
    }
    return CHV_OK;
}

} // namespace

// The table is static, so the pointer stays valid while the library is loaded. It is filled by
// position: the order here must match the order of ChvBackend's members.
extern "C" __attribute__((visibility("default"))) const ChvBackend* chvCodecsBackend()
{
    static const ChvBackend backend = {backOpen,          backClose,     backGetFileInfo,
                                       backGetFrameCount, backReadImageFile, backReadFrame,
                                       backWriteFrame,    backListCodecs};
    return &backend;
}
