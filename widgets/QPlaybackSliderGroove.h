#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

// The slider's scale: one block of ticks and frame labels per recorded
// segment, frame numbers counted from the trigger frame.
class QPlaybackSliderGroove : public QWidget
{
    Q_OBJECT
public:
    // A frame label on the scale: the frame (relative to the trigger) and the
    // x it is anchored at; align says whether the text starts there (left),
    // is centred on it or ends there (right).
    struct Label
    {
        enum Align
        {
            Left,
            Center,
            Right
        };
        int frame;
        int x;
        Align align;
    };

    explicit QPlaybackSliderGroove(QWidget* parent);

    void setScale(int frameCount, int triggerOffset, int frameRate, int segments);
    int frameCount() const { return m_frameCount; }
    int triggerOffset() const { return m_triggerOffset; }
    int frameRate() const { return m_frameRate; }
    int segments() const { return m_segments; }

    void setShowTimes(bool show);
    void setShowNumbers(bool show);
    // Room kept free at both ends of the scale for the start and stop
    // handles resting there.
    void setLabelInset(int inset);
    int labelInset() const { return m_labelInset; }

    // A text as painted: the times along the top edge, the frame numbers
    // along the bottom; a label that would run into one already placed on
    // its edge is left out.
    struct PlacedText
    {
        QString text;
        QRect rect;
        bool top;
    };
    QVector<PlacedText> placedTexts(const QFontMetrics& fm) const;
    static QFont scaleFont();

    // The labels of all segments for a groove of the given width, in the
    // order they are drawn.
    QVector<Label> labels(int width) const;
    // x of the trigger marker in each segment; empty when there is no marker.
    QVector<int> triggerMarkers(int width) const;

    // "%1 s" with up to three significant digits in fixed point, as the
    // scale and the tool tip write seconds.
    static QString secondsText(double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_scaleColor{64, 64, 64};
    QColor m_textColor{0xFFAA34};
    bool m_showTimes = true;
    bool m_showNumbers = true;
    int m_frameCount = 0;
    int m_triggerOffset = 0;
    int m_frameRate = 0;
    int m_segments = 1;
    int m_labelInset = 0;
};
