/*
 * Builds a minus, caption and plus row for each image setting that is available and edits a
 * private copy of the values. The keys, a number entered on the touch pad and the Default key all
 * write into that copy and then call changed(), which rewrites the captions and emits all five
 * values together. Rows are addressed by index, so title(), slot(), kMax and kStep must agree with
 * the order of Row.
 */
#include "AdvancedCfgDlg.h"

#include "PanelStyle.h"
#include "TouchPad.h"

#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {
// Upper end of each row, indexed by Row; the lower end is 0 throughout.
constexpr int kMax[AdvancedCfgDlg::RowCount] = {255, 40, 30, 7, 128};
// The colour-interpolation threshold moves in coarse steps; a finer value
// comes from the pad.
constexpr int kStep[AdvancedCfgDlg::RowCount] = {8, 1, 1, 1, 1};
} // namespace

AdvancedCfgDlg::AdvancedCfgDlg(const AdvancedCfgParams* params, QWidget* parent) : QLabel(parent)
{
    // With null params the values are 0 and both availability flags are off, so only three rows
    // appear.
    if (params)
        m_params = *params;
    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize b = PanelStyle::size(26);
    const QSize v = PanelStyle::size(27);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth();

    int y = m;
    int missing = 0;
    for (int r = 0; r < RowCount; ++r) {
        // A skipped row leaves y where it is, so the next row closes the gap. Its widget pointers
        // stay null, which the other loops test before use.
        if ((r == CfaFilter && !m_params.cfaAvailable) || (r == Dnr && !m_params.dnrAvailable)) {
            ++missing;
            continue;
        }
        m_minus[r] = PanelStyle::key(this, PanelStyle::minusText(), QRect(m, y, b.width(), b.height()));
        m_captions[r] = new QLabel(this);
        m_captions[r]->setGeometry(m + b.width(), y, v.width(), b.height());
        m_captions[r]->setAlignment(Qt::AlignCenter);
        m_plus[r] = PanelStyle::key(this, QStringLiteral("+"),
                                    QRect(m + b.width() + v.width(), y, b.width(), b.height()));
        connect(m_minus[r], &QPushButton::clicked, this, &AdvancedCfgDlg::OnMinus);
        connect(m_plus[r], &QPushButton::clicked, this, &AdvancedCfgDlg::OnPlus);
        y += b.height() + m;
    }
    QPushButton* def = PanelStyle::key(this, tr("Default"), QRect(m, y, W - 2 * m, b.height()));
    connect(def, &QPushButton::clicked, this, &AdvancedCfgDlg::OnDefault);
    // Five rows and the Default key make six lines; with both optional rows missing, four remain.
    resize(W, (b.height() + m) * (6 - missing) + m);
    for (int r = 0; r < RowCount; ++r)
        if (m_captions[r])
            m_captions[r]->setText(PanelStyle::valueCaption(title(r), QString::number(*slot(r))));
}

QString AdvancedCfgDlg::title(int row) const
{
    switch (row) {
    case CfaFilter: return tr("CFA Filter");
    case Tnk: return tr("TNK");
    case Dnr: return tr("DNR");
    case AntiAlias: return tr("Anti-alias");
    case SharpenThr: return tr("Sharpen Thr");
    }
    return QString();
}

int* AdvancedCfgDlg::slot(int row)
{
    return const_cast<int*>(static_cast<const AdvancedCfgDlg*>(this)->slot(row));
}

const int* AdvancedCfgDlg::slot(int row) const
{
    switch (row) {
    case CfaFilter: return &m_params.ciThreshold;
    case Tnk: return &m_params.noiseReduction;
    case Dnr: return &m_params.noiseReduction2;
    case AntiAlias: return &m_params.gaussFilter;
    default: return &m_params.sharpenThreshold;
    }
}

void AdvancedCfgDlg::closePanel()
{
    hide();
    emit restoreAdvCfg();
}

void AdvancedCfgDlg::changed()
{
    for (int r = 0; r < RowCount; ++r)
        if (m_captions[r])
            m_captions[r]->setText(PanelStyle::valueCaption(title(r), QString::number(*slot(r))));
    // The arguments follow neither the row order nor the struct's order, and as all are int a
    // swapped pair would still compile.
    emit refreshAdvCfg(m_params.noiseReduction, m_params.noiseReduction2, m_params.gaussFilter,
                       m_params.ciThreshold, m_params.sharpenThreshold);
}

void AdvancedCfgDlg::OnMinus()
{
    for (int r = 0; r < RowCount; ++r) {
        // The null test matters: outside a signal sender() is null and would otherwise match a row
        // that has no keys.
        if (!m_minus[r] || sender() != m_minus[r])
            continue;
        int& v = *slot(r);
        if (v <= 0)
            return;
        v = std::max(v - kStep[r], 0);
        changed();
        return;
    }
}

void AdvancedCfgDlg::OnPlus()
{
    for (int r = 0; r < RowCount; ++r) {
        if (!m_plus[r] || sender() != m_plus[r])
            continue;
        int& v = *slot(r);
        if (v >= kMax[r])
            return;
        // The last step is shortened at the top: 250 goes to 255, not 258. Minus then gives 247,
        // so the steps need not retrace.
        v = std::min(v + kStep[r], kMax[r]);
        changed();
        return;
    }
}

void AdvancedCfgDlg::OnDefault()
{
    // Settings whose rows are missing are reset too, and one signal reports them all.
    m_params.noiseReduction = m_params.defNoiseReduction;
    m_params.gaussFilter = m_params.defGaussFilter;
    m_params.noiseReduction2 = m_params.defNoiseReduction2;
    m_params.ciThreshold = m_params.defCiThreshold;
    m_params.sharpenThreshold = m_params.defSharpenThreshold;
    changed();
}

void AdvancedCfgDlg::mousePressEvent(QMouseEvent* event)
{
    for (int r = 0; r < RowCount; ++r) {
        if (!m_captions[r] || !m_captions[r]->geometry().contains(event->pos()))
            continue;
        // The pad accepts values between the key steps. Cancelling it changes nothing and sends no
        // signal.
        TouchPad pad(title(r), *slot(r), 0, kMax[r], false, this);
        if (pad.exec() != QDialog::Accepted)
            return;
        *slot(r) = std::clamp(pad.intValue(), 0, kMax[r]);
        changed();
        return;
    }
    QLabel::mousePressEvent(event);
}
