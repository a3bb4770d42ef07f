/*
 * Answers for one captured frame; GetBytes lends a pointer into the shared capture buffer instead
 * of making a copy.
 */
#include "SimVideoFrame.h"

namespace sim {

HRESULT SimVideoFrame::QueryInterface(REFIID iid, void** object)
{
    return answerOnly(static_cast<IDeckLinkVideoInputFrame*>(this), IID_IDeckLinkVideoInputFrame,
                      iid, object);
}

HRESULT SimVideoFrame::GetBytes(void** buffer)
{
    if (!buffer) return E_POINTER;
    *buffer = m_buffer->data();
    return S_OK;
}

} // namespace sim
