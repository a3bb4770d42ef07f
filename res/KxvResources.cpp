#include "KxvResources.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QtCore/qglobal.h>

namespace {

// The bytes of a number as hex digits, low digit of each byte first: how
// Qt writes the numbers of a pixmap-cache key.
template <typename T>
void appendHex(QString& key, T value)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        key += QLatin1Char(digits[bytes[i] & 0xf]);
        key += QLatin1Char(digits[bytes[i] >> 4]);
    }
}

// The key QPixmap::load files a picture under: the path, its modification
// time and size, and the kind of pixmap (0, a plain pixmap).
QString pixmapCacheKey(const QString& path)
{
    const QFileInfo info(path);
    QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath();
    appendHex(key, uint(info.lastModified().toSecsSinceEpoch()));
    appendHex(key, quint64(info.size()));
    appendHex(key, uint(0));
    return key;
}

// The pictures already put into the cache; Qt's cache keeps them from here.
QSet<QString>& takenPictures()
{
    static QSet<QString> taken;
    return taken;
}

void takePictures(const QString& sheet)
{
    const QLatin1String open("url(");
    for (int at = sheet.indexOf(open); at >= 0; at = sheet.indexOf(open, at)) {
        at += open.size();
        const int end = sheet.indexOf(QLatin1Char(')'), at);
        if (end < 0) return;
        QString path = sheet.mid(at, end - at).trimmed();
        if (path.size() >= 2 && (path.startsWith(QLatin1Char('"')) || path.startsWith(QLatin1Char('\''))))
            path = path.mid(1, path.size() - 2);
        at = end;
        if (!path.startsWith(QLatin1String(":/")) || !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
            takenPictures().contains(path))
            continue;
        takenPictures().insert(path);
        const QPixmap picture = kxvResourcePixmap(path);
        if (!picture.isNull()) QPixmapCache::insert(pixmapCacheKey(path), picture);
    }
}

class StyleSheetPictures : public QObject
{
public:
    using QObject::QObject;

    // Qt reads a style sheet's pictures when the widget handles the style
    // change a new sheet (its own or a parent's) brings, or when it is
    // polished; both events pass the application's filters first.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::StyleChange || type == QEvent::Polish) && watched->isWidgetType())
            for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) takePictures(w->styleSheet());
        return false;
    }
};

} // namespace

void kxvInitResources()
{
    // Resources of a static library are not registered by themselves.
    Q_INIT_RESOURCE(kxvres);
}

QPixmap kxvResourcePixmap(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

void kxvTakeStyleSheetPictures(const QWidget* root)
{
    if (!root) return;
    takePictures(root->styleSheet());
    for (const QWidget* w : root->findChildren<QWidget*>()) takePictures(w->styleSheet());
}

void kxvInstallStyleSheetPictures()
{
    static QPointer<StyleSheetPictures> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed) return;
    installed = new StyleSheetPictures(app);
    app->installEventFilter(installed);
}

void kxvShowBehindSplash(QWidget& window, QWidget* splash)
{
    window.setWindowOpacity(0.0);
    window.show();
    if (splash && QGuiApplication::platformName() != QLatin1String("offscreen")) splash->raise();
}
