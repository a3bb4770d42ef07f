/*
 * Paints one of two views of data handed over earlier: histogram curves or a waveform parade. The
 * setters copy their input into members and call update(), so the caller's buffers matter just
 * during the call, and whichever of setHistograms and setScopeImage ran last decides the mode. On
 * each paint, plotRect works out the plot area afresh from flags, labels and widget size, so no
 * layout is cached. Frame and grid come first; scope mode then draws its points and stops, while
 * histogram mode goes on to labels and curves, which share the scale from verticalScale.
 */
#include "QHistogramWnd.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Indexed by channel number, so both setters must keep channel counts within MaxChannels. A lone
// channel takes one of the single colours below instead.
const QColor kChannelColors[QHistogramWnd::MaxChannels] = {
    QColor(0, 128, 204), QColor(0, 204, 0), QColor(204, 0, 0), QColor(208, 208, 208)};
const QColor kSingleHistogramColor(255, 128, 0);
const QColor kSingleScopeColor(0, 204, 0);

} // namespace

QHistogramWnd::QHistogramWnd(int flags, int columns, int rows, const QColor& penColor,
                             QWidget* parent)
    : QWidget(parent), m_flags(flags), m_columns(columns), m_rows(rows), m_solidPen(penColor),
      m_dottedPen(penColor, 1, Qt::DotLine)
{
}

void QHistogramWnd::setFlags(int flags)
{
    m_flags = flags;
    update();
}

void QHistogramWnd::setDivisions(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
    update();
}

// Changes just the horizontal labels and the margin plotRect reserves for them; bins are still
// spread evenly over the plot width.
void QHistogramWnd::setRange(int min, int max)
{
    m_rangeMin = min;
    m_rangeMax = max;
    update();
}

int QHistogramWnd::bin(int channel, int index) const
{
    if (channel < 0 || channel >= MaxChannels || index < 0 || index >= MaxBins) return 0;
    return m_bins[channel][index];
}

// Each non-null channel pointer must offer at least the clamped number of bins. A missing channel
// is zeroed whole, while a copied one replaces only the first m_binCount entries, the part that
// scaling and drawing read.
void QHistogramWnd::setHistograms(const int* const* channels, int peak, int bins, int channelCount)
{
    // The arrays are fixed: larger requests keep what fits.
    m_peak = peak;
    m_binCount = qBound(0, bins, MaxBins);
    m_channelCount = qBound(0, channelCount, MaxChannels);
    for (int c = 0; c < MaxChannels; ++c) {
        const int* src = (channels && c < m_channelCount) ? channels[c] : nullptr;
        if (src)
            std::memcpy(m_bins[c], src, sizeof(int) * size_t(m_binCount));
        else
            std::memset(m_bins[c], 0, sizeof(m_bins[c]));
    }
    m_scopeMode = false;
    update();
}

// Rows must be packed, with the channels of a pixel interleaved. Invalid input drops the stored
// image but still switches to scope mode, so the plot shows no points.
void QHistogramWnd::setScopeImage(const uchar* data, int width, int height, int channels)
{
    const bool valid = data && width > 0 && height > 0 && channels >= 1 && channels <= MaxChannels;
    // Widened before multiplying, as the product of three ints can exceed 32 bits. The buffer is
    // replaced only when this size changes, so a run of equal-sized images reuses it.
    const qint64 bytes = valid ? qint64(width) * height * channels : 0;
    if (bytes != m_scopeCapacity) {
        m_scopeImage.reset(bytes > 0 ? new uchar[size_t(bytes)] : nullptr);
        m_scopeCapacity = bytes;
    }
    if (bytes > 0) std::memcpy(m_scopeImage.get(), data, size_t(bytes));
    m_scopeWidth = valid ? width : 0;
    m_scopeHeight = valid ? height : 0;
    m_scopeChannels = valid ? channels : 0;
    m_scopeMode = true;
    update();
}

// With AutoScale the span covers the lowest to the highest bin across all channels, so the curves
// share one scale: bins from 20 to 80 under a peak of 100 give (20, 80). Otherwise it is 0 to the
// peak.
QPair<qint64, qint64> QHistogramWnd::verticalScale() const
{
    if (!(m_flags & AutoScale)) return {0, m_peak};
    qint64 smallest = m_peak;
    qint64 largest = 0;
    bool any = false;
    for (int c = 0; c < m_channelCount; ++c) {
        for (int j = 0; j < m_binCount; ++j) {
            const qint64 v = m_bins[c][j];
            if (!any) {
                smallest = v;
                largest = v;
                any = true;
            } else {
                smallest = qMin(smallest, v);
                largest = qMax(largest, v);
            }
        }
    }
    return {qMin<qint64>(m_peak, any ? smallest : m_peak), qMax<qint64>(0, largest)};
}

// Shared by plotRect and paintEvent, so that the margins are measured with the same font the
// labels are drawn in.
QFont QHistogramWnd::plotFont() const
{
    return QFont(QStringLiteral("Helvetica"), 9, 57);
}

QString QHistogramWnd::verticalLabel(int line) const
{
    const int lines = qMax(2, m_rows);
    const auto scale = verticalScale();
    const double value =
        double(scale.first) + double(line) * double(scale.second - scale.first) / (lines - 1);
    // A histogram of nothing has no peak: its labels read 0 rather than
    // dividing by it.
    const double fraction = m_peak != 0 ? value / m_peak : 0.0;
    if (m_flags & IntVerticalLabels) return QString::asprintf("%d", int(std::lround(fraction)));
    return QString::asprintf("%.2f", fraction);
}

namespace {

QString horizontalLabel(int flags, double value)
{
    if (flags & QHistogramWnd::IntLabels) return QString::asprintf("%d", int(value));
    return QString::asprintf("%.2f", value);
}

} // namespace

QRect QHistogramWnd::plotRect() const
{
    const QRect background(0, 0, width() - 1, height() - 1);
    // Flags below 16 hold no label bit, and scope mode returns before labels are drawn, so both
    // need just a plain inset.
    if (m_flags < 16 || m_scopeMode) return background.adjusted(8, 8, -8, -8);
    QRect r = background.adjusted(4, 4, -4, -4);
    if (m_flags >= 64) {
        const QFontMetrics fm(plotFont());
        const int fh = fm.height();
        int widest = 0;
        for (int i = 0; i < qMax(2, m_rows); ++i)
            widest = qMax(widest, fm.horizontalAdvance(verticalLabel(i)));
        // Room for labels that overhang the plot: half a text height above for the top one, the
        // widest vertical label plus a gap at the left, and half the last horizontal label at the
        // right. Below, 1.5 text heights hold the half-height gap and the single line that
        // paintEvent draws.
        r.setTop(r.top() + fh / 2);
        r.setLeft(r.left() + 4 + widest);
        r.setBottom(r.bottom() - int(1.5 * fh) - 4);
        r.setRight(r.right() - 4 - fm.horizontalAdvance(horizontalLabel(m_flags, m_rangeMax)) / 2);
    }
    return r;
}

void QHistogramWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = plotFont();
    p.setFont(font);
    const QFontMetrics fm(font);

    QLinearGradient gradient(0, 0, 0, height() - 1);
    gradient.setColorAt(0, QColor(46, 49, 58));
    gradient.setColorAt(1, QColor(19, 19, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 6.0, 6.0);
    p.setBrush(Qt::NoBrush);

    const QRect r = plotRect();
    const int left = r.left();
    const int top = r.top();
    const int bottom = r.bottom();
    const qint64 plotWidth = r.width();
    const qint64 plotHeight = r.height();
    if (plotWidth <= 0 || plotHeight <= 0) return;

    // Lines sit on pixel centres so that single-pixel lines stay crisp.
    auto vline = [&p](double x, double y0, double y1) {
        p.drawLine(QPointF(x + 0.5, y0 + 0.5), QPointF(x + 0.5, y1 + 0.5));
    };
    auto hline = [&p](double x0, double x1, double y) {
        p.drawLine(QPointF(x0 + 0.5, y + 0.5), QPointF(x1 + 0.5, y + 0.5));
    };

    if (m_flags & Frame) {
        p.setPen(m_solidPen);
        p.drawRect(QRectF(left + 0.5, top + 0.5, plotWidth - 1, plotHeight - 1));
    }
    // Divisions count both edges, which are left to the frame. Five columns over a width of 401
    // give inner lines at offsets 100, 200 and 300. The loops run only from three divisions up, so
    // the divisors cannot be zero.
    if (m_flags & Grid) {
        p.setPen(m_dottedPen);
        for (int i = 1; i <= m_columns - 2; ++i)
            vline(left + int(i * plotWidth / (m_columns - 1)), top, bottom);
        for (int i = 1; i <= m_rows - 2; ++i)
            hline(left, r.right(), bottom - int(i * plotHeight / (m_rows - 1)));
    }

    // Bars and scope points sit on whole pixels, thousands per frame: they
    // are written straight into a layer over the plot area and blended once,
    // where one painter call per pixel span would cost tens of milliseconds.
    QImage layer;
    // The bounds test keeps writes inside the layer's memory, and a layer not yet created has zero
    // size and takes none. Colours come from rgb(), which is fully opaque, so they are valid
    // premultiplied pixels unchanged.
    auto plotPixel = [&layer, &r](int x, int y, QRgb rgb) {
        const int lx = x - r.left();
        const int ly = y - r.top();
        if (lx >= 0 && ly >= 0 && lx < layer.width() && ly < layer.height())
            reinterpret_cast<QRgb*>(layer.scanLine(ly))[lx] = rgb;
    };
    auto newLayer = [&layer, &r] {
        layer = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    };

    if (m_scopeMode) {
        const int channels = m_scopeChannels;
        if (!m_scopeImage || channels <= 0) return;
        newLayer();
        const qint64 span = qint64(m_scopeWidth) * channels;
        for (int c = 0; c < channels; ++c) {
            const QRgb rgb = (channels == 1 ? kSingleScopeColor : kChannelColors[c]).rgb();
            // A parade: channel 0 at the right.
            const int offset =
                int(std::lround(double(channels - 1 - c) * double(plotWidth) / channels));
            const uchar* row = m_scopeImage.get();
            for (int y = 0; y < m_scopeHeight; ++y, row += span) {
                for (int x = 0; x < m_scopeWidth; ++x) {
                    const int value = row[x * channels + c];
                    // Dividing by width times channels squeezes a row into one strip; adding half
                    // the divisor rounds to the nearest pixel.
                    const int px =
                        left + offset + int((qint64(x) * plotWidth * 2 + span) / (2 * span));
                    // QRect's bottom is the last row inside, so bottom - top puts value 255
                    // exactly on the top row and 0 on the bottom one.
                    const int py = bottom - int(qint64(value) * (bottom - top) / 255);
                    plotPixel(px, py, rgb);
                }
            }
        }
        p.drawImage(r.topLeft(), layer);
        return;
    }

    p.setPen(Qt::white);
    if (m_flags & (IntLabels | DecimalLabels)) {
        const int labelTop = bottom + fm.height() / 2;
        auto drawCentred = [&](const QString& text, int x) {
            p.drawText(QRect(x - 200, labelTop, 400, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       text);
        };
        if (m_columns >= 2) {
            for (int i = 0; i <= m_columns - 2; ++i) {
                const int x = left + int(i * plotWidth / (m_columns - 1));
                // The + 1 counts both ends of the range: 0 to 255 with five columns gives 0, 64,
                // 128 and 192. The right edge is labelled separately with the true maximum, 255.
                const double value =
                    (m_flags & IntLabels)
                        ? double(m_rangeMin + qint64(i) * (qint64(m_rangeMax) - m_rangeMin + 1) /
                                                  (m_columns - 1))
                        : m_rangeMin +
                              double(i) * (double(m_rangeMax) - m_rangeMin + 1) / (m_columns - 1);
                drawCentred(horizontalLabel(m_flags, value), x);
            }
        }
        drawCentred(horizontalLabel(m_flags, m_rangeMax), r.right());
    }
    if (m_flags >= 64) {
        // Must match the line count in verticalLabel and plotRect; the minimum of two keeps the
        // divisor above zero.
        const int lines = qMax(2, m_rows);
        for (int i = 0; i < lines; ++i) {
            const int y = bottom - int(i * plotHeight / (lines - 1));
            p.drawText(QRect(0, y - fm.height() / 2, left - 4, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, verticalLabel(i));
        }
    }

    if (m_binCount <= 0) return;
    const auto scale = verticalScale();
    const qint64 low = scale.first;
    // An empty span (all bins equal, or no peak) lays every bin on the floor
    // instead of dividing by zero.
    const qint64 span = qMax<qint64>(1, scale.second - low);
    if (!(m_flags & Polyline)) newLayer();
    for (int c = 0; c < m_channelCount; ++c) {
        const QColor color = m_channelCount == 1 ? kSingleHistogramColor : kChannelColors[c];
        p.setPen(QPen(color, 1));
        QVector<QPointF> points;
        points.reserve(m_binCount);
        for (int j = 0; j < m_binCount; ++j) {
            const int x = left + int(j * plotWidth / m_binCount);
            // Bin counts of large frames times the plot height overflow 32 bits.
            qint64 y = bottom - (qint64(m_bins[c][j]) - low) * (bottom - top) / span;
            y = qBound<qint64>(top, y, bottom);
            if (m_flags & Polyline) {
                points.append(QPointF(x + 0.5, y + 0.5));
            } else if (y != bottom) {
                for (int py = int(y); py <= bottom; ++py)
                    plotPixel(x, py, color.rgb());
            }
        }
        if (m_flags & Polyline) p.drawPolyline(points.constData(), points.size());
    }
    // Polylines went straight to the painter and left the layer null.
    if (!layer.isNull()) p.drawImage(r.topLeft(), layer);
}
