#pragma once

// Camera layout files (".cfgfile"): which cameras were open and how. A
// 256-byte header, then per camera a 2048-byte block with its descriptor and
// a 2048-byte block with its settings snapshot.

#include "CameraDescriptor.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct CameraLayoutFile
{
    static constexpr int kHeaderBytes = 256;
    static constexpr int kBlockBytes = 2048;
    static constexpr int kCameraBytes = 2 * kBlockBytes;
    static constexpr int kSettingsBytes = 1024;
    // More cameras than the manager can hold are never taken from a file.
    static constexpr int kMaxCameras = 32;
    static constexpr char kSignature[] = "Cam-Cfg-File"; // 12 bytes, no terminator in the file
    static constexpr int kSignatureBytes = 12;
    static constexpr const char* kExtension = ".cfgfile";
    // Header words: count at 32, then selection, composer mode, sync mode
    // and the inverted master sync output.
    static constexpr int kCountOffset = 32;
};

// Plain files of folder matching "*.cfgfile", in the file system's order.
int listLayoutFiles(const QString& folder, QStringList& names);

// 0 when the header was read, -1 when the file cannot be opened, is shorter
// than the header or is not a layout file. count = the complete cameras
// taken (at most max, itself at most 32); header gets selection, composer
// mode, sync mode and the inverted flag only when count > 1. descriptors and
// settings (1024 bytes per camera) may be null when not wanted.
int readLayoutFile(const QString& path, int& count, int header[4], CameraDescriptor* descriptors,
                   uint8_t* settings, int max);

// 0 when the file was written, -1 when it could not be (an existing file of
// that name then stays as it was).
int writeLayoutFile(const QString& path, int count, const int header[4],
                    const CameraDescriptor* descriptors, const uint8_t* settings);
