#include "KxvResources.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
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

void kxvShowBehindSplash(QWidget& window, QWidget* splash)
{
    window.setWindowOpacity(0.0);
    window.show();
    if (splash && QGuiApplication::platformName() != QLatin1String("offscreen")) splash->raise();
}
