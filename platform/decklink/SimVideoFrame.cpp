#include "SimVideoFrame.h"

namespace sim {

HRESULT SimVideoFrame::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IDeckLinkVideoInputFrame)
        return give(static_cast<IDeckLinkVideoInputFrame*>(this), object);
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT SimVideoFrame::GetBytes(void** buffer)
{
    if (!buffer) return E_POINTER;
    *buffer = m_buffer->data();
    return S_OK;
}

} // namespace sim
