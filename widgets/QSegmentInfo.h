#pragma once

#include <QRgb>
#include <QVector>
#include <QWidget>

// The recorded segments drawn over a 0 to 100 % scale of a camera memory bank.
class QSegmentInfo : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QSegmentInfo)
public:
    // Start and size as fractions of the bank, 0 to 1.
    struct Segment
    {
        double start = 0.0;
        double size = 0.0;
    };

    explicit QSegmentInfo(QWidget* parent = nullptr);

    void setColors(const QRgb& frame, const QRgb& text, const QRgb& fill);
    void removeSegment(int index);

    // The owner fills this list directly and repaints; the records are values,
    // so removing one or clearing the list releases it.
    QVector<Segment> segments;

    QRgb frameColor() const { return m_frame; }
    QRgb textColor() const { return m_text; }
    QRgb fillColor() const { return m_fill; }

    // Where segment (start, size) lands inside the bar's inner rectangle.
    static QRect segmentRect(const QRect& inner, double start, double size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_frame = 0x605F5F;
    QRgb m_text = 0xDC6E00;
    QRgb m_fill = 0x404040;
};
