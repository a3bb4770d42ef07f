/*
 * Ties a groove, three handles and two shading curtains into one widget that works in whole frame
 * numbers. The range, current frame and start and stop frames are kept here as ints, and valueToX
 * and xToValue translate between them and pixels. The handles and curtains override painting only,
 * so mouse events go on to their parent, and a single m_dragState means one handle is dragged at a
 * time. Each handle has its own change, release and move signals.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPlaybackSliderCourtain;
class QPlaybackSliderGroove;
class QPlaybackSliderHandle;

// The playback frame slider: a labelled groove, the current-frame handle and
// the start and stop markers that bound what is played or downloaded.
class QPlaybackSlider : public QWidget
{
    Q_OBJECT
public:
    QPlaybackSlider(int handleWidth, QWidget* parent = nullptr);

    // No field here keeps segments; the groove is what stores a segment count, turning values
    // below 1 into 1.
    void setRange(int min, int max, int triggerOffset, int fps, int segments);
    void setSliderPosition(int position);
    void setStartStop(int start, int stop);
    void setSliderEnabled(bool enabled);
    void setColors(const QColor& handleColor, const QColor& markerColor);
    void setInfoText(const QString& text);

    int position() const { return m_position; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int start() const { return m_start; }
    int stop() const { return m_stop; }
    int triggerOffset() const { return m_triggerOffset; }
    int frameRate() const { return m_frameRate; }

    // The mapping between frame values and handle left edges on the groove.
    int valueToX(int value) const;
    // Both directions use whole numbers, so with 1000 frames on a 500 pixel groove several frames
    // share one x, and a round trip cannot give back every frame exactly.
    int xToValue(int x) const;
    QRect grooveRect() const;

    QPlaybackSliderHandle* positionHandle() const { return m_positionHandle; }
    QPlaybackSliderHandle* startHandle() const { return m_startHandle; }
    QPlaybackSliderHandle* stopHandle() const { return m_stopHandle; }
    QPlaybackSliderGroove* groove() const { return m_groove; }
    QLabel* infoLabel() const { return m_infoLabel; }
    // Defined out of line because converting a curtain pointer to QWidget* needs the complete
    // class, which is only forward-declared here.
    QWidget* leftCurtain() const;
    QWidget* rightCurtain() const;

    // The tool-tip text of a frame counted from the trigger.
    static QString frameText(int frame, int frameRate);

signals:
    void sliderValueChanged(int value);
    void startValueChanged(int value);
    void stopValueChanged(int value);
    void sliderReleased();
    void startSliderReleased();
    void stopSliderReleased();
    void moveSlider(int value);
    void moveSliderStart(int value);
    void moveSliderStop(int value);

public slots:
    void RefreshSliderPosition(int nPos);
    void RefreshSliderStartPosition(int nPos);
    void RefreshSliderStopPosition(int nPos);
    void RefreshSpeedPosition();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum DragState
    {
        NoDrag = 0,
        DragPosition = 1,
        DragStart = 2,
        DragStop = 3
    };

    void moveHandle(QPlaybackSliderHandle* handle, int x);
    void placeCurtains();
    void placeHandles();

    QPlaybackSliderHandle* m_positionHandle = nullptr;
    QPlaybackSliderHandle* m_startHandle = nullptr;
    QPlaybackSliderHandle* m_stopHandle = nullptr;
    QPlaybackSliderCourtain* m_leftCurtain = nullptr;
    QPlaybackSliderCourtain* m_rightCurtain = nullptr;
    QLabel* m_infoLabel = nullptr;
    QPlaybackSliderGroove* m_groove = nullptr;
    // The two widths have no default value, so the constructor must set both before anything reads
    // them.
    int m_halfHandleWidth;
    int m_handleWidth;
    int m_dragState = NoDrag;
    int m_lastX = 0;
    int m_position = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_start = 0;
    int m_stop = 100;
    int m_triggerOffset = 20;
    int m_frameRate = 20;
};
