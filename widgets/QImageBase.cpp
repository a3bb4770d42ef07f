#include "QImageBase.h"

QImageBase::~QImageBase() = default;

void QImageBase::setCrosshair(bool on)
{
    m_crosshair = on;
}

void QImageBase::setCrosshairLayout(int layout)
{
    m_crosshairLayout = layout;
}

void QImageBase::clearImage()
{
    m_imageWidth = 0;
    m_imageHeight = 0;
}

void QImageBase::setAuxValue1(int value)
{
    m_auxValue1 = value;
}

void QImageBase::setAuxValue2(int value)
{
    m_auxValue2 = value;
}

int QImageBase::auxValue1()
{
    return m_auxValue1;
}

int QImageBase::auxValue2()
{
    return m_auxValue2;
}

QVector<int> QImageBase::crosshairColumns(int layout, int w)
{
    // Layouts 0 and 1 show one picture across the width; anything else counts
    // as two pictures side by side, each with its own centre line.
    if (layout < 2) return {w / 2};
    return {w / 4, 3 * w / 4};
}

QVector<int> QImageBase::crosshairRows(int layout, int h)
{
    if (layout == 0 || layout == 2) return {h / 2};
    return {h / 4, 3 * h / 4};
}
