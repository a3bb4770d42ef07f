/*
 * Saves and loads small pictures as TIFF, through Qt when it can both write and read the format,
 * otherwise through the Chv library. Both public functions ask qtKnowsTiff, so they take the same
 * route within one installation. On the library route red and blue are swapped once on saving and
 * once on loading, and a failed load gives a null image.
 */
#include "ThumbnailFile.h"

#include "Chartvel.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool qtKnowsTiff()
{
    return QImageWriter::supportedImageFormats().contains("tif") &&
           QImageReader::supportedImageFormats().contains("tif");
}

// The library's colour pixels are blue, green, red: the file then holds the
// picture's true colours for every TIFF reader.
bool writeWithLibrary(const QString& path, const QImage& image)
{
    const QImage bgr = image.convertToFormat(QImage::Format_RGB888).rgbSwapped();
    std::vector<uint8_t> pixels(size_t(bgr.width()) * bgr.height() * 3);
    // QImage pads each row to a multiple of four bytes while this buffer is packed, so rows are
    // copied one by one: a width of 5 takes 15 bytes out of 16.
    for (int y = 0; y < bgr.height(); ++y)
        memcpy(pixels.data() + size_t(y) * bgr.width() * 3, bgr.constScanLine(y),
               size_t(bgr.width()) * 3);
    ChvFileInfo info{};
    info.size = sizeof info;
    info.width = uint32_t(bgr.width());
    info.height = uint32_t(bgr.height());
    info.bitDepth = 24;
    info.layout = 2;
    ChvHandle handle = 0;
    if (ChvOpen(QFile::encodeName(path).constData(), 1, &handle) != 0) return false;
    const int written = ChvWriteFrame(handle, 0, 1, &info, nullptr, 0, pixels.data());
    // Closed even when the write failed, so the handle is not left open; a failed close counts as
    // a failed save.
    const int closed = ChvClose(handle);
    return written == 0 && closed == 0;
}

} // namespace

bool saveThumbnailFile(const QString& path, const QImage& image)
{
    if (path.isEmpty() || image.isNull()) return false;
    if (qtKnowsTiff()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        if (!image.save(&file, "TIF")) {
            file.cancelWriting();
            return false;
        }
        // Until commit the data sits in a temporary file and the old picture is untouched.
        return file.commit();
    }
    // Written beside the old picture and put in its place in one step, so a
    // full disk leaves the old one whole. The name keeps the extension the
    // library goes by.
    const QFileInfo target(path);
    // For "thumb.tif" this gives ".thumb.part.tif" in the same folder, which keeps the rename
    // within one directory.
    const QString partial = target.absolutePath() + QStringLiteral("/.") +
                            target.completeBaseName() + QStringLiteral(".part.") + target.suffix();
    if (!writeWithLibrary(partial, image)) {
        QFile::remove(partial);
        return false;
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

QImage loadThumbnailFile(const QString& path)
{
    if (qtKnowsTiff()) {
        QFile file(path);
        if (!kxv::openRegularFile(file, QIODevice::ReadOnly)) return QImage();
        return QImageReader(&file).read();
    }
    const QByteArray name = QFile::encodeName(path);
    ChvFileInfo info{};
    // Checked before the image is allocated: three bytes a pixel need 24 bits, and the 4096 limit
    // caps the buffer at 48 MiB whatever size the file claims.
    if (ChvGetFileInfo(name.constData(), &info) != 0 || info.bitDepth != 24 || info.width == 0 ||
        info.height == 0 || info.width > 4096 || info.height > 4096)
        return QImage();
    QImage image(int(info.width), int(info.height), QImage::Format_RGB888);
    // Passes the padded row length of the QImage, not width times three.
    if (ChvReadImageFile(name.constData(), 0, uint32_t(image.bytesPerLine()), info.height,
                         image.bits(), 0) != 0)
        return QImage();
    return image.rgbSwapped();
}
