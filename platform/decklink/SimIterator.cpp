/*
 * Hands out a new SimDeckLink for each configured input and then S_FALSE for good; the caller owns
 * the one reference a device is created with.
 */
#include "SimIterator.h"

#include "SimDeckLink.h"

namespace sim {

HRESULT SimIterator::QueryInterface(REFIID iid, void** object)
{
    return answerOnly(static_cast<IDeckLinkIterator*>(this), IID_IDeckLinkIterator, iid, object);
}

HRESULT SimIterator::Next(IDeckLink** device)
{
    if (!device) return E_POINTER;
    *device = nullptr;
    if (m_next >= m_config.devices.size()) return S_FALSE;
    const int index = int(m_next++);
    *device = new SimDeckLink(m_config.devices[size_t(index)], index);
    return S_OK;
}

} // namespace sim
