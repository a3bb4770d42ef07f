// TIF, JPG and PNG frames of a download: the frame the camera delivered
// (its depth, grey or blue-green-red; the decoded picture of a coded frame)
// goes to one numbered image file through
// the image-file library, named so that the viewer lists the range as one
// sequence.

#include "CamDevice.h"
#include "CompressedFrameDecoder.h"

#include "Chartvel.h"

#include <QDebug>
#include <QFile>

#include <vector>

namespace {

const char* extensionOf(int format)
{
    switch (format) {
    case 1: return "tif";
    case 2: return "jpg";
    case 3: return "png";
    default: return nullptr;
    }
}

} // namespace

QString CamDevice::imageFileName(int format, uint32_t number) const
{
    const char* ext = extensionOf(format);
    if (!ext) return QString();
    return saveFolder + QStringLiteral("%1.%2").arg(number, 6, 10, QLatin1Char('0')).arg(QLatin1String(ext));
}

int CamDevice::writeImageFile(int format, uint32_t number)
{
    const QString path = imageFileName(format, number);
    if (path.isEmpty()) return 1;
    uint32_t w = 0, h = 0, depth = 0;
    imageSize(w, h, &depth);
    const uint8_t* pixels = rawBuffer();
    std::vector<uint8_t> picture;
    if (rawHoldsCodedFrame()) {
        // A coded frame is not samples: the file gets the picture it codes,
        // eight bits a channel. The decoder is the file's own, so a download
        // never shares decoder state with the live view.
        const bool colour = depth > 16;
        picture.resize(size_t(w) * h * 3);
        CompressedFrameDecoder decoder;
        if (!decoder.toDisplay(rawBuffer(), rawBufferBytes(), picture.data(), w, h, colour, false)) {
            qWarning() << "a coded frame that does not decode is not written to" << path;
            return 1;
        }
        if (!colour) {
            std::vector<uint8_t> grey;
            CompressedFrameDecoder::samplesOf(picture.data(), uint64_t(w) * h, false, false, grey);
            picture.swap(grey);
        }
        depth = colour ? 24 : 8;
        pixels = picture.data();
    }
    const int bpp = chvBytesPerPixel(depth);
    const uint64_t bytes = uint64_t(w) * h * uint64_t(bpp);
    // The frame read must have delivered a whole image of these settings.
    if (w == 0 || h == 0 || bpp == 0 || (picture.empty() && bytes > rawBufferBytes())) {
        qWarning() << "no whole frame to write to" << path;
        return 1;
    }
    ChvFileInfo info = {};
    info.size = sizeof info;
    info.width = w;
    info.height = h;
    info.bitDepth = depth;
    info.layout = depth <= 16 ? 1 : 2;
    info.frameRate = float(frameRate());
    info.modelCode = desc.modelCode;
    info.serialNumber = desc.serial;
    info.sequence = 1;
    // Written under a hidden name that the file takes once whole: a full
    // volume or a killed process never leaves a cut picture under the name.
    const QString partial = partialFilePath(path);
    const QByteArray name = QFile::encodeName(partial);
    ChvHandle handle = 0;
    if (ChvOpen(name.constData(), 1, &handle) != CHV_OK) {
        QFile::remove(partial);
        return 1;
    }
    const int written = ChvWriteFrame(handle, 0, 1, &info, nullptr, 0, pixels);
    // The file is complete only once it is closed; a close that fails is a
    // frame that was not saved.
    const int closed = ChvClose(handle);
    if (written != CHV_OK || closed != CHV_OK) {
        QFile::remove(partial);
        return 1;
    }
    return takeFileName(partial, path) ? 0 : 1;
}
