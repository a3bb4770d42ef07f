/*
 * Answers the calls on a display mode from its row in the mode table; a name is handed out as a
 * new string that the caller gives back through DLFreeString.
 */
#include "SimDisplayMode.h"

namespace sim {

HRESULT SimDisplayMode::QueryInterface(REFIID iid, void** object)
{
    return answerOnly(static_cast<IDeckLinkDisplayMode*>(this), IID_IDeckLinkDisplayMode, iid,
                      object);
}

HRESULT SimDisplayMode::GetName(DLString* name)
{
    if (!name) return E_POINTER;
    *name = nullptr;
    // The name is already null here, so a failed call leaves nothing to free.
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
