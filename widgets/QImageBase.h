#pragma once

#include <QVector>

// The image sink every shown frame goes through. The owner keeps a pointer
// of this type to whichever view it created and never needs to know which.
class QImageBase
{
public:
    virtual ~QImageBase();

    // Takes an 8-bit, 3-byte-per-pixel frame, rows packed at 3 x width bytes.
    // The bytes are read only during the call: every view keeps what it needs
    // in storage of its own, so the producer may rewrite or free the buffer
    // as soon as this returns.
    virtual void setImage(uchar* data, int width, int height) = 0;
    virtual void setCrosshair(bool on);
    virtual void setCrosshairLayout(int layout);
    virtual void clearImage();
    virtual void setAuxValue1(int value);
    virtual void setAuxValue2(int value);
    virtual int auxValue1();
    virtual int auxValue2();

    int imageWidth() const { return m_imageWidth; }
    int imageHeight() const { return m_imageHeight; }
    bool crosshair() const { return m_crosshair; }
    int crosshairLayout() const { return m_crosshairLayout; }

    // Where the crosshair lines of a layout fall in a view of w x h pixels;
    // both views draw the same lines.
    static QVector<int> crosshairColumns(int layout, int w);
    static QVector<int> crosshairRows(int layout, int h);

protected:
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    bool m_crosshair = false;
    int m_auxValue1 = 0;
    int m_auxValue2 = 0;
    int m_crosshairLayout = 0;
};
