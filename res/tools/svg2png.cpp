// svg2png IN.svg OUT.png: renders an SVG at its own size, transparent
// background, for the resource build. An OUT ending in ".argb" gets the
// pixels as they are in memory, ready to show without decoding: width,
// height and flags (32 bits each, little-endian; flag 1: every pixel is
// opaque), then the premultiplied 0xAARRGGBB words row after row,
// little-endian.

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: svg2png IN.svg OUT.png\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        std::fprintf(stderr, "svg2png: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (out.endsWith(QLatin1String(".argb"))) {
        QFile file(out);
        bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QDataStream stream(&file);
        stream.setByteOrder(QDataStream::LittleEndian);
        bool opaque = true;
        for (int y = 0; y < image.height() && opaque; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width() && opaque; ++x)
                opaque = (row[x] >> 24) == 0xff;
        }
        stream << quint32(image.width()) << quint32(image.height()) << quint32(opaque ? 1 : 0);
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                stream << row[x];
        }
        written = written && stream.status() == QDataStream::Ok && file.flush();
        file.close();
        if (written && file.error() == QFileDevice::NoError) return 0;
        std::fprintf(stderr, "svg2png: cannot write %s\n", argv[2]);
        return 1;
    }
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "svg2png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
