#pragma once
// The playback range and last frame of a raw recording, kept in its folder's tn.xml.

#include <QString>

#include <cstdint>

struct PlaybackMarkers
{
    PlaybackMarkers() = default;
    int32_t StartIndex = 0;
    int32_t StopIndex = 0;
    int32_t CurrentIndex = 0;
};

// Writes folder/tn.xml; false (and no message) when the file cannot be created.
bool writePlaybackMarkers(const PlaybackMarkers& markers, const QString& folder);
// Reads folder/tn.xml over what the caller cleared; true when the file had its
// "<Settings>" line. Values are taken as written, however odd.
bool readPlaybackMarkers(PlaybackMarkers* markers, const QString& folder);
// Reads, then keeps the markers inside the recording's indexes firstIndex..lastIndex
// with start <= stop; a missing file leaves 0, 0, 0 as before.
bool readPlaybackMarkers(PlaybackMarkers* markers, const QString& folder, int firstIndex,
                         int lastIndex);
void clampPlaybackMarkers(PlaybackMarkers* markers, int firstIndex, int lastIndex);
