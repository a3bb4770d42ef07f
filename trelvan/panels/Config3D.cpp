/*
 * Arranges the 3D view modes as two columns of keys with a stereo window key below them. The panel
 * changes no view itself: a click first updates the stored state and the keys, then emits a
 * signal, so a receiver that asks the panel back sees the new state. closePanel() hides the panel
 * and asks for the earlier view through restore3DView.
 */
#include "Config3D.h"

#include "PanelStyle.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {
// The position is the mode number sent with refresh3DView, so reordering the texts would put
// captions on the wrong modes.
const char* const kCaptions[Config3D::kViewModes] = {
    QT_TRANSLATE_NOOP("Config3D", "Interlaced\nA/B"),   QT_TRANSLATE_NOOP("Config3D", "Interlaced\nB/A"),
    QT_TRANSLATE_NOOP("Config3D", "Anaglyph\nA-B"),     QT_TRANSLATE_NOOP("Config3D", "Anaglyph\nB-A"),
    QT_TRANSLATE_NOOP("Config3D", "Superposed\nA/B"),   QT_TRANSLATE_NOOP("Config3D", "Superposed\nB/A"),
    QT_TRANSLATE_NOOP("Config3D", "A over B"),          QT_TRANSLATE_NOOP("Config3D", "B over A"),
    QT_TRANSLATE_NOOP("Config3D", "Side by Side\nA-B"), QT_TRANSLATE_NOOP("Config3D", "Side by Side\nB-A"),
};
} // namespace

QString Config3D::viewModeCaption(int mode)
{
    if (mode < 0 || mode >= kViewModes)
        return QString();
    return QCoreApplication::translate("Config3D", kCaptions[mode]);
}

Config3D::Config3D(int viewMode, bool stereoWindowShown, QWidget* parent)
    : QLabel(parent), m_viewMode(viewMode), m_stereoShown(stereoWindowShown)
{
    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize b = PanelStyle::size(26);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth();
    const int row = b.height() + m;

    for (int i = 0; i < kViewModes; ++i) {
        // Even modes go left and odd ones right: mode 5 lands in the right column of row 2,
        // counted from 0.
        const int x = (i % 2) == 0 ? m : (W - 3 * m) / 2 + 2 * m;
        m_buttons[i] = PanelStyle::key(this, viewModeCaption(i),
                                       QRect(x, m + (i / 2) * row, 2 * b.width(), b.height()), true);
        m_buttons[i]->setChecked(i == m_viewMode);
        connect(m_buttons[i], &QPushButton::clicked, this, &Config3D::onViewMode);
    }
    m_stereo = PanelStyle::key(this, tr("Show Stereo\nWindow"),
                               QRect(m, m + 5 * row + 3 * m, W - 2 * m, b.height()), true);
    m_stereo->setChecked(m_stereoShown);
    connect(m_stereo, &QPushButton::clicked, this, &Config3D::onStereo);
    // The stereo key ends at 6 * row + 3 * m, which leaves one margin beneath it.
    resize(W, 6 * row + 4 * m);
}

void Config3D::closePanel()
{
    hide();
    emit restore3DView();
}

void Config3D::onViewMode()
{
    for (int i = 0; i < kViewModes; ++i) {
        if (sender() != m_buttons[i])
            continue;
        m_viewMode = i;
        // Setting every key again also keeps the active one checked when it is pressed a second
        // time.
        for (int k = 0; k < kViewModes; ++k)
            m_buttons[k]->setChecked(k == i);
        emit refresh3DView(i);
        return;
    }
}

void Config3D::onStereo()
{
    m_stereoShown = !m_stereoShown;
    m_stereo->setChecked(m_stereoShown);
    emit toggleStereoWidget();
}
