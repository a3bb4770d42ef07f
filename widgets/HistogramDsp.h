#pragma once

#include <QLabel>

class QHistogramWnd;
class QPushButtonNF;

// The histogram panel: the plot and one button per display type.
class HistogramDsp : public QLabel
{
    Q_OBJECT
public:
    enum Type
    {
        Luma = 0,
        Rgb = 1,
        Yuv = 2,
        Scope = 3
    };

    HistogramDsp(bool colorCamera, QWidget* parent = nullptr);

    int histoType() const { return m_type; }
    QHistogramWnd* plot() const { return m_plot; }
    // The button of a type; null for RGB and YUV on a mono camera.
    QPushButtonNF* button(int type) const;

signals:
    void selectHistoType(int type);

public slots:
    void OnLuma();
    void OnRGB();
    void OnYUV();
    void OnWF();

private:
    void select(int type);

    QHistogramWnd* m_plot = nullptr;
    QPushButtonNF* m_luma = nullptr;
    QPushButtonNF* m_rgb = nullptr;
    QPushButtonNF* m_yuv = nullptr;
    QPushButtonNF* m_scope = nullptr;
    int m_type = Luma;
    bool m_colorCamera;
};
