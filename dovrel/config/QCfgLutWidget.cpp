/*
 * Lets the user pick a gamma table, shows its curve and makes the user table editable. The
 * selected index is the central state: a click stores it, redraws, updates the checks and then
 * emits lutConfig. A dragged point is written into the user slot of the borrowed LutSet, redrawn
 * and announced the same way. loadFromCamera supplies that set together with the index and gamma
 * values; without a set, clicks still emit but nothing is drawn.
 */
#include "QCfgLutWidget.h"

#include "CamDevice.h"
#include "CameraParameters.h"
#include "DovrelWidgetSizes.h"
#include "LutSet.h"
#include "QCurveWnd.h"
#include "QPushButtonEx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
struct LutButton
{
    const char* name;
    const char* text;
    int index;
};
// m_buttons is filled in this order, so a position means the same button in both lists, and the
// first entry is the fallback in recheck(). The index, not the position, is stored and emitted:
// the second button sends 7.
const LutButton kButtons[7] = {
    {"btnLutOff", QT_TRANSLATE_NOOP("QCfgLutWidget", "Default"), 0},
    {"btnLutA", QT_TRANSLATE_NOOP("QCfgLutWidget", "Gamma 1.4"), 7},
    {"btnLutB", QT_TRANSLATE_NOOP("QCfgLutWidget", "Gamma 1.8"), 8},
    {"btnLutC", QT_TRANSLATE_NOOP("QCfgLutWidget", "Gamma 2.0"), 9},
    {"btnLutD", QT_TRANSLATE_NOOP("QCfgLutWidget", "REC 709"), 10},
    {"btnLutE", QT_TRANSLATE_NOOP("QCfgLutWidget", "BT 2020"), 11},
    {"btnLutUsr", QT_TRANSLATE_NOOP("QCfgLutWidget", "User LUT"), 1},
};
} // namespace

// The result is the set's own table, so the returned pointer belongs to the set and the next call
// on it overwrites the values.
uint16_t* buildDefaultLutCurve(LutSet& lut, int gamma1, int gamma, int level1, int level, int inputDepth,
                               int outputDepth)
{
    // Depths are reduced to one channel: 24 becomes 8 and 30 becomes 10.
    if (inputDepth >= 24)
        inputDepth /= 3;
    if (outputDepth >= 24)
        outputDepth /= 3;
    // The clamp keeps n between 2 and 4096, which also keeps the divisor n - 1 below from being
    // zero.
    inputDepth = qBound(1, inputDepth, 12);
    const int n = 1 << inputDepth;
    // Scales a 10-bit level to an entry number: level 512 with 8-bit input gives 512 * 256 / 1024
    // = 128. The product is formed in 64 bits so that a large level cannot overflow it.
    const int knee1 = int(qint64(level1) * n / 1024);
    const int knee2 = int(qint64(level) * n / 1024);
    gammaKneeCurve(lut.table(), n, gamma1, gamma, knee1, knee2);
    // Stretches the values from 0..n-1 to the output range, with maxOut as the ceiling. From 8 to
    // 10 bits, 255 becomes 1023 and 128 becomes 513. An output depth outside 1..16 leaves the
    // values unscaled.
    if (outputDepth != inputDepth && outputDepth > 0 && outputDepth <= 16) {
        const int maxOut = (1 << outputDepth) - 1;
        for (int i = 0; i < n; ++i)
            lut.table()[i] = uint16_t(qMin<qint64>(maxOut, qint64(lut.table()[i]) * maxOut / (n - 1)));
    }
    return lut.table();
}

QCfgLutWidget::QCfgLutWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgLutWidget"));
    setWindowTitle(tr("LUT"));
    resize(320, 200);
    const QSize base = controlSize();
    auto* v = new QVBoxLayout(this);
    v->setObjectName(QStringLiteral("verticalLayout"));
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    for (int i = 0; i < 7; ++i) {
        auto* b = new QPushButtonEx(this);
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        b->setText(tr(kButtons[i].text));
        b->setCheckable(true);
        b->setMinimumWidth(base.width());
        b->setFixedHeight(base.height());
        b->setStyleSheet(checkedLook());
        grid->addWidget(b, i / 4, i % 4);
        const int index = kButtons[i].index;
        // A click on the checked button would uncheck it, since the buttons are checkable;
        // recheck() puts the mark back. The signal comes last, so a receiver that asks for
        // lutIndex() gets the new choice.
        connect(b, &QPushButton::clicked, this, [this, index] {
            m_index = index;
            redraw();
            recheck();
            emit lutConfig(index);
        });
        m_buttons << b;
    }
    m_reset = new QPushButtonEx(this);
    m_reset->setObjectName(QStringLiteral("btnLutRst"));
    m_reset->setText(tr("Reset User LUT"));
    m_reset->setMinimumWidth(base.width());
    m_reset->setFixedHeight(base.height());
    // The seven table buttons fill the grid four to a row, which leaves this cell free.
    grid->addWidget(m_reset, 1, 3);
    v->addLayout(grid);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (!m_lut)
            return;
        m_lut->resetCurves();
        if (m_index == 1) {
            redraw();
            emit lutConfig(1);
        }
    });

    auto* h = new QHBoxLayout;
    h->setObjectName(QStringLiteral("horizontalLayout"));
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("lutLftWidget"));
    left->setMaximumWidth(DovrelWidgetSizes::widgetSize(21).width());
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("lutRgtWidget"));
    right->setMaximumWidth(base.width());
    m_curve = new QCurveWnd(this);
    m_curve->setObjectName(QStringLiteral("lutWidget"));
    m_curve->setColors(QColor(48, 47, 47), QColor(160, 160, 160), QColor(0xFF, 0xAA, 0x34));
    h->addWidget(left, 1);
    h->addWidget(m_curve, 2);
    h->addWidget(right, 1);
    v->addLayout(h, 1);
    connect(m_curve, &QCurveWnd::pointChanged, this, [this](int point, int x, int y) {
        if (m_index != 1 || !m_lut || point < 0 || point >= LutSet::kPoints)
            return;
        // The slot holds all x values first and the y values kPoints further on. Clamping comes
        // before the unsigned cast, so a drag to -3 is stored as 0 and not as a huge number.
        uint32_t* words = m_lut->curve(LutSet::kUserSlot);
        words[point] = uint32_t(qBound(0, x, 100));
        words[LutSet::kPoints + point] = uint32_t(qBound(0, y, 100));
        redraw();
        emit lutConfig(1);
    });
    recheck();
}

void QCfgLutWidget::loadFromCamera(CamDevice* camera, LutSet* lut)
{
    if (!camera)
        return;
    // The set is borrowed, not owned; detachLutSet() has to run before it is destroyed.
    m_lut = lut;
    m_index = int(camera->parameter(ZQP_LUT));
    camera->storedGamma(m_gamma1, m_gamma);
    m_level1 = int(camera->parameter(ZQP_GAMMA_LEVEL1));
    m_level = int(camera->parameter(ZQP_GAMMA_LEVEL));
    recheck();
    redraw();
}

void QCfgLutWidget::detachLutSet()
{
    m_lut = nullptr;
    m_curve->setCurve(nullptr, nullptr, 0, nullptr, 0);
}

void QCfgLutWidget::setGammaParameters(int gamma1, int gamma, int level1, int level)
{
    m_gamma1 = gamma1;
    m_gamma = gamma;
    m_level1 = level1;
    m_level = level;
    // Only the default table is computed from these values. With another table selected they are
    // just kept for the next time the default is drawn.
    if (m_index == 0)
        redraw();
}

// Works from m_index alone. setChecked() does not raise clicked, so nothing is emitted from here.
void QCfgLutWidget::recheck()
{
    bool any = false;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool on = kButtons[i].index == m_index;
        m_buttons[i]->setChecked(on);
        any = any || on;
    }
    // Tables without a button of their own show as the default.
    if (!any)
        m_buttons[0]->setChecked(true);
    m_reset->setEnabled(m_index == 1);
    m_curve->setEditable(m_index == 1);
}

void QCfgLutWidget::redraw()
{
    if (!m_lut)
        return;
    // Both branches ask for 8 bits in and out, so the default table has 256 entries and needs no
    // rescaling.
    const uint16_t* table = m_index == 0 ? buildDefaultLutCurve(*m_lut, m_gamma1, m_gamma, m_level1, m_level, 8, 8)
                                         : buildLutTable(*m_lut, m_index, 8, 8);
    int32_t x[LutSet::kPoints] = {};
    int32_t y[LutSet::kPoints] = {};
    const uint32_t* words = m_lut->curve(m_index);
    // Only the user table passes draggable points; for the others the count is 0 and the zeroed
    // arrays go unused.
    const int points = m_index == 1 && words ? LutSet::kPoints : 0;
    for (int k = 0; k < points; ++k) {
        x[k] = int32_t(words[k]);
        y[k] = int32_t(words[LutSet::kPoints + k]);
    }
    m_curve->setCurve(x, y, points, table, QCurveWnd::kMaxEntries);
}
