#pragma once
/*
 * Chartvel: reads and writes still images and movies for the recording tools.
 *
 * Conventions shared by every call below:
 *  - Results are int: 0 success, non-zero failure (the CHV_E_* codes below);
 *    nothing ever throws across this interface.
 *  - Paths are zero-terminated byte strings handed to the file system as they
 *    are; callers encode them as UTF-8 (QFile::encodeName), so any folder name
 *    works. "/" is the separator; a "\" in a path is taken as "/" as well.
 *  - Format types are the numbers of ChvFormat. A format type is taken from
 *    the file name's extension, never from the file's content.
 *  - Pixel buffers are rows of packed pixels, little-endian:
 *      depth  1..8   one byte per pixel (grey),
 *      depth  9..16  one 16-bit word per pixel (grey; values 0 .. 2^depth-1),
 *      depth 17..24  three bytes per pixel in the order blue, green, red,
 *      depth 25..48  three 16-bit words per pixel, blue, green, red, each of
 *                    depth/3 bits.
 *    So a pixel takes 1, 2, 3 or 6 bytes: chvBytesPerPixel() below.
 *  - Mosaic data (grey samples behind a 2 x 2 colour filter) is stored and
 *    reported at its true sample depth (8..16) with the mosaic flag and the
 *    filter phase (0-3) beside it.
 *
 * Thread safety: every call may be made from any thread; codec choices are
 * process-wide and guarded. One handle must not be used by two threads at once.
 */

#include <stdint.h>

#if defined(CHARTVEL_BUILD)
#define CHV_API __attribute__((visibility("default")))
#else
#define CHV_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Format types. Ids 1..34 are also the recording tools' own table. */
enum ChvFormat
{
    CHV_FMT_UNKNOWN = 0,
    CHV_FMT_TIF = 1,   /* libtiff: grey 8/16, colour 24/48; camera fields in private tags */
    CHV_FMT_BMP = 2,   /* grey 8 (palette) or colour 24 */
    CHV_FMT_JPG = 3,   /* libjpeg: grey 8 or colour 24, quality from the codec record */
    CHV_FMT_PNG = 4,   /* libpng: grey 8/16, colour 24/48; camera fields in text chunks */
    CHV_FMT_TP2 = 5,   /* known by name only: never offered, never read */
    CHV_FMT_FBA = 6,   /* known by name only */
    CHV_FMT_DPX = 7,   /* grey 8/16, colour 24/48 */
    CHV_FMT_MPT = 11,  /* known by name only */
    CHV_FMT_VBR = 12,  /* known by name only */
    CHV_FMT_AVI = 13,  /* movie */
    CHV_FMT_VBX = 14,  /* known by name only */
    CHV_FMT_MPG = 16,  /* movie, MPEG program stream */
    CHV_FMT_WMV = 17,  /* movie, ASF container */
    CHV_FMT_MP4 = 18,  /* movie */
    CHV_FMT_MOV = 20,  /* movie */
    CHV_FMT_GIF = 21,  /* read only */
    CHV_FMT_TGA = 22,  /* grey 8 or colour 24 */
    CHV_FMT_SGI = 23,  /* grey 8/16, colour 24/48 */
    CHV_FMT_CH10 = 34, /* known by name only */
    CHV_FMT_H264 = 40, /* ".264": raw H.264 elementary stream, a movie. It keeps no
                          camera fields (the frame rate only in the stream's timing
                          header): grey frames read back as colour */
    CHV_FMT_MKV = 41,  /* Matroska movie, read only: whatever FFmpeg decodes in it
                          (FFV1, HEVC, H.264 ...); never offered for writing */
    CHV_FMT_DNG = 51   /* raw: mosaic data as a colour-filter array (8/16 bits); takes no
                          colour (selector 5 gives 0); grey or colour as linear raw */
};

/* Capability selectors of ChvGetFormatCaps. */
enum ChvCapability
{
    CHV_CAP_NOT_OFFERED = 1,    /* non-zero: the format cannot be written */
    CHV_CAP_FILE_PER_FRAME = 2, /* -2: one image per file; 0: a movie (many frames per file) */
    CHV_CAP_LIMITED_8_24 = 3,   /* non-zero: takes only 8-bit grey or 24-bit colour (for a
                                   movie: with the codec chosen now). Deeper frames handed
                                   anyway are brought down to 8 bits a channel. */
    CHV_CAP_NO_CODECS = 4,      /* non-zero: no codec choice; 0: ChvListCodecs lists some */
    CHV_CAP_STORES_COLOUR = 5,  /* 0: takes no colour (colour goes in as mosaic data) */
    CHV_CAP_NO_FRAME_RATE = 6   /* non-zero: the format keeps no frame rate */
};

/* Result codes. */
enum ChvResult
{
    CHV_OK = 0,
    CHV_E_ARGUMENT = 1, /* null pointer, bad size field, bad handle, bad index */
    CHV_E_FORMAT = 2,   /* format unknown or not supported for this operation */
    CHV_E_OPEN = 3,     /* the file cannot be opened or created */
    CHV_E_READ = 4,     /* the file is damaged or the frame cannot be decoded */
    CHV_E_WRITE = 5,    /* writing or encoding failed */
    CHV_E_BUFFER = 6,   /* the caller's rows are too short for the image */
    CHV_E_RANGE = 7     /* frame index beyond the file's frames */
};

/* Handle of an opened file; 0 is never a valid handle. */
typedef uint64_t ChvHandle;

/* Image description, 48 bytes. Filled by ChvGetFileInfo; handed to
 * ChvWriteFrame with every frame. */
typedef struct ChvFileInfo
{
    uint32_t size;         /* 0 when asking, 48 when writing */
    uint32_t width;        /* pixels */
    uint32_t height;       /* pixels */
    uint32_t bitDepth;     /* bits per pixel: 1..16 grey, 17..48 colour (see pixel buffers) */
    uint32_t layout;       /* 1 up to 16 bits (one channel), else 2 (three channels) */
    uint32_t reserved;     /* 0 */
    float frameRate;       /* frames per second; 0 when the file keeps none */
    uint32_t modelCode;    /* camera model code kept in the file, 0 when none */
    uint32_t serialNumber; /* camera serial number kept in the file, 0 when none */
    uint32_t mosaic;       /* non-zero: grey samples behind a 2 x 2 colour filter. When
                              writing with bitDepth above 16, the frame then arrives as one
                              channel of bitDepth/3 bits. */
    uint32_t filterPhase;  /* 0-3: colour-filter arrangement of mosaic data */
    uint32_t sequence;     /* writers pass 1 or 0; not stored */
} ChvFileInfo;

/* Codec record, 152 bytes, one per codec of a format. */
typedef struct ChvCodecInfo
{
    uint32_t size;        /* 152 */
    uint32_t format;      /* format type the record belongs to */
    uint32_t codecId;     /* equal ids mean the same codec (ChvCodecId) */
    uint32_t flags;       /* CHV_CODEC_* bits */
    uint32_t quality;     /* 0 (smallest files) .. 10000 (best); ignored by lossless codecs */
    uint32_t pixelFormat; /* 0 Mono, 1 BGR, 2 RGB, 3 YUV420, 4 YUV422, 5 YUV444 */
    char name[128];       /* zero-terminated, ASCII */
} ChvCodecInfo;

enum ChvCodecFlags
{
    CHV_CODEC_LOSSLESS = 1,  /* reads back the written samples exactly */
    CHV_CODEC_INTRA = 2,     /* every frame is a key frame */
    CHV_CODEC_HIGH_DEPTH = 4 /* keeps more than 8 bits per sample */
};

enum ChvCodecId
{
    CHV_CODEC_JPEG = 1,  /* still JPEG */
    CHV_CODEC_MJPEG = 2, /* Motion JPEG: intra-frame, lossy */
    CHV_CODEC_FFV1 = 3,  /* FFV1: intra-frame, lossless, up to 16 bits */
    CHV_CODEC_H264 = 4,  /* H.264 (libx264): long GOP, lossy */
    CHV_CODEC_PNG = 5,   /* PNG frames: intra-frame, lossless, up to 16 bits */
    CHV_CODEC_MPEG2 = 6, /* MPEG-2 video: long GOP, lossy */
    CHV_CODEC_WMV8 = 7,  /* Windows Media Video 8: long GOP, lossy */
    CHV_CODEC_PRORES = 8 /* ProRes 422: intra-frame, lossy, 10 bits */
};

/* Bytes per pixel of a buffer at a depth: 1, 2, 3 or 6 (0 for depth 0). */
CHV_API int chvBytesPerPixel(uint32_t bitDepth);

/* Format type from a file name's extension (case ignored); CHV_FMT_UNKNOWN
 * (0) when the extension is not known. name may be a bare name or a path. */
CHV_API uint32_t ChvGetFileType(const char* name);

/* Extension of a format without the dot, lower case, into out (at least 128
 * bytes). Returns 0, or CHV_E_FORMAT (out set to "") for an unknown type. */
CHV_API int ChvGetExtension(uint32_t format, char* out);

/* One capability of a format (see ChvCapability). Unknown formats answer as
 * not offered (selector 1 gives 1) and as one image per file (selector 2
 * gives -2). Unknown selectors give -1. */
CHV_API int32_t ChvGetFormatCaps(uint32_t format, uint32_t selector);

/* Opens a file. mode 0 reads an existing file (a movie is indexed here, so
 * later reads seek at once); mode 1 creates (or truncates) the file for
 * writing: a still image's file is made empty at once (and removed again by
 * ChvClose when no frame was written), a movie's encoder is set up by its first
 * frame with the format's codec of that moment. *handle gets the new handle,
 * or 0 on failure. Results: 0; CHV_E_ARGUMENT (null, empty path, mode above 1);
 * CHV_E_FORMAT (extension unknown, or mode 1 on a format not offered);
 * CHV_E_OPEN (cannot be opened or created); CHV_E_READ (not a readable file).
 * The handle stays valid until ChvClose. */
CHV_API int ChvOpen(const char* path, uint32_t mode, ChvHandle* handle);

/* Closes a handle. For a movie being written this writes its index and
 * trailer: only then is the file complete. Returns CHV_E_WRITE when completing
 * the file failed, CHV_E_ARGUMENT for an unknown handle. */
CHV_API int ChvClose(ChvHandle handle);

/* Describes a file: size, depth (true sample depth, also for mosaic data),
 * frame rate and the camera fields. info->size must be 0 or 48 on entry.
 * Returns 0, CHV_E_OPEN, CHV_E_READ or CHV_E_FORMAT. */
CHV_API int ChvGetFileInfo(const char* path, ChvFileInfo* info);

/* Number of frames of a file: 1 for a still image. *count is set to 0 first
 * and stays 0 on failure. */
CHV_API int ChvGetFrameCount(const char* path, uint32_t* count);

/* Reads frame `frame` (0-based) of the file at path into buffer: `rows` rows
 * of `bytesPerRow` bytes; the image's rows must fit (bytesPerRow at least
 * width x chvBytesPerPixel(depth), rows at least height), else CHV_E_BUFFER
 * and nothing is written. reserved must be 0. Movies are opened and closed
 * for the call: use ChvOpen and ChvReadFrame for more than one frame. */
CHV_API int ChvReadImageFile(const char* path, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                             void* buffer, uint32_t reserved);

/* Reads frame `frame` of a file opened with mode 0, as ChvReadImageFile.
 * Movies read frame-accurately in any order; recently decoded frames are
 * kept, so stepping backwards through a long-GOP movie stays cheap. */
CHV_API int ChvReadFrame(ChvHandle handle, uint32_t frame, uint32_t bytesPerRow, uint32_t rows,
                         void* buffer, uint32_t reserved);

/* Writes one frame to a file opened with mode 1. info->size must be 48;
 * pixels are info->height rows of info->width pixels without gaps (see pixel
 * buffers; with info->mosaic and a depth above 16: one channel of depth/3
 * bits). palette: 256 4-byte grey entries or null; not needed by any format
 * here and not read. reserved must be 0.
 * One image per file: index 0, count 1. Movie: frames in order 0, 1, 2 ...
 * (count is the caller's expected total and may grow); every frame must have
 * the first frame's size and depth. Non-zero is a write error. */
CHV_API int ChvWriteFrame(ChvHandle handle, uint32_t index, uint32_t count, const ChvFileInfo* info,
                          const uint32_t* palette, uint32_t reserved, const void* pixels);

/* The codec later writes of a format use. CHV_E_FORMAT for formats without
 * codec choice (selector 4 non-zero). */
CHV_API int ChvGetCodec(uint32_t format, ChvCodecInfo* codec);

/* Chooses the codec (codecId) and its quality for later writes of a format.
 * CHV_E_FORMAT when the format has no such codec. */
CHV_API int ChvSetCodec(uint32_t format, const ChvCodecInfo* codec);

/* Lists the codecs of a format. *count goes in as the capacity of list and
 * comes back as the number of records filled (each with the format's current
 * quality). Non-zero (and *count 0) when the format has no codec choice. */
CHV_API int ChvListCodecs(uint32_t format, ChvCodecInfo* list, uint32_t* count);

#ifdef __cplusplus
}
#endif
