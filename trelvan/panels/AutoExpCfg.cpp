/*
 * Turns key presses, touch-pad entries and live measurements into auto-exposure settings and their
 * display. User edits change m_params or m_target and end in configure(), which moves the rulers,
 * rewrites the captions and emits aeConfigure. Measurements arrive through updateValues(), which
 * redraws without emitting, so a reading never triggers a new configuration. The target is held as
 * an index into AeReferenceTable and turned back into a level when it is sent.
 */
#include "AutoExpCfg.h"

#include "PanelStyle.h"
#include "RulerWidget.h"
#include "TouchPad.h"

#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

// Fine steps in the dark where the eye tells small differences apart,
// coarser ones towards white. 208 fills the gap between 200 and 216.
const int AutoExpCfg::AeReferenceTable[kLevels] = {
    0,   2,   4,   6,   8,   10,  12,  14,  16,  18,  20,  22,  24,  26,  28,  30,
    32,  34,  36,  38,  40,  42,  44,  46,  48,  50,  52,  54,  56,  58,  60,  62,
    64,  68,  72,  76,  80,  84,  88,  92,  96,  100, 104, 108, 112, 116, 120, 124,
    128, 136, 144, 152, 160, 168, 176, 184, 192, 200, 208, 216, 224, 236, 246, 255,
};

// Rounds up to a table level: 130 lies between 128 at index 48 and 136 at index 49, so it gives
// 49. The search relies on the table being in ascending order.
int AutoExpCfg::levelIndex(int level)
{
    for (int i = 0; i < kLevels; ++i)
        if (AeReferenceTable[i] >= level)
            return i;
    return 0;
}

namespace {
// Resolution of the exposure bar: one step is a five-hundredth of the span from minimum to
// maximum.
constexpr int kBarRange = 500;
}

AutoExpCfg::AutoExpCfg(const AutoExpParams* params, QWidget* parent) : QLabel(parent)
{
    if (params)
        m_params = *params;
    // A reference between two table levels moves up to the next one, so a later aeConfigure can
    // carry another level than was passed in: 130 is sent as 136.
    m_target = levelIndex(m_params.reference);

    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize b = PanelStyle::size(26);
    const QSize v = PanelStyle::size(27);
    const QSize r = PanelStyle::size(24);
    const QSize p = PanelStyle::size(2);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth();
    const int full = W - 2 * m;
    int y = m;

    // Places a row at the current y and moves y down, so the order of the calls below is the order
    // on screen. The label is returned for the rows whose text changes later.
    auto keyRow = [&](const QString& text, void (AutoExpCfg::*minus)(), void (AutoExpCfg::*plus)(),
                      bool repeat) {
        QPushButton* k1 = PanelStyle::key(this, PanelStyle::minusText(), QRect(m, y, b.width(), b.height()));
        auto* label = new QLabel(text, this);
        label->setGeometry(m + b.width(), y, v.width(), b.height());
        label->setAlignment(Qt::AlignCenter);
        QPushButton* k2 = PanelStyle::key(this, QStringLiteral("+"),
                                          QRect(m + b.width() + v.width(), y, b.width(), b.height()));
        // A held key repeats clicked(), so the handler runs and aeConfigure goes out on each
        // repeat.
        k1->setAutoRepeat(repeat);
        k2->setAutoRepeat(repeat);
        connect(k1, &QPushButton::clicked, this, minus);
        connect(k2, &QPushButton::clicked, this, plus);
        y += b.height() + m;
        return label;
    };
    auto ruler = [&](int maximum, int value, const QStringList& labels) {
        auto* w = new RulerWidget(this);
        w->setGeometry(m, y, full, r.height());
        w->setRange(0, maximum);
        w->setValue(value);
        w->setLabels(labels);
        w->setColors(QColor(96, 96, 92), QColor(0xFF, 0xAA, 0x34), QColor(0xBA, 0xE3, 0xFE));
        y += r.height() + m;
        return w;
    };
    const QString space = QStringLiteral(" ");

    keyRow(tr("Target"), &AutoExpCfg::OnReferenceMinus, &AutoExpCfg::OnReferencePlus, true);
    // This ruler counts table positions, 0 to 63, not levels, so the uneven steps of the table
    // appear evenly spaced.
    m_targetRuler = ruler(kLevels - 1, m_target, {tr("Darker"), space, space, space, tr("Brighter")});
    keyRow(tr("Feedback"), &AutoExpCfg::OnSpeedMinus, &AutoExpCfg::OnSpeedPlus, true);
    m_speedRuler = ruler(7, m_params.speed, {tr("Less"), space, space, space, tr("More")});

    auto* range = new QLabel(tr("Exposure Range"), this);
    range->setGeometry(m, y, full, r.height());
    range->setAlignment(Qt::AlignCenter);
    y += r.height() + m;
    // Both range captions start empty; refreshLabels() fills them at the end of the constructor.
    m_minCaption = keyRow(QString(), &AutoExpCfg::OnExposureMinMinus, &AutoExpCfg::OnExposureMinPlus, true);
    m_maxCaption = keyRow(QString(), &AutoExpCfg::OnExposureMaxMinus, &AutoExpCfg::OnExposureMaxPlus, true);

    const int third = (W - 2 * m) / 3;
    auto caption = [&](int column) {
        auto* l = new QLabel(this);
        l->setGeometry(m + column * third, y, third, b.height());
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    m_minLimitCaption = caption(0);
    m_expCaption = caption(1);
    m_maxLimitCaption = caption(2);
    // A third of the width is narrow for these words: the three captions get
    // the largest font (at most the panel's) in which the widest one fits.
    {
        QFont f = font();
        f.setBold(true);
        // pointSizeF() is not positive for a font sized in pixels; the search then starts from 10.
        qreal points = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
        auto fits = [&](qreal pt) {
            f.setPointSizeF(pt);
            const QFontMetrics fm(f);
            // Reserves room for six digits, and the 4 pixels keep the text off the column's edges.
            return fm.horizontalAdvance(QStringLiteral("Max Limit")) <= third - 4 &&
                   fm.horizontalAdvance(QStringLiteral("000000")) <= third - 4;
        };
        while (points > 6 && !fits(points)) points -= 0.5;
        const QString sheet = QStringLiteral("QLabel { font-size:%1pt; }").arg(points);
        for (QLabel* l : {m_minLimitCaption, m_expCaption, m_maxLimitCaption}) l->setStyleSheet(sheet);
    }
    y += b.height() + m;

    m_bar = new QProgressBar(this);
    m_bar->setGeometry(m, y, full, p.height());
    m_bar->setRange(0, kBarRange);
    m_bar->setFormat(QString());
    m_bar->setValue(0);
    y += p.height() + m;

    QPushButton* apply = PanelStyle::key(this, tr("Apply"), QRect(m, y, full, b.height()));
    connect(apply, &QPushButton::clicked, this, &AutoExpCfg::aeApply);

    resize(W, 3 * r.height() + 8 * b.height() + 14 * m);
    // Comes last because it writes to the captions and the bar, which must all exist by then.
    refreshLabels();
}

void AutoExpCfg::closePanel()
{
    hide();
    emit aeRestore();
}

void AutoExpCfg::refreshLabels()
{
    using PanelStyle::valueCaption;
    m_minCaption->setText(valueCaption(QStringLiteral("Min Exp"), QString::number(m_params.minExposure)));
    m_maxCaption->setText(valueCaption(QStringLiteral("Max Exp"), QString::number(m_params.maxExposure)));
    m_minLimitCaption->setText(valueCaption(QStringLiteral("Min Limit"), QString::number(1)));
    m_maxLimitCaption->setText(
        valueCaption(QStringLiteral("Max Limit"), QString::number(m_params.exposureLimit)));
    const int e = m_params.exposure;
    const int lo = m_params.minExposure;
    const int hi = m_params.maxExposure;
    // Zero is tested first: it lies below any minimum of 1 or more and would otherwise leave the
    // previous reading on display instead of N/A.
    if (e == 0) {
        m_bar->setValue(0);
        m_expCaption->setText(PanelStyle::offCaption(QStringLiteral("Exp"), tr("N/A")));
    } else if (lo < hi && e >= lo && e <= hi) {
        m_expCaption->setText(valueCaption(QStringLiteral("Exp"), QString::number(e)));
        // The test for lo < hi keeps the divisor above zero. With a range of 1000 to 5000, an
        // exposure of 2000 gives 1000 * 500 / 4000 = 125, a quarter of the bar. The product is
        // taken in 64 bits because 32 would overflow once e - lo passes about 4.29 million.
        m_bar->setValue(int(qint64(e - lo) * kBarRange / (hi - lo)));
    }
    // An exposure outside the range leaves the last reading standing.
}

// The key handlers call this even when a value is already at its end, so aeConfigure can repeat
// unchanged settings.
void AutoExpCfg::configure()
{
    m_targetRuler->setValue(m_target);
    m_speedRuler->setValue(m_params.speed);
    refreshLabels();
    emit aeConfigure(AeReferenceTable[m_target], m_params.speed, m_params.minExposure,
                     m_params.maxExposure);
}

void AutoExpCfg::updateValues(int level, int exposure)
{
    m_params.exposure = exposure;
    refreshLabels();
    // The measured level goes through the same table as the target, so both marks share one scale
    // and can be compared directly.
    m_targetRuler->setMeasuredValue(levelIndex(level));
}

void AutoExpCfg::setExposureLimit(int limit)
{
    m_params.exposureLimit = limit;
    // Only a maximum above the new limit is a settings change: 20000 under a limit of 16000
    // becomes 16000 and is emitted. Otherwise just the captions are redrawn, and raising the limit
    // later does not bring the old maximum back.
    if (m_params.maxExposure > limit) {
        m_params.maxExposure = limit;
        configure();
        return;
    }
    refreshLabels();
}

void AutoExpCfg::OnReferenceMinus()
{
    if (m_target > 0)
        --m_target;
    configure();
}

void AutoExpCfg::OnReferencePlus()
{
    if (m_target < kLevels - 1)
        ++m_target;
    configure();
}

void AutoExpCfg::OnSpeedMinus()
{
    if (m_params.speed > 0)
        --m_params.speed;
    configure();
}

void AutoExpCfg::OnSpeedPlus()
{
    // The speed ruler's range ends at 7 as well; the two must change together.
    if (m_params.speed < 7)
        ++m_params.speed;
    configure();
}

void AutoExpCfg::OnExposureMinMinus()
{
    // The same 1 is shown as the fixed Min Limit in refreshLabels().
    if (m_params.minExposure > 1)
        --m_params.minExposure;
    configure();
}

void AutoExpCfg::OnExposureMinPlus()
{
    // The minimum may meet the maximum but not pass it. When they are equal there is no span to
    // show, and a nonzero exposure leaves the bar as it was.
    if (m_params.minExposure < m_params.maxExposure)
        ++m_params.minExposure;
    configure();
}

void AutoExpCfg::OnExposureMaxMinus()
{
    if (m_params.maxExposure > m_params.minExposure)
        --m_params.maxExposure;
    configure();
}

void AutoExpCfg::OnExposureMaxPlus()
{
    if (m_params.maxExposure < m_params.exposureLimit)
        ++m_params.maxExposure;
    configure();
}

void AutoExpCfg::mousePressEvent(QMouseEvent* event)
{
    // The captions are direct children, so their geometry and the event position share the panel's
    // coordinates.
    if (m_minCaption->geometry().contains(event->pos())) {
        TouchPad pad(tr("Min Exp"), int(m_params.minExposure), 1, m_params.maxExposure - 1, false, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        // exec() runs its own event loop, so setExposureLimit() may lower the maximum while the
        // pad is open. The entry is therefore held against the current maximum, not the one the
        // pad was given.
        const int entry = pad.intValue();
        // Never below 1, also when the maximum leaves no room under it.
        m_params.minExposure = std::max(1, std::min(entry, m_params.maxExposure - 1));
        configure();
        return;
    }
    if (m_maxCaption->geometry().contains(event->pos())) {
        TouchPad pad(tr("Max Exp"), int(m_params.maxExposure), m_params.minExposure,
                     m_params.exposureLimit, false, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        const int entry = pad.intValue();
        m_params.maxExposure =
            entry > m_params.minExposure ? std::min(entry, m_params.exposureLimit) : m_params.minExposure + 1;
        configure();
        return;
    }
    QLabel::mousePressEvent(event);
}
