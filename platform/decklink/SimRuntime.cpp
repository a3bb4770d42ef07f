// The run-time calls of the driver interface and the driver's bookkeeping.

#include "KxvDeckLinkDriver.h"
#include "KxvDeckLinkSim.h"
#include "SimConfig.h"
#include "SimIterator.h"
#include "SimUnknown.h"

#include <atomic>
#include <cstring>
#include <string>

namespace {
// Atomic because objects are created and released on the driver threads as well as on the
// callers'.
std::atomic<int> liveObjects{0};
std::atomic<int> liveStrings{0};
std::atomic<int> comUsers{0};
// Each thread has its own count, so a thread must initialise for itself before it can create the
// iterator.
thread_local int comInitCount = 0;

std::u16string utf16(const char* utf8)
{
    // The driver's names are plain text; decode UTF-8 so that any name works.
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t cp = *p++;
        int extra = 0;
        // The lead byte tells how many bytes follow, and the mask removes its length bits. A stray
        // byte from 0x80 to 0xBF fits no case and passes through as a character of that value.
        if (cp >= 0xF0) {
            cp &= 0x07;
            extra = 3;
        } else if (cp >= 0xE0) {
            cp &= 0x0F;
            extra = 2;
        } else if (cp >= 0xC0) {
            cp &= 0x1F;
            extra = 1;
        }
        // Ends early at a byte that is no continuation, the closing zero included, so a sequence
        // cut short does not run past the text.
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra)
            cp = (cp << 6) | (*p++ & 0x3F);
        // A surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
        // 0xD83D and whose lower ten bits 0x200 give 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}
} // namespace

namespace sim {

void objectCreated()
{
    ++liveObjects;
}
void objectDestroyed()
{
    --liveObjects;
}

DLString newString(const char* utf8)
{
    const std::u16string text = utf16(utf8);
    auto* copy = new char16_t[text.size() + 1];
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    ++liveStrings;
    return copy;
}

} // namespace sim

extern "C" {

HRESULT CoInitialize(void* /*reserved*/)
{
    // As on a thread whose run time another component set up differently.
    if (sim::SimConfig::fromEnvironment().comRefused) return RPC_E_CHANGED_MODE;
    // Only the first call on a thread counts it as a user; each nested call needs its own
    // CoUninitialize.
    if (comInitCount++ > 0) return S_FALSE;
    ++comUsers;
    return S_OK;
}

void CoUninitialize()
{
    // A call without a matching CoInitialize is ignored, which keeps both counts from going below
    // zero.
    if (comInitCount == 0) return;
    if (--comInitCount == 0) --comUsers;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t /*classContext*/, REFIID iid,
                         void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (comInitCount == 0) return CO_E_NOTINITIALIZED;
    if (outer) return E_INVALIDARG;
    if (clsid != CLSID_CDeckLinkIterator) return REGDB_E_CLASSNOTREG;
    sim::SimConfig config = sim::SimConfig::fromEnvironment();
    if (!config.driverInstalled) return REGDB_E_CLASSNOTREG;
    auto* iterator = new sim::SimIterator(std::move(config));
    const HRESULT result = iterator->QueryInterface(iid, object);
    // The iterator starts with one reference and QueryInterface adds the caller's. Dropping the
    // first leaves the caller as sole owner, or deletes the iterator if iid was refused.
    iterator->Release();
    return result;
}

void DLFreeString(DLString text)
{
    if (!text) return;
    delete[] text;
    --liveStrings;
}

int KxvDeckLinkSimLiveObjects()
{
    return liveObjects;
}
int KxvDeckLinkSimLiveStrings()
{
    return liveStrings;
}
int KxvDeckLinkSimComUsers()
{
    return comUsers;
}
}
