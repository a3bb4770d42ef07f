#pragma once
/*
 * ZqPortPCIX: the camera port library for cameras on PCI and PCIe boards.
 *
 * The camera SDK loads the library and calls these 80 C functions; nothing
 * else of the library is visible. Calling order:
 *   PoLinkInit once; PoEnumerate into a caller-owned PortInfo array; PoOpen
 *   per chosen record; working functions (bracket multi-step sequences with
 *   PoLock/PoUnlock when several threads share a port); PoClose per port;
 *   PoLinkDeinit once. The six network/wireless functions need only
 *   PoLinkInit and a record from PoEnumerate.
 *
 * Results (32-bit signed), unless a function says otherwise:
 *   0     the operation succeeded
 *   1     the operation failed (detail, if any, in PoGetErrorCode)
 *   2     the port argument is null; nothing else happened and no output
 *         was written
 * Operations that need a camera command transport fail with 1 on board
 * ports, which have none; the port's error code is then left as it was.
 *
 * Integers are 32 bits unless a width is given. "out" marks a pointer the
 * function writes through; out pointers must not be null unless stated.
 * All functions may be called from any thread; none locks on its own.
 */
#include "PortRecords.h"

#include <stdint.h>

#if defined(ZQPORT_BUILDING)
#define ZQPORT_API __attribute__((visibility("default")))
#else
#define ZQPORT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque port handle from PoOpen, valid until PoClose. */
typedef struct PoPort PoPort;

/* Announcement callback: called on the port's worker threads with texts
 * such as "POSTTRIG", "XTRIGGER" or "EVMARKER.00000042". The text is valid
 * only during the call. */
typedef void (*PoAnnouncementFn)(void* context, const char* text);

/* ------------------------------------------------------------ link set-up */

/* Sets up the process-wide board link: config is a PortLinkConfig (or any
 * record whose third 32-bit word is the DMA buffer size in MiB; null means
 * 0 MiB); opens the memory-manager device (a failure shows later, when a
 * port needs DMA memory). Always 0. */
ZQPORT_API int PoLinkInit(const void* config);
/* Closes the memory-manager device when open and clears the link state.
 * Always 0. Call after the last PoClose. */
ZQPORT_API int PoLinkDeinit(void);

/* ------------------------------------------------------- boards and ports */

/* Enumerates boards into list (caller-owned PortInfo records). *count: in
 * the capacity of list in records (the number of device indices tried), out
 * the number of records in list. flag: the number of records already at the
 * head of list (their byte 996 names a device index to skip); 0 for a fresh
 * list, and values outside 0..*count count as 0. A null list gives *count 0.
 * Always 0, also when no board is found (then *count is flag). */
ZQPORT_API int PoEnumerate(PortInfo* list, uint32_t* count, int flag);
/* Opens the board of info and stores the new handle in *port. Returns 0;
 * 1001 when the board's device (or its DMA memory) cannot be opened; 1 on
 * any other failure, and also for a null info or port. On failure *port is
 * left untouched and no port exists. */
ZQPORT_API int PoOpen(const PortInfo* info, PoPort** port);
/* Closes the board (stores its settings) and frees the port; the handle
 * must not be used afterwards. 0; 2 for a null port. */
ZQPORT_API int PoClose(PoPort* port);
/* Attaches the camera again (camera command 4). */
ZQPORT_API int PoAttach(PoPort* port);
/* Resets the camera or board. */
ZQPORT_API int PoReset(PoPort* port);
/* Stores a connection flag in the port. 0. */
ZQPORT_API int PoSetConnectionFlag(PoPort* port, int flag);
/* Reads the board's 512-byte vendor record into record (out, 512 bytes):
 * from the flash of own-driver boards, through the mailbox on mailbox and
 * XDMA boards. 0 when a record ("VINF" at byte 2) was read; 1 when there is
 * none, the read failed, record is null or the port is not a board. */
ZQPORT_API int PoGetVendorInfo(PoPort* port, void* record);

/* ------------------------------------------------ locking, errors, logging */

/* Takes the port lock, waiting at most timeoutMs milliseconds (-1: no
 * limit). *result (may be null) receives the wait's outcome: 0 acquired,
 * 3 time-out, 1 error. Returns 0 when the lock was taken (or the port has
 * no lock, as before it is open), 1 on a time-out or error. */
ZQPORT_API int PoLock(PoPort* port, int timeoutMs, int* result);
/* Releases the port lock once when the port has one. 0. */
ZQPORT_API int PoUnlock(PoPort* port);
/* *code (out) := the port's last error code (1001 device cannot be opened,
 * 2010 camera on a 10/100 link, ...). 0; 1 for a null code. */
ZQPORT_API int PoGetErrorCode(PoPort* port, int* code);
/* Clears the port's error code. 0. */
ZQPORT_API int PoResetErrorCode(PoPort* port);
/* Sets the port's log: path is the file name with its extension (at most
 * 511 characters, extension at most 255; longer turns the log off), level
 * 0 off, 1 one file per port named <base>_<portId as ten digits><ext>, 2 or
 * more one file per day named <base>_<year>-<mm>-<dd><ext> shared by all
 * ports logging under the path. A null path turns the log off. 0. */
ZQPORT_API int PoEnablePortLog(PoPort* port, uint32_t portId, const char* path, int level);
/* Stores the announcement callback and its context (null callback: none).
 * Set it before starting acquisition. 0. */
ZQPORT_API int PoSetAnnouncementCallback(PoPort* port, PoAnnouncementFn callback, void* context);

/* -------------------------------------------------- settings and parameters */

/* flag 0: sends the camera settings; data is a 1024-byte SettingsBlock and
 * length must be at least 1024 (fewer is refused with 1). A block whose first
 * word is -1 asks for the settings last sent: they are copied into data
 * (first word 1024) and nothing is sent. Ports that compose the option words
 * (bytes 724 and 872) write the composed words back into data; XDMA board
 * ports write back the colour-pipeline bits of byte 724. On a board port a
 * length of 1 is the stop form: the grab closes and the trigger monitor and
 * event markers stop. flag non-zero: writes length raw bytes of data (board
 * ports: 1). */
ZQPORT_API int PoWriteData(PoPort* port, int flag, const void* data, uint32_t length);
/* *value (out) := port parameter id (the SDK's parameter ids). 1 for an
 * unknown id, with *value untouched. */
ZQPORT_API int PoGetPortParameter(PoPort* port, int id, int* value);
/* Sets port parameter id to value. Board ports take every id and return 1
 * (the SDK's convention); unknown ids change nothing. */
ZQPORT_API int PoSetPortParameter(PoPort* port, int id, int value);
/* Reads the BROC configuration for id into block (out, 1024 bytes). */
ZQPORT_API int PoGetPortBrocParameter(PoPort* port, int id, void* block);
/* Reads information item into first and second (out, 32 bits each; 64-bit
 * items give the low word in first, the high in second). Board ports: 1 DMA
 * buffer size, 5 base clock, 22 flash size code, 26 user-area size, 34 link
 * bandwidth in bytes per second, 205 colour-table word, 208 DMA buffer
 * address, 231 recording capacity. 1 for an unknown item. */
ZQPORT_API int PoReadInfo(PoPort* port, int item, void* first, void* second);
/* Replaces the register constraints with count records of list (null list:
 * clears them); a later record for a register replaces an earlier one. 0. */
ZQPORT_API int PoSetRegisterConstraints(PoPort* port, const RegisterConstraint* list, uint32_t count);
/* list null: *count := number of constraints. Otherwise writes at most
 * *count records in ascending register order and sets *count to the number
 * written. 0; 1 for a null count. */
ZQPORT_API int PoGetRegisterConstraints(PoPort* port, RegisterConstraint* list, uint32_t* count);
/* Writes the two clock-speed words, then reads information item 5 into
 * info (out, 32 bits). */
ZQPORT_API int PoWriteClockSpeed(PoPort* port, uint32_t first, uint32_t second, void* info);
/* Sends a 40-byte PIV timing record (flags at 0: bit 0 first pulse, bit 1
 * second pulse; first pulse words at 8 and 24, second at 12 and 28). 1 for
 * a null timing. */
ZQPORT_API int PoSendTiming(PoPort* port, const void* timing);
/* Reads the camera's real-time clock into five words (out). */
ZQPORT_API int PoGetTime(PoPort* port, int* o1, int* o2, int* o3, int* o4, int* o5);
/* Sets the PLL phase. */
ZQPORT_API int PoSetPllPhase(PoPort* port, int first, int second);
/* SSD steps configuration; steps is read and written (in/out). */
ZQPORT_API int PoConfigureSteps(PoPort* port, void* steps);
/* Uploads current-conditions calibration: four words and 1536 bytes of
 * data. XDMA board ports copy b bytes of data (at most the size given to
 * PoReadBkgAndPSCBuffers) into the current-calibration buffer, uploaded with
 * the next settings. 1 for null data. */
ZQPORT_API int PoWriteCurrCalib(PoPort* port, int a, int b, int c, int d, const void* data);
/* Debug exchange: code, length bytes of data (in/out). */
ZQPORT_API int PoDebug(PoPort* port, int code, uint32_t length, void* data);

/* ------------------------------------------------------ registers and memory */

/* *value (out) := register reg; 0 is written on failure. Board ports:
 * registers below 200 are words of board 0's window; 0xAABB0000 +
 * n the scaler word n of XDMA boards; others go through the mailbox (1 when
 * the board has none). */
ZQPORT_API int PoReadRegister(PoPort* port, uint32_t reg, uint32_t* value);
/* Writes value to register reg. Board ports: 0-127 and 136-199 on every
 * board, 200 the gain word, 0xAABB0000 + n the scaler word n of XDMA boards
 * (word 36, the gain code, is also kept), a few numbered aliases, others
 * through the mailbox. 1 when nothing took the value. */
ZQPORT_API int PoWriteRegister(PoPort* port, uint32_t reg, uint32_t value);
/* Writes the 16-bit AM40 register. */
ZQPORT_API int PoWriteAM40Register(PoPort* port, uint16_t value);
/* Reads length bytes of memory kind at the 64-bit address into buffer (out). */
ZQPORT_API int PoReadMemory(PoPort* port, uint32_t kind, uint32_t addressLow, uint32_t addressHigh,
                            void* buffer, int length);
/* Writes length bytes of buffer to memory kind at the 64-bit address. */
ZQPORT_API int PoWriteMemory(PoPort* port, uint32_t kind, uint32_t addressLow, uint32_t addressHigh,
                             const void* buffer, int length);
/* Reads at most length bytes of port data into buffer (out). Board ports:
 * the settings stored at the last close (length 1024 only); 1 when none are
 * stored. */
ZQPORT_API int PoReadData(PoPort* port, void* buffer, uint32_t length);
/* Reads at most length bytes of ADC memory into buffer (out). Board ports:
 * the sixteen 16-bit ADC values of model-50 boards (length at least 32). */
ZQPORT_API int PoReadADCMemory(PoPort* port, void* buffer, uint32_t length);
/* Writes length bytes of ADC memory (board ports: the sixteen ADC values of
 * model-50 boards). */
ZQPORT_API int PoWriteADCMemory(PoPort* port, const void* buffer, uint32_t length);
/* *size (out) := 0 (no trash area). */
ZQPORT_API int PoGetBufferTrashSize(PoPort* port, uint16_t* size);
/* Erases camera memory. */
ZQPORT_API int PoEraseMemory(PoPort* port);
/* write 0 reads, non-zero writes length bytes of EEPROM through buffer. */
ZQPORT_API int PoReadWriteEEPROM(PoPort* port, int write, void* buffer, uint32_t length);
/* write 0 reads, non-zero writes length bytes of sensor registers. */
ZQPORT_API int PoReadWriteSensorRegs(PoPort* port, int write, void* buffer, uint32_t length);
/* Writes count DAC values (32 bits each). */
ZQPORT_API int PoWriteDACs(PoPort* port, const void* values, uint32_t count);
/* Flushes the sensor. */
ZQPORT_API int PoFlushSensor(PoPort* port);

/* ------------------------------------------- images, grabbing and triggers */

/* flag 0: prepares reading (count ignored); non-zero: prepares reading
 * count frames. */
ZQPORT_API int PoPrepareForRead(PoPort* port, int flag, uint32_t count);
/* Stops reading. */
ZQPORT_API int PoStopReading(PoPort* port, uint32_t first, uint32_t second);
/* Stores three values for the next video read. Returns the operation's
 * result unchanged (0). */
ZQPORT_API int PoPreReadImage(PoPort* port, int a, int b, int c);
/* Reads one image into buffer (out; its size follows from the port's
 * settings); *out receives a read status. Returns the operation's own
 * result unchanged (board ports: 0 success, non-zero a board status);
 * 2 for a null port. Board ports: c is the ring slot, d the frame bytes,
 * e the ring's first slot; the low byte of mode chooses 1 single shot,
 * 2 live (three frames behind the newest), else the recorded frame c (through
 * the noise filter when its sigma is set). Images come as 16-bit values
 * through the expansion table unless mode has bit 0x100 (raw bytes). *out
 * receives d, or 0 when the frame could not be read (result 1). A recorded
 * frame of an XDMA recording that lost frames (an overflow) or whose pair of
 * boards took different frames (one board lost even a single frame) is
 * refused (result 1), while the recording runs as after it, until the next
 * recording starts: its slots hold stale or torn frames. So is one of a pair
 * whose boards could not be compared (frames kept coming). */
ZQPORT_API int PoReadImage(PoPort* port, uint32_t a, uint32_t b, uint32_t c, void* buffer, uint32_t d,
                           uint32_t mode, uint32_t e, uint32_t* out);
/* Shows a frame on the camera's video output (camera command 30). */
ZQPORT_API int PoReadToVideo(PoPort* port, int a, int b, int c);
/* Opens a live grab: the board records continuously into its ring (XDMA
 * boards into board memory) and PoReadImage mode 2 reads the newest frames.
 * 0. */
ZQPORT_API int PoOpenGrab(PoPort* port, int a, int b, int c);
/* Ends a live grab (or a single shot). 0. */
ZQPORT_API int PoCloseGrab(PoPort* port, int a);
/* Starts a recording of c frames with d pre-trigger frames (a, b and e are
 * not used by board ports): the trigger monitor starts unless the trigger
 * mode is 5, and on XDMA boards the event markers and the transfer of the
 * recording into host memory (streaming or, after the end, one backup). The
 * recording ends by itself after the post-trigger frames. 0. */
ZQPORT_API int PoStartGrab(PoPort* port, int a, int b, int c, int d, int e);
/* Stops the recording and all its threads; *value (out, may be null)
 * receives the latest frame index. 0; 1 when the XDMA recording was lost:
 * frames lost to an overflow (error code 3005, "PCIe - DMA Buffer Overrun";
 * port parameter 2017 then reads 3005 until the next recording) or the two
 * boards of a pair out of step (error code 1). */
ZQPORT_API int PoStopGrab(PoPort* port, int* value);
/* Software trigger: starts the post-trigger count (during a write to disk,
 * the first trigger starts the writers and a later one ends the run). 0;
 * 1 when the trigger mode is 5 (no trigger). */
ZQPORT_API int PoTrigger(PoPort* port);
/* Trigger position as two words (out). */
ZQPORT_API int PoGetTriggerPos(PoPort* port, int* first, int* second);
/* *index (out) := the ring slot of the newest complete frame of a board
 * port (XDMA boards: from the board's write pointer, or while streaming from
 * what has reached host memory); 1 otherwise. */
ZQPORT_API int PoGetLatestFrameIndex(PoPort* port, uint32_t* index);
/* flag 0: *status := status word (bits 16-31 the camera state): board
 * ports 0x30001 once the recording has ended, lost or not (PoStopGrab and
 * port parameter 2017 tell a lost one), 0x40001 while an XDMA backup copies
 * it, else 0x10000. flag non-zero: the one-byte extended status,
 * zero-extended into *status (written even when the operation fails; 0
 * then). */
ZQPORT_API int PoGetStatus(PoPort* port, int flag, int* status);
/* Sets the frame size in bytes. */
ZQPORT_API int PoSetFrameSize(PoPort* port, uint32_t frameSize, uint32_t second);
/* *frames (out) := frames recorded (own-driver boards: the frames the ring
 * holds). */
ZQPORT_API int PoGetTotRecFrames(PoPort* port, uint32_t* frames);
/* Takes calibration data: background points to b buffer pointers of a
 * bytes each (at most 16 are kept, copied), psc to the PSC values (model 50:
 * b of them, else one); c = 1 applies them with the next settings at once.
 * d and e are not used by board ports. 0. */
ZQPORT_API int PoReadBkgAndPSCBuffers(PoPort* port, void* background, uint32_t a, uint32_t b, void* psc,
                                      uint32_t c, uint32_t d, uint32_t e);
/* enable non-zero starts, 0 stops writing recordings to disk. first is the
 * progress callback (context, frames written, ring headroom and buffer free
 * per mille, status), second its context. Status 0 running; the run's last
 * report is its end, reported once: 24 complete, or a failure after which
 * no "running" follows: 20 frames lost (the camera overtook the writers, the
 * XDMA engine overflowed, or the boards of a pair took different frames: a
 * single frame lost on one board ends the writers with 20 at the first frame
 * not known whole in both halves, and no torn frame is written), 22 a
 * segment file cannot be created, 23 the volume is full. */
ZQPORT_API int PoConfigureWriteToDisk(PoPort* port, int enable, const void* config, uint64_t first,
                                      uint64_t second);

/* ---------------------------------------------- playback and recordings */

/* Camera-side playback (camera command 32). */
ZQPORT_API int PoPlayBackVideo(PoPort* port, int a, int b, int c, int d, int e, int f);
/* Playback status (out): position and two status bytes. */
ZQPORT_API int PoPlayBackVideoStatus(PoPort* port, int* position, uint8_t* first, uint8_t* second);
/* Reads the recorded segments: segments (out, 1024 bytes each), *count in
 * the capacity in segments, out the number read. */
ZQPORT_API int PoReadRecordedSegments(PoPort* port, void* segments, uint32_t* count);
/* Address list (out). */
ZQPORT_API int PoGetAddressList(PoPort* port, int a, int b, void* list);

/* ---------------------------------- flash, camera storage, name and comment */

/* Opens the board flash user area: mode 0 sets *size (out) to the used size
 * in bytes (1 when it is empty), mode 1 only opens. 1 before firmware date
 * 0x20151114. */
ZQPORT_API int PoOpenFlashMemory(PoPort* port, int mode, int* size, int a, int b);
/* Closes the board flash user area. */
ZQPORT_API int PoCloseFlashMemory(PoPort* port);
/* Writes length bytes of data at offset into the board flash user area.
 * Own-driver boards erase the 4 KiB sectors the write covers and keep what
 * they held outside it. 0 when the flash reported the data stored. */
ZQPORT_API int PoWriteFlashMemoryBlocks(PoPort* port, uint32_t offset, uint32_t length, const void* data);
/* Reads count flash blocks from start into data (out). 0 success; 5001 and
 * 5002 flash read statuses 0x81 and 0x82; 1 failure; 2 null port. */
ZQPORT_API int PoReadFlashMemoryBlocks(PoPort* port, uint32_t start, uint32_t count, void* data);
/* *size (out) := camera storage capacity class in MiB (16 to 1024). */
ZQPORT_API int PoReadFlashMemorySize(PoPort* port, int* size);
/* Flash operation op with data (in/out). Board ports: 0 erases the stored
 * settings and the user area, 4 the stored settings only; 1 writes {used,
 * size} of the user area into data; 102 reads the 8192-byte white-balance
 * block into data, 103 stores it. 1 for other ops or a failure. */
ZQPORT_API int PoFlashOperation(PoPort* port, int op, void* data);
/* Stores the camera name (zero-terminated, at most 1019 characters) in the
 * board flash; enumeration reports it. 0 only when it was stored. */
ZQPORT_API int PoWriteCameraName(PoPort* port, const char* name);
/* write 0 reads the camera comment into comment, non-zero stores it. */
ZQPORT_API int PoReadWriteCameraComment(PoPort* port, int write, char* comment);
/* Copies min(length, 128) bytes of the cached firmware information into
 * buffer (out). */
ZQPORT_API int PoReadFwInfo(PoPort* port, void* buffer, uint32_t length);
/* write 0 copies min(count, 4096) entries of the port's tone table into
 * table; non-zero copies them from table into the port. */
ZQPORT_API int PoReadWriteLookupTable(PoPort* port, int write, uint16_t* table, uint32_t count);

/* -------------------- network addresses and wireless (temporary port) */
/* Each works on a temporary port for the board of info; no device stays
 * open. 0 when the operation succeeded, else 1 (also for a null info). */

/* Pulses the board reset (boards with link code 8); the words are unused. */
ZQPORT_API int PoSetIpAddress(const PortInfo* info, uint32_t first, uint32_t second);
/* Reads the camera's IPv4 address and mask into first and second (out,
 * 32 bits each). Boards have no network address: 1. */
ZQPORT_API int PoGetIpAddress(const PortInfo* info, void* first, void* second);
/* Sets the camera's command UDP port. Boards: 1. */
ZQPORT_API int PoSetCmdPort(const PortInfo* info, uint32_t port);
/* Sets the camera's default IPv4 gateway (most significant byte first).
 * Boards: 1. */
ZQPORT_API int PoSetDefaultGw(const PortInfo* info, uint32_t gateway);
/* Lists the wireless access points the camera sees into list (out).
 * Boards: 1. */
ZQPORT_API int PoWiFiEnumAccessPoints(const PortInfo* info, void* list);
/* Sends a wireless command with its data (in/out). Boards: 1. */
ZQPORT_API int PoWiFiSendCommand(const PortInfo* info, int command, void* data);

#ifdef __cplusplus
}
#endif
