#include "KxvResources.h"

#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <QWidget>
#include <QtPlugin>

// The built-in PNG plug-in (KxvPngPlugin.cpp).
extern const QStaticPlugin qt_static_plugin_KxvPngPlugin();

void kxvInitResources()
{
    // Resources of a static library are not registered by themselves.
    Q_INIT_RESOURCE(kxvres);
    static const bool registered = (qRegisterStaticPluginFunction(qt_static_plugin_KxvPngPlugin()), true);
    Q_UNUSED(registered);
}

QPixmap kxvResourcePixmap(const QString& path)
{
    // Without the search for a file under other suffixes when this one is
    // missing: that search loads every image plug-in.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap kxvSplashPixmap()
{
    // Width, height and flags (32 bits each, little-endian; flag 1: every
    // pixel opaque), then the premultiplied 0xAARRGGBB words row by row.
    const QResource raw(QStringLiteral(":/res/splash.argb"));
    const uchar* data = raw.data();
    const qint64 size = raw.size();
    if (data && raw.compressionAlgorithm() == QResource::NoCompression && size >= 12) {
        const quint32 width = qFromLittleEndian<quint32>(data);
        const quint32 height = qFromLittleEndian<quint32>(data + 4);
        const quint32 flags = qFromLittleEndian<quint32>(data + 8);
        if (width > 0 && height > 0 && width <= 16384 && height <= 16384 &&
            size == 12 + qint64(width) * height * 4 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            // The words are in memory order already. An opaque picture's
            // words are its RGB32 words, which the pixmap takes without
            // looking for transparent pixels.
            const QImage image(data + 12, int(width), int(height), int(width) * 4,
                               (flags & 1) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            return QPixmap::fromImage(image);
        }
    }
    return kxvResourcePixmap(QStringLiteral(":/res/splash.png"));
}

void kxvShowBehindSplash(QWidget& window, QWidget* splash)
{
    window.setWindowOpacity(0.0);
    window.show();
    if (splash) splash->raise();
}
