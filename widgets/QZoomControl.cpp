#include "QZoomControl.h"

#include <QPushButton>

namespace {

struct ZoomLevel
{
    int percent;
    const char* caption;
};

// The zoom steps the image view understands; -1 fits the picture to the view.
constexpr ZoomLevel kZoomLevels[QZoomControl::ButtonCount] = {
    {-1, QT_TRANSLATE_NOOP("QZoomControl", "Fit")},
    {400, QT_TRANSLATE_NOOP("QZoomControl", "400%")},
    {300, QT_TRANSLATE_NOOP("QZoomControl", "300%")},
    {200, QT_TRANSLATE_NOOP("QZoomControl", "200%")},
    {150, QT_TRANSLATE_NOOP("QZoomControl", "150%")},
    {100, QT_TRANSLATE_NOOP("QZoomControl", "100%")},
    {75, QT_TRANSLATE_NOOP("QZoomControl", "75%")},
    {50, QT_TRANSLATE_NOOP("QZoomControl", "50%")},
};

int clampIndex(int index)
{
    return qBound(0, index, QZoomControl::ButtonCount - 1);
}

} // namespace

int QZoomControl::zoomPercent(int index)
{
    return kZoomLevels[clampIndex(index)].percent;
}

QString QZoomControl::zoomCaption(int index)
{
    return tr(kZoomLevels[clampIndex(index)].caption);
}

QZoomControl::QZoomControl(const QSize& buttonSize, int spacing, QWidget* parent) : QLabel(parent)
{
    setFixedSize(buttonSize.width() + 2 * spacing,
                 (buttonSize.height() + spacing) * ButtonCount + spacing);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QPushButton(zoomCaption(i), this);
        b->setCheckable(true);
        b->setFixedSize(buttonSize);
        b->move(spacing, spacing + i * (buttonSize.height() + spacing));
        connect(b, &QPushButton::clicked, this, [this, i] {
            emit imageZoom(zoomPercent(i));
            select(i);
        });
        m_buttons[i] = b;
    }
}

void QZoomControl::select(int index)
{
    m_selected = clampIndex(index);
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setChecked(i == m_selected);
}

void QZoomControl::setZoomIndex(int index)
{
    select(index);
}

void QZoomControl::setButtonsStyleSheet(const QString& styleSheet)
{
    for (QPushButton* b : m_buttons)
        b->setStyleSheet(styleSheet);
}

QPushButton* QZoomControl::button(int index) const
{
    return (index >= 0 && index < ButtonCount) ? m_buttons[index] : nullptr;
}
