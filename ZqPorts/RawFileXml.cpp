/*
 * Reads and writes the small XML side files of a recording: the raw file description, the clip
 * information and the render state. There is no XML parser; lines are read one at a time and
 * recognised by the tag they contain, so an element has to stand on a line of its own with its tag
 * spelled exactly. The readers first set the record to defaults and then overwrite what they find,
 * which makes element order free and unknown elements harmless. The writers report success only
 * after CFile::close. writeRawFileXml returns 0 or an errno value, while the other functions
 * return 1 for success and 0 for failure.
 */
#include "RawFileXml.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <strings.h>

namespace {

// RAII for the C file handles of this module.
class CFile {
public:
    // A null path counts as a failed open, so the readers can pass their path on unchecked and
    // test only the object.
    CFile(const char* path, const char* mode) : m_file(path ? std::fopen(path, mode) : nullptr) {}
    ~CFile()
    {
        // Closes the file on the early returns of the readers. After close() the pointer is null
        // and nothing is closed twice. An error at this point is lost, which is why the writers
        // call close() themselves.
        if (m_file)
            std::fclose(m_file);
    }
    // A copy would own the same handle, and both destructors would close it.
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    std::FILE* get() const { return m_file; }
    explicit operator bool() const { return m_file != nullptr; }
    // Closes now and reports whether everything written reached the file.
    int close()
    {
        // The error flag has to be read before fclose, which ends the life of the stream. It
        // stands for an earlier failed write whose errno may have been overwritten since, hence
        // the general EIO. Call close() once and only on an open file, because the handle is used
        // without a test.
        int error = std::ferror(m_file) ? EIO : 0;
        // fclose writes out what is still buffered, so a full disk may show up only here. An error
        // already found above is kept.
        if (std::fclose(m_file) != 0 && error == 0)
            error = errno ? errno : EIO;
        m_file = nullptr;
        return error;
    }

private:
    std::FILE* m_file;
};

// Taking the array by reference makes sizeof the size of the real buffer. A line that does not fit
// arrives in pieces, and the callers treat each piece as a line.
bool readLine(std::FILE* file, char (&line)[kRawTextSize])
{
    return std::fgets(line, sizeof line, file) != nullptr;
}

// Matches case-sensitively at any place in the line. The callers include the angle brackets in the
// text, so "<Volumes>" does not match a "<VolumesCount>" line or a closing tag.
bool contains(const char* line, const char* text)
{
    return std::strstr(line, text) != nullptr;
}

// Gives 0 for a line without a number, so the caller cannot tell that from a written 0. Reading
// stops at the first character that does not fit: "12.7" gives 12.
int parseInt(const char* line)
{
    char text[kRawTextSize];
    xmlElementText(line, text, sizeof text);
    int value = 0;
    if (std::sscanf(text, "%d", &value) != 1)
        return 0;
    return value;
}

// "%f" also accepts "nan" and "inf", so results that become integers go through truncToInt.
float parseFloat(const char* line)
{
    char text[kRawTextSize];
    xmlElementText(line, text, sizeof text);
    float value = 0.0f;
    if (std::sscanf(text, "%f", &value) != 1)
        return 0.0f;
    return value;
}

// Side files come from outside: a value beyond the 32-bit range, or "nan",
// saturates rather than going through an undefined conversion.
int32_t truncToInt(double value)
{
    // Has to come first: both comparisons below are false for a NaN, which would then reach the
    // cast.
    if (std::isnan(value))
        return 0;
    // A double holds both 32-bit limits exactly, so these comparisons do not round.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // Drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int32_t>(value);
}

// Writes the whole element on one line, the form the readers here depend on. The files are opened
// in binary mode, so the CR LF goes out as it stands on every platform.
void writeElement(std::FILE* file, const char* indent, const char* tag, const char* value)
{
    std::fprintf(file, "%s<%s>%s</%s>\r\n", indent, tag, value, tag);
}

void writeInt(std::FILE* file, const char* indent, const char* tag, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    writeElement(file, indent, tag, text);
}

void writeReal(std::FILE* file, const char* indent, const char* tag, double value)
{
    // The largest 32-bit float takes 47 characters in this format, sign and six decimals included,
    // so it fits.
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    writeElement(file, indent, tag, text);
}

// Consumes two lines and leaves the file at the first element. The && chain keeps the order: the
// second line is read only after the first was found to be the XML declaration.
bool headerLines(std::FILE* file, const char* root)
{
    char line[kRawTextSize];
    return readLine(file, line) && contains(line, "<?xml version") && readLine(file, line) && contains(line, root);
}

// The two lines headerLines looks for.
void writeHeaderLines(std::FILE* file, const char* root)
{
    std::fprintf(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n%s\r\n", root);
}

} // namespace

// Takes what stands between the first '>' and the last '<': "  <FPS>1000</FPS>" gives "1000".
// Because of the outermost positions a value may itself contain these characters, but two elements
// on one line would come out as one text.
void xmlElementText(const char* line, char* out, int outSize)
{
    if (!out || outSize <= 0)
        return;
    // From here on each early return leaves an empty text.
    out[0] = '\0';
    if (!line)
        return;
    const char* open = std::strchr(line, '>');
    if (!open)
        return;
    const char* start = open + 1;
    const char* end = std::strrchr(line, '<');
    // Without a closing tag the last '<' is the one of the opening tag and lies before start. The
    // value then runs to the end of the line, less its line break.
    if (!end || end < start) {
        end = start + std::strlen(start);
        while (end > start && (end[-1] == '\n' || end[-1] == '\r'))
            --end;
    }
    size_t n = static_cast<size_t>(end - start);
    // A value that is too long is cut so that the terminator still fits.
    if (n > static_cast<size_t>(outSize - 1))
        n = static_cast<size_t>(outSize - 1);
    std::memcpy(out, start, n);
    out[n] = '\0';
}

// The buffer must have at least 128 bytes; the size is fixed here because a plain pointer does not
// carry it. False means the text was cut or could not be formatted.
bool formatShortText(char* out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, 128, format, args);
    va_end(args);
    return n >= 0 && n < 128;
}

// Writes "rawfile.xml" into the folder of the recording, replacing one that is there. The path has
// to contain a separator: "D:\rec\shot1" is split into the folder "D:\rec\" and the name "shot1",
// from which the image and calibration file names are built.
int writeRawFileXml(const char* recordingPath, const RawIniInfo* info, bool segmented)
{
    if (!recordingPath || !info)
        return EINVAL;
    size_t pathLength = std::strlen(recordingPath);
    // The forward slash is looked for only in a path without a backslash.
    const char* separator = std::strrchr(recordingPath, '\\');
    if (!separator)
        separator = std::strrchr(recordingPath, '/');
    if (!separator)
        return EINVAL;
    const char* name = separator + 1;
    // The length includes the separator, so the file name can be appended directly.
    size_t folderLength = static_cast<size_t>(name - recordingPath);
    // A recording whose name or path would be cut must not get a file that
    // names some other recording.
    if (pathLength > kRawMaxPathLength || std::strlen(name) > kRawMaxNameLength)
        return ENAMETOOLONG;

    // "rawfile.xml" and the terminator need 12 bytes, so the 16 extra ones are enough even behind
    // the longest accepted path.
    char fileName[kRawMaxPathLength + 16];
    std::snprintf(fileName, sizeof fileName, "%.*srawfile.xml", static_cast<int>(folderLength), recordingPath);
    // fopen is not bound by the C standard to set errno. Clearing it first keeps an old value from
    // being returned as the reason.
    errno = 0;
    CFile file(fileName, "wb");
    if (!file)
        return errno ? errno : EIO;

    // Fewer frames per segment than frames in total means several image files, whose first one is
    // numbered: 500 of 1200 gives "shot1.00.raw". With 1200 of 1200 the name is "shot1.raw",
    // unless the caller forces the numbered form with segmented.
    bool split = info->framesPerSegment < info->frameCount || segmented;
    char imageName[128];
    char calName[128];
    // The results are not tested, so kRawMaxNameLength must leave room in 128 bytes for the
    // longest suffix, ".00.raw".
    formatShortText(imageName, split ? "%s.00.raw" : "%s.raw", name);
    formatShortText(calName, "%s.cal", name);

    std::FILE* f = file.get();
    // This format starts with its root tag and has no XML declaration; both readers of it expect
    // "<RawFile>" in the first line.
    std::fprintf(f, "%s\r\n", "<RawFile>");
    writeElement(f, "  ", "Signature", kRawFileSignature);
    writeElement(f, "  ", "ImgFileName", imageName);
    writeElement(f, "  ", "CalFileName", calName);
    writeInt(f, "  ", "HeaderOffset", info->headerOffset);
    writeInt(f, "  ", "FrameSize", info->frameSize);
    writeInt(f, "  ", "FrameCount", info->frameCount);
    writeInt(f, "  ", "FramesPerSegment", info->framesPerSegment);
    writeInt(f, "  ", "PixelDepth", info->pixelDepth);
    writeInt(f, "  ", "PreTrigger", info->preTrigger);
    writeInt(f, "  ", "MulFirstFrame", info->mulFirstFrame);
    writeInt(f, "  ", "ThreadsPerVolume", info->threadsPerVolume);
    writeInt(f, "  ", "Boards", info->boards);
    writeInt(f, "  ", "VolumesCount", info->volumesCount);
    // An empty list is left out. readRawFileBlock then keeps the empty text it started with, so
    // the result is the same.
    if (info->volumes[0] != '\0') {
        char volumes[kRawTextSize];
        // The precision caps the copy at what the buffer holds and also keeps snprintf from
        // searching further for the terminator.
        std::snprintf(volumes, sizeof volumes, "%.*s", static_cast<int>(sizeof volumes - 1), info->volumes);
        writeElement(f, "  ", "Volumes", volumes);
    }
    std::fprintf(f, "%s\r\n", "</RawFile>");
    return file.close();
}

// A file may hold several <RawFile> blocks one after the other; blockIndex counts them from 0. The
// result is 1 as soon as the first line fits, so with an index behind the last block the caller
// gets 1 and a record of defaults.
int readRawFileBlock(const char* path, int blockIndex, RawIniInfo* out)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    // With -1 a file without <PreTrigger> can be told from one that says 0.
    out->preTrigger = -1;
    out->threadsPerVolume = 1;
    CFile file(path, "rb");
    if (!file)
        return 0;
    char line[kRawTextSize];
    // Uses up the opening tag of block 0, so the loop starts inside that block.
    if (!readLine(file.get(), line) || !contains(line, "<RawFile>"))
        return 0;
    int block = 0;
    while (readLine(file.get(), line)) {
        // Blocks are counted by their closing tags. For index 1 the first closing tag raises block
        // to 1, the lines after it are parsed, and the second closing tag ends the loop.
        if (contains(line, "</RawFile>")) {
            if (block == blockIndex)
                break;
            ++block;
            continue;
        }
        if (block != blockIndex)
            continue;
        if (contains(line, "<HeaderOffset>")) out->headerOffset = parseInt(line);
        else if (contains(line, "<FrameSize>")) out->frameSize = parseInt(line);
        else if (contains(line, "<FrameCount>")) out->frameCount = parseInt(line);
        else if (contains(line, "<FramesPerSegment>")) out->framesPerSegment = parseInt(line);
        else if (contains(line, "<PixelDepth>")) out->pixelDepth = parseInt(line);
        else if (contains(line, "<PreTrigger>")) out->preTrigger = parseInt(line);
        else if (contains(line, "<MulFirstFrame>")) out->mulFirstFrame = parseInt(line);
        else if (contains(line, "<VolumesCount>")) out->volumesCount = parseInt(line);
        else if (contains(line, "<ThreadsPerVolume>")) out->threadsPerVolume = parseInt(line);
        else if (contains(line, "<Boards>")) out->boards = parseInt(line);
        else if (contains(line, "<Volumes>")) xmlElementText(line, out->volumes, sizeof out->volumes);
    }
    return 1;
}

// Fetches the image names of the first two blocks and the calibration name of the first. The
// result is 1 only if a matching signature was read, but names found on the way are stored in
// either case. nameSize holds for all three buffers, and each of them may be null.
int readRawFileNames(const char* path, char* imageName, char* secondImageName, char* calName, size_t nameSize)
{
    // The value comes from a line of at most kRawTextSize bytes, so the clamp loses nothing and
    // makes the conversion to int fit.
    int size = nameSize > kRawTextSize ? static_cast<int>(kRawTextSize) : static_cast<int>(nameSize);
    // Done before the file is opened, so an empty second name reliably means that none was found,
    // even after a failure.
    if (secondImageName && size > 0)
        secondImageName[0] = '\0';
    CFile file(path, "rb");
    if (!file)
        return 0;
    char line[kRawTextSize];
    if (!readLine(file.get(), line) || !contains(line, "<RawFile>"))
        return 0;
    int result = 0;
    int block = 0;
    while (readLine(file.get(), line)) {
        // Here blocks are counted by opening tags. The first one was consumed above, so the next
        // makes block 1.
        if (contains(line, "<RawFile>") && !contains(line, "</RawFile>")) {
            ++block;
        } else if (contains(line, "</RawFile>")) {
            // The end of the first block does not stop the loop, because the second image name may
            // follow. The end of a later block does.
            if (block != 0)
                break;
        } else if (contains(line, "<Signature>")) {
            char text[kRawTextSize];
            xmlElementText(line, text, sizeof text);
            if (strcasecmp(text, kRawFileSignature) == 0)
                result = 1;
        } else if (contains(line, "<ImgFileName>")) {
            char* target = block == 0 ? imageName : secondImageName;
            if (target)
                xmlElementText(line, target, size);
        } else if (contains(line, "<CalFileName>")) {
            if (block == 0 && calName)
                xmlElementText(line, calName, size);
        }
    }
    return result;
}

// The record is cleared even if the file then cannot be opened or has the wrong header. After a
// good header the result is 1, whichever elements follow.
int readClipInfo(const char* path, ClipInfoRecord* out)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    CFile file(path, "rb");
    if (!file || !headerLines(file.get(), "<ClipInfo>"))
        return 0;
    char line[kRawTextSize];
    // Stops at the closing tag or at the end of the file, so a file without its last line is still
    // accepted.
    while (readLine(file.get(), line) && !contains(line, "</ClipInfo>")) {
        if (contains(line, "<Camera_Model>")) out->cameraModel = parseInt(line);
        else if (contains(line, "<MonoSensor>")) out->monoSensor = parseInt(line);
        else if (contains(line, "<Camera_Serial>")) out->cameraSerial = parseInt(line);
        else if (contains(line, "<Calibration_Type>")) out->calibrationType = parseInt(line);
        else if (contains(line, "<Frames_Captured>")) out->framesCaptured = parseInt(line);
        else if (contains(line, "<FPS>")) out->fps = parseInt(line);
        else if (contains(line, "<Camera_Flags>")) {
            // One 64-bit number carries four sizes of 16 bits each. The separate width and height
            // elements set the same fields, so whichever comes later in the file wins.
            char text[kRawTextSize];
            xmlElementText(line, text, sizeof text);
            long long flags = 0;
            if (std::sscanf(text, "%lld", &flags) != 1)
                flags = 0;
            // The number is read as signed, since a record height of 32768 or more sets the top
            // bit and makes it negative. The conversion to unsigned keeps the bits and gives
            // shifts without sign extension.
            auto packed = static_cast<unsigned long long>(flags);
            // For example 31457920 is 480 * 65536 + 640, which gives display width 640, display
            // height 480 and 0 for both record sizes.
            out->displayWidth = static_cast<int32_t>(packed & 0xFFFF);
            out->displayHeight = static_cast<int32_t>((packed >> 16) & 0xFFFF);
            out->recordWidth = static_cast<int32_t>((packed >> 32) & 0xFFFF);
            out->recordHeight = static_cast<int32_t>((packed >> 48) & 0xFFFF);
        }
        else if (contains(line, "<RecordWidth>")) out->recordWidth = parseInt(line);
        else if (contains(line, "<RecordHeight>")) out->recordHeight = parseInt(line);
        else if (contains(line, "<DisplayWidth>")) out->displayWidth = parseInt(line);
        else if (contains(line, "<DisplayHeight>")) out->displayHeight = parseInt(line);
        else if (contains(line, "<PreTriggerFrames>")) out->preTriggerFrames = parseInt(line);
        else if (contains(line, "<Calibration_Data_Format>")) out->calibrationDataFormat = parseInt(line);
    }
    return 1;
}

// Writes the sizes as four separate elements and no <Camera_Flags>; readClipInfo takes both forms.
int writeClipInfo(const char* path, const ClipInfoRecord* in)
{
    if (!in)
        return 0;
    CFile file(path, "wb");
    if (!file)
        return 0;
    std::FILE* f = file.get();
    const char* indent = "    ";
    writeHeaderLines(f, "<ClipInfo>");
    writeInt(f, indent, "Camera_Model", in->cameraModel);
    writeInt(f, indent, "MonoSensor", in->monoSensor);
    writeInt(f, indent, "Camera_Serial", in->cameraSerial);
    writeInt(f, indent, "Calibration_Type", in->calibrationType);
    writeInt(f, indent, "Frames_Captured", in->framesCaptured);
    writeInt(f, indent, "FPS", in->fps);
    writeInt(f, indent, "RecordWidth", in->recordWidth);
    writeInt(f, indent, "RecordHeight", in->recordHeight);
    writeInt(f, indent, "DisplayWidth", in->displayWidth);
    writeInt(f, indent, "DisplayHeight", in->displayHeight);
    writeInt(f, indent, "PreTriggerFrames", in->preTriggerFrames);
    writeInt(f, indent, "Calibration_Data_Format", in->calibrationDataFormat);
    std::fprintf(f, "</ClipInfo>\r\n");
    return file.close() == 0 ? 1 : 0;
}

// Converts the real numbers of the file to the scaled integers of the record, and writeRenderState
// undoes this. A scale changed here has to be changed there as well.
int readRenderState(const char* path, RenderStateRecord* out)
{
    if (!out)
        return 0;
    std::memset(out, 0, sizeof *out);
    CFile file(path, "rb");
    if (!file || !headerLines(file.get(), "<RenderState>"))
        return 0;
    // The first index is the row (red, green, blue) and the second the column, the same as in
    // colorCorrectionMatrix.
    static const char* const kMatrixTags[3][3] = {
        { "<colorCorrectionMatrix_red_0>", "<colorCorrectionMatrix_red_1>", "<colorCorrectionMatrix_red_2>" },
        { "<colorCorrectionMatrix_green_0>", "<colorCorrectionMatrix_green_1>", "<colorCorrectionMatrix_green_2>" },
        { "<colorCorrectionMatrix_blue_0>", "<colorCorrectionMatrix_blue_1>", "<colorCorrectionMatrix_blue_2>" },
    };
    static const char* const kOffsetTags[3] = { "<colorOffsets_red>", "<colorOffsets_green>", "<colorOffsets_blue>" };
    static const char* const kGainTags[3] = { "<GainR>", "<GainG>", "<GainB>" };
    static const char* const kPedestalTags[3] = { "<PedestalR>", "<PedestalG>", "<PedestalB>" };
    static const char* const kFlareTags[3] = { "<FlareR>", "<FlareG>", "<FlareB>" };

    char line[kRawTextSize];
    while (readLine(file.get(), line) && !contains(line, "</RenderState>")) {
        // Both readings are made up front for every line, as each branch needs one or the other.
        // Lines without a number simply give 0.
        int i = parseInt(line);
        float r = parseFloat(line);
        // Brightness -1 to 1 becomes 0 to 50 with 25 as the middle. The fraction is dropped before
        // 25 is added, so both sides behave alike: 0.5 gives 37 and -0.5 gives 13. Gamma and
        // saturation are kept in tenths, so 2.2 becomes 22. The sharpening gain maps 0 to 100 onto
        // 0 to 7 with rounding: 50 gives 4. The two true/false states are 1 unless the line
        // contains "false".
        if (contains(line, "<Brightness>")) out->brightness = truncToInt(25.0 + std::trunc(25.0f * r));
        else if (contains(line, "<CalibrationMode>")) out->calibrationMode = i;
        else if (contains(line, "<ColorCorrectionState>")) out->colorCorrectionState = i;
        else if (contains(line, "<ColorTempMatrix>")) out->colorTempMatrix = r;
        else if (contains(line, "<Gamma>")) out->gamma = truncToInt(10.0f * r);
        else if (contains(line, "<Saturation>")) out->saturation = truncToInt(10.0f * r);
        else if (contains(line, "<SharpGain>")) out->sharpGain = truncToInt(r * 7.0f / 100.0f + 0.5f);
        else if (contains(line, "<SharpThresh>")) out->sharpThresh = i;
        else if (contains(line, "<SharpState>")) out->sharpState = i;
        else if (contains(line, "<FlipHorizontal>")) out->flipHorizontal = i;
        else if (contains(line, "<FlipVertical>")) out->flipVertical = i;
        else if (contains(line, "<Rotation>")) out->rotation = i;
        else if (contains(line, "<TNKThresh>")) out->tnkThresh = i;
        else if (contains(line, "<DNRYThresh>")) out->dnrYThresh = i;
        else if (contains(line, "<DNRUVThresh>")) out->dnrUVThresh = r;
        else if (contains(line, "<greenBalanceValue>")) out->greenBalanceValue = truncToInt(100.0f * r);
        else if (contains(line, "<DarkSubState>")) out->darkSubState = contains(line, "false") ? 0 : 1;
        else if (contains(line, "<PSCScaleState>")) out->pscScaleState = contains(line, "false") ? 0 : 1;
        else if (contains(line, "<DegammaState>")) out->degammaState = i;
        else if (contains(line, "<DemoState>")) out->demoState = i;
        else if (contains(line, "<FirstRed>")) out->firstRed = i;
        else {
            // Reached only if no tag above matched. The index c is the channel: 0 red, 1 green, 2
            // blue. Gains are kept in hundredths, so 1.5 becomes 150.
            for (int c = 0; c < 3; ++c) {
                if (contains(line, kGainTags[c])) out->gain[c] = truncToInt(100.0f * r);
                else if (contains(line, kPedestalTags[c])) out->pedestal[c] = i;
                else if (contains(line, kFlareTags[c])) out->flare[c] = i;
                else if (contains(line, kOffsetTags[c])) out->colorOffsets[c] = r;
                for (int k = 0; k < 3; ++k)
                    if (contains(line, kMatrixTags[c][k]))
                        out->colorCorrectionMatrix[c][k] = r;
            }
        }
    }
    return 1;
}

int writeRenderState(const char* path, const RenderStateRecord* in)
{
    if (!in)
        return 0;
    CFile file(path, "wb");
    if (!file)
        return 0;
    std::FILE* f = file.get();
    const char* ind = "    ";
    writeHeaderLines(f, "<RenderState>");
    // The inverse of the reader's formula: 37 gives 0.48. The 25.0 makes this a floating-point
    // division; with integers the fraction would be lost.
    writeReal(f, ind, "Brightness", (in->brightness - 25.0) / 25.0);
    writeInt(f, ind, "CalibrationMode", in->calibrationMode);
    writeInt(f, ind, "ColorCorrectionState", in->colorCorrectionState);
    writeReal(f, ind, "ColorTempMatrix", in->colorTempMatrix);
    writeReal(f, ind, "DNRUVThresh", in->dnrUVThresh);
    writeInt(f, ind, "DNRYThresh", in->dnrYThresh);
    // Has to be the word and not a number: the reader looks for "false" and would take "0" as
    // true.
    writeElement(f, ind, "DarkSubState", in->darkSubState ? "true" : "false");
    writeInt(f, ind, "DegammaState", in->degammaState);
    writeInt(f, ind, "DemoState", in->demoState);
    // This and the other lines with a fixed value have no field in the record. readRenderState
    // skips them, so other values found in a file do not survive reading and writing back.
    std::fprintf(f, "    <EdgeThresh>11.5</EdgeThresh>\r\n");
    std::fprintf(f, "    <FinalTextureSmoothingState>1</FinalTextureSmoothingState>\r\n");
    writeInt(f, ind, "FirstRed", in->firstRed);
    writeInt(f, ind, "FlareB", in->flare[2]);
    writeInt(f, ind, "FlareG", in->flare[1]);
    writeInt(f, ind, "FlareR", in->flare[0]);
    writeInt(f, ind, "FlipHorizontal", in->flipHorizontal);
    writeInt(f, ind, "FlipVertical", in->flipVertical);
    // Gains and gamma are kept scaled; they go out in the unit they came in.
    writeReal(f, ind, "GainB", in->gain[2] / 100.0);
    writeReal(f, ind, "GainG", in->gain[1] / 100.0);
    writeReal(f, ind, "GainR", in->gain[0] / 100.0);
    writeReal(f, ind, "Gamma", in->gamma / 10.0);
    std::fprintf(f, "    <GhostRemoval>0.04</GhostRemoval>\r\n");
    std::fprintf(f, "    <HotPixElimState>1</HotPixElimState>\r\n");
    std::fprintf(f, "    <LinearizationState>1</LinearizationState>\r\n");
    std::fprintf(f, "    <LowerTrim>-1</LowerTrim>\r\n");
    writeElement(f, ind, "PSCScaleState", in->pscScaleState ? "true" : "false");
    writeInt(f, ind, "PedestalB", in->pedestal[2]);
    writeInt(f, ind, "PedestalG", in->pedestal[1]);
    writeInt(f, ind, "PedestalR", in->pedestal[0]);
    writeInt(f, ind, "Rotation", in->rotation);
    writeReal(f, ind, "Saturation", in->saturation / 10.0);
    // The rounding in the reader brings the step back: 4 goes out as 57.142857 and is read as 4
    // again.
    writeReal(f, ind, "SharpGain", in->sharpGain * 100.0 / 7.0);
    writeInt(f, ind, "SharpState", in->sharpState);
    writeInt(f, ind, "SharpThresh", in->sharpThresh);
    writeInt(f, ind, "TNKThresh", in->tnkThresh);
    std::fprintf(f, "    <UpperTrim>-1</UpperTrim>\r\n");
    static const char* const kRows[3] = { "red", "green", "blue" };
    // Rows go out from blue to red, as the gains and offsets do, with the columns rising. The
    // reader finds elements by tag and does not depend on this order.
    for (int c : { 2, 1, 0 }) {
        for (int k = 0; k < 3; ++k) {
            char tag[64];
            // The name built here must equal the matching kMatrixTags entry without its brackets,
            // for example "colorCorrectionMatrix_red_0".
            std::snprintf(tag, sizeof tag, "colorCorrectionMatrix_%s_%d", kRows[c], k);
            writeReal(f, ind, tag, in->colorCorrectionMatrix[c][k]);
        }
    }
    writeReal(f, ind, "colorOffsets_blue", in->colorOffsets[2]);
    writeReal(f, ind, "colorOffsets_green", in->colorOffsets[1]);
    writeReal(f, ind, "colorOffsets_red", in->colorOffsets[0]);
    // The viewer that reads this knows one green balance only.
    writeElement(f, ind, "greenBalanceValue", in->greenBalanceValue ? "0.75" : "0");
    std::fprintf(f, "</RenderState>\r\n");
    // The write calls above are not tested one by one; close() gathers their errors and the one
    // from the final flush.
    return file.close() == 0 ? 1 : 0;
}
