#include "QStatusProgBar.h"

#include "QPushButtonNF.h"
#include "WidgetSizeTable.h"

#include <QHBoxLayout>
#include <QProgressBar>

#include <algorithm>

QStatusProgBar::QStatusProgBar(QWidget* parent) : QLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    const int m = sizes.margin();
    const QSize k2 = sizes.widgetSize(2);
    setStyleSheet(QStringLiteral("background: transparent; color:#bbb; border: none; font-weight:bold;"));
    setMinimumWidth(128);
    setMinimumHeight(k2.height() + m);
    setMaximumHeight(k2.height() + m);
    setAlignment(Qt::AlignCenter);

    m_battery = new QLabel(this);
    m_battery->setFixedSize(sizes.widgetSize(28));
    m_battery->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progress = new QProgressBar(this);
    m_progress->setMinimumSize(128, k2.height());
    m_progress->hide();
    m_abort = new QPushButtonNF(tr("Abort"), this);
    m_abort->setFixedSize(k2);
    m_abort->hide();
    connect(m_abort, &QPushButton::clicked, this, &QStatusProgBar::abortClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(m, m / 2, m, m / 2);
    row->addWidget(m_battery, 0, Qt::AlignLeft);
    row->addWidget(m_progress);
    row->addWidget(m_abort);
}

void QStatusProgBar::startProgress(int minimum, int maximum, const QString& format, bool abortable)
{
    m_progress->setTextVisible(true);
    m_progress->setFormat(format);
    m_progress->setRange(minimum, maximum);
    m_progress->reset();
    m_progress->show();
    m_abort->setVisible(abortable);
    clear();
}

void QStatusProgBar::setValue(int value) { m_progress->setValue(value); }

void QStatusProgBar::stopProgress()
{
    m_progress->reset();
    m_progress->hide();
    m_abort->hide();
}

void QStatusProgBar::setTextVisible(bool visible) { m_battery->setVisible(visible); }

void QStatusProgBar::setBatteryStatus(int icon, int percent)
{
    static const char* const kIcons[] = {"batt_00", "batt_01", "batt_02", "batt_03",
                                         "batt_04", "batt_05", "batt_charge"};
    // The camera reports the icon; anything out of range shows the nearest one
    // rather than reading past the table.
    const int index = std::min(6, std::max(0, icon));
    m_battery->setStyleSheet(
        QStringLiteral("QLabel { color:#fff; font-weight:bold; background: transparent; "
                       "background-image:url(:/res/%1.png); background-position: left center; "
                       "background-repeat:no-repeat;}")
            .arg(QLatin1String(kIcons[index])));
    m_battery->setText(QStringLiteral("%1%").arg(percent, 0, 10));
}
