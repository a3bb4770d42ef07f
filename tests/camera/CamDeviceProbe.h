#pragma once

// A camera object whose inner state a test may set and inspect, opened on a
// camera of the simulated SDK.

#include "CamDevice.h"

#include <QFile>

class CamDeviceProbe : public CamDevice
{
public:
    using CamDevice::banks;
    using CamDevice::currentSection;
    using CamDevice::desc;
    using CamDevice::firstOffset;
    using CamDevice::frames;
    using CamDevice::mapPlaybackIndex;
    using CamDevice::preTrigger;
    using CamDevice::rawFrame;
    using CamDevice::saveFolder;
    using CamDevice::sectionLength;
    using CamDevice::settings;
    using CamDevice::takeMemoryList;
    using CamDevice::takeStoredList;
    using CamDevice::writeCompressedPayload;

    // Opens the camera with that id as the programs do: from its descriptor.
    int openId(uint32_t id)
    {
        CameraDescriptor table[256];
        uint32_t count = 256;
        if (CamHandle::enumerate(table, count, 0xFFFF) != 0) return -1;
        for (uint32_t i = 0; i < count; ++i)
            if (table[i].cameraId == id) return open(table[i]);
        return -1;
    }

    // Records n frames plainly (index i holds frame i) and makes them ready
    // to play.
    bool recordPlain(uint32_t n)
    {
        setParameter(ZQP_PERIOD, 20000);
        setParameter(ZQP_REC_MODE, 0);
        setParameter(ZQP_FRAMES, n + 2);
        setParameter(ZQP_PRE_TRIG, 0);
        refreshSettings();
        loadStoredSegments(false, false, true);
        if (startRecording(segmentStartAddress(), n + 2, 0, nullptr, 1, nullptr) != 0)
            return false;
        if (waitUntilIdle(3000) != 1) return false;
        return preparePlayback(true) == 0 && playbackFrames() == n;
    }
};

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}
