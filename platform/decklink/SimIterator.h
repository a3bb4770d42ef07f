#pragma once

#include "SimConfig.h"
#include "SimUnknown.h"

namespace sim {

// Lists the simulated inputs in the order the configuration names them.
class SimIterator : public SimUnknown<IDeckLinkIterator>
{
public:
    explicit SimIterator(SimConfig config) : m_config(std::move(config)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT Next(IDeckLink** device) override;

private:
    SimConfig m_config;
    size_t m_next = 0;
};

} // namespace sim
