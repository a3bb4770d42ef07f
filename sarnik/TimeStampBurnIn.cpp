#include "TimeStampBurnIn.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

bool monoDepth(int depth)
{
    return depth >= 8 && depth <= 16;
}

// Three channels of at most 16 bits: deeper "colour" has no layout to write into.
bool colourDepth(int depth)
{
    return depth >= 24 && depth <= 48;
}

// Halves round down, also for a tile wider than the frame (a negative gap).
qint64 halfDown(qint64 v)
{
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

int strideOf(int tileWidth, int tileStrideBytes)
{
    return tileStrideBytes > 0 ? tileStrideBytes : tileWidth * 4;
}

// Luma weights 10, 18, 4 out of 32: close to the usual 0.3, 0.59, 0.11,
// in integers so a tile costs no floating point per pixel.
int lumaOf(const uchar* px, int shift)
{
    return (10 * (px[0] << shift) + 18 * (px[1] << shift) + 4 * (px[2] << shift)) >> 5;
}

template <typename Sample>
void blendMono(Sample* target, int frameWidth, int depth, const uchar* tile, int tileWidth,
               int tileHeight, int tileStrideBytes)
{
    if (!monoDepth(depth)) return;
    const int shift = depth - 8;
    const int limit = (1 << depth) - 1;
    const int stride = strideOf(tileWidth, tileStrideBytes);
    for (int y = 0; y < tileHeight; ++y) {
        Sample* row = target + qsizetype(y) * frameWidth;
        const uchar* src = tile + qsizetype(y) * stride;
        for (int x = 0; x < tileWidth; ++x, src += 4) {
            const int a = src[3];
            if (a == 0) continue;
            // A shift by 8 rather than a division by 255: opaque white lands
            // one step below full scale, as every stamped frame so far has.
            const int v = ((255 - a) * int(row[x]) + a * lumaOf(src, shift)) >> 8;
            row[x] = Sample(std::min(v, limit));
        }
    }
}

template <typename Sample>
void blendBgr(Sample* target, int frameWidth, int depth, const uchar* tile, int tileWidth,
              int tileHeight, int tileStrideBytes)
{
    if (!colourDepth(depth)) return;
    const int shift = (depth - 24) / 3;
    const int limit = (1 << (depth / 3)) - 1;
    const int stride = strideOf(tileWidth, tileStrideBytes);
    for (int y = 0; y < tileHeight; ++y) {
        Sample* row = target + qsizetype(y) * frameWidth * 3;
        const uchar* src = tile + qsizetype(y) * stride;
        for (int x = 0; x < tileWidth; ++x, src += 4) {
            const int a = src[3];
            if (a == 0) continue;
            Sample* px = row + qsizetype(x) * 3;
            // The tile is red, green, blue; the frame blue, green, red.
            for (int c = 0; c < 3; ++c) {
                const int v = (a * (src[2 - c] << shift) + (255 - a) * int(px[c])) >> 8;
                px[c] = Sample(std::min(v, limit));
            }
        }
    }
}

} // namespace

void blendTileMono8(quint8* target, int frameWidthInPixels, int depth, const uchar* tile,
                    int tileWidth, int tileHeight, int tileStrideBytes)
{
    blendMono(target, frameWidthInPixels, depth, tile, tileWidth, tileHeight, tileStrideBytes);
}

void blendTileMono16(quint16* target, int frameWidthInPixels, int depth, const uchar* tile,
                     int tileWidth, int tileHeight, int tileStrideBytes)
{
    blendMono(target, frameWidthInPixels, depth, tile, tileWidth, tileHeight, tileStrideBytes);
}

void blendTileBgr24(quint8* target, int frameWidthInPixels, int depth, const uchar* tile,
                    int tileWidth, int tileHeight, int tileStrideBytes)
{
    blendBgr(target, frameWidthInPixels, depth, tile, tileWidth, tileHeight, tileStrideBytes);
}

void blendTileBgr48(quint16* target, int frameWidthInPixels, int depth, const uchar* tile,
                    int tileWidth, int tileHeight, int tileStrideBytes)
{
    blendBgr(target, frameWidthInPixels, depth, tile, tileWidth, tileHeight, tileStrideBytes);
}

void TimeStampBurnIn::placeTile(void* frame, int width, int height, int depth, int position,
                                int marginX, int marginY, const uchar* tile, int tileWidth,
                                int tileHeight)
{
    if (!frame || !tile || width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) return;
    if (!monoDepth(depth) && !colourDepth(depth)) return;

    // 64 bits: margins and sizes may be anything a caller hands in.
    const qint64 w = width, h = height, tw = tileWidth, th = tileHeight;
    qint64 row = marginY;
    qint64 col = marginX;
    switch (position) {
    case 1:
        col = halfDown(w - tw);
        break;
    case 2:
        col = w - marginX - tw;
        break;
    case 3:
        row = h - marginY - th;
        break;
    case 4:
        row = h - marginY - th;
        col = halfDown(w - tw);
        break;
    case 5:
        row = h - marginY - th;
        col = w - marginX - tw;
        break;
    case 6:
        row = halfDown(h - th);
        col = halfDown(w - tw);
        break;
    default:
        break;
    }
    // A text too long or a font too large for the frame is cut to the frame:
    // the part that fits is still worth reading, and nothing else is touched.
    const qint64 x0 = std::max<qint64>(col, 0), y0 = std::max<qint64>(row, 0);
    const qint64 x1 = std::min(col + tw, w), y1 = std::min(row + th, h);
    if (x0 >= x1 || y0 >= y1) return;

    const uchar* src = tile + ((y0 - row) * tw + (x0 - col)) * 4;
    const int stride = tileWidth * 4;
    const int cutWidth = int(x1 - x0), cutHeight = int(y1 - y0);
    // In samples of the frame's own width: one a pixel for grey, three for colour.
    const qsizetype first = qsizetype(y0 * w + x0) * (depth >= 24 ? 3 : 1);

    if (depth == 8)
        blendTileMono8(static_cast<quint8*>(frame) + first, width, depth, src, cutWidth, cutHeight,
                       stride);
    else if (depth < 24)
        blendTileMono16(static_cast<quint16*>(frame) + first, width, depth, src, cutWidth,
                        cutHeight, stride);
    else if (depth == 24)
        blendTileBgr24(static_cast<quint8*>(frame) + first, width, depth, src, cutWidth, cutHeight,
                       stride);
    else
        blendTileBgr48(static_cast<quint16*>(frame) + first, width, depth, src, cutWidth, cutHeight,
                       stride);
}

void TimeStampBurnIn::burnIn(const TimeStampSettings& settings, void* frame, int width, int height,
                             int depth)
{
    if (!frame || width <= 0 || height <= 0) return;
    if (!monoDepth(depth) && !colourDepth(depth)) return;

    QString texts[TimeStampSettings::PositionCount];
    bool any = false;
    for (int p = 0; p < TimeStampSettings::PositionCount; ++p) {
        texts[p] = settings.positionText(p);
        any = any || !texts[p].isEmpty();
    }
    if (!any) return;

    const QFont font = settings.font();
    // Measured against an image, the device the text is drawn on, so the tile
    // fits the text whatever the screen's resolution.
    QImage probe(1, 1, QImage::Format_RGBA8888);
    const QFontMetrics metrics(font, &probe);
    const QPen pen(settings.textColor());
    const QColor background = settings.backgroundColor();
    const bool box = settings.backgroundColorIndex() != 0 && background.isValid();
    const qint64 tileHeight = (qint64(metrics.height()) + 11) & ~qint64(3);

    for (int p = 0; p < TimeStampSettings::PositionCount; ++p) {
        if (texts[p].isEmpty()) continue;
        const qint64 tileWidth = (qint64(metrics.horizontalAdvance(texts[p])) + 11) & ~qint64(3);
        // A tile no frame could show is not worth an allocation of gigabytes.
        if (tileWidth <= 0 || tileHeight <= 0 || tileWidth > 65536 || tileHeight > 65536) continue;
        QImage tile(int(tileWidth), int(tileHeight), QImage::Format_RGBA8888);
        if (tile.isNull() || tile.bytesPerLine() != tileWidth * 4) continue;
        tile.fill(0);
        {
            QPainter painter(&tile);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font);
            painter.setPen(pen);
            if (box) painter.fillRect(tile.rect(), background);
            painter.drawText(tile.rect(), Qt::AlignCenter, texts[p]);
        }
        placeTile(frame, width, height, depth, p, Margin, Margin, tile.constBits(), tile.width(),
                  tile.height());
    }
}
