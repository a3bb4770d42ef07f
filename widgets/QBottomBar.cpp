/*
 * Stacks the playback slider, the settings row and the system row in one column of fixed height,
 * and hands them out through accessors.
 */
#include "QBottomBar.h"

#include "QCfgBotBtnToolbar.h"
#include "QPlaybackSlider.h"
#include "QSysBtnToolbar.h"
#include "WidgetSizeTable.h"

#include <QVBoxLayout>

QBottomBar::QBottomBar(QWidget* parent) : QLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    setStyleSheet(QStringLiteral("background: transparent"));
    setMinimumWidth(128);
    // The column adds no margins or spacing, so this sum must cover the rows' own. Heights of 20,
    // 40 and 50 with margin 5 give 140.
    setFixedHeight(sizes.widgetSize(17).height() + sizes.widgetSize(4).height() +
                   sizes.widgetSize(13).height() + 6 * sizes.margin());
    m_slider = new QPlaybackSlider(sizes.widgetSize(18).width(), this);
    m_slider->setColors(QColor(0xee, 0xee, 0xee), QColor(0xFF, 0xAA, 0x34));
    m_cfg = new QCfgBotBtnToolbar(this);
    m_sys = new QSysBtnToolbar(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_slider);
    column->addWidget(m_cfg);
    column->addWidget(m_sys);
}
