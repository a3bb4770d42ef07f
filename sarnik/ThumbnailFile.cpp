#include "ThumbnailFile.h"

#include "Chartvel.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <vector>

namespace {

bool qtKnowsTiff()
{
    return QImageWriter::supportedImageFormats().contains("tif") &&
           QImageReader::supportedImageFormats().contains("tif");
}

} // namespace

bool saveThumbnailFile(const QString& path, const QImage& image)
{
    if (path.isEmpty() || image.isNull()) return false;
    if (qtKnowsTiff()) return image.save(path);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<uint8_t> pixels(size_t(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        memcpy(pixels.data() + size_t(y) * rgb.width() * 3, rgb.constScanLine(y),
               size_t(rgb.width()) * 3);
    ChvFileInfo info{};
    info.size = sizeof info;
    info.width = uint32_t(rgb.width());
    info.height = uint32_t(rgb.height());
    info.bitDepth = 24;
    info.layout = 2;
    ChvHandle handle = 0;
    if (ChvOpen(QFile::encodeName(path).constData(), 1, &handle) != 0) return false;
    const int written = ChvWriteFrame(handle, 0, 1, &info, nullptr, 0, pixels.data());
    const int closed = ChvClose(handle);
    return written == 0 && closed == 0;
}

QImage loadThumbnailFile(const QString& path)
{
    if (qtKnowsTiff()) return QImage(path);
    const QByteArray name = QFile::encodeName(path);
    ChvFileInfo info{};
    if (ChvGetFileInfo(name.constData(), &info) != 0 || info.bitDepth != 24 || info.width == 0 ||
        info.height == 0 || info.width > 4096 || info.height > 4096)
        return QImage();
    QImage image(int(info.width), int(info.height), QImage::Format_RGB888);
    if (ChvReadImageFile(name.constData(), 0, uint32_t(image.bytesPerLine()), info.height,
                         image.bits(), 0) != 0)
        return QImage();
    return image;
}
