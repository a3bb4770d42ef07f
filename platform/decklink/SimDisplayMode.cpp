#include "SimDisplayMode.h"

namespace sim {

HRESULT SimDisplayMode::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IDeckLinkDisplayMode)
        return give(static_cast<IDeckLinkDisplayMode*>(this), object);
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT SimDisplayMode::GetName(DLString* name)
{
    if (!name) return E_POINTER;
    *name = nullptr;
    if (m_nameFails) return E_FAIL;
    *name = newString(m_mode.name);
    return S_OK;
}

HRESULT SimDisplayMode::GetFrameRate(DLTimeValue* frameDuration, DLTimeValue* timeScale)
{
    if (!frameDuration || !timeScale) return E_POINTER;
    *frameDuration = m_mode.frameDuration;
    *timeScale = m_mode.timeScale;
    return S_OK;
}

} // namespace sim
