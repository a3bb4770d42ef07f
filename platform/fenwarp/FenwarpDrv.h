#pragma once

/*
 * FenwarpDrv: the camera SDK's C interface.
 *
 * Every call returns an int: ZQ_OK (0) on success, otherwise one of the
 * ZQ_ERR_ codes below. A failing call leaves every output untouched unless
 * its description says otherwise.
 *
 * Conventions:
 * - A camera is addressed by the 64-bit handle ZqOpen hands out; 0 is never a
 *   valid handle. Calls that need no camera take none.
 * - 64-bit camera-memory addresses travel as two 32-bit halves, low half first.
 * - Paths and names are NUL-terminated byte strings in UTF-8 (Latin-1 text is a
 *   subset for the characters the older programs use). The SDK copies every
 *   string it keeps; a caller's buffer may be freed as soon as the call returns.
 *   The SDK never reads more than ZQ_MAX_PATH bytes of a path or ZQ_MAX_NAME
 *   bytes of a name; a longer string is refused with ZQ_ERR_ARGUMENT.
 * - Record-end, progress, stream-progress and notification callbacks arrive on
 *   threads of the SDK unless a function says it reports on the caller's
 *   thread. They receive the context pointer unchanged and must return quickly.
 * - Times are in nanoseconds unless a name says otherwise; sizes in bytes.
 * - Records are little-endian with the byte offsets given beside each field.
 */

#include <stddef.h>
#include <stdint.h>

#if defined(FENWARP_BUILDING)
#define ZQ_API __attribute__((visibility("default")))
#else
#define ZQ_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- results ------------------------------------------------------------ */
enum {
    ZQ_OK = 0,
    ZQ_ERR_NOT_INITIALISED = 0x1001, /* ZqInit was not called */
    ZQ_ERR_HANDLE = 0x1002,          /* unknown or closed handle */
    ZQ_ERR_ARGUMENT = 0x1003,        /* null pointer, bad value, too long a string */
    ZQ_ERR_PARAMETER = 0x1004,       /* unknown parameter id or selector */
    ZQ_ERR_INFO = 0x1005,            /* unknown information item */
    ZQ_ERR_BLOCK = 0x1006,           /* settings block whose size word is not 1024, or a
                                        block to write or commit that is not the SDK's
                                        own record (signature word) */
    ZQ_ERR_BUFFER = 0x1007,          /* caller's buffer smaller than the data */
    ZQ_ERR_BUSY = 0x1008,            /* the camera is recording or running a job */
    ZQ_ERR_TIMEOUT = 0x1009,         /* nothing arrived within the time-out */
    ZQ_ERR_OPEN = 0x100A,            /* the camera refused to open */
    ZQ_ERR_NOT_FOUND = 0x100B,       /* no such camera, recording or segment */
    ZQ_ERR_UNSUPPORTED = 0x100C,     /* the camera lacks the feature */
    ZQ_ERR_IO = 0x100D,              /* a file could not be read or written */
    ZQ_ERR_READ = 0x100E,            /* the camera did not deliver the frame */
    ZQ_ERR_DISCONNECTED = 0x100F,    /* the camera is disconnected or detached */
    ZQ_ERR_ADDRESS = 0x1010,         /* camera-memory address outside the banks */
    ZQ_ERR_ABORTED = 0x1011          /* the job was aborted */
};

enum {
    ZQ_MAX_PATH = 4096, /* bytes of a path, NUL included */
    ZQ_MAX_NAME = 128,  /* bytes of a camera name, NUL included */
    ZQ_MAX_CAMERAS = 256
};

/* Interface masks for ZqEnumerate (any combination). */
enum {
    ZQ_IF_NETWORK = 0x10,        /* Gigabit, 10-Gigabit Ethernet and Wi-Fi cameras */
    ZQ_IF_PCIE = 0x20,           /* PCIe boards */
    ZQ_IF_LOCAL = 0x80,          /* Thunderbolt and the local interfaces 3 and 4 */
    ZQ_IF_USB = 0x100,           /* USB cameras */
    ZQ_IF_USB3 = 0x200,          /* USB cameras of interface type 9 */
    ZQ_IF_RAW_FILES = 0x10000,   /* raw recordings under the data folder (option 6) */
    ZQ_IF_STORAGE_CARD = 0x20000 /* SD cards and SSDs attached to the host */
};

/* ---- records ------------------------------------------------------------ */

/* Camera descriptor, 356 bytes, filled by ZqEnumerate. */
typedef struct ZqDescriptor {
    uint32_t size;            /* 0: 356 */
    uint32_t cameraId;        /* 4: for ZqOpen and ZqSetOption */
    uint32_t modelCode;       /* 8 */
    uint32_t color;           /* 12: 1 colour, 0 mono */
    uint32_t sensorCode;      /* 16 */
    uint32_t serial;          /* 20 */
    uint32_t linkWord;        /* 24 */
    uint32_t reserved28;      /* 28 */
    uint32_t firmware1;       /* 32 */
    uint32_t reserved36;      /* 36 */
    uint32_t interfaceType;   /* 40: 1 GigE, 5 Wi-Fi, 6 PCIe, 7 Thunderbolt, 8 10GigE, 3/4 local, else USB */
    uint8_t reserved44[16];   /* 44 */
    uint32_t subModel;        /* 60 */
    uint8_t reserved64[8];    /* 64 */
    uint32_t maxPayload;      /* 72: largest datagram payload of the link */
    uint32_t optionBits;      /* 76 */
    uint32_t reserved80;      /* 80 */
    uint32_t addressValid;    /* 84: 0 when the camera's address misses the adapter's network */
    uint8_t reserved88[12];   /* 88 */
    uint32_t usbVendor;       /* 100; raw recordings: recording time, high half */
    uint32_t usbProduct;      /* 104; raw recordings: recording time, low half */
    uint32_t twoCamera;       /* 108: raw recordings: 1 for a two-camera set (the second
                                 camera opens with bit 24 of the camera id) */
    uint32_t macLow;          /* 112: last four MAC bytes, most significant first */
    uint32_t macHigh;         /* 116: first two MAC bytes */
    uint32_t ipv4;            /* 120: most significant byte first */
    uint32_t mask;            /* 124 */
    uint8_t reserved128[16];  /* 128 */
    uint32_t hostIpv4;        /* 144: adapter the camera was found on */
    uint32_t hostMask;        /* 148 */
    char name[128];           /* 152: NUL-terminated (raw recordings: path below the data folder) */
    uint32_t firmware2;       /* 280 */
    uint32_t linkType;        /* 284 */
    uint32_t firmwareDate;    /* 288: 0xYYYYMMDD as hexadecimal digits */
    uint32_t cfaPhase;        /* 292 */
    uint32_t ssdSizeLow;      /* 296: SSD / card size, bytes */
    uint32_t ssdSizeHigh;     /* 300 */
    uint32_t reserved304;     /* 304 */
    uint32_t memorySizeLow;   /* 308: camera memory size, bytes */
    uint32_t memorySizeHigh;  /* 312 */
    uint8_t reserved316[40];  /* 316 */
} ZqDescriptor;

/* Settings block, 1024 bytes. Word 0 is the size, 1024, and must be set before
 * any call that takes the block. The words the callers address directly:
 * 16..28 ROI x, y, width, height; 36 binning; 44 bits per delivered pixel;
 * 428 segment word; 432 frames per BROC section; 452 record length; 456
 * pre-trigger frames; 536 first (oldest) frame index; 540 u64 start address;
 * 548 BROC total length; 784 origin (0 camera memory, 5 storage card);
 * 820 exposure ns; 824 period ns; 932 bytes per frame in camera memory;
 * 944 state of a stored recording (2: still being written). Every parameter id
 * of ZqGetParameter has a word of its own somewhere in the block. */
typedef struct ZqSettings {
    uint8_t bytes[1024];
} ZqSettings;

/* Image request, 32 bytes (ZqGetLiveImage, ZqGrabImage). */
typedef struct ZqImageRequest {
    uint64_t buffer;    /* 0: address of the caller's buffer */
    uint32_t byteCount; /* 8: bytes the buffer holds; nothing is written past them */
    uint32_t images;    /* 12: images per request (1, or 2 for double exposure) */
    uint32_t reserved;  /* 16: 0 */
    uint32_t width;     /* 20: pixels of the delivered image */
    uint32_t height;    /* 24 */
    uint32_t depth;     /* 28: bits per pixel (3 x channel depth for colour) */
} ZqImageRequest;

/* IRIG / GPS time of the latest image, 32 bytes. */
typedef struct ZqIrigTime {
    uint32_t flag;         /* 0: non-zero when the time source was lost */
    uint32_t year;         /* 4: 0 = no time data */
    uint32_t dayOfYear;    /* 8: 1-based */
    uint32_t hours;        /* 12 */
    uint32_t minutes;      /* 16 */
    uint32_t seconds;      /* 20 */
    uint32_t microseconds; /* 24 */
    uint32_t reserved;     /* 28 */
} ZqIrigTime;

/* One section of a BROC recording, 16 bytes. */
typedef struct ZqBrocSection {
    uint64_t start;      /* 0: camera-memory address of the section */
    uint32_t firstFrame; /* 8: circular index of the section's oldest frame */
    uint32_t reserved;   /* 12 */
} ZqBrocSection;

/* Stream-to-disk request, 780 bytes. */
typedef struct ZqStreamRequest {
    uint32_t frames;         /* 0: frames per recording */
    uint32_t one;            /* 4: 1 */
    uint32_t folderCount;    /* 8: 1..4 */
    char folders[4][64];     /* 12: volume roots, NUL-terminated */
    char basePath[512];      /* 268: folder below each root, ends in a separator */
} ZqStreamRequest;

/* ZqMemoryCommand 11: SSD backup set-up, 32 bytes. */
typedef struct ZqBackupRecord {
    uint32_t one;         /* 0: 1 */
    uint32_t option;      /* 4 */
    uint32_t value;       /* 8 */
    uint32_t reserved;    /* 12 */
    uint64_t start;       /* 16: camera-memory address of the recording */
    uint64_t byteCount;   /* 24 */
} ZqBackupRecord;

/* ZqMemoryCommand 17: segment play set-up, 32 bytes. */
typedef struct ZqSegmentPlayRecord {
    uint64_t bank0Start;  /* 0 */
    uint64_t start;       /* 8: address of the stored recording */
    uint32_t lastFrame;   /* 16: frames - 1 */
    uint32_t reserved20;  /* 20 */
    uint32_t frameSize;   /* 24 */
    uint32_t reserved28;  /* 28 */
} ZqSegmentPlayRecord;

/* ---- callbacks ---------------------------------------------------------- */
typedef void (*ZqRecordEndCallback)(void* context);
typedef void (*ZqProgressCallback)(void* context, uint32_t done, uint32_t total);
/* Stream progress: frames written, free host buffer (permille), free camera
 * buffer (permille), status (0 running; 22 file cannot be opened, 23 disk full,
 * 24 recording complete; any other value ends the stream with an error). */
typedef void (*ZqStreamProgressCallback)(void* context, uint32_t frames, uint32_t hostFree,
                                         uint32_t cameraFree, uint32_t status);
/* Notification text: an 8-character tag, optionally "_", one character and the
 * camera's IPv4 address as text. The return value is ignored. */
typedef int (*ZqNotifyCallback)(void* context, const char* text);

/* ---- library ------------------------------------------------------------ */

/* Initialises the SDK; flags must be 0. Reads the camera set (see the
 * simulated cameras' documentation). Calling it again while initialised is
 * harmless and returns ZQ_OK. */
ZQ_API int ZqInit(uint32_t flags);

/* Closes every handle still open, stops every SDK thread and forgets the
 * cameras. After it only ZqInit may be called. */
ZQ_API int ZqDeinit(void);

/* Fills up to *count descriptors of the cameras behind the interfaces in mask
 * (ZQ_IF_ values; 0 selects nothing). On entry *count is the table's capacity,
 * on return the number filled. When more were found than the table holds, the
 * table is filled to its capacity, *count is the number found and the result
 * is ZQ_ERR_BUFFER; the SDK keeps that listing, and the next call with the
 * same mask and data folder and a table large enough receives it without
 * looking again. A null table with a capacity of 0 asks for the number only
 * (ZQ_ERR_BUFFER with the number, or ZQ_OK with 0).
 * Raw recordings (ZQ_IF_RAW_FILES) are listed from their folders and their
 * rawfile.xml, read once each: id, interface type 4, name (the folder below
 * the data folder), recording time (the file's), addressValid 1, and what the
 * description says of the camera that recorded it (model, sub-model, colour,
 * serial, firmware, option bits) with word 108 set for a two-camera set. A
 * description that makes no recording leaves those words 0; the recording is
 * listed, and ZqOpen answers ZQ_ERR_IO for it. Side files are read at open. */
ZQ_API int ZqEnumerate(ZqDescriptor* table, uint32_t* count, uint32_t mask);

/* Library options. cameraId 0 for SDK-wide options.
 * 0: IPv4 address (v1) and mask (v2) of the camera cameraId (most significant
 *    byte first); the camera takes the new address at once.
 * 1: IPv4 of the host adapter to use (v1).
 * 6: data folder: (v1, v2) are the low and high halves of a pointer to a path;
 *    the SDK copies the text. Raw recordings are listed below it.
 * 10: host memory for the SDK, MiB (v1). */
ZQ_API int ZqSetOption(uint32_t cameraId, uint32_t option, uint32_t v1, uint32_t v2);

/* Trace file: with level > 0 every SDK call on that handle (handle 0: every
 * call of the process) appends a line "hh:mm:ss.mmm Name args -> result" to
 * the file at path; level 0 or a null path stops the trace. */
ZQ_API int ZqEnableLog(uint64_t handle, const char* path, uint32_t level);

/* ---- cameras ------------------------------------------------------------ */

/* Opens the camera (or recording) with that id and stores its handle in
 * *handle. flags must be 0. On failure *handle is not a usable handle. */
ZQ_API int ZqOpen(uint32_t cameraId, uint64_t* handle, uint32_t flags);

/* Closes the handle: stops its recording, stream and jobs. No callback of the
 * handle runs once it returns: it waits for one in progress (unless called
 * from inside it), and a blocking job of the handle on another thread ends
 * with ZQ_ERR_HANDLE without another report. A raw recording whose settings
 * carry the changed mark (parameter 2060, see ZqCommitSettings) has them
 * written into its files, which are replaced whole or not at all
 * (ZQ_ERR_IO, the handle closed all the same); unmarked changes are dropped,
 * and the recording opens again as its files hold it. */
ZQ_API int ZqClose(uint64_t handle);

/* Information item of the camera (ZQI_ numbering of the camera layer). first
 * and second receive two 32-bit values (a 64-bit value as low and high half).
 * Item 35 (camera name) is text: first must point to 256 bytes, which receive
 * a NUL-terminated name; second may be null. */
ZQ_API int ZqGetInfo(uint64_t handle, uint32_t item, uint32_t* first, uint32_t* second);

/* Sets an information item. Only item 35, the camera name: (low, high) are the
 * halves of a pointer to the new name (at most 127 bytes); the SDK copies it. */
ZQ_API int ZqSetInfo(uint64_t handle, uint32_t item, uint32_t low, uint32_t high);

/* Copies the camera's current settings into block (size word must be 1024). */
ZQ_API int ZqReadSettings(uint64_t handle, ZqSettings* block);
/* Replaces the camera's settings with block, made consistent as by commit;
 * of block only the changed mark (parameter 2060, below) is written.
 * Write and commit take only the SDK's own records (size word 1024 and the
 * signature of a block the SDK filled): anything else is refused with
 * ZQ_ERR_BLOCK and the camera keeps its settings. */
ZQ_API int ZqWriteSettings(uint64_t handle, ZqSettings* block);
/* Makes block effective: ROI, exposure, period, record length and pre-trigger
 * are brought into range, and the derived words are recomputed in the block
 * (shortest period, longest exposure, bytes per frame, delivered image size,
 * frame capacity), then the camera runs with it.
 * For a raw recording opened as a camera, parameter 2060 of the block and of
 * the camera becomes 1 when the settings now differ from what the recording's
 * files hold (words the camera reports itself aside), else 0; ZqClose writes
 * marked settings back. A block that comes with 2060 cleared while the
 * camera's was set discards the changes: its settings then count as the
 * recording's own and are not written back. */
ZQ_API int ZqCommitSettings(uint64_t handle, ZqSettings* block);

/* Parameter value of id in block into *value (untouched on failure). The words
 * the camera reports itself (the current BROC section, 113; the playback
 * position, 2035; the measured sync-in period and pulse width, 46 and 47; the
 * auto-exposure loop's exposure and luma after the last image, 84 and 111) are
 * the running camera's whatever block is given; ZqWriteSettings and
 * ZqCommitSettings leave them to the camera. */
ZQ_API int ZqGetParameter(uint64_t handle, ZqSettings* block, uint32_t id, uint32_t* value);
/* Writes a parameter into block only; derived words are recomputed. Ids that
 * the camera derives itself are refused. */
ZQ_API int ZqSetParameter(uint64_t handle, ZqSettings* block, uint32_t id, uint32_t value);
/* Limit of a parameter for block: selector 0 minimum, 1 maximum, 3 default. */
ZQ_API int ZqGetParameterLimit(uint64_t handle, ZqSettings* block, uint32_t id,
                               uint32_t selector, uint32_t* value);
/* Applies one parameter to the running camera at once (its current settings). */
ZQ_API int ZqApplyParameter(uint64_t handle, uint32_t id, uint32_t value);

/* Loads a look-up table of entries 16-bit values (entries = 1 << sensor depth). */
ZQ_API int ZqLoadLut(uint64_t handle, const uint16_t* table, uint32_t entries);

/* Latest live image into the request's buffer (flag 0). The image has the
 * request's width, height and depth and the layouts below; ZQ_ERR_BUFFER when
 * byteCount is too small (nothing written).
 * Layout: rows top to bottom, no padding; depth <= 8: 1 byte per pixel; 9..16:
 * one u16 per pixel; 17..24: 3 bytes per pixel B, G, R; 25..48: three u16 per
 * pixel B, G, R. Two images follow each other when images is 2. Cameras that
 * deliver compressed frames put a u32 length L and L bytes of JPEG instead. */
ZQ_API int ZqGetLiveImage(uint64_t handle, ZqImageRequest* request, uint32_t flag);
/* Waits for the next new image (at most timeoutMs) and delivers it as above. */
ZQ_API int ZqGrabImage(uint64_t handle, ZqImageRequest* request, uint32_t timeoutMs);
/* Switches continuous acquisition on (1) or off (0). */
ZQ_API int ZqSetAcquisition(uint64_t handle, uint32_t on);
/* Time of the latest image (flag 0). */
ZQ_API int ZqGetTime(uint64_t handle, uint32_t flag, ZqIrigTime* time);
/* Delivers mosaic (colour-filter) data instead of colour images: on 1, off 0. */
ZQ_API int ZqSetMonoOutput(uint64_t handle, uint32_t on);

/* ---- recording ---------------------------------------------------------- */

/* Arms a recording of frames frames at the camera-memory address (0: the
 * start of bank 0), which must lie in bank 0 with all its frames. With the
 * card as the bank in use (ZQP_PROP 2 or 5 on a camera with a card) the
 * address is one on the card, and the recording lands there as a stored
 * recording (origin 5). The kind
 * comes from the settings' ZQP_REC_MODE: 1 circular with pre frames kept
 * before the trigger; 2 BROC: frames / ZQP_BROC_LEN sections, each a circular
 * buffer of ZQP_BROC_LEN frames filled by one trigger, the next section armed
 * at once (pre at most the section length); 0 a plain recording of frames
 * frames that starts at once and needs no trigger (pre ignored). mode: 1
 * normal arming, 5 alternative arming, 0 short test recording. Arming switches
 * acquisition on. The record-end callback (may be null) runs once on an SDK
 * thread when the last post-trigger frame is recorded or the recording is
 * stopped after its trigger. Frames advance at the camera's period; a camera
 * on sync-in 1-4 advances only with the frames of the camera wired to its sync
 * input. ZQ_ERR_ADDRESS outside bank 0; ZQ_ERR_ARGUMENT for pre > frames. */
ZQ_API int ZqStartRecording(uint64_t handle, uint32_t addressLow, uint32_t addressHigh,
                            uint32_t frames, uint32_t pre, ZqRecordEndCallback callback,
                            uint32_t mode, void* context);
/* Stops the recording: what was recorded stays (images in memory); the
 * record-end callback runs only when the trigger had come. *state (may be
 * null) receives the status mode afterwards. */
ZQ_API int ZqStopRecording(uint64_t handle, uint32_t* state);
/* Software trigger of an armed recording (or BROC section); ends camera-side
 * playback. Harmless when nothing is armed. */
ZQ_API int ZqTrigger(uint64_t handle);
/* Status: *busy non-zero while a recording runs (armed or after its
 * trigger); *mode 0 live, 1 images in memory, 3 armed (pre-trigger), 4
 * recording after the trigger, 5 images in memory kept from before the
 * camera was last opened, 9 output playback of a range (ZqPlayBack mode
 * 1), 11 paced playback in the camera. *a: the playback position in mode 9,
 * otherwise 1 on a memory-transfer overflow of a streaming camera, else 0.
 * *b: free camera buffer of the running recording in permille (1000 when
 * none). *c and *d are 0. Every pointer from the third on may be null. */
ZQ_API int ZqGetStatus(uint64_t handle, uint32_t* busy, uint32_t* mode, uint32_t* a,
                       uint32_t* b, uint32_t* c, uint32_t* d);
/* Trigger position of the last recording: *third receives the circular index
 * of the trigger frame; *first the frames recorded before it, *second the
 * record length, *fourth the trigger time in ms since arming. */
ZQ_API int ZqGetTriggerPosition(uint64_t handle, uint32_t* first, uint32_t* second,
                                uint32_t* third, uint32_t* fourth);
/* Section table of the last BROC recording (count entries). */
ZQ_API int ZqGetBrocSections(uint64_t handle, ZqBrocSection* table, uint32_t count);
/* Reads circular frame index of the recording at that address (a BROC
 * section's address for its frames; 0: bank 0's start) into buffer, in the
 * layouts of ZqGetLiveImage at the camera's current delivered size and depth
 * (ZQP_IMG_ZOOM_WID x ZQP_IMG_ZOOM_HGT, swapped for rotations 1 and 3, at
 * ZQP_PIX_DEPTH). Compressed-frame models write a u32 length and the JPEG,
 * never more than w x h x 3 bytes. For a raw recording opened as a camera the
 * address is ignored and frame counts from 0. ZQ_ERR_READ for a read the
 * camera failed (try again), ZQ_ERR_ADDRESS outside bank 0, ZQ_ERR_ARGUMENT
 * for an index beyond the recording. */
ZQ_API int ZqReadImage(uint64_t handle, uint32_t addressLow, uint32_t addressHigh,
                       uint32_t frame, void* buffer);
/* Shows a frame on the camera's video output (address 0 and frame 0xFFFFFFFF:
 * live). */
ZQ_API int ZqReadToVideo(uint64_t handle, uint32_t addressLow, uint32_t addressHigh,
                         uint32_t frame);
/* Camera-side playback to the video output of the count frames first..last
 * (circular indexes of the recording at the address; last below first wraps
 * round its end, and count must be the length of that range) at 60 frames
 * per second: mode 1 plays the range once (status 9, the position in
 * the status' third output); other modes are paced words (status 11, the
 * position in ZQP_PLAYBACK_POS of the running settings): bits 8-15 the step,
 * low byte 16 once forwards, 17 once backwards, 2 loop forwards, 3 loop
 * backwards. A range played once ends with IDLEMODE and the previous status.
 * Mode 0 stops (all arguments zero). */
ZQ_API int ZqPlayBack(uint64_t handle, uint32_t mode, uint32_t addressLow, uint32_t addressHigh,
                      uint32_t count, uint32_t first, uint32_t last);
/* Saves a frame of camera memory (address and circular index as for
 * ZqReadImage) into the raw recording whose stem is path: the frames go to
 * path + ".raw" at number x frame bytes, in the ZqReadImage layout of the
 * camera's current delivered size and depth. number is the frame's place in
 * a range of count frames: 0 writes path + ".cal" and starts the file
 * (replacing an older one), the others must follow on the same stem in
 * order (ZQ_ERR_ARGUMENT). "rawfile.xml" (signature "KXV Brellic Raw Ini
 * File V 2.00") in the stem's folder counts the frames written: after the
 * first, a few times a second while the save runs, and exactly after the
 * last or a failure, so a save cut short is a recording of its frames; a
 * frame that cannot be written whole (ZQ_ERR_IO) is cut off again, and a
 * first frame that cannot leaves no file. Its PreTrigger counts the frames
 * of the range before the trigger as the camera's pre-trigger setting
 * places it. The folder must exist (ZQ_ERR_IO). */
ZQ_API int ZqSaveImage(uint64_t handle, const char* path, uint32_t addressLow,
                       uint32_t addressHigh, uint32_t frame, uint32_t number, uint32_t count);
/* Re-initialises the camera with its current settings (recording stopped). */
ZQ_API int ZqReset(uint64_t handle);
/* Attaches a detached camera again (flag 0). */
ZQ_API int ZqAttach(uint64_t handle, uint32_t flag);
/* Writes a camera register (bus must be 1). */
ZQ_API int ZqWriteRegister(uint64_t handle, uint32_t bus, uint32_t reg, uint32_t* value);
/* Camera jobs: 2 the first-use configuration, blocking, progress (done,
 * total) on the caller's thread, ZQ_ERR_ABORTED when job 100 came meanwhile
 * (from another thread, or from inside a progress report); 1 the follow-up (ZQ_ERR_BUSY before job 2 has
 * succeeded on an unconfigured camera); 100 aborts a running job 2. */
ZQ_API int ZqRunJob(uint64_t handle, uint32_t job, ZqProgressCallback callback, void* context);
/* Data block by tag into buffer; *size in: capacity, out: bytes written. The
 * white-balance calibration block has tag 0x20670620. */
ZQ_API int ZqReadDataBlock(uint64_t handle, uint32_t flag, uint32_t tag, uint32_t* size,
                           void* buffer);

/* ---- memory banks and storage ------------------------------------------ */

/* Discards every recording of bank 0 (camera memory). */
ZQ_API int ZqEraseMemory(uint64_t handle);
/* Discards every recording of bank 1 (SSD or SD card). */
ZQ_API int ZqEraseStorage(uint64_t handle);
/* Recordings of a bank: one settings snapshot per recording into blocks
 * (start address at 540, frames 452, pre-trigger 456, first frame 536, frame
 * size 932, origin 784: 0 memory, 5 card), and a 4096-byte section table
 * (256 ZqBrocSection) each into sections (may be null). *count in: capacity,
 * out: entries. The order is the camera's directory order, not by address.
 * Bank 1 lists after its recordings the card's open entry, whose word 944 is
 * 2. Bank 1 of a camera without a card: ZQ_ERR_UNSUPPORTED. */
ZQ_API int ZqGetSegmentList(uint64_t handle, uint32_t bank, ZqSettings* blocks, void* sections,
                            uint32_t* count);
/* Memory commands on the card: 11 SSD backup set-up (argument: a
 * ZqBackupRecord*), 17 segment play set-up (a ZqSegmentPlayRecord*: the
 * stored recording at its start is then played from bank 0 at bank0Start),
 * 18 delete a stored recording (argument: its index in address order). */
ZQ_API int ZqMemoryCommand(uint64_t handle, uint32_t command, uintptr_t argument, uint32_t v1,
                           uint32_t v2);
/* Copies the stored recording at the segment address (bank 1) into camera
 * memory at the bank-0 address, where it reads as it was recorded; frames is
 * the frame count for the progress. Blocks; progress on the caller's thread. */
ZQ_API int ZqLoadFromStorage(uint64_t handle, uint32_t bank0Low, uint32_t bank0High,
                             uint32_t segmentLow, uint32_t segmentHigh, uint32_t flag,
                             uint32_t frames, ZqProgressCallback callback, void* context);
/* Saves playback positions first..last (oldest frame 0) of the recording
 * that holds the bank-0 address to the card at the segment address (normally
 * the start of the card's open entry, after its last recording); stored
 * recordings it covers are replaced. Blocks; progress on the caller's thread.
 * ZQ_ERR_BUFFER when it does not fit, ZQ_ERR_UNSUPPORTED without a card. */
ZQ_API int ZqSaveToStorage(uint64_t handle, uint32_t segmentLow, uint32_t segmentHigh,
                           uint32_t bank0Low, uint32_t bank0High, uint32_t first, uint32_t last,
                           ZqProgressCallback callback, void* context);
/* Streams recordings to host folders: start 1 with a request, 0 stops. While
 * it runs, every recording that ends is written (its first request->frames
 * frames, oldest first) as the raw recording "Img" (then "Img001", ...) into
 * each folder + basePath, the frames alternating over the folders, with
 * rawfile.xml in the first. Progress on an SDK thread: status 0 while
 * writing, then 24 (done), 22 (a file could not be opened or written) or 23
 * (disk full); the recording's record-end callback follows that last report.
 * Without folders the stream runs and the recordings stay in camera memory.
 * ZQ_ERR_ARGUMENT for more than 4 folders or an unterminated path. */
ZQ_API int ZqStreamToDisk(uint64_t handle, uint32_t start, ZqStreamRequest* request,
                          ZqStreamProgressCallback callback, void* context);

/* ---- notifications ------------------------------------------------------ */

/* Registers the notification callback (null removes it). The camera tells
 * PRE_TRIG when armed, POSTTRIG at the trigger, IDLEMODE when a recording or
 * output playback ends, PLAYBACK when camera-side playback starts, DISKSAVE
 * when saving to its card, REBOOTED after ZqReset, RESTORED after ZqAttach of
 * a detached camera, and DISCONNE / DETACHED when its link goes. Cameras
 * with an IPv4 address (all but raw recordings and cards) append "_:" and
 * the address, which is how a program tells its cameras' texts apart. While
 * disconnected or detached
 * every camera call except settings, parameters and ZqAttach fails with
 * ZQ_ERR_DISCONNECTED. */
ZQ_API int ZqSetNotifyCallback(uint64_t handle, ZqNotifyCallback callback, void* context);

#ifdef __cplusplus
} /* extern "C" */
#endif
