#pragma once

// The capture-card driver interface as the capture plug-in uses it: a small
// COM-style object model (reference counting, QueryInterface by GUID), the
// driver's interfaces and the three run-time calls that bring it up.
//
// Conventions, as for every COM-style call:
// - Results are HRESULT values: 0 (S_OK) or another non-negative value is
//   success, a negative value an error.
// - An interface pointer handed out through an out parameter carries one
//   reference for the caller, who releases it with Release().
// - Texts handed out through an out parameter (DLString) are allocated by
//   the driver; the caller frees them with DLFreeString().
// - Callbacks (IDeckLinkInputCallback) run on the driver's own threads.

#include <cstdint>

using HRESULT = int32_t;
using ULONG = uint32_t;

struct GUID
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
using REFIID = const GUID&;
using REFCLSID = const GUID&;

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.data4[i] != b.data4[i]) return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b)
{
    return !(a == b);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = HRESULT(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154u);
constexpr HRESULT CO_E_NOTINITIALIZED = HRESULT(0x800401F0u);
constexpr HRESULT RPC_E_CHANGED_MODE = HRESULT(0x80010106u);

constexpr bool dlSucceeded(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool dlFailed(HRESULT hr)
{
    return hr < 0;
}

// Class contexts for CoCreateInstance; the plug-in asks for all of them.
constexpr uint32_t CLSCTX_ALL = 23;

// Four-character codes: the bytes, most significant first, are the four
// ASCII characters ('Hp60' is 0x48703630).
constexpr uint32_t dlFourCC(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

using DLDisplayMode = uint32_t; // four-character display-mode code
using DLPixelFormat = uint32_t; // four-character code, or 32 for 8-bit ARGB
using DLAttributeID = uint32_t; // four-character attribute code
using DLVideoInputFlags = uint32_t;
using DLFrameFlags = uint32_t;
using DLFormatChangedEvents = uint32_t;
using DLDetectedFormatFlags = uint32_t;
using DLTimeValue = int64_t;
using DLString = char16_t*; // zero-terminated UTF-16, driver-allocated

// Display modes the driver knows (a selection; the driver lists what a card
// supports through GetDisplayMode).
constexpr DLDisplayMode dlModeNTSC = dlFourCC("ntsc");
constexpr DLDisplayMode dlModePAL = dlFourCC("pal ");
constexpr DLDisplayMode dlModeHD1080p2398 = dlFourCC("23ps");
constexpr DLDisplayMode dlModeHD1080p24 = dlFourCC("24ps");
constexpr DLDisplayMode dlModeHD1080p25 = dlFourCC("Hp25");
constexpr DLDisplayMode dlModeHD1080p2997 = dlFourCC("Hp29");
constexpr DLDisplayMode dlModeHD1080p30 = dlFourCC("Hp30");
constexpr DLDisplayMode dlModeHD1080p50 = dlFourCC("Hp50");
constexpr DLDisplayMode dlModeHD1080p5994 = dlFourCC("Hp59");
constexpr DLDisplayMode dlModeHD1080p60 = dlFourCC("Hp60");
constexpr DLDisplayMode dlModeHD720p50 = dlFourCC("hp50");
constexpr DLDisplayMode dlModeHD720p5994 = dlFourCC("hp59");
constexpr DLDisplayMode dlModeHD720p60 = dlFourCC("hp60");
constexpr DLDisplayMode dlModeUnknown = dlFourCC("iunk");

constexpr DLPixelFormat dlFormat8BitYUV = dlFourCC("2vuy"); // U Y V Y, 2 bytes a pixel
constexpr DLPixelFormat dlFormat10BitYUV = dlFourCC("v210");
constexpr DLPixelFormat dlFormat8BitARGB = 32;               // 4 bytes a pixel
constexpr DLPixelFormat dlFormat8BitBGRA = dlFourCC("BGRA"); // 4 bytes a pixel

// Profile attributes (integer).
constexpr DLAttributeID dlAttrDeviceInterface = dlFourCC("dbus");
constexpr DLAttributeID dlAttrDuplexMode = dlFourCC("dupx");
constexpr DLAttributeID dlAttrVideoIOSupport = dlFourCC("vios");

constexpr int64_t dlInterfacePCI = dlFourCC("pci ");
constexpr int64_t dlInterfaceThunderbolt = dlFourCC("thun");
constexpr int64_t dlInterfaceUSB = dlFourCC("usb ");

constexpr int64_t dlDuplexFull = dlFourCC("dxfu");
constexpr int64_t dlDuplexHalf = dlFourCC("dxha");
constexpr int64_t dlDuplexSimplex = dlFourCC("dxsp");
constexpr int64_t dlDuplexInactive = dlFourCC("dxin");

constexpr int64_t dlVideoIOCapture = 1;  // bit 0 of 'vios'
constexpr int64_t dlVideoIOPlayback = 2; // bit 1 of 'vios'

constexpr DLVideoInputFlags dlVideoInputFlagDefault = 0;
constexpr DLVideoInputFlags dlVideoInputEnableFormatDetection = 1;

// Bit 31 of a frame's flags: the input had no source when it was captured.
constexpr DLFrameFlags dlFrameHasNoInputSource = 0x80000000u;

constexpr DLFormatChangedEvents dlFormatChangedDisplayMode = 1;
constexpr DLFormatChangedEvents dlFormatChangedColorspace = 4;
constexpr DLDetectedFormatFlags dlDetectedYCbCr422 = 1;
constexpr DLDetectedFormatFlags dlDetectedRGB444 = 2;

// Interface and class identifiers.
constexpr GUID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID CLSID_CDeckLinkIterator = {
    0xBA6C6F44, 0x6DA5, 0x4DCE, {0x94, 0xAA, 0xEE, 0x2D, 0x13, 0x72, 0xA6, 0x76}};
constexpr GUID IID_IDeckLinkIterator = {
    0x50FB36CD, 0x3063, 0x4B73, {0xBD, 0xBB, 0x95, 0x80, 0x87, 0xF2, 0xD8, 0xBA}};
constexpr GUID IID_IDeckLinkProfileAttributes = {
    0x17D4BF8E, 0x4911, 0x473A, {0x80, 0xA0, 0x73, 0x1C, 0xF6, 0xFF, 0x34, 0x5B}};
constexpr GUID IID_IDeckLinkStatus = {
    0x5F558200, 0x4028, 0x49BC, {0xBE, 0xAC, 0xDB, 0x3F, 0xA4, 0xA9, 0x6E, 0x46}};
constexpr GUID IID_IDeckLinkInput = {
    0x9434C6E4, 0xB15D, 0x4B1C, {0x97, 0x9E, 0x66, 0x1E, 0x3D, 0xDC, 0xB4, 0xB9}};
// Two revisions of the input callback; a callback object answers to both.
constexpr GUID IID_IDeckLinkInputCallback = {
    0xDD04E5EC, 0x7415, 0x42AB, {0xAE, 0x4A, 0xE8, 0x0C, 0x4D, 0xFC, 0x04, 0x4A}};
constexpr GUID IID_IDeckLinkInputCallback_v11 = {
    0xB002A1EC, 0x070D, 0x4288, {0x82, 0x89, 0xBD, 0x5D, 0x36, 0xE5, 0xFF, 0x0D}};
// Our own identifiers for the interfaces the plug-in never asks for by GUID.
constexpr GUID IID_IDeckLink = {
    0x6A8E13C1, 0x52D0, 0x4E7B, {0x9D, 0x21, 0x0B, 0x3F, 0x7C, 0x44, 0xA5, 0x10}};
constexpr GUID IID_IDeckLinkDisplayMode = {
    0x6A8E13C2, 0x52D0, 0x4E7B, {0x9D, 0x21, 0x0B, 0x3F, 0x7C, 0x44, 0xA5, 0x11}};
constexpr GUID IID_IDeckLinkVideoInputFrame = {
    0x6A8E13C3, 0x52D0, 0x4E7B, {0x9D, 0x21, 0x0B, 0x3F, 0x7C, 0x44, 0xA5, 0x12}};

class IUnknown
{
public:
    // Null out pointer: E_INVALIDARG (E_POINTER tolerated); unknown identifier:
    // E_NOINTERFACE with *object cleared; else a new reference in *object.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    // Returns the count left; the object is gone when it reaches 0.
    virtual ULONG Release() = 0;

protected:
    // Objects go away through Release(), never through delete on an interface.
    ~IUnknown() = default;
};

class IDeckLinkAudioInputPacket;

class IDeckLinkDisplayMode : public IUnknown
{
public:
    virtual HRESULT GetName(DLString* name) = 0;
    virtual DLDisplayMode GetDisplayMode() = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    // Frame duration in units of 1/timeScale seconds (1001/60000 for 59.94 Hz).
    virtual HRESULT GetFrameRate(DLTimeValue* frameDuration, DLTimeValue* timeScale) = 0;
};

class IDeckLinkVideoInputFrame : public IUnknown
{
public:
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual int32_t GetRowBytes() = 0;
    virtual DLPixelFormat GetPixelFormat() = 0;
    virtual DLFrameFlags GetFlags() = 0;
    // The bytes belong to the driver and stay valid only until the callback
    // that delivered the frame returns.
    virtual HRESULT GetBytes(void** buffer) = 0;
};

class IDeckLinkInputCallback : public IUnknown
{
public:
    virtual HRESULT VideoInputFormatChanged(DLFormatChangedEvents events,
                                            IDeckLinkDisplayMode* newMode,
                                            DLDetectedFormatFlags detectedSignalFlags) = 0;
    // audioPacket is null when audio input is disabled.
    virtual HRESULT VideoInputFrameArrived(IDeckLinkVideoInputFrame* videoFrame,
                                           IDeckLinkAudioInputPacket* audioPacket) = 0;
};

class IDeckLinkInput : public IUnknown
{
public:
    // The input keeps a reference to the callback until it is replaced or
    // cleared with null.
    virtual HRESULT SetCallback(IDeckLinkInputCallback* callback) = 0;
    // E_INVALIDARG for a mode or pixel format the card does not capture,
    // E_ACCESSDENIED while the streams run.
    virtual HRESULT EnableVideoInput(DLDisplayMode mode, DLPixelFormat format,
                                     DLVideoInputFlags flags) = 0;
    virtual HRESULT DisableVideoInput() = 0;
    virtual HRESULT DisableAudioInput() = 0;
    // Starts the driver thread that delivers frames at the mode's rate.
    virtual HRESULT StartStreams() = 0;
    // Returns once no callback runs or can still start (except when called
    // from the callback itself).
    virtual HRESULT StopStreams() = 0;
    virtual HRESULT FlushStreams() = 0;
    virtual HRESULT GetDisplayMode(DLDisplayMode mode, IDeckLinkDisplayMode** result) = 0;
};

class IDeckLinkProfileAttributes : public IUnknown
{
public:
    virtual HRESULT GetInt(DLAttributeID id, int64_t* value) = 0;
};

// Device status; the plug-in asks for it to learn whether the driver serves
// the device at all.
class IDeckLinkStatus : public IUnknown
{
public:
    virtual HRESULT GetInt(uint32_t statusId, int64_t* value) = 0;
};

class IDeckLink : public IUnknown
{
public:
    virtual HRESULT GetModelName(DLString* name) = 0;
    virtual HRESULT GetDisplayName(DLString* name) = 0;
};

class IDeckLinkIterator : public IUnknown
{
public:
    // S_OK with a device (one reference for the caller), S_FALSE with null
    // once every device has been listed.
    virtual HRESULT Next(IDeckLink** device) = 0;
};

#define KXV_DECKLINK_API __attribute__((visibility("default")))

extern "C" {
// Per-thread initialisation of the run time: S_OK the first time on a
// thread, S_FALSE when the thread is initialised already (each call is
// balanced by a CoUninitialize); RPC_E_CHANGED_MODE when the thread's run
// time was set up in another way (not to be balanced).
KXV_DECKLINK_API HRESULT CoInitialize(void* reserved);
KXV_DECKLINK_API void CoUninitialize();
// Creates an object of the class; CO_E_NOTINITIALIZED on a thread without
// CoInitialize, REGDB_E_CLASSNOTREG when the driver is not installed.
KXV_DECKLINK_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t classContext,
                                          REFIID iid, void** object);
KXV_DECKLINK_API void DLFreeString(DLString text);
}
