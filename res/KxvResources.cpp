#include "KxvResources.h"

#include <QImageReader>
#include <QPixmap>
#include <QtCore/qglobal.h>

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
