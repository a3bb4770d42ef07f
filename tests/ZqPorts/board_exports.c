/* The board port as the camera SDK drives it: a plain C program loads the
 * shipped library with dlopen and, on the simulated boards named on its
 * command line, enumerates, opens, programs settings, grabs a single image
 * and live images, records with a trigger, reads every recorded frame back
 * byte for byte, stores a camera name and checks it (and the serial) after a
 * reopen.
 *
 *   board_exports LIBRARY BOARDS DMA_MIB RECORD_MODE
 *
 * BOARDS is the simulated board list (ZQ_SIM_BOARDS), RECORD_MODE the
 * settings word that chooses recording from the start (0) or around a
 * trigger (1). */

#include "ZqPortPCIX.h"

#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define FAIL(...)                                                                                                      \
    do {                                                                                                               \
        fprintf(stderr, "FAIL %s:%d: ", __FILE__, __LINE__);                                                           \
        fprintf(stderr, __VA_ARGS__);                                                                                  \
        fputc('\n', stderr);                                                                                           \
        exit(1);                                                                                                       \
    } while (0)
#define CHECK(cond, ...)                                                                                               \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            FAIL(__VA_ARGS__);                                                                                         \
    } while (0)

/* The frame period: own-driver boards of the simulation always run at 1 ms;
 * the others follow the settings. A ring of 24 frames at 10 ms leaves the
 * host's streaming threads (pinned to the first processors) a quarter of a
 * second to start on a busy machine before frames are lost. */
static int kPeriodMs = 1;

enum { kWidth = 64, kRows = 32, kFrameBytes = kWidth * kRows, kRing = 24, kPre = 8, kSerial = 120034567 };

typedef int (*LinkInitFn)(const void*);
typedef int (*LinkDeinitFn)(void);
typedef int (*EnumerateFn)(PortInfo*, uint32_t*, int);
typedef int (*OpenFn)(const PortInfo*, PoPort**);
typedef int (*PortFn)(PoPort*);
typedef int (*WriteDataFn)(PoPort*, int, const void*, uint32_t);
typedef int (*ReadImageFn)(PoPort*, uint32_t, uint32_t, uint32_t, void*, uint32_t, uint32_t, uint32_t, uint32_t*);
typedef int (*GrabFn)(PoPort*, int, int, int);
typedef int (*CloseGrabFn)(PoPort*, int);
typedef int (*StartGrabFn)(PoPort*, int, int, int, int, int);
typedef int (*StopGrabFn)(PoPort*, int*);
typedef int (*LatestFn)(PoPort*, uint32_t*);
typedef int (*StatusFn)(PoPort*, int, int*);
typedef int (*NameFn)(PoPort*, const char*);
typedef int (*VendorFn)(PoPort*, void*);
typedef int (*ParameterFn)(PoPort*, int, int*);

static struct {
    LinkInitFn linkInit;
    LinkDeinitFn linkDeinit;
    EnumerateFn enumerate;
    OpenFn open;
    PortFn close, trigger;
    WriteDataFn writeData;
    ReadImageFn readImage;
    GrabFn openGrab;
    CloseGrabFn closeGrab;
    StartGrabFn startGrab;
    StopGrabFn stopGrab;
    LatestFn latest;
    StatusFn status;
    NameFn writeName;
    VendorFn vendor;
    ParameterFn getParameter;
} po;

static void* resolve(void* lib, const char* name)
{
    void* f = dlsym(lib, name);
    CHECK(f, "missing export %s", name);
    return f;
}

/* The frame content of the simulated boards. */
static uint8_t frameByte(uint32_t board, uint32_t frame, uint32_t offset)
{
    if (offset < 4)
        return (uint8_t)(frame >> (8 * offset));
    return (uint8_t)(frame * 7u + offset * 3u + board * 11u);
}

/* The expansion table every port loads: 8-bit pixels to 10-bit values. It
 * rises strictly, so a delivered image turns back into its bytes. */
static const uint16_t kExpansionTail[210] = {
    47, 49, 51, 53, 54, 56, 58, 61, 63, 65, 67, 69, 71, 73, 76, 78, 80, 83, 85, 87, 90, 92, 95, 97, 100, 102,
    105, 108, 110, 113, 116, 119, 121, 124, 127, 130, 133, 136, 139, 142, 145, 148, 151, 154, 157, 160, 163,
    166, 170, 173, 176, 180, 183, 186, 190, 193, 197, 200, 204, 207, 211, 214, 218, 222, 225, 229, 233, 236,
    240, 244, 248, 252, 256, 259, 263, 267, 271, 275, 279, 283, 288, 292, 296, 300, 304, 308, 313, 317, 321,
    326, 330, 334, 339, 343, 348, 352, 357, 361, 366, 370, 375, 380, 384, 389, 394, 398, 403, 408, 413, 418,
    422, 427, 432, 437, 442, 447, 452, 457, 462, 467, 472, 478, 483, 488, 493, 498, 504, 509, 514, 519, 525,
    530, 536, 541, 547, 552, 557, 563, 569, 574, 580, 585, 591, 597, 602, 608, 614, 620, 625, 631, 637, 643,
    649, 655, 661, 667, 673, 679, 685, 691, 697, 703, 709, 715, 721, 727, 734, 740, 746, 752, 759, 765, 771,
    778, 784, 791, 797, 804, 810, 817, 823, 830, 836, 843, 850, 856, 863, 870, 876, 883, 890, 897, 904, 910,
    917, 924, 931, 938, 945, 952, 959, 966, 973, 980, 987, 994, 1001, 1009, 1016, 1023,
};

static void unexpand(const uint16_t* wide, uint8_t* raw, uint32_t count)
{
    for (uint32_t j = 0; j < count; ++j) {
        int found = wide[j] < 46 ? wide[j] : -1;
        for (int k = 0; found < 0 && k < 210; ++k)
            if (kExpansionTail[k] == wide[j])
                found = 46 + k;
        CHECK(found >= 0, "value %u at %u is not in the expansion table", wide[j], j);
        raw[j] = (uint8_t)found;
    }
}

static void sleepMs(int ms)
{
    struct timespec t = { ms / 1000, (long)(ms % 1000) * 1000000L };
    nanosleep(&t, NULL);
}

static void put32(uint8_t* block, size_t offset, uint32_t v) { memcpy(block + offset, &v, 4); }

static uint32_t frameNumber(const uint8_t* frame)
{
    return (uint32_t)frame[0] | (uint32_t)frame[1] << 8 | (uint32_t)frame[2] << 16 | (uint32_t)frame[3] << 24;
}

/* One board's share of a frame (bytes `step` apart in runs of `run`): every
 * byte must be the simulated content of one frame number. Returns it. */
static uint32_t checkShare(const uint8_t* image, uint32_t bytes, uint32_t board, uint32_t boards, const char* what)
{
    const uint32_t share = bytes / boards;
    uint8_t* own = malloc(share);
    CHECK(own, "memory");
    for (uint32_t k = 0; k < share; k += 32) {
        uint32_t n = share - k < 32 ? share - k : 32;
        memcpy(own + k, image + k * boards + board * n, n);
    }
    const uint32_t number = frameNumber(own);
    for (uint32_t j = 0; j < share; ++j)
        CHECK(own[j] == frameByte(board, number, j), "%s: board %u frame %u byte %u is %u, not %u", what, board, number,
              j, own[j], frameByte(board, number, j));
    free(own);
    return number;
}

static void writeSettings(PoPort* port, uint32_t recordMode, uint32_t ring, uint32_t pre)
{
    uint8_t block[1024];
    memset(block, 0, sizeof block);
    put32(block, 0, 1024);
    put32(block, 24, kWidth);
    put32(block, 28, kRows);
    put32(block, 52, kRows);
    put32(block, 388, 100000);
    put32(block, 428, recordMode);
    put32(block, 452, ring);
    put32(block, 456, pre);
    put32(block, 460, 0);
    put32(block, 824, kPeriodMs * 1000000);
    CHECK(po.writeData(port, 0, block, sizeof block) == 0, "settings refused");
}

static PoPort* openFirst(PortInfo* list, uint32_t expectCount)
{
    uint32_t count = 8;
    memset(list, 0, 8 * sizeof(PortInfo));
    po.enumerate(list, &count, 0);
    CHECK(count == expectCount, "enumerated %u boards, expected %u", count, expectCount);
    PoPort* port = NULL;
    CHECK(po.open(&list[0], &port) == 0 && port, "open failed");
    return port;
}

int main(int argc, char** argv)
{
    if (argc < 5)
        FAIL("usage: board_exports LIBRARY BOARDS DMA_MIB RECORD_MODE");
    setenv("ZQ_SIM_BOARDS", argv[2], 1);
    const uint32_t mib = (uint32_t)strtoul(argv[3], NULL, 0);
    const uint32_t recordMode = (uint32_t)strtoul(argv[4], NULL, 0);
    const int xdma = strstr(argv[2], "xdma=") != NULL;
    const uint32_t boards = strstr(argv[2], "/2") && xdma ? 2 : 1;
    if (strstr(argv[2], "pci=0x4200") == NULL)
        kPeriodMs = 10;

    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    CHECK(lib, "dlopen: %s", dlerror());
    po.linkInit = (LinkInitFn)resolve(lib, "PoLinkInit");
    po.linkDeinit = (LinkDeinitFn)resolve(lib, "PoLinkDeinit");
    po.enumerate = (EnumerateFn)resolve(lib, "PoEnumerate");
    po.open = (OpenFn)resolve(lib, "PoOpen");
    po.close = (PortFn)resolve(lib, "PoClose");
    po.trigger = (PortFn)resolve(lib, "PoTrigger");
    po.writeData = (WriteDataFn)resolve(lib, "PoWriteData");
    po.readImage = (ReadImageFn)resolve(lib, "PoReadImage");
    po.openGrab = (GrabFn)resolve(lib, "PoOpenGrab");
    po.closeGrab = (CloseGrabFn)resolve(lib, "PoCloseGrab");
    po.startGrab = (StartGrabFn)resolve(lib, "PoStartGrab");
    po.stopGrab = (StopGrabFn)resolve(lib, "PoStopGrab");
    po.latest = (LatestFn)resolve(lib, "PoGetLatestFrameIndex");
    po.status = (StatusFn)resolve(lib, "PoGetStatus");
    po.writeName = (NameFn)resolve(lib, "PoWriteCameraName");
    po.vendor = (VendorFn)resolve(lib, "PoGetVendorInfo");
    po.getParameter = (ParameterFn)resolve(lib, "PoGetPortParameter");

    PortLinkConfig config;
    memset(&config, 0, sizeof config);
    config.dmaSizeMiB = mib;
    CHECK(po.linkInit(&config) == 0, "link");
    PortInfo list[8];
    PoPort* port = openFirst(list, 1);
    CHECK(list[0].descriptor.serialNumber == kSerial, "serial %u", list[0].descriptor.serialNumber);
    writeSettings(port, recordMode, kRing, kPre);

    uint16_t wide[kFrameBytes];
    uint8_t raw[kFrameBytes];
    uint32_t got = 0;

    /* Single shot: a whole frame of the board(s), through the expansion
     * table. */
    CHECK(po.readImage(port, 0, 0, 0, wide, kFrameBytes, 1, 0, &got) == 0, "single shot");
    unexpand(wide, raw, kFrameBytes);
    for (uint32_t b = 0; b < boards; ++b)
        checkShare(raw, kFrameBytes, b, boards, "single shot");

    /* Live: newer frames as the board runs. */
    CHECK(po.openGrab(port, 0, 0, 0) == 0, "open grab");
    uint32_t previous = 0;
    for (int k = 0; k < 3; ++k) {
        sleepMs(10 * kPeriodMs);
        CHECK(po.readImage(port, 0, 0, 0, wide, kFrameBytes, 2, 0, &got) == 0 && got == kFrameBytes, "live read");
        unexpand(wide, raw, kFrameBytes);
        const uint32_t n = checkShare(raw, kFrameBytes, 0, boards, "live");
        for (uint32_t b = 1; b < boards; ++b)
            checkShare(raw, kFrameBytes, b, boards, "live");
        if (k > 0)
            CHECK(n > previous, "live frame %u after %u", n, previous);
        previous = n;
    }
    CHECK(po.closeGrab(port, 0) == 0, "close grab");

    /* Record with a trigger; the board ends the recording by itself after
     * the post-trigger frames, and every frame of the ring reads back whole.
     * The camera runs on its own clock: a host too busy to keep up loses
     * the recording, which the port reports as an overflow (error 3005, DMA
     * status 3005). That is recorded again; any other failure is a fault. */
    int latest = 0;
    for (int attempt = 0;; ++attempt) {
        CHECK(attempt < 5, "five recordings lost to overflows");
        CHECK(po.startGrab(port, 0, 0, kRing, kPre, 0) == 0, "start grab");
        sleepMs(kPeriodMs * (2 * kRing + 20));
        CHECK(po.trigger(port) == 0, "trigger");
        /* XDMA boards report an ended recording as 0x30001, the others
         * report a running one so. */
        const int ended = xdma ? 0x30001 : 0x10000;
        int status = 0;
        for (int waited = 0; waited < 5000; waited += 10) {
            sleepMs(10);
            po.status(port, 0, &status);
            if (status == ended)
                break;
        }
        CHECK(status == ended, "the recording did not end by itself (status %x)", (unsigned)status);
        sleepMs(100);
        if (po.stopGrab(port, &latest) == 0)
            break;
        int dma = 0;
        po.getParameter(port, 2017, &dma);
        CHECK((dma & 0xFFFFF) == 3005, "stop grab failed (DMA status %d)", dma & 0xFFFFF);
        printf("recording %d lost to an overflow (the host fell behind the camera): recording again\n", attempt + 1);
    }
    {
        uint32_t seen[kRing];
        for (uint32_t slot = 0; slot < kRing; ++slot) {
            CHECK(po.readImage(port, 0, 0, slot, raw, kFrameBytes, 0x100, 0, &got) == 0, "read slot %u", slot);
            char what[64];
            snprintf(what, sizeof what, "slot %u", slot);
            seen[slot] = checkShare(raw, kFrameBytes, 0, boards, what);
            for (uint32_t b = 1; b < boards; ++b)
                checkShare(raw, kFrameBytes, b, boards, what);
        }
        /* The ring holds consecutive frames: each slot one newer than the one
         * before it, except where the ring wraps. */
        uint32_t breaks = 0;
        for (uint32_t slot = 0; slot < kRing; ++slot)
            breaks += seen[(slot + 1) % kRing] != seen[slot] + 1;
        CHECK(breaks == 1, "the ring is not a run of consecutive frames (%u breaks)", breaks);
    }

    /* Name and serial survive a reopen. */
    const int storesName = argc <= 5 || strcmp(argv[5], "noname") != 0;
    if (storesName)
        CHECK(po.writeName(port, "Bench-7") == 0, "write name");
    CHECK(po.close(port) == 0, "close");
    port = openFirst(list, 1);
    if (storesName)
        CHECK(strcmp(list[0].descriptor.name, "Bench-7") == 0, "name after reopen: %s", list[0].descriptor.name);
    CHECK(list[0].descriptor.serialNumber == kSerial, "serial after reopen %u", list[0].descriptor.serialNumber);
    CHECK(po.close(port) == 0, "close");
    po.linkDeinit();
    printf("PASS %s\n", argv[2]);
    return 0;
}
