/*
 * Creates the three rows as children of the bar, so Qt deletes them with it, and stacks them edge
 * to edge in a column.
 */
#include "QTopBar.h"

#include "QAcqToolbar.h"
#include "QCfgTopBtnToolbar.h"
#include "QStatusProgBar.h"
#include "WidgetSizeTable.h"

#include <QVBoxLayout>

QTopBar::QTopBar(QWidget* parent) : QLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    setStyleSheet(QStringLiteral("background: transparent"));
    setMinimumWidth(128);
    // The bar's height comes from the size table, not from the rows, so a change to a row's height
    // has to be matched here.
    setFixedHeight(sizes.widgetSize(2).height() + 2 * sizes.margin() + sizes.widgetSize(4).height());
    m_cfg = new QCfgTopBtnToolbar(this);
    m_acq = new QAcqToolbar(this);
    m_status = new QStatusProgBar(this);
    m_status->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_cfg);
    column->addWidget(m_acq);
    column->addWidget(m_status);
}
