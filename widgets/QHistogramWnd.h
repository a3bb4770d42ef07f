#pragma once

#include <QPen>
#include <QWidget>

#include <memory>

// The histogram plot: luma or colour histograms as bars or polylines, or a
// waveform parade of a small scope image. It draws what it is given and
// computes nothing from frames.
class QHistogramWnd : public QWidget
{
    Q_OBJECT
public:
    enum Flag
    {
        Frame = 1,
        Grid = 2,
        Polyline = 4,
        AutoScale = 8,
        IntLabels = 16,
        DecimalLabels = 32,
        IntVerticalLabels = 64,
    };
    static constexpr int MaxBins = 1024;
    static constexpr int MaxChannels = 4;

    QHistogramWnd(int flags, int columns, int rows, const QColor& penColor,
                  QWidget* parent = nullptr);

    void setFlags(int flags);
    void setDivisions(int columns, int rows);
    void setRange(int min, int max);
    void setHistograms(const int* const* channels, int peak, int bins, int channelCount);
    void setScopeImage(const uchar* data, int width, int height, int channels);

    int flags() const { return m_flags; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    bool scopeMode() const { return m_scopeMode; }
    int binCount() const { return m_binCount; }
    int channelCount() const { return m_channelCount; }
    int peak() const { return m_peak; }
    int bin(int channel, int index) const;
    const uchar* scopeBuffer() const { return m_scopeImage.get(); }

    // The vertical scale (low, high) used for the curves; never an empty span.
    QPair<qint64, qint64> verticalScale() const;
    // The plot area inside the background for the current flags and mode.
    QRect plotRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont plotFont() const;
    QString verticalLabel(int line) const;

    int m_flags;
    int m_columns;
    int m_rows;
    bool m_scopeMode = false;
    QPen m_solidPen;
    QPen m_dottedPen;
    int m_rangeMin = 0;
    int m_rangeMax = 255;
    int m_channelCount = 0;
    int m_peak = 100;
    int m_binCount = 0;
    int m_bins[MaxChannels][MaxBins] = {};
    int m_scopeWidth = 0;
    int m_scopeHeight = 0;
    int m_scopeChannels = 0;
    std::unique_ptr<uchar[]> m_scopeImage;
    qint64 m_scopeCapacity = 0;
};
