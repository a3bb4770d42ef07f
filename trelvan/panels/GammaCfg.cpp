/*
 * Lets the user edit two gammas, held in tenths, and two levels from 0 to 1023, with a preview of
 * the resulting curve. The row keys, the two wide buttons and the touch pad change m_values and
 * then call refresh(true), which redraws the curve and captions and emits refreshedGamma with the
 * four numbers. The constructor calls refresh(false), so opening the panel reports nothing.
 * closePanel() hides it and emits restoreGamma, leaving the reaction to the listener.
 */
#include "GammaCfg.h"

#include "LutSet.h"
#include "PanelStyle.h"
#include "QCurveWnd.h"
#include "QPushButtonNF.h"
#include "TouchPad.h"

#include <QMouseEvent>

#include <algorithm>

namespace {
// The last step to either end is shortened: 1020 goes up to 1023, not 1028, and 5 goes down to 0.
constexpr int kLevelStep = 8;
constexpr int kLevelMax = 1023;
// Key limits in tenths, so the keys run from 0.1 to 4.0.
constexpr int kGammaMin = 1;
constexpr int kGammaMax = 40;
constexpr int kCurveEntries = 256;
} // namespace

GammaCfg::GammaCfg(const GammaParams* params, QWidget* parent) : QLabel(parent)
{
    // A null pointer is allowed and gives the struct's own defaults: both gammas 1.0 and the
    // levels at 0 and 1023.
    const GammaParams p = params ? *params : GammaParams();
    m_values[Gamma1] = p.gamma1;
    m_values[Gamma2] = p.gamma2;
    m_values[Level1] = p.level1;
    m_values[Level2] = p.level2;
    // The defaults arrive in the order of the Row enum, which is what lets OnDefault() copy the
    // array back in one go.
    std::copy(p.defaults, p.defaults + RowCount, m_defaults);

    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize s1 = PanelStyle::size(26);
    const QSize s2 = PanelStyle::size(27);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth();
    const int I = W - 2 * m;

    for (int r = 0; r < RowCount; ++r) {
        const int y = m + r * (s1.height() + m);
        minusButtons[r] = PanelStyle::key(this, PanelStyle::minusText(), QRect(m, y, s1.width(), s1.height()));
        valueLabels[r] = new QLabel(this);
        valueLabels[r]->setGeometry(m + s1.width(), y, s2.width(), s1.height());
        valueLabels[r]->setAlignment(Qt::AlignCenter);
        plusButtons[r] = PanelStyle::key(this, QStringLiteral("+"),
                                         QRect(m + s1.width() + s2.width(), y, s1.width(), s1.height()));
        connect(minusButtons[r], &QPushButton::clicked, this, &GammaCfg::OnButtonMinus);
        connect(plusButtons[r], &QPushButton::clicked, this, &GammaCfg::OnButtonPlus);
    }
    // Below the rows, y walks down by one key height and one margin per button, then places the
    // curve as a square of side I.
    int y = m + RowCount * (s1.height() + m);
    defaultButton = new QPushButtonNF(tr("Default"), this);
    defaultButton->setGeometry(m, y, I, s1.height());
    connect(defaultButton, &QPushButton::clicked, this, &GammaCfg::OnDefault);
    y += s1.height() + m;
    linearButton = new QPushButtonNF(tr("Linear"), this);
    linearButton->setGeometry(m, y, I, s1.height());
    connect(linearButton, &QPushButton::clicked, this, &GammaCfg::OnReset);
    y += s1.height() + m;
    curve = new QCurveWnd(this);
    curve->setGeometry(m, y, I, I);
    curve->setColors(QColor(48, 48, 48, 96), QColor(240, 240, 240), QColor(255, 170, 52));

    // The height adds up as a top margin, six key heights with a margin after each, the curve of W
    // - 2m and a bottom margin, which is W + 6 heights + 6m. Another row or button changes the 6
    // in both places.
    resize(W, W + 6 * s1.height() + 6 * m);
    refresh(false);
}

// Even rows get the suffix 1 and odd rows 2, so Level1, row 2, reads "Level 1". This relies on the
// enum listing the rows in pairs, gammas first.
QString GammaCfg::title(int row) const
{
    const QString name = row < Level1 ? tr("Gamma") : tr("Level");
    return ((row % 2) == 0 ? tr("%1 1") : tr("%1 2")).arg(name);
}

void GammaCfg::closePanel()
{
    hide();
    emit restoreGamma();
}

// Redraws from m_values, so callers store the new number first. Pass true for a user's change; the
// signal carries the four values even if one moved.
void GammaCfg::refresh(bool notify)
{
    uint16_t table[kCurveEntries];
    // The table has 256 entries, so the 10-bit levels are divided by 4 to become positions in it:
    // 1023 / 4 gives 255, the last entry.
    gammaKneeCurve(table, kCurveEntries, m_values[Gamma1], m_values[Gamma2], m_values[Level1] / 4,
                   m_values[Level2] / 4);
    curve->setTable(table, kCurveEntries - 1);
    for (int r = 0; r < RowCount; ++r) {
        // Gammas are shown with one decimal, so a stored 22 reads 2.2; levels are shown as stored.
        const QString v = r < Level1 ? QString::number(m_values[r] / 10.0, 'f', 1)
                                     : QString::number(m_values[r]);
        valueLabels[r]->setText(PanelStyle::valueCaption(title(r), v));
    }
    if (notify)
        emit refreshedGamma(m_values[Gamma1], m_values[Gamma2], m_values[Level1], m_values[Level2]);
}

// Finds the row by comparing sender() with the keys, so it has to run as a slot of one of them; a
// plain call matches no row and changes nothing. At the lower limit it returns before refresh(),
// so no signal goes out.
void GammaCfg::OnButtonMinus()
{
    for (int r = 0; r < RowCount; ++r) {
        if (sender() != minusButtons[r])
            continue;
        int& v = m_values[r];
        if (r < Level1) {
            if (v <= kGammaMin)
                return;
            --v;
        } else {
            if (v <= 0)
                return;
            v = std::max(v - kLevelStep, 0);
        }
        refresh(true);
        return;
    }
}

// Mirror of OnButtonMinus(). A value already at or above its limit is left as it is, without a
// signal.
void GammaCfg::OnButtonPlus()
{
    for (int r = 0; r < RowCount; ++r) {
        if (sender() != plusButtons[r])
            continue;
        int& v = m_values[r];
        if (r < Level1) {
            if (v >= kGammaMax)
                return;
            ++v;
        } else {
            if (v >= kLevelMax)
                return;
            v = std::min(v + kLevelStep, kLevelMax);
        }
        refresh(true);
        return;
    }
}

void GammaCfg::OnDefault()
{
    std::copy(m_defaults, m_defaults + RowCount, m_values);
    refresh(true);
}

// Puts both gammas at 1.0 (10 tenths) and leaves the levels where they are.
void GammaCfg::OnReset()
{
    m_values[Gamma1] = 10;
    m_values[Gamma2] = 10;
    refresh(true);
}

// Captions have no handler of their own, so a press on one reaches the panel, where its position
// is tested against the caption rectangles. Cancelling the pad leaves the value alone and emits
// nothing.
void GammaCfg::mousePressEvent(QMouseEvent* event)
{
    int row = -1;
    for (int r = 0; r < RowCount; ++r)
        if (valueLabels[r]->geometry().contains(event->pos()))
            row = r;
    if (row < 0) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (row < Level1) {
        TouchPad pad(title(row), m_values[row] / 10.0, 0.5, 2.0, false, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        // The pad works in real gamma units, the panel in tenths. The entry is clamped before it
        // is scaled, so 3.0 would become 2.0 and reach truncated() as 20.
        m_values[row] = PanelStyle::truncated(std::clamp(pad.doubleValue(), 0.5, 2.0) * 10);
    } else {
        // Each level stays on its own side of the other.
        const int lo = row == Level1 ? 0 : m_values[Level1];
        const int hi = row == Level1 ? m_values[Level2] : kLevelMax;
        TouchPad pad(title(row), m_values[row], lo, hi, false, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        m_values[row] = std::clamp(pad.intValue(), lo, hi);
    }
    refresh(true);
}
