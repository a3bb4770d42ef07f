// TIF, JPG and PNG frames of a download: the frame the camera delivered
// (its depth, grey or blue-green-red) goes to one numbered image file through
// the image-file library, named so that the viewer lists the range as one
// sequence.

#include "CamDevice.h"

#include "Chartvel.h"

#include <QDebug>
#include <QFile>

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
    const int bpp = chvBytesPerPixel(depth);
    const uint64_t bytes = uint64_t(w) * h * uint64_t(bpp);
    // The frame read must have delivered a whole image of these settings.
    if (w == 0 || h == 0 || bpp == 0 || bytes > rawBufferBytes()) {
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
    const QByteArray name = QFile::encodeName(path);
    ChvHandle handle = 0;
    if (ChvOpen(name.constData(), 1, &handle) != CHV_OK) return 1;
    const int written = ChvWriteFrame(handle, 0, 1, &info, nullptr, 0, rawBuffer());
    // The file is complete only once it is closed; a close that fails is a
    // frame that was not saved.
    const int closed = ChvClose(handle);
    if (written != CHV_OK || closed != CHV_OK) {
        QFile::remove(path);
        return 1;
    }
    return 0;
}
