// The exported frame: each function checks the handle and calls one port
// operation. A null port gives 2; an operation's non-zero result gives 0 and
// zero gives 1, except where a function says otherwise. No state, no locks,
// no exceptions across the boundary.

#include "ZqPortPCIX.h"

#include "CPCIPort.h"

#include <new>

namespace {

// The handle is the CCamPort address under another type, and PoPort is only a declared name, so no
// handle may be dereferenced as one. The cast cannot detect a wrong or stale pointer; it yields
// null only for a null handle, which PO_PORT_OR_2 then catches.
CCamPort* portOf(PoPort* port)
{
    return reinterpret_cast<CCamPort*>(port);
}

// The parameter type matters: a CPCIPort* passed here is first converted to its CCamPort base, and
// that base address becomes the handle. portOf reverses exactly this cast, so casting a CPCIPort*
// straight to PoPort* would break the round trip if the base were not at offset zero.
PoPort* handleOf(CCamPort* port)
{
    return reinterpret_cast<PoPort*>(port);
}

// Inverts the convention of the port classes, where non-zero means success. Negative values count
// as success too: -1 and 7 both give 0, and only 0 gives 1. Operations whose non-zero values
// differ in meaning must therefore not go through here; see PoReadFlashMemoryBlocks.
int frame(int operationResult)
{
    return operationResult != 0 ? 0 : 1;
}

// Operations only a board port has; another kind of port fails them.
CPCIPort* boardOf(CCamPort* port)
{
    // The cast checks the object's real type at run time and gives null for another kind of port.
    // Callers must test the result before use; the object must still be alive, because its type
    // information is read.
    return dynamic_cast<CPCIPort*>(port);
}

} // namespace

// Declares self in the calling function and returns from that function on a null handle, so it
// must stand first, as a statement of its own, and once per scope. As it expands to several
// statements, it cannot be the unbraced body of an if. The semicolon after the last return comes
// from the place of use.
#define PO_PORT_OR_2(p)             \
    CCamPort* self = portOf(p);     \
    if (!self)                      \
        return 2

extern "C" {

// ---------------------------------------------------------------- link set-up

int PoLinkInit(const void* config)
{
    // No result is looked at here, so the caller gets 0 whatever happens during set-up.
    CPCIPort::linkInit(config);
    return 0;
}

int PoLinkDeinit(void)
{
    CPCIPort::linkDeinit();
    return 0;
}

// --------------------------------------------------------- boards and ports

int PoEnumerate(PortInfo* list, uint32_t* count, int flag)
{
    // Without a count there is neither a capacity to read nor a place for the answer, so the call
    // ends with 0 and writes nothing.
    if (!count)
        return 0;
    // The sign is tested before the cast, since -1 would otherwise become 4294967295. With *count
    // 8, flag 3 keeps three records and flag 8 keeps eight, while 9 or -1 gives 0 and the list is
    // treated as fresh. The capacity must be read here, before enumerate reuses count for its
    // output.
    uint32_t listed = flag > 0 && static_cast<uint32_t>(flag) <= *count ? static_cast<uint32_t>(flag) : 0;
    if (!list) {
        *count = 0;
        return 0;
    }
    // Enumeration needs a port object but no open board, so a local one serves and is destroyed on
    // return. It has no connection with ports the caller already holds.
    CPCIPort temporary;
    temporary.enumerate(list, count, listed);
    return 0;
}

// Builds the port, opens it and hands it over only on success. Until *port is assigned this
// function owns the object, so each failure path after the allocation has to delete it.
int PoOpen(const PortInfo* info, PoPort** port)
{
    if (!info || !port)
        return 1;
    // The nothrow form reports a failed allocation as null, which becomes result 1 instead of a
    // bad_alloc crossing the C boundary.
    auto* board = new (std::nothrow) CPCIPort;
    if (!board)
        return 1;
    // Open follows the port classes' convention, non-zero for success. From the assignment on the
    // caller owns the port and must give it back through PoClose.
    if (board->Open(info)) {
        *port = handleOf(board);
        return 0;
    }
    // The code lives in the port object, so it has to be fetched before the delete.
    int code = board->GetErrorCode();
    delete board;
    // A failed Open may leave the error code at 0, which the caller would read as success; 1
    // replaces it. A code of 1001 is returned as it is.
    return code != 0 ? code : 1;
}

// Ends the handle's life. No lock is taken here, so the caller must make sure that no other thread
// is still inside a call on this port or waiting in PoLock.
int PoClose(PoPort* port)
{
    PO_PORT_OR_2(port);
    // Close must run while the object is whole, hence before the delete. Its result is not passed
    // on: the port is freed and 0 returned in either case.
    if (CPCIPort* board = boardOf(self))
        board->Close();
    delete self;
    return 0;
}

int PoAttach(PoPort* port)
{
    PO_PORT_OR_2(port);
    return frame(self->Attach());
}

int PoReset(PoPort* port)
{
    PO_PORT_OR_2(port);
    return frame(self->Reset());
}

int PoSetConnectionFlag(PoPort* port, int flag)
{
    PO_PORT_OR_2(port);
    return frame(self->SetConnectionFlag(flag));
}

int PoGetVendorInfo(PoPort* port, void* record)
{
    PO_PORT_OR_2(port);
    // The vendor record is an operation of board ports only, so another kind of port fails with 1,
    // as a null record does, before anything is read.
    CPCIPort* board = boardOf(self);
    if (!board || !record)
        return 1;
    return frame(board->GetVendorInfo(record));
}

// ------------------------------------------------ locking, errors, logging

int PoLock(PoPort* port, int timeoutMs, int* result)
{
    PO_PORT_OR_2(port);
    // A port without a semaphore skips the wait and counts as acquired: *result and the return
    // value are both 0 although nothing is held. With a semaphore, a time-out gives *result 3 and
    // return value 1.
    OsSemHandle sem = self->portSemaphore();
    int wait = sem ? OS_SemWait(sem, timeoutMs) : 0;
    if (result)
        *result = wait;
    // A caller that does not read the wait result must still learn that it
    // does not hold the lock.
    return wait == 0 ? 0 : 1;
}

int PoUnlock(PoPort* port)
{
    PO_PORT_OR_2(port);
    // Releases without checking who holds the lock, so call it once for each PoLock that returned
    // 0, and not after one that returned 1.
    if (OsSemHandle sem = self->portSemaphore())
        OS_SemRelease(sem);
    return 0;
}

int PoGetErrorCode(PoPort* port, int* code)
{
    // Reading does not clear the code; it stays until PoResetErrorCode or a later operation
    // changes it.
    PO_PORT_OR_2(port);
    if (!code)
        return 1;
    *code = self->GetErrorCode();
    return 0;
}

int PoResetErrorCode(PoPort* port)
{
    PO_PORT_OR_2(port);
    self->setErrorCode(0);
    return 0;
}

int PoEnablePortLog(PoPort* port, uint32_t portId, const char* path, int level)
{
    PO_PORT_OR_2(port);
    // Both a null path and level 0 end in level 0. The null is replaced by an empty string so that
    // setPathWithId gets a valid pointer in either case.
    if (!path || level == 0)
        self->portLog().setPathWithId(portId, path ? path : "", 0);
    else
        self->portLog().setPathWithId(portId, path, level);
    return 0;
}

int PoSetAnnouncementCallback(PoPort* port, PoAnnouncementFn callback, void* context)
{
    PO_PORT_OR_2(port);
    // The context is handed on untouched and comes back on the port's worker threads, so what it
    // points to must stay valid for as long as those threads can announce something.
    self->SetAnnouncementCallback(callback, context);
    return 0;
}

// ---------------------------------------------- settings and parameters

int PoWriteData(PoPort* port, int flag, const void* data, uint32_t length)
{
    PO_PORT_OR_2(port);
    // Applies to the one-byte stop form as well: it too needs a non-null pointer.
    if (!data)
        return 1;
    // With flag 0 and a 1024-byte block, length 1024 or more passes, 1 passes as the stop form,
    // and 0 or 512 is refused with 1 before the port sees it.
    if (flag == 0) {
        // The settings writer reads a whole block; a shorter buffer would be
        // read past its end. One byte is the stop form of board ports (the
        // grab closes, the trigger monitor stops).
        if (length < sizeof(SettingsBlock) && length != 1)
            return 1;
        // Although data is declared const, the settings writer may copy words back into it, so the
        // caller must pass writable memory and not a constant block.
        return frame(self->WriteSettings(data, length));
    }
    // Raw writes have no block size to meet, so any length is forwarded, zero included.
    return frame(self->WriteRawData(data, length));
}

int PoGetPortParameter(PoPort* port, int id, int* value)
{
    PO_PORT_OR_2(port);
    if (!value)
        return 1;
    return frame(self->GetPortParameter(id, value));
}

int PoSetPortParameter(PoPort* port, int id, int value)
{
    PO_PORT_OR_2(port);
    return frame(self->SetPortParameter(id, value));
}

int PoGetPortBrocParameter(PoPort* port, int id, void* block)
{
    PO_PORT_OR_2(port);
    if (!block)
        return 1;
    return frame(self->GetPortBrocParameter(id, block));
}

int PoReadInfo(PoPort* port, int item, void* first, void* second)
{
    PO_PORT_OR_2(port);
    return frame(self->ReadInfo(item, first, second));
}

int PoSetRegisterConstraints(PoPort* port, const RegisterConstraint* list, uint32_t count)
{
    PO_PORT_OR_2(port);
    // A null list is passed through on purpose: it is the request to clear the constraints.
    return frame(self->SetRegisterConstraints(list, count));
}

int PoGetRegisterConstraints(PoPort* port, RegisterConstraint* list, uint32_t* count)
{
    PO_PORT_OR_2(port);
    // Only count is tested, because a null list is a valid request for the number of constraints.
    // A caller can ask for the number first, allocate, and call again with that capacity.
    if (!count)
        return 1;
    return frame(self->GetRegisterConstraints(list, count));
}

int PoWriteClockSpeed(PoPort* port, uint32_t first, uint32_t second, void* info)
{
    PO_PORT_OR_2(port);
    return frame(self->WriteClockSpeed(first, second, info));
}

int PoSendTiming(PoPort* port, const void* timing)
{
    PO_PORT_OR_2(port);
    if (!timing)
        return 1;
    return frame(self->SendTiming(timing));
}

int PoGetTime(PoPort* port, int* o1, int* o2, int* o3, int* o4, int* o5)
{
    PO_PORT_OR_2(port);
    return frame(self->GetTime(o1, o2, o3, o4, o5));
}

int PoSetPllPhase(PoPort* port, int first, int second)
{
    PO_PORT_OR_2(port);
    return frame(self->SetPllPhase(first, second));
}

int PoConfigureSteps(PoPort* port, void* steps)
{
    PO_PORT_OR_2(port);
    return frame(self->ConfigureSteps(steps));
}

int PoWriteCurrCalib(PoPort* port, int a, int b, int c, int d, const void* data)
{
    PO_PORT_OR_2(port);
    if (!data)
        return 1;
    return frame(self->WriteCurrCalib(a, b, c, d, data));
}

int PoDebug(PoPort* port, int code, uint32_t length, void* data)
{
    PO_PORT_OR_2(port);
    // Null data is accepted only together with length 0, for codes that carry no data.
    if (!data && length != 0)
        return 1;
    return frame(self->Debug(code, length, data));
}

// --------------------------------------------------- registers and memory

int PoReadRegister(PoPort* port, uint32_t reg, uint32_t* value)
{
    PO_PORT_OR_2(port);
    if (!value)
        return 1;
    return frame(self->ReadRegister(reg, value));
}

int PoWriteRegister(PoPort* port, uint32_t reg, uint32_t value)
{
    PO_PORT_OR_2(port);
    return frame(self->WriteRegister(reg, value));
}

int PoWriteAM40Register(PoPort* port, uint16_t value)
{
    PO_PORT_OR_2(port);
    return frame(self->WriteAM40Register(value));
}

int PoReadMemory(PoPort* port, uint32_t kind, uint32_t addressLow, uint32_t addressHigh, void* buffer, int length)
{
    PO_PORT_OR_2(port);
    // The length is signed, so negative values are refused before they could reach the port as a
    // size. Length 0 goes through even with a null buffer; a null buffer with length 16 gives 1.
    if (length < 0 || (!buffer && length > 0))
        return 1;
    return frame(self->ReadMemory(kind, addressLow, addressHigh, buffer, length));
}

int PoWriteMemory(PoPort* port, uint32_t kind, uint32_t addressLow, uint32_t addressHigh, const void* buffer,
                  int length)
{
    PO_PORT_OR_2(port);
    // Same rule as in PoReadMemory: no negative length, and a null buffer only when there is
    // nothing to write.
    if (length < 0 || (!buffer && length > 0))
        return 1;
    return frame(self->WriteMemory(kind, addressLow, addressHigh, buffer, length));
}

int PoReadData(PoPort* port, void* buffer, uint32_t length)
{
    PO_PORT_OR_2(port);
    if (!buffer && length > 0)
        return 1;
    return frame(self->ReadData(buffer, length));
}

int PoReadADCMemory(PoPort* port, void* buffer, uint32_t length)
{
    PO_PORT_OR_2(port);
    if (!buffer && length > 0)
        return 1;
    return frame(self->ReadADCMemory(buffer, length));
}

int PoWriteADCMemory(PoPort* port, const void* buffer, uint32_t length)
{
    PO_PORT_OR_2(port);
    if (!buffer && length > 0)
        return 1;
    return frame(self->WriteADCMemory(buffer, length));
}

int PoGetBufferTrashSize(PoPort* port, uint16_t* size)
{
    PO_PORT_OR_2(port);
    if (!size)
        return 1;
    return frame(self->GetBufferTrashSize(size));
}

int PoEraseMemory(PoPort* port)
{
    PO_PORT_OR_2(port);
    return frame(self->EraseMemory());
}

int PoReadWriteEEPROM(PoPort* port, int write, void* buffer, uint32_t length)
{
    PO_PORT_OR_2(port);
    if (!buffer && length > 0)
        return 1;
    return frame(self->ReadWriteEEPROM(write, buffer, length));
}

int PoReadWriteSensorRegs(PoPort* port, int write, void* buffer, uint32_t length)
{
    PO_PORT_OR_2(port);
    if (!buffer && length > 0)
        return 1;
    return frame(self->ReadWriteSensorRegs(write, buffer, length));
}

int PoWriteDACs(PoPort* port, const void* values, uint32_t count)
{
    PO_PORT_OR_2(port);
    if (!values && count > 0)
        return 1;
    return frame(self->WriteDACs(values, count));
}

int PoFlushSensor(PoPort* port)
{
    PO_PORT_OR_2(port);
    return frame(self->FlushSensor());
}

// ------------------------------------------ images, grabbing and triggers

int PoPrepareForRead(PoPort* port, int flag, uint32_t count)
{
    PO_PORT_OR_2(port);
    // The flag picks between two different operations; count reaches the port only when the flag
    // is non-zero.
    return frame(flag == 0 ? self->PrepareForRead() : self->PrepareForReadFrames(count));
}

int PoStopReading(PoPort* port, uint32_t first, uint32_t second)
{
    PO_PORT_OR_2(port);
    return frame(self->StopReading(first, second));
}

int PoPreReadImage(PoPort* port, int a, int b, int c)
{
    PO_PORT_OR_2(port);
    // Returned without frame, since this operation already uses 0 for success and the mapping
    // would turn that into 1.
    return self->PreReadImage(a, b, c);
}

int PoReadImage(PoPort* port, uint32_t a, uint32_t b, uint32_t c, void* buffer, uint32_t d, uint32_t mode,
                uint32_t e, uint32_t* out)
{
    PO_PORT_OR_2(port);
    // The operation's own status goes to the caller, so 0 is success here as well. Passing it
    // through frame would report a good read as 1 and hide every board status behind 0.
    return self->ReadImage(a, b, c, buffer, d, mode, e, out);
}

int PoReadToVideo(PoPort* port, int a, int b, int c)
{
    PO_PORT_OR_2(port);
    return frame(self->ReadToVideo(a, b, c));
}

int PoOpenGrab(PoPort* port, int a, int b, int c)
{
    PO_PORT_OR_2(port);
    return frame(self->OpenGrab(a, b, c));
}

int PoCloseGrab(PoPort* port, int a)
{
    PO_PORT_OR_2(port);
    return frame(self->CloseGrab(a));
}

int PoStartGrab(PoPort* port, int a, int b, int c, int d, int e)
{
    PO_PORT_OR_2(port);
    return frame(self->StartGrab(a, b, c, d, e));
}

int PoStopGrab(PoPort* port, int* value)
{
    PO_PORT_OR_2(port);
    // A null value is allowed and forwarded, for callers that only want the recording stopped.
    return frame(self->StopGrab(value));
}

int PoTrigger(PoPort* port)
{
    PO_PORT_OR_2(port);
    return frame(self->Trigger());
}

int PoGetTriggerPos(PoPort* port, int* first, int* second)
{
    PO_PORT_OR_2(port);
    return frame(self->GetTriggerPos(first, second));
}

int PoGetLatestFrameIndex(PoPort* port, uint32_t* index)
{
    PO_PORT_OR_2(port);
    // Only board ports have this operation. Another kind of port, or a null index, gives 1 and
    // leaves *index unwritten.
    CPCIPort* board = boardOf(self);
    if (!board || !index)
        return 1;
    return frame(board->GetLatestFrameIndex(index));
}

int PoGetStatus(PoPort* port, int flag, int* status)
{
    PO_PORT_OR_2(port);
    if (!status)
        return 1;
    if (flag == 0)
        return frame(self->GetStatus(status));
    // Starts at 0 so that *status is defined even if the operation fails without writing. The byte
    // is unsigned, so 0x81 arrives as 129 and not as a negative number.
    uint8_t extended = 0;
    // The result is kept apart because *status is stored whether or not the operation succeeded;
    // the caller must look at the return value to tell a real 0 from a failed read.
    int result = self->GetExtendedStatus(&extended);
    *status = extended;
    return frame(result);
}

int PoSetFrameSize(PoPort* port, uint32_t frameSize, uint32_t second)
{
    PO_PORT_OR_2(port);
    return frame(self->SetFrameSize(frameSize, second));
}

int PoGetTotRecFrames(PoPort* port, uint32_t* frames)
{
    PO_PORT_OR_2(port);
    if (!frames)
        return 1;
    return frame(self->GetTotRecFrames(frames));
}

int PoReadBkgAndPSCBuffers(PoPort* port, void* background, uint32_t a, uint32_t b, void* psc, uint32_t c,
                           uint32_t d, uint32_t e)
{
    PO_PORT_OR_2(port);
    return frame(self->ReadBkgAndPSCBuffers(background, a, b, psc, c, d, e));
}

int PoConfigureWriteToDisk(PoPort* port, int enable, const void* config, uint64_t first, uint64_t second)
{
    PO_PORT_OR_2(port);
    // The two 64-bit words carry the progress callback and its context and are not interpreted
    // here. Both must stay valid until the run has made its last report.
    return frame(self->ConfigureWriteToDisk(enable, config, first, second));
}

// ------------------------------------------------ playback and recordings

int PoPlayBackVideo(PoPort* port, int a, int b, int c, int d, int e, int f)
{
    PO_PORT_OR_2(port);
    return frame(self->PlayBackVideo(a, b, c, d, e, f));
}

int PoPlayBackVideoStatus(PoPort* port, int* position, uint8_t* first, uint8_t* second)
{
    PO_PORT_OR_2(port);
    return frame(self->PlayBackVideoStatus(position, first, second));
}

int PoReadRecordedSegments(PoPort* port, void* segments, uint32_t* count)
{
    PO_PORT_OR_2(port);
    // The order of the tests matters: count is checked for null before *count is read. A null
    // segment array passes only with a capacity of 0.
    if (!count || (!segments && *count > 0))
        return 1;
    return frame(self->ReadRecordedSegments(segments, count));
}

int PoGetAddressList(PoPort* port, int a, int b, void* list)
{
    PO_PORT_OR_2(port);
    return frame(self->GetAddressList(a, b, list));
}

// ----------------------------------- flash, camera storage, name, comment

int PoOpenFlashMemory(PoPort* port, int mode, int* size, int a, int b)
{
    PO_PORT_OR_2(port);
    // The flash user area belongs to board ports, so opening, closing and writing it go through
    // boardOf, and another kind of port gives 1.
    CPCIPort* board = boardOf(self);
    if (!board)
        return 1;
    return frame(board->OpenFlashMemory(mode, size, a, b));
}

int PoCloseFlashMemory(PoPort* port)
{
    PO_PORT_OR_2(port);
    CPCIPort* board = boardOf(self);
    if (!board)
        return 1;
    return frame(board->CloseFlashMemory());
}

int PoWriteFlashMemoryBlocks(PoPort* port, uint32_t offset, uint32_t length, const void* data)
{
    PO_PORT_OR_2(port);
    CPCIPort* board = boardOf(self);
    // A null data pointer is tolerated only for a write of zero bytes.
    if (!board || (!data && length > 0))
        return 1;
    return frame(board->WriteFlashMemoryBlocks(offset, length, data));
}

int PoReadFlashMemoryBlocks(PoPort* port, uint32_t start, uint32_t count, void* data)
{
    PO_PORT_OR_2(port);
    if (!data && count > 0)
        return 1;
    // This operation returns 1 for success and other non-zero values for read errors, so frame
    // would report 0x81 as success. Each known value is mapped by hand, and anything else, 0
    // included, becomes 1.
    switch (self->ReadFlashMemoryBlocks(start, count, data)) {
    case 1: return 0;
    case 0x81: return 5001;
    case 0x82: return 5002;
    default: return 1;
    }
}

int PoReadFlashMemorySize(PoPort* port, int* size)
{
    PO_PORT_OR_2(port);
    if (!size)
        return 1;
    return frame(self->ReadFlashMemorySize(size));
}

int PoFlashOperation(PoPort* port, int op, void* data)
{
    PO_PORT_OR_2(port);
    // What data must hold depends on op, and some ops use none, so the pointer is forwarded
    // without a check; the caller must supply the size that op needs.
    return frame(self->FlashOperation(op, data));
}

int PoWriteCameraName(PoPort* port, const char* name)
{
    PO_PORT_OR_2(port);
    if (!name)
        return 1;
    return frame(self->WriteCameraName(name));
}

int PoReadWriteCameraComment(PoPort* port, int write, char* comment)
{
    PO_PORT_OR_2(port);
    // Needed in both directions: the same pointer receives the comment when write is 0 and
    // supplies it otherwise.
    if (!comment)
        return 1;
    return frame(self->ReadWriteCameraComment(write, comment));
}

int PoReadFwInfo(PoPort* port, void* buffer, uint32_t length)
{
    PO_PORT_OR_2(port);
    if (!buffer && length > 0)
        return 1;
    return frame(self->ReadFwInfo(buffer, length));
}

int PoReadWriteLookupTable(PoPort* port, int write, uint16_t* table, uint32_t count)
{
    PO_PORT_OR_2(port);
    // count is in 16-bit entries, not bytes, so a table of 4096 entries takes 8192 bytes.
    if (!table && count > 0)
        return 1;
    return frame(self->ReadWriteLookupTable(write, table, count));
}

// ------------------------------- network and wireless on a temporary port

// The board port is built without being opened, asked once and destroyed:
// no device stays open and nothing survives the call. The call is made
// non-virtually, on the board port's own operation.
#define PO_TEMPORARY_PORT(info, call)   \
    if (!(info))                        \
        return 1;                       \
    CPCIPort temporary;                 \
    return frame(temporary.CPCIPort::call)

int PoSetIpAddress(const PortInfo* info, uint32_t first, uint32_t second)
{
    // The commas inside the call's parentheses do not split the macro argument; the line expands
    // to temporary.CPCIPort::SetIpAddress(info, first, second). The macro itself returns, so a
    // statement placed after it would not run.
    PO_TEMPORARY_PORT(info, SetIpAddress(info, first, second));
}

int PoGetIpAddress(const PortInfo* info, void* first, void* second)
{
    // Only info is tested by the macro; first and second are outputs that the caller must supply.
    PO_TEMPORARY_PORT(info, GetIpAddress(info, first, second));
}

int PoSetCmdPort(const PortInfo* info, uint32_t port)
{
    PO_TEMPORARY_PORT(info, SetCmdPort(info, port));
}

int PoSetDefaultGw(const PortInfo* info, uint32_t gateway)
{
    PO_TEMPORARY_PORT(info, SetDefaultGw(info, gateway));
}

int PoWiFiEnumAccessPoints(const PortInfo* info, void* list)
{
    PO_TEMPORARY_PORT(info, WiFiEnumAccessPoints(info, list));
}

int PoWiFiSendCommand(const PortInfo* info, int command, void* data)
{
    // The data pointer serves for input and output, so it must stay writable during the call.
    PO_TEMPORARY_PORT(info, WiFiSendCommand(info, command, data));
}

} // extern "C"
