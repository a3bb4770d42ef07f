/*
 * Shows a column of image sizes with Center and Reset below, and reports clicks as signals without
 * changing its own selection. Call setButtonCount first: it rebuilds the column and drops earlier
 * texts and sizes, which setButtonText and setResolutionSize then fill in. The checked button
 * follows m_current, set by index or by matching a size.
 */
#include "QRoiControl.h"

#include "ButtonHtmlText.h"

#include "PanelKit.h"
#include "PanelStyle.h"
#include "QPushButtonNF.h"

QRoiControl::QRoiControl(QWidget* parent) : QLabel(parent)
{
    m_reset = new QPushButtonNF(tr("Reset"), this);
    m_center = new QPushButtonNF(tr("Center"), this);
    m_reset->hide();
    m_center->hide();
    connect(m_reset, &QPushButton::clicked, this, &QRoiControl::imageReset);
    connect(m_center, &QPushButton::clicked, this, &QRoiControl::imageCenter);
    setStyleSheet(QLatin1String(PanelStyle::kPanel));
}

void QRoiControl::setButtonCount(int count)
{
    // More sizes than buttons: the first 32 are offered; the camera's own
    // list starts with the sizes people use most.
    count = qBound(0, count, int(MaxButtons));
    // The old buttons are deleted at once, so this must not be called from a slot that runs
    // directly on imageRoi, while the clicked button is still emitting.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_sizes.clear();

    const QSize b = PanelStyle::size(26);
    const int m = PanelStyle::margin();
    // Two rows more than count, for Center and Reset.
    resize(2 * (b.width() + m), (b.height() + m) * (count + 2) + m);
    for (int i = 0; i < count; ++i) {
        auto* button = new QPushButtonNF(this);
        button->setCheckable(true);
        button->setStyleSheet(QLatin1String(PanelStyle::kChecked));
        button->setGeometry(m, m + i * (b.height() + m), 2 * b.width(), b.height());
        connect(button, &QPushButton::clicked, this, [this, i] { emit imageRoi(i); });
        // A child added to a parent that is already visible stays hidden until shown.
        button->show();
        m_buttons << button;
        m_sizes << QSize(0, 0);
    }
    m_center->setGeometry(m, m + count * (b.height() + m), 2 * b.width(), b.height());
    m_reset->setGeometry(m, m + (count + 1) * (b.height() + m), 2 * b.width(), b.height());
    m_center->show();
    m_reset->show();
    // m_current survives the rebuild, so an index set beforehand takes effect here.
    checkCurrent();
}

void QRoiControl::setButtonText(int index, const QString& text)
{
    // value() gives null for an index outside the list, so such a call does nothing.
    if (QPushButton* b = m_buttons.value(index)) {
        b->setText(text);
        fitButtonText(b);
    }
}

void QRoiControl::setResolutionSize(int index, int width, int height)
{
    if (index >= 0 && index < m_sizes.size()) m_sizes[index] = QSize(width, height);
}

void QRoiControl::setCurrentResolution(int index)
{
    m_current = index;
    checkCurrent();
}

void QRoiControl::selectResolution(int width, int height)
{
    // With no match the index stays -1 and no button is checked; if two entries have the same
    // size, the last one wins.
    m_current = -1;
    for (int i = 0; i < m_sizes.size(); ++i)
        if (m_sizes[i] == QSize(width, height)) m_current = i;
    checkCurrent();
}

void QRoiControl::checkCurrent()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == m_current);
}
