#pragma once

// The view of a camera's raw frame that the 3D composer takes.

#include "CamDevice.h"
#include "StereoComposer.h"

// The frame as it lies in the camera's raw buffer, with the buffer's real
// size, so the composer can refuse a frame that does not fill its format.
inline StereoFrame stereoFrame(CamDevice& cam)
{
    StereoFrame f;
    uint32_t w = 0, h = 0, depth = 0;
    cam.imageSize(w, h, &depth);
    f.data = cam.rawBuffer();
    f.bytes = size_t(cam.rawBufferBytes());
    f.width = int(w);
    f.height = int(h);
    f.depth = int(depth);
    return f;
}
