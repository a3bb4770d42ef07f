// svg2png IN.svg OUT.png: renders an SVG at its own size, transparent
// background, for the resource build. The PNG is written unfiltered and
// uncompressed (stored deflate blocks): the programs read these pictures on
// every start, where undoing the filters and inflating cost more than
// reading the pixels, and the resource compiler packs the files with its
// own faster-to-unpack compression. An OUT ending in ".argb" gets the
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

#include <png.h>

namespace {

// libpng reports its errors by jumping back here.
bool encode(png_structp png, png_infop info, FILE* file, const QImage& rgba)
{
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 0);
    png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgba.height(); ++y) png_write_row(png, rgba.constScanLine(y));
    png_write_end(png, nullptr);
    return true;
}

bool writeStoredPng(const QImage& picture, const QString& path)
{
    // Straight (not premultiplied) R, G, B, A bytes, as PNG keeps them.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = png && info && encode(png, info, file, rgba);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(file) == 0 && written;
}

} // namespace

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
    if (!writeStoredPng(image, out)) {
        std::fprintf(stderr, "svg2png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
