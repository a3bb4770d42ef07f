#include "TiffCodec.h"

#include "Chartvel.h"
#include "RegularFile.h"

#include <tiffio.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace chv {
namespace {

// Private tag holding {model, serial, mosaic, phase, true depth, frame rate x 1000}:
// readers that do not know it skip it, we get the camera fields back exactly.
constexpr ttag_t kCameraTag = 65137;
// DNG's photometric value for demosaiced or monochrome raw data; tiff.h names only CFA.
constexpr uint16_t kPhotometricLinearRaw = 34892;
constexpr int kCameraWords = 6;

TIFFExtendProc g_parentExtender = nullptr;

void cameraTagExtender(TIFF* tif)
{
    static const TIFFFieldInfo info[] = {{kCameraTag, TIFF_VARIABLE, TIFF_VARIABLE, TIFF_LONG,
                                          FIELD_CUSTOM, 1, 1,
                                          const_cast<char*>("KXVCameraFields")}};
    TIFFMergeFieldInfo(tif, info, 1);
    if (g_parentExtender) g_parentExtender(tif);
}

void registerCameraTag()
{
    static std::once_flag once;
    std::call_once(once, [] { g_parentExtender = TIFFSetTagExtender(cameraTagExtender); });
}

// libtiff reports to stderr by default; a damaged file is an error result here, not noise.
void quietHandler(const char*, const char*, va_list) {}

void quieten()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetWarningHandler(quietHandler);
        TIFFSetErrorHandler(quietHandler);
    });
}

struct TiffCloser
{
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

TiffPtr openTiff(const std::string& path, const char* mode)
{
    registerCameraTag();
    quieten();
    // As libtiff opens by name for these modes, but only a regular file.
    const bool write = mode[0] == 'w';
    const int fd =
        kxv::openRegularFile(path.c_str(), write ? O_RDWR | O_CREAT | O_TRUNC : O_RDONLY);
    if (fd < 0) return nullptr;
    TIFF* t = TIFFFdOpen(fd, path.c_str(), mode);
    if (!t) ::close(fd);
    return TiffPtr(t);
}

// The most pixels a reader decodes from one TIFF image (a quarter of the
// 65535 x 65535 the header allows).
constexpr uint64_t kMaxPixels = uint64_t(1) << 30;

// How many decoded bytes one stored byte can give at most under a
// compression: run lengths of 128 from 2 bytes, LZW's longest strings before
// its table is cleared, deflate's 258-byte copies from 2 bits; a fax row can
// be a single bit, so those get the largest bound.
uint64_t expansionOf(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_LZW: return 2048;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;
    default: return 65536;
    }
}

// Whether the file can hold the image its header declares: the area is
// bounded, every strip or tile lies inside the file, and the bytes they
// store can decode into the image's bytes under its compression. A header
// that promises gigabytes from a few stored bytes is refused before
// anything is allocated.
bool fitsTheFile(TIFF* t, uint32_t w, uint32_t h)
{
    if (uint64_t(w) * h > kMaxPixels) return false;
    struct stat st;
    if (fstat(TIFFFileno(t), &st) != 0 || st.st_size <= 0) return false;
    const uint64_t fileSize = uint64_t(st.st_size);
    const uint32_t pieces = TIFFIsTiled(t) ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
    if (pieces == 0) return false;
    uint64_t stored = 0;
    for (uint32_t i = 0; i < pieces; ++i) {
        int err = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(t, i, &err);
        if (err) return false;
        const uint64_t count = TIFFGetStrileByteCountWithErr(t, i, &err);
        if (err || offset > fileSize || count > fileSize - offset) return false;
        stored += count;
    }
    const uint64_t decoded = TIFFIsTiled(t) ? TIFFTileSize64(t) * pieces : TIFFScanlineSize64(t) * h;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
    return decoded > 0 && decoded / expansionOf(compression) <= stored;
}

// Reads anything that is not plain 8/16-bit grey or RGB (palette, bilevel,
// tiles, CMYK, YCbCr) as 24-bit colour through libtiff's RGBA path, one band
// of strips or tiles at a time, stopping at the first that cannot be decoded.
// The file is known to hold what its header promises (fitsTheFile).
int readThroughRgba(TIFF* t, uint32_t w, uint32_t h, Image& out)
{
    char message[1024];
    TIFFRGBAImage img;
    if (!TIFFRGBAImageOK(t, message) || !TIFFRGBAImageBegin(&img, t, 1, message)) return CHV_E_READ;
    struct Ender
    {
        TIFFRGBAImage* img;
        ~Ender() { TIFFRGBAImageEnd(img); }
    } ender{&img};
    img.req_orientation = ORIENTATION_TOPLEFT;
    // A band of the file's rows comes out turned the requested way up; in a
    // file stored bottom row first, the band's place is counted from below.
    const bool fromBottom = img.orientation == ORIENTATION_BOTLEFT || img.orientation == ORIENTATION_BOTRIGHT ||
                            img.orientation == ORIENTATION_LEFTBOT || img.orientation == ORIENTATION_RIGHTBOT;
    uint32_t band = 0;
    if (TIFFIsTiled(t))
        TIFFGetField(t, TIFFTAG_TILELENGTH, &band);
    else
        TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &band);
    band = std::max(1u, std::min(band, h));

    const CameraFields keep = out.camera;
    out.allocate(int(w), int(h), 24);
    out.camera = keep;
    std::vector<uint32_t> rgba(std::size_t(w) * band);
    for (uint32_t row = 0; row < h; row += band) {
        const uint32_t rows = std::min(band, h - row);
        img.row_offset = int(row);
        img.col_offset = 0;
        if (!TIFFRGBAImageGet(&img, rgba.data(), w, rows)) {
            out.pixels.clear();
            out.width = out.height = 0;
            return CHV_E_READ;
        }
        const uint32_t top = fromBottom ? h - row - rows : row;
        uint8_t* dst = out.pixels.data() + std::size_t(top) * w * 3;
        for (std::size_t i = 0; i < std::size_t(w) * rows; ++i) {
            dst[3 * i + 0] = uint8_t(TIFFGetB(rgba[i]));
            dst[3 * i + 1] = uint8_t(TIFFGetG(rgba[i]));
            dst[3 * i + 2] = uint8_t(TIFFGetR(rgba[i]));
        }
    }
    return CHV_OK;
}

// Floating-point samples (0 black, 1 full scale, as image editors write them)
// to 16-bit words, B, G, R for colour; out of range is held to the range.
int readFloats(TIFF* t, uint32_t w, uint32_t h, uint16_t spp, uint16_t bps, int depth, Image& out)
{
    const std::size_t need = std::size_t(w) * spp * (bps / 8);
    std::vector<uint8_t> line(std::size_t(TIFFScanlineSize(t)));
    if (line.size() < need) return CHV_E_READ;
    const CameraFields keep = out.camera;
    out.allocate(int(w), int(h), depth);
    out.camera = keep;
    const int channels = spp == 1 ? 1 : 3;
    for (uint32_t y = 0; y < h; ++y) {
        if (TIFFReadScanline(t, line.data(), y, 0) < 0) return CHV_E_READ;
        uint8_t* dst = out.pixels.data() + out.rowBytes() * y;
        for (uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                const std::size_t i = std::size_t(x) * spp + std::size_t(c);
                double v;
                if (bps == 32) {
                    float f;
                    std::memcpy(&f, line.data() + 4 * i, 4);
                    v = f;
                } else {
                    std::memcpy(&v, line.data() + 8 * i, 8);
                }
                // NaN fails both comparisons and comes out black.
                const double level = v > 0.0 ? (v < 1.0 ? v * 65535.0 + 0.5 : 65535.0) : 0.0;
                const uint16_t word = uint16_t(level);
                const std::size_t at =
                    2 * (std::size_t(x) * channels + std::size_t(channels - 1 - c));
                dst[at] = uint8_t(word & 0xff);
                dst[at + 1] = uint8_t(word >> 8);
            }
    }
    return CHV_OK;
}

// Top-left 2 x 2 of each filter phase, row by row, as DNG colour indexes (0 R, 1 G, 2 B).
const uint8_t kCfaOfPhase[4][4] = {{1, 2, 0, 1}, {0, 1, 1, 2}, {2, 1, 1, 0}, {1, 0, 2, 1}};

int phaseOfCfa(const uint8_t* pattern)
{
    for (int p = 0; p < 4; ++p)
        if (std::memcmp(pattern, kCfaOfPhase[p], 4) == 0) return p;
    return -1;
}

int bitsOf(uint32_t whiteLevel)
{
    int bits = 0;
    while (whiteLevel) {
        ++bits;
        whiteLevel >>= 1;
    }
    return bits;
}

void setDngTags(TIFF* tif, const ImageView& image, bool colour)
{
    static const uint8_t version[4] = {1, 4, 0, 0};
    static const uint8_t backward[4] = {1, 1, 0, 0};
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tif, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tif, TIFFTAG_DNGBACKWARDVERSION, backward);
    char model[64];
    std::snprintf(model, sizeof model, "KXV %u", image.camera.modelCode);
    TIFFSetField(tif, TIFFTAG_UNIQUECAMERAMODEL, model);
    char serial[32];
    std::snprintf(serial, sizeof serial, "%u", image.camera.serialNumber);
    TIFFSetField(tif, TIFFTAG_CAMERASERIALNUMBER, serial);
    if (image.camera.mosaic && !colour) {
        const uint16_t dim[2] = {2, 2};
        TIFFSetField(tif, TIFFTAG_CFAREPEATPATTERNDIM, dim);
        TIFFSetField(tif, TIFFTAG_CFAPATTERN, 4, kCfaOfPhase[image.camera.filterPhase & 3]);
    }
    // The sensor's own matrix is not known here: sRGB primaries under D65 at least
    // give raw converters a sane starting point.
    static const float xyzToCamera[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f,
                                         0.0415f, 0.0557f,  -0.2040f, 1.0570f};
    static const float neutral[3] = {1.0f, 1.0f, 1.0f};
    TIFFSetField(tif, TIFFTAG_COLORMATRIX1, 9, xyzToCamera);
    TIFFSetField(tif, TIFFTAG_CALIBRATIONILLUMINANT1, uint16_t(21));
    TIFFSetField(tif, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    const uint32_t white = (1u << channelBits(image.depth)) - 1;
    TIFFSetField(tif, TIFFTAG_WHITELEVEL, 1, &white);
}

// Frame rate x 1000 as a tag word; anything not a plain rate (NaN, negative, absurd) is 0.
uint32_t milliFps(float fps)
{
    return fps > 0.0f && fps < 4.0e6f ? uint32_t(double(fps) * 1000.0 + 0.5) : 0;
}

// Reorders three-sample pixels between B,G,R and R,G,B (the swap is its own inverse);
// `step` is the source's samples per pixel (4 with alpha), the destination is packed.
template <typename T>
void swapOuter(const uint8_t* from, uint8_t* to, uint32_t pixels, uint32_t step)
{
    const T* src = reinterpret_cast<const T*>(from);
    T* dst = reinterpret_cast<T*>(to);
    for (uint32_t x = 0; x < pixels; ++x, src += step, dst += 3) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
    }
}

} // namespace

int TiffCodec::frameCount(const std::string& path, int* count)
{
    TiffPtr t = openTiff(path, "r");
    if (!t) return CHV_E_OPEN;
    *count = int(TIFFNumberOfDirectories(t.get()));
    return CHV_OK;
}

int TiffCodec::read(const std::string& path, int frame, Image& out, bool headerOnly)
{
    TiffPtr t = openTiff(path, "r");
    if (!t) return CHV_E_OPEN;
    if (frame != 0 && !TIFFSetDirectory(t.get(), tdir_t(frame))) return CHV_E_RANGE;
    uint32_t w = 0, h = 0;
    uint16_t bps = 1, spp = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
    TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_PLANARCONFIG, &planar);
    if (!TIFFGetField(t.get(), TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = spp >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return CHV_E_READ;

    uint16_t wordCount = 0;
    uint32_t* words = nullptr;
    int storedDepth = 0;
    out.camera = CameraFields{};
    if (TIFFGetField(t.get(), kCameraTag, &wordCount, &words) && wordCount >= kCameraWords &&
        words) {
        out.camera.modelCode = words[0];
        out.camera.serialNumber = words[1];
        out.camera.mosaic = words[2] ? 1 : 0;
        out.camera.filterPhase = words[3] & 3;
        storedDepth = int(words[4]);
        out.camera.frameRate = float(words[5]) / 1000.0f;
    }

    const bool raw = photometric == PHOTOMETRIC_CFA || photometric == kPhotometricLinearRaw;
    const bool grey = (photometric == PHOTOMETRIC_MINISBLACK || raw) && spp == 1;
    const bool rgb = (photometric == PHOTOMETRIC_RGB || photometric == kPhotometricLinearRaw) &&
                     (spp == 3 || spp == 4);
    if (photometric == PHOTOMETRIC_CFA && storedDepth == 0) {
        // A raw file from elsewhere: the filter pattern and white level say what it holds.
        uint16_t patternCount = 0;
        uint8_t* pattern = nullptr;
        if (TIFFGetField(t.get(), TIFFTAG_CFAPATTERN, &patternCount, &pattern) &&
            patternCount == 4) {
            const int phase = phaseOfCfa(pattern);
            if (phase >= 0) {
                out.camera.mosaic = 1;
                out.camera.filterPhase = uint32_t(phase);
            }
        }
    }
    if (raw && storedDepth == 0) {
        uint16_t levels = 0;
        uint32_t* white = nullptr;
        if (TIFFGetField(t.get(), TIFFTAG_WHITELEVEL, &levels, &white) && levels >= 1 && white)
            storedDepth = bitsOf(white[0]) * (spp == 1 ? 1 : 3);
    }
    uint16_t sampleFormat = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    const bool rows = (grey || rgb) && planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(t.get());
    const bool plain = rows && (bps == 8 || bps == 16) && sampleFormat == SAMPLEFORMAT_UINT;
    const bool floats = rows && (bps == 32 || bps == 64) && sampleFormat == SAMPLEFORMAT_IEEEFP;
    // Anything else goes through libtiff's RGBA path; what that cannot read
    // (other sample formats, deep integers) is refused at open, not read as black.
    char why[1024] = {};
    if (!plain && !floats && !TIFFRGBAImageOK(t.get(), why)) return CHV_E_FORMAT;
    int depth = plain ? bps * (grey ? 1 : 3) : floats ? (grey ? 16 : 48) : 24;
    // The stored depth (12 in 16-bit words, say) is kept only when it fits the samples;
    // any kind's range ends at 48, a word from a damaged file may not.
    if (plain && storedDepth > 0 && storedDepth <= 48 &&
        kindOfDepth(storedDepth) == kindOfDepth(depth))
        depth = storedDepth;
    // A file that cannot hold the image its header promises is refused when
    // it is described, too: a caller sizes its buffers by the description.
    if (!fitsTheFile(t.get(), w, h)) return CHV_E_READ;
    if (headerOnly) {
        out.width = int(w);
        out.height = int(h);
        out.depth = depth;
        out.pixels.clear();
        return CHV_OK;
    }
    if (floats) return readFloats(t.get(), w, h, spp, bps, depth, out);
    if (!plain) return readThroughRgba(t.get(), w, h, out);

    const CameraFields keep = out.camera;
    out.allocate(int(w), int(h), depth);
    out.camera = keep;
    std::vector<uint8_t> line(std::size_t(TIFFScanlineSize(t.get())));
    const std::size_t rowBytes = out.rowBytes();
    if (grey && line.size() < rowBytes) return CHV_E_READ;
    for (uint32_t y = 0; y < h; ++y) {
        if (TIFFReadScanline(t.get(), line.data(), y, 0) < 0) return CHV_E_READ;
        uint8_t* dst = out.pixels.data() + rowBytes * y;
        if (grey) {
            std::memcpy(dst, line.data(), std::min(rowBytes, line.size()));
            continue;
        }
        // TIFF keeps R, G, B (and perhaps alpha); the buffer wants B, G, R.
        if (line.size() < std::size_t(w) * spp * (bps / 8)) return CHV_E_READ;
        if (bps == 8)
            swapOuter<uint8_t>(line.data(), dst, w, spp);
        else
            swapOuter<uint16_t>(line.data(), dst, w, spp);
    }
    return CHV_OK;
}

int TiffCodec::write(const std::string& path, const ImageView& image, bool dng)
{
    TiffPtr t = openTiff(path, "w");
    if (!t) return CHV_E_OPEN;
    const bool colour = isColourDepth(image.depth);
    const uint16_t bps =
        (bytesPerPixel(image.depth) == 1 || bytesPerPixel(image.depth) == 3) ? 8 : 16;
    const uint16_t spp = colour ? 3 : 1;
    TIFF* tif = t.get();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bps);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
    if (dng)
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                     image.camera.mosaic && !colour ? PHOTOMETRIC_CFA : kPhotometricLinearRaw);
    else
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    TIFFSetField(tif, TIFFTAG_SOFTWARE, "Chartvel");
    const uint32_t words[kCameraWords] = {
        image.camera.modelCode,       image.camera.serialNumber, image.camera.mosaic ? 1u : 0u,
        image.camera.filterPhase & 3, uint32_t(image.depth),     milliFps(image.camera.frameRate)};
    TIFFSetField(tif, kCameraTag, kCameraWords, words);
    if (dng) setDngTags(tif, image, colour);

    const std::size_t rowBytes = image.rowBytes();
    std::vector<uint8_t> line(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src = image.pixels + rowBytes * std::size_t(y);
        if (colour && bps == 8)
            swapOuter<uint8_t>(src, line.data(), uint32_t(image.width), 3);
        else if (colour)
            swapOuter<uint16_t>(src, line.data(), uint32_t(image.width), 3);
        else
            std::memcpy(line.data(), src, rowBytes);
        if (TIFFWriteScanline(tif, line.data(), uint32_t(y), 0) < 0) return CHV_E_WRITE;
    }
    if (!TIFFWriteDirectory(tif)) return CHV_E_WRITE;
    TIFF* raw = t.release();
    TIFFClose(raw);
    return CHV_OK;
}

} // namespace chv
