#pragma once
// Recordings the Sarnik tests make with the simulated SDK (raw recordings
// saved frame by frame as a download does, recordings stored on a card), and
// frames read back from written files.

#include "../camera/CamDeviceProbe.h"
#include "Chartvel.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

// Records frames on a camera of the running session (free-running, no
// pre-trigger) and leaves them in the camera's first bank.
inline void recordFrames(CamDeviceProbe& cam, uint32_t frames)
{
    cam.setParameter(ZQP_PERIOD, 20000);
    cam.setParameter(ZQP_REC_MODE, 0);
    cam.setParameter(ZQP_FRAMES, frames);
    cam.setParameter(ZQP_PRE_TRIG, 0);
    QCOMPARE(cam.refreshSettings(), 0);
    QCOMPARE(cam.startRecording(cam.banks.bankStart[0], frames, 0, nullptr, 1, nullptr), 0);
    QCOMPARE(cam.waitUntilIdle(3000), 1);
}

// A raw recording of frames frames on camera id whose stem (folder and file
// stem) is given.
inline void recordRawRecording(const QString& stem, uint32_t frames, uint32_t id = 1)
{
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(id), 0);
    recordFrames(cam, frames);
    QVERIFY(QDir().mkpath(QFileInfo(stem).path()));
    const uint64_t start = cam.banks.bankStart[0];
    for (uint32_t i = 0; i < frames; ++i)
        QCOMPARE(cam.saveToFile(stem, uint32_t(start), uint32_t(start >> 32), i, i, frames), 0);
}

// count recordings of frames frames stored on the card of camera 1, one every
// slotBytes.
inline void storeCardRecordings(int count, uint32_t frames, uint64_t slotBytes)
{
    CamDeviceProbe cam;
    QCOMPARE(cam.openId(1), 0);
    for (int slot = 0; slot < count; ++slot) {
        recordFrames(cam, frames);
        QCOMPARE(cam.saveToSsd(uint64_t(slot) * slotBytes, cam.banks.bankStart[0], 0, frames - 1,
                               nullptr, nullptr),
                 0);
    }
}

// Frame `frame` of a written file as the image file library reads it; the
// picture's size in *size when asked.
inline QByteArray fileFrame(const QString& path, uint32_t frame = 0, QSize* size = nullptr)
{
    ChvFileInfo info{};
    if (ChvGetFileInfo(QFile::encodeName(path).constData(), &info) != 0) return {};
    if (size) *size = QSize(int(info.width), int(info.height));
    const uint32_t row = info.width * uint32_t(chvBytesPerPixel(info.bitDepth));
    QByteArray pixels(int(row * info.height), 0);
    if (ChvReadImageFile(QFile::encodeName(path).constData(), frame, row, info.height,
                         pixels.data(), 0) != 0)
        return {};
    return pixels;
}
