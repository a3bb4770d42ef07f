/*
 * Loads one image sequence or movie through the Chv library and turns its frames into 24-bit
 * pixels. open reads the first file's header, sizes both buffers and reads the side file;
 * readFrame then fills the frame buffer through a whole-movie handle, a cached part handle or a
 * file per frame. readFrame8 and convertForDisplay both work from that one frame buffer, so a
 * frame must be read before it is converted, and each read replaces the last. The free functions
 * below convert and demosaic without touching reader state, apart from readSequenceConfig, which
 * fills in reader fields.
 */
#include "ImageSequenceReader.h"

#include "RegularFile.h"
#include "XmlLineValues.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Bytes one sample takes in the frame buffer: depths up to 16 count a single grey sample, deeper
// ones count three channels together. So 8 gives 1, 12 gives 2, 24 gives 1 and 48 gives 2.
int sampleBytes(int depth)
{
    return (depth > 8 && depth <= 16) || depth > 24 ? 2 : 1;
}

// Joins two bytes low byte first, so the result depends neither on the machine's byte order nor on
// the alignment of p: 0x34, 0x12 gives 0x1234.
uint16_t word(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Saturates instead of wrapping: 300 becomes 255, where a bare cast would give 44.
uint8_t limited(unsigned v)
{
    return uint8_t(v > 255 ? 255 : v);
}

void convert24(uint8_t* out, const uint8_t* in, int width, int height, int depth, bool mosaic,
               int phase, bool blueFirst)
{
    if (!out || !in || width <= 0 || height <= 0) return;
    const std::size_t pixels = std::size_t(width) * height;
    // Must come before the depth branches, so that mosaic data takes a grey path: 24 becomes 8 and
    // 36 becomes 12.
    if (mosaic && depth > 16) depth /= 3; // older files gave mosaic data three times its depth
    // The library delivers colour as blue, green, red; the raster view wants red first.
    const int b = blueFirst ? 0 : 2;
    const int r = blueFirst ? 2 : 0;
    if (depth <= 8) {
        for (std::size_t i = 0; i < pixels; ++i)
            out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = in[i];
    } else if (depth <= 16) {
        // Keeps the top eight bits of the stated depth: at 12 bits the shift is 4 and 4095 becomes
        // 255. A sample with bits above its depth is capped by limited.
        const int shift = depth - 8;
        for (std::size_t i = 0; i < pixels; ++i)
            out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = limited(word(in + 2 * i) >> shift);
    } else if (depth > 24) {
        // Three 16-bit samples a pixel, whatever the depth above 24 (32 included).
        const int shift = std::max(0, depth / 3 - 8);
        for (std::size_t i = 0; i < pixels; ++i) {
            out[3 * i + b] = limited(word(in + 6 * i) >> shift);
            out[3 * i + 1] = limited(word(in + 6 * i + 2) >> shift);
            out[3 * i + r] = limited(word(in + 6 * i + 4) >> shift);
        }
    } else {
        for (std::size_t i = 0; i < pixels; ++i) {
            out[3 * i + b] = in[3 * i];
            out[3 * i + 1] = in[3 * i + 1];
            out[3 * i + r] = in[3 * i + 2];
        }
    }
    // Runs last because demosaic works in place and expects the grey sample in all three bytes,
    // which the grey branches above have just written.
    if (mosaic) {
        if (blueFirst)
            demosaicBilinearBGR(out, width, height, phase);
        else
            demosaicBilinearRGB(out, width, height, phase);
    }
}

// red and blue are byte offsets within a pixel. Bit 0 of phase moves the filter pattern by a row,
// bit 1 by a column. With phase 0, x 2, y 3 is red, x 3, y 2 is blue and x 2, y 2 is green. The
// outer two rows and columns are left as grey, so an image under 5 pixels either way has nothing
// to fill in.
void demosaic(uint8_t* image, int width, int height, int phase, int red, int blue)
{
    if (!image || width < 5 || height < 5) return;
    const int p0 = phase & 1;
    const int p1 = (phase >> 1) & 1;
    const std::size_t stride = std::size_t(width) * 3;
    // Each neighbour is read in its own filter colour's byte, which is never
    // overwritten: the result does not depend on the order of the pixels.
    const auto at = [&](int x, int y, int channel) -> unsigned {
        return image[std::size_t(y) * stride + std::size_t(x) * 3 + std::size_t(channel)];
    };
    for (int y = 2; y < height - 2; ++y) {
        const bool redRow = ((y + p0) & 1) != 0;
        for (int x = 2; x < width - 2; ++x) {
            uint8_t* px = image + std::size_t(y) * stride + std::size_t(x) * 3;
            const bool isRed = redRow && ((x + p1) & 1) == 0;
            const bool isBlue = !redRow && ((x + p1) & 1) != 0;
            // A red or blue pixel keeps its own byte. Green is the mean of the four direct
            // neighbours, the opposite colour the mean of the four diagonal ones.
            if (isRed || isBlue) {
                const int other = isRed ? blue : red;
                px[1] = uint8_t(
                    (at(x - 1, y, 1) + at(x + 1, y, 1) + at(x, y - 1, 1) + at(x, y + 1, 1)) >> 2);
                px[other] = uint8_t((at(x - 1, y - 1, other) + at(x + 1, y - 1, other) +
                                     at(x - 1, y + 1, other) + at(x + 1, y + 1, other)) >>
                                    2);
            } else {
                // Green: the row's own colour left and right, the other colour above and below.
                const int across = redRow ? red : blue;
                const int vertical = redRow ? blue : red;
                px[across] = uint8_t((at(x - 1, y, across) + at(x + 1, y, across)) >> 1);
                px[vertical] = uint8_t((at(x, y - 1, vertical) + at(x, y + 1, vertical)) >> 1);
            }
        }
    }
}

} // namespace

void toRGB24(uint8_t* out, const uint8_t* in, int width, int height, int depth, bool mosaic,
             int phase)
{
    convert24(out, in, width, height, depth, mosaic, phase, false);
}

void toBGR24(uint8_t* out, const uint8_t* in, int width, int height, int depth, bool mosaic,
             int phase)
{
    convert24(out, in, width, height, depth, mosaic, phase, true);
}

void demosaicBilinearRGB(uint8_t* image, int width, int height, int phase)
{
    demosaic(image, width, height, phase, 0, 2);
}

void demosaicBilinearBGR(uint8_t* image, int width, int height, int phase)
{
    demosaic(image, width, height, phase, 2, 0);
}

ImageSequenceReader::ImageSequenceReader() = default;

ImageSequenceReader::~ImageSequenceReader()
{
    closeHandle();
}

// The product is formed in 64 bits so that open can compare it with the int limit before narrowing
// it. Zero for a non-positive dimension or depth makes open refuse the file.
qint64 ImageSequenceReader::frameBytes(int width, int height, int depth)
{
    if (width <= 0 || height <= 0 || depth <= 0) return 0;
    return qint64(width) * height * chvBytesPerPixel(uint32_t(depth));
}

void ImageSequenceReader::closeHandle()
{
    if (m_handle) ChvClose(m_handle);
    m_handle = 0;
    if (m_partHandle) ChvClose(m_partHandle);
    m_partHandle = 0;
}

// The file list is filled only for sequences with gaps; otherwise the name is computed from the
// index. An index past the list gives an empty path, which readFrame reports as a read error.
QString ImageSequenceReader::framePath(int index) const
{
    if (m_files.empty()) return m_sequence.frameFileName(index, true);
    return std::size_t(index) < m_files.size() ? m_files[std::size_t(index)].path : QString();
}

// Frames numbered below zero precede the trigger. A first number of -50 gives 50; with gaps the
// files present are counted, so -5, -3, 0, 1 gives 2.
int ImageSequenceReader::preTriggerFrames() const
{
    if (m_files.empty()) return m_sequence.firstNumber < 0 ? -m_sequence.firstNumber : 0;
    return int(std::count_if(m_files.begin(), m_files.end(),
                             [](const SequenceFile& f) { return f.number < 0; }));
}

int ImageSequenceReader::open(const ImageSequence& sequence)
{
    // Cleared first and set only at the very end, so a failure at any step leaves the reader not
    // open and readFrame refuses to read.
    m_open = 0;
    closeHandle(); // a movie left open would leak its handle
    m_sequence = sequence;
    m_files.clear();
    if (m_sequence.hasGaps()) m_files = listSequenceFiles(m_sequence);
    const QByteArray first = QFile::encodeName(framePath(0));
    ChvFileInfo info{};
    if (ChvGetFileInfo(first.constData(), &info) != 0) return 2;
    // Only an unsplit movie gets m_handle here, and readFrame picks its path by testing that
    // handle. Split movies open their parts on demand.
    if (m_sequence.isMovie() && !m_sequence.isSplitMovie()) {
        if (ChvOpen(first.constData(), 0, &m_handle) != 0 || m_handle == 0) {
            m_handle = 0;
            return 2;
        }
    }
    const qint64 bytes = frameBytes(int(info.width), int(info.height), int(info.bitDepth));
    // Four bytes a pixel are reserved, so this limit can be hit first: 30000 x 20000 at 8 bits
    // needs 600 million frame bytes but 2.4 billion display bytes, above INT_MAX.
    const qint64 display = qint64(info.width) * info.height * 4;
    // The frame size is an int (rows are frame size / height): a header promising more
    // would wrap it and send the reads past the buffer.
    if (bytes <= 0 || bytes > INT_MAX || display > INT_MAX) {
        closeHandle();
        return 2;
    }
    m_width = int(info.width);
    m_height = int(info.height);
    m_depth = int(info.bitDepth);
    m_modelCode = info.modelCode;
    m_serialNumber = info.serialNumber;
    m_mosaic = info.mosaic ? 1 : 0;
    m_filterPhase = int(info.filterPhase & 3);
    m_fileFrameRate = int(info.frameRate);
    // Needs m_sequence already stored, since the side file's path is built from its folder and
    // base name.
    readSequenceConfig(this);
    m_frame.assign(std::size_t(bytes), 0);
    m_display.assign(std::size_t(display), 0);
    m_frameSize = int(bytes);
    m_open = 1;
    return 0;
}

int ImageSequenceReader::readFrame(int index)
{
    if (index < 0 || index >= m_sequence.frameCount) return 4;
    if (!m_open || m_height <= 0) return 3;
    // Exact, because the frame size was built as width x height x bytes a pixel: 640 x 480 at 3
    // bytes gives 1920. The height test above also guards this division.
    const uint32_t row = uint32_t(m_frameSize / m_height);
    int rc;
    if (m_handle) {
        rc = ChvReadFrame(m_handle, uint32_t(index), row, uint32_t(m_height), m_frame.data(), 0);
    } else if (m_sequence.isSplitMovie()) {
        // With first number 1 and 1000 frames per file, index 2500 falls in part 3, and the
        // remainder below picks frame 500 of it.
        const int part = m_sequence.firstNumber + index / m_sequence.framesPerFile;
        // A part that failed to open leaves a zero handle, so the next read tries it again even
        // when the part number is unchanged.
        if (!m_partHandle || part != m_partNumber) {
            if (m_partHandle) ChvClose(m_partHandle);
            m_partHandle = 0;
            const QByteArray path = QFile::encodeName(m_sequence.frameFileName(index, true));
            if (ChvOpen(path.constData(), 0, &m_partHandle) != 0) m_partHandle = 0;
            m_partNumber = part;
        }
        rc = m_partHandle ? ChvReadFrame(m_partHandle, uint32_t(index % m_sequence.framesPerFile),
                                         row, uint32_t(m_height), m_frame.data(), 0)
                          : 1;
    } else {
        const QByteArray path = QFile::encodeName(framePath(index));
        rc = path.isEmpty() ? 1
                            : ChvReadImageFile(path.constData(), 0, row, uint32_t(m_height),
                                               m_frame.data(), 0);
    }
    return rc == 0 ? 0 : 3;
}

// count is in samples, not pixels, so a colour frame needs three per pixel. On a read failure the
// code is passed on and out is left untouched.
int ImageSequenceReader::readFrame8(int index, uint8_t* out, int sourceDepth, int targetDepth,
                                    int count)
{
    const int rc = readFrame(index);
    if (rc != 0) return rc;
    if (!out || count <= 0) return 0;
    // The buffer holds the file's samples: their width comes from the file's depth,
    // not from what the caller believes it to be.
    (void)sourceDepth;
    const int depth = m_depth;
    const int bytes = sampleBytes(depth);
    const int available = m_frameSize / bytes;
    const int n = std::min(count, available);
    // Above 16 bits the difference is shared among three channels: 48 to 24 shifts each sample by
    // 8. Grey uses it whole: 12 to 8 shifts by 4.
    int shift = depth > 16 ? (depth - targetDepth) / 3 : depth - targetDepth;
    shift = std::max(0, shift); // a deeper target keeps the values; never a negative shift
    const uint8_t* in = m_frame.data();
    if (bytes == 1) {
        // Capping the shift at 8 already yields 0 for a byte, and keeps a huge difference from
        // becoming an undefined shift.
        for (int i = 0; i < n; ++i)
            out[i] = uint8_t(in[i] >> std::min(shift, 8));
    } else {
        // Output is one byte a sample, so a target deeper than 8 saturates: 65535 brought to 12
        // bits is 4095, stored as 255.
        for (int i = 0; i < n; ++i)
            out[i] = limited(unsigned(word(in + 2 * i)) >> std::min(shift, 16));
    }
    // Samples requested beyond the frame are written as zero, so the caller's whole range is
    // defined.
    if (n < count) std::memset(out + n, 0, std::size_t(count - n));
    return 0;
}

void ImageSequenceReader::convertForDisplay(bool blueFirst)
{
    // After close the buffers are empty, and converting would write through a pointer with no
    // storage behind it.
    if (!m_open) return;
    if (blueFirst)
        toBGR24(m_display.data(), m_frame.data(), m_width, m_height, m_depth, m_mosaic,
                m_filterPhase);
    else
        toRGB24(m_display.data(), m_frame.data(), m_width, m_height, m_depth, m_mosaic,
                m_filterPhase);
}

// Clearing alone would keep the capacity, hence shrink_to_fit. The sequence and image format stay
// readable afterwards; calling it twice does no harm because closeHandle zeroes the handles.
int ImageSequenceReader::close()
{
    m_frame.clear();
    m_frame.shrink_to_fit();
    m_display.clear();
    m_display.shrink_to_fit();
    m_frameSize = 0;
    closeHandle();
    m_open = 0;
    return 0;
}

void ImageSequenceReader::imageFormat(int* width, int* height, int* depth) const
{
    if (width) *width = m_width;
    if (height) *height = m_height;
    if (depth) *depth = m_depth;
}

bool writeSequenceConfig(const QString& folder, const QString& name, int fps, int exposure)
{
    return writeSequenceConfigFile(QString("%1/%2.xml").arg(folder, name), fps, exposure);
}

// Truncates any existing file before writing. True needs both the full byte count and a successful
// flush, since QFile buffers writes and a disk error may only show up then.
bool writeSequenceConfigFile(const QString& path, int fps, int exposure)
{
    QFile file(path);
    if (!kxv::openRegularFile(file, QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray text =
        QString("<Configuration>\r\n  <Fps>%1</Fps>\r\n  <Exposure>%2</Exposure>\r\n"
                "</Configuration>\r\n")
            .arg(fps)
            .arg(exposure)
            .toLatin1();
    return file.write(text) == text.size() && file.flush();
}

// Looks for the same folder/name.xml that writeSequenceConfig produces, with the sequence's base
// name as name.
void readSequenceConfig(ImageSequenceReader* reader)
{
    if (!reader) return;
    reader->m_sideFileFps = 0;
    const ImageSequence& s = reader->m_sequence;
    readXmlLineValues(QString("%1/%2.xml").arg(s.folderPath(), s.baseNameText()), "Configuration",
                      {{"Fps", &reader->m_sideFileFps}, {"Exposure", &reader->m_sideFileExposure}});
}
