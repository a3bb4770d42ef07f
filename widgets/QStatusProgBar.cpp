#include "QStatusProgBar.h"

#include "QPushButtonNF.h"
#include "WidgetSizeTable.h"

#include <QHBoxLayout>
#include <QProgressBar>

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace {

// A download steps the bar hundreds of times a second; a screen shows it
// some sixty times.
constexpr int kPaintIntervalMs = 30;

// The bar's text lies half on the orange chunk, half on the dark groove,
// and the row's own colour (grey, red while streaming) reads on neither:
// dark text over the chunk, light text over the rest.
class ContrastProgressBar : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        const QString text = option.text;
        option.textVisible = false;
        p.drawControl(QStyle::CE_ProgressBar, option);
        if (!isTextVisible() || text.isEmpty()) return;
        const qint64 span = qint64(maximum()) - minimum();
        const double done = span > 0 ? double(qint64(value()) - minimum()) / double(span) : 0.0;
        const QRect all = rect();
        const int split = all.left() + int(all.width() * std::clamp(done, 0.0, 1.0));
        QFont font = p.font();
        font.setBold(true);
        p.setFont(font);
        p.setClipRect(QRect(all.left(), all.top(), split - all.left(), all.height()));
        p.setPen(QColor(0x1A, 0x1A, 0x1A));
        p.drawText(all, Qt::AlignCenter, text);
        p.setClipRect(QRect(split, all.top(), all.right() - split + 1, all.height()));
        p.setPen(QColor(0xF0, 0xF0, 0xF0));
        p.drawText(all, Qt::AlignCenter, text);
    }
};

} // namespace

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
    m_progress = new ContrastProgressBar(this);
    m_progress->setMinimumSize(128, k2.height());
    m_progress->hide();
    m_abort = new QPushButtonNF(tr("Abort"), this);
    m_abort->setFixedSize(k2);
    m_abort->hide();
    connect(m_abort, &QPushButton::clicked, this, &QStatusProgBar::abortClicked);
    m_pendingPaint.setSingleShot(true);
    connect(&m_pendingPaint, &QTimer::timeout, this, &QStatusProgBar::showPendingValue);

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
    m_pendingPaint.stop();
    m_pendingValue.reset();
    m_shown.invalidate();
    m_progress->reset();
    m_progress->show();
    m_abort->setVisible(abortable);
    clear();
}

void QStatusProgBar::setValue(int value)
{
    // The bar repaints at once for every value it takes, and the top bar
    // beneath it (the row is see-through): for every frame of a download,
    // several percent of the download's time. A value that comes within
    // kPaintIntervalMs of the last one shown waits for the end of that time,
    // when the latest value is shown.
    m_pendingValue = value;
    if (m_shown.isValid() && m_shown.elapsed() < kPaintIntervalMs) {
        if (!m_pendingPaint.isActive())
            m_pendingPaint.start(int(kPaintIntervalMs - m_shown.elapsed()));
        return;
    }
    showPendingValue();
}

void QStatusProgBar::showPendingValue()
{
    m_pendingPaint.stop();
    if (!m_pendingValue) return;
    m_progress->setValue(*m_pendingValue);
    m_pendingValue.reset();
    m_shown.start();
}

void QStatusProgBar::stopProgress()
{
    m_pendingPaint.stop();
    m_pendingValue.reset();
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
