#pragma once

#include <QLabel>

// A rectangle over the picture that shows and edits a region in image
// pixels. It lives in the picture widget, whose size relates image pixels to
// screen pixels.
class QRoiFrame : public QLabel
{
    Q_OBJECT
public:
    enum Hit
    {
        HitNone = 0,
        HitResize = 1,
        HitMove = 2
    };

    explicit QRoiFrame(QWidget* parent = nullptr);

    void setRoi(int x, int y, int width, int height);
    void setRoiInImage(int x, int y, int width, int height, int imageWidth, int imageHeight);
    void setRoiSize(int width, int height);
    void centerRoi();
    void resetRoi();
    void getRoi(int* x, int* y, int* width, int* height) const;
    QRect roi() const { return QRect(m_x, m_y, m_width, m_height); }
    QSize imageSize() const { return QSize(m_imageWidth, m_imageHeight); }

    int hitTest(const QPoint& parentPos) const;
    bool isFrameWidget(QObject* object) const;

    void moveBy(int dx, int dy);
    void resizeBy(int dw, int dh);

    void setResizable(bool resizable);
    bool isResizable() const { return m_resizable; }
    void setMovable(bool movable) { m_movable = movable; }
    bool isMovable() const { return m_movable; }
    void setFrameRateMode(bool on) { m_frameRateMode = on; }
    bool frameRateMode() const { return m_frameRateMode; }

    void setStyleSheets(const QString& resizableStyle, const QString& fixedStyle,
                        const QString& labelStyle);
    void setMaxFrameRateText(int width, int height, int fps);

    QLabel* sizeLabel() const { return m_sizeLabel; }
    // Image-to-screen scale in ten-thousandths; 0 while there is no parent
    // or no image to scale.
    int scale() const;

signals:
    void calculateMaxFrameRate(int width, int height);

private:
    void place();
    void updateSizeText();
    QSize parentSize() const;

    QLabel* m_sizeLabel = nullptr;
    QString m_resizableStyle;
    QString m_fixedStyle;
    int m_x = 0;
    int m_y = 0;
    int m_width = 128;
    int m_height = 128;
    int m_imageWidth = 128;
    int m_imageHeight = 128;
    bool m_movable = true;
    bool m_resizable = true;
    bool m_frameRateMode = false;
};
