/*
 * Builds a column of checkable zoom buttons from the ZoomLevels table and keeps the selected
 * index. Clicks emit imageZoom with a percentage rather than an index, while setZoomIndex only
 * moves the check mark. Table lookups go through clampIndex, so an index out of range picks the
 * first or last entry.
 */
#include "QZoomControl.h"

#include "QImageViewWidget.h"

#include <QPushButton>

namespace {

int clampIndex(int index)
{
    return qBound(0, index, QZoomControl::ButtonCount - 1);
}

} // namespace

int QZoomControl::zoomPercent(int index)
{
    return ZoomLevels[clampIndex(index)].percent;
}

QString QZoomControl::zoomCaption(int index)
{
    return tr(ZoomLevels[clampIndex(index)].caption);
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
            // The signal goes out before select runs, so a directly connected slot still reads the
            // previous zoomIndex.
            emit imageZoom(zoomPercent(i));
            select(i);
        });
        m_buttons[i] = b;
    }
}

void QZoomControl::select(int index)
{
    // The clamped index is stored, so some button always matches it in the loop.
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

// Unlike the table lookups this does not clamp: an index out of range gives null.
QPushButton* QZoomControl::button(int index) const
{
    return (index >= 0 && index < ButtonCount) ? m_buttons[index] : nullptr;
}
