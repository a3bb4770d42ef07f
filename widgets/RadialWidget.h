#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>

class CircleLabel;
class IrisWidget;
class RadialBaseItem;
class RadialSlider;
struct PolarPosition;

// The camera's acquisition values as the dial shows them.
struct RadialParameters
{
    int exposureUnits = 0;   // 0 microseconds, 1 shutter angle
    int exposureUs = 0;
    int frameRate = 0;
    int maxFrameRate = 0;
    int recordLength = 0;    // frames
    int preTrigger = 0;      // frames
    int broc = 0;            // 1 BROC recording on
    int brocLength = 0;      // frames per section
    int maxRecordLength = 0; // frames
    int streaming = 0;
    int recordTarget = 0;    // 0 camera memory, else SSD
    int width = 0;
    int height = 0;
};

// Trelvan's round touch dial for exposure, frame rate, record length, BROC
// section and pre-trigger; it reports changes and never touches a camera.
class RadialWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RadialWidget)
public:
    explicit RadialWidget(QWidget* parent = nullptr);
    ~RadialWidget() override;

    void setParameters(const RadialParameters& p);
    const RadialParameters& parameters() const { return m_params; }

    RadialSlider* exposureSlider() const { return m_exposure; }
    RadialSlider* frameRateSlider() const { return m_frameRate; }
    RadialSlider* bufferSlider() const { return m_buffer; }
    RadialSlider* brocSlider() const { return m_broc; }
    RadialSlider* preTriggerSlider() const { return m_preTrigger; }
    IrisWidget* iris() const { return m_iris; }
    CircleLabel* centreDisc() const { return m_disc; }
    QString centreText() const;
    // Frame period in microseconds, 0 for a frame rate of 0.
    int framePeriodUs() const;

signals:
    void changeParameters(int kind, int a, int b, int c);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnExposureChanged(double v);
    void OnFrameRateChanged(double v);
    void OnBufferChanged(double v);
    void OnBrocChanged(double v);
    void OnPreTriggerChanged(double v);
    void rebuildBroc();
    void refreshText();
    void placeCentre();
    void setSilently(RadialSlider* slider, float value);
    PolarPosition polar(const QPoint& pos) const;

    IrisWidget* m_iris = nullptr;
    CircleLabel* m_disc = nullptr;
    RadialSlider* m_exposure = nullptr;
    RadialSlider* m_frameRate = nullptr;
    RadialSlider* m_buffer = nullptr;
    RadialSlider* m_broc = nullptr;
    RadialSlider* m_preTrigger = nullptr;
    QList<RadialBaseItem*> m_items; // owned
    RadialParameters m_params;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_itemGrab = false;
    RadialBaseItem* m_grabbed = nullptr;
};
