#pragma once

#include "SimUnknown.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

// A frame handed to the input callback; its bytes are the input's one
// capture buffer, which the driver overwrites once the callback returns.
class SimVideoFrame : public SimUnknown<IDeckLinkVideoInputFrame>
{
public:
    SimVideoFrame(std::shared_ptr<std::vector<uint8_t>> buffer, int32_t width, int32_t height,
                  int32_t rowBytes, DLPixelFormat format, DLFrameFlags flags)
        : m_buffer(std::move(buffer)), m_width(width), m_height(height), m_rowBytes(rowBytes),
          m_format(format), m_flags(flags)
    {
    }

    HRESULT QueryInterface(REFIID iid, void** object) override;
    int32_t GetWidth() override { return m_width; }
    int32_t GetHeight() override { return m_height; }
    int32_t GetRowBytes() override { return m_rowBytes; }
    DLPixelFormat GetPixelFormat() override { return m_format; }
    DLFrameFlags GetFlags() override { return m_flags; }
    HRESULT GetBytes(void** buffer) override;

private:
    std::shared_ptr<std::vector<uint8_t>> m_buffer;
    int32_t m_width;
    int32_t m_height;
    int32_t m_rowBytes;
    DLPixelFormat m_format;
    DLFrameFlags m_flags;
};

} // namespace sim
