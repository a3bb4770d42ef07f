/*
 * Presents one row of the mode table as a reference-counted driver object, with a switch that
 * makes reading its name fail.
 */
#pragma once

#include "SimModes.h"
#include "SimUnknown.h"

namespace sim {

class SimDisplayMode : public SimUnknown<IDeckLinkDisplayMode>
{
public:
    SimDisplayMode(const ModeInfo& mode, bool nameFails) : m_mode(mode), m_nameFails(nameFails) {}

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT GetName(DLString* name) override;
    DLDisplayMode GetDisplayMode() override { return m_mode.code; }
    int32_t GetWidth() override { return m_mode.width; }
    int32_t GetHeight() override { return m_mode.height; }
    HRESULT GetFrameRate(DLTimeValue* frameDuration, DLTimeValue* timeScale) override;

private:
    // Not a copy, so the row must outlive the object; the rows found by findMode are static and
    // do.
    const ModeInfo& m_mode;
    bool m_nameFails;
};

} // namespace sim
