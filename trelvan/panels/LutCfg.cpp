/*
 * Offers the lookup tables as checkable buttons above a curve, and lets the points of the user
 * table be dragged. A table click, a dragged point and a reset of the shown user table end the
 * same way: the state is changed, showTable redraws, and selectLutIdx goes out. The LutSet is
 * edited in place through the pointer, so listeners find the new points already stored when the
 * signal arrives.
 */
#include "LutCfg.h"

#include "LutSet.h"
#include "PanelStyle.h"
#include "QCurveWnd.h"
#include "QPushButtonNF.h"

#include <QCoreApplication>

namespace {

const char* const kCaptions[LutCfg::kTables] = {
    QT_TRANSLATE_NOOP("LutCfg", "None"),      QT_TRANSLATE_NOOP("LutCfg", "User LUT"),
    QT_TRANSLATE_NOOP("LutCfg", "LUT A"),     QT_TRANSLATE_NOOP("LutCfg", "LUT B"),
    QT_TRANSLATE_NOOP("LutCfg", "LUT C"),     QT_TRANSLATE_NOOP("LutCfg", "LUT D"),
    QT_TRANSLATE_NOOP("LutCfg", "LUT E"),     QT_TRANSLATE_NOOP("LutCfg", "Gamma 1.4"),
    QT_TRANSLATE_NOOP("LutCfg", "Gamma 1.8"), QT_TRANSLATE_NOOP("LutCfg", "Gamma 2.0"),
    QT_TRANSLATE_NOOP("LutCfg", "REC 709"),   QT_TRANSLATE_NOOP("LutCfg", "BT 2020"),
};
// Table numbers in button order, left column first in each row; the user
// table comes last, beside nothing but its reset key below.
constexpr int kButtonOrder[LutCfg::kTables] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1};
constexpr int kCurveEntries = 256;

} // namespace

QString LutCfg::tableCaption(int table)
{
    // A number outside 0 to 11 gives a null string instead of reading past kCaptions.
    if (table < 0 || table >= kTables)
        return QString();
    return QCoreApplication::translate("LutCfg", kCaptions[table]);
}

LutCfg::LutCfg(int index, LutSet* lutSet, QWidget* parent) : QLabel(parent), lutIndex(index), lut(lutSet)
{
    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    const QSize s1 = PanelStyle::size(26);
    const int m = PanelStyle::margin();
    const int W = PanelStyle::panelWidth();
    const int I = W - 2 * m;
    const int B = (I - m) / 2;

    for (int k = 0; k < kTables; ++k) {
        const int table = kButtonOrder[k];
        const int x = (k % 2) == 0 ? m : 2 * m + B;
        const int y = m + (k / 2) * (s1.height() + m);
        auto* b = new QPushButtonNF(tableCaption(table), this);
        b->setGeometry(x, y, B, s1.height());
        b->setCheckable(true);
        b->setStyleSheet(QLatin1String(PanelStyle::kChecked));
        connect(b, &QPushButton::clicked, this, &LutCfg::OnButtonLutIdx);
        // Stored by table number, not by position, so finding the sender in lutButtons gives the
        // table directly.
        lutButtons[table] = b;
    }
    resetButton = new QPushButtonNF(tr("Reset\nUser LUT"), this);
    resetButton->setGeometry(2 * m + B, m + 6 * (s1.height() + m), B, s1.height());
    connect(resetButton, &QPushButton::clicked, this, &LutCfg::OnResetUserLut);

    curve = new QCurveWnd(this);
    curve->setGeometry(m, m + 7 * (s1.height() + m), I, I);
    curve->setColors(QColor(48, 48, 48, 96), QColor(240, 240, 240), QColor(255, 170, 52));
    connect(curve, &QCurveWnd::pointChanged, this, &LutCfg::NotifyPointChanged);

    resize(W, W + 7 * (s1.height() + m));
    for (int t = 0; t < kTables; ++t)
        lutButtons[t]->setChecked(t == lutIndex);
    showTable(lutIndex);
}

void LutCfg::closePanel()
{
    hide();
    emit lutCfgRestore();
}

void LutCfg::showTable(int table)
{
    // The editing state is set before the early return, so it follows the table number even
    // without a LutSet; the curve then stays as it was.
    const bool user = table == LutSet::kUserSlot;
    curve->setEditable(user);
    resetButton->setEnabled(user);
    if (!lut || table < 0 || table >= kTables)
        return;
    const uint16_t* values = buildLutTable(*lut, table, 8, 8);
    const uint32_t* words = lut->curve(table);
    // The words hold all x values first, then all y values; NotifyPointChanged writes the same
    // layout.
    int32_t x[LutSet::kPoints];
    int32_t y[LutSet::kPoints];
    for (int i = 0; i < LutSet::kPoints; ++i) {
        x[i] = int32_t(words[i]);
        y[i] = int32_t(words[LutSet::kPoints + i]);
    }
    // Only the user table has points to drag; the others show their curve.
    curve->setCurve(x, y, user ? LutSet::kPoints : 0, values, kCurveEntries);
}

void LutCfg::OnButtonLutIdx()
{
    int table = -1;
    for (int t = 0; t < kTables; ++t)
        if (sender() == lutButtons[t])
            table = t;
    if (table < 0)
        return;
    lutIndex = table;
    // The click has already toggled the checkable button, so clicking the active table would
    // switch it off; setting them all again keeps exactly one on. setChecked does not emit
    // clicked, so the slot is not entered again.
    for (int t = 0; t < kTables; ++t)
        lutButtons[t]->setChecked(t == lutIndex);
    showTable(lutIndex);
    emit selectLutIdx(lutIndex);
}

void LutCfg::NotifyPointChanged(int index, int x, int y)
{
    // A drag that arrives after another table was chosen must not bend the
    // user table behind the user's back.
    if (lutIndex != LutSet::kUserSlot || !lut || index < 0 || index >= LutSet::kPoints)
        return;
    uint32_t* words = lut->curve(LutSet::kUserSlot);
    words[index] = uint32_t(x);
    words[LutSet::kPoints + index] = uint32_t(y);
    showTable(lutIndex);
    // The table number is the same as before, but its points are not, so the selection is
    // announced again.
    emit selectLutIdx(LutSet::kUserSlot);
}

void LutCfg::OnResetUserLut()
{
    if (!lut)
        return;
    // The curves are reset even while another table is chosen; there is then nothing to redraw or
    // announce.
    lut->resetCurves();
    if (lutIndex == LutSet::kUserSlot) {
        showTable(lutIndex);
        emit selectLutIdx(LutSet::kUserSlot);
    }
}
