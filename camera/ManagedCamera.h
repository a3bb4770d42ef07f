#pragma once

// The camera object as the manager creates it: a CamDevice whose save folder
// the manager may point at another camera's (a two-camera set saved into one
// folder), and the view of its raw frame the 3D composer takes.

#include "CamDevice.h"
#include "StereoComposer.h"

class ManagedCamera final : public CamDevice
{
public:
    void setSaveFolder(const QString& folder) { saveFolder = folder; }
};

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
