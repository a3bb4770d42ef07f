#include "SimIterator.h"

#include "SimDeckLink.h"

namespace sim {

HRESULT SimIterator::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IDeckLinkIterator)
        return give(static_cast<IDeckLinkIterator*>(this), object);
    *object = nullptr;
    return E_NOINTERFACE;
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
