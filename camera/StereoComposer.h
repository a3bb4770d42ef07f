#pragma once

// Merges the raw frames of camera A and camera B into one image for the 3D
// view (ten modes) and converts it to the 8-bit display buffer. A plain
// record the camera manager owns by value.

#include <cstddef>
#include <cstdint>
#include <vector>

// One camera's raw frame as the composer receives it: where it lies, how many
// bytes the buffer really holds, and the format the camera delivered it in.
struct StereoFrame
{
    const uint8_t* data = nullptr;
    size_t bytes = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
};

class StereoComposer
{
public:
    StereoComposer();

    void setFormat(int width, int height, int depth);
    void reallocate(int pixels);

    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void setDisplayShift(int shift) { m_displayShift = shift < 0 ? 0 : shift; }
    int displayShift() const { return m_displayShift; }
    void setHalfResolution(bool on) { m_halfResolution = on; }
    bool halfResolution() const { return m_halfResolution; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    int pixelCount() const { return m_pixelCount; }

    void outputSize(uint32_t& w, uint32_t& h) const;

    // Fills the composed image from the two frames. Both must be in the
    // composer's format and hold a whole frame; otherwise nothing is read,
    // the composed image stays as it was and the result is false (a camera
    // whose settings changed under the pair must never make us read past
    // its buffer). A mode outside 0-9 composes nothing and is not an error.
    bool compose(const StereoFrame& a, const StereoFrame& b);

    void convertToDisplay(bool rasterView);
    // The manager's per-frame 3D step: compose, then convert for the view,
    // or a blank image when camera A shows its frames on its own video
    // output (no raw frame) or the two frames cannot be composed.
    bool displayFrame(const StereoFrame& a, const StereoFrame& b, bool videoPathA, bool rasterView);
    void clearOutput();

    const uint8_t* composed() const { return m_composed.data(); }
    uint8_t* composed() { return m_composed.data(); }
    const uint8_t* display() const { return m_display.data(); }
    uint8_t* display() { return m_display.data(); }

private:
    std::vector<uint8_t> m_composed; // pixelCount x 12 bytes
    std::vector<uint8_t> m_display;  // pixelCount x 8 bytes
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    int m_displayShift = 0;
    int m_mode = 0;
    int m_pixelCount = 0;
    bool m_halfResolution = true;
};
