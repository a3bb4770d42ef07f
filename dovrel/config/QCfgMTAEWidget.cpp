/*
 * Runs one set of controls for two functions, with m_mode deciding which values the two rows show
 * and change. Button slots update the stored value, refresh the affected control and emit
 * mtaeConfig; the page itself never writes to the camera. loadFromCamera fills the values of both
 * modes and then calls setMode, which redraws the controls for the current one. Each function's
 * on/off button is locked while the other function is not off.
 */
#include "QCfgMTAEWidget.h"

#include "ButtonHtmlText.h"
#include "CamDevice.h"
#include "CameraParameters.h"
#include "QPushButtonEx.h"
#include "RulerWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
// Must stay in ascending order, because motionLevelIndex() takes the first entry that is large
// enough. The steps are uneven: 5 at first, then 10, then 50.
constexpr int kLevels[20] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300, 350, 400};
const char* const kModes[4] = {
    QT_TRANSLATE_NOOP("QCfgMTAEWidget", "Average Intensity change"),
    QT_TRANSLATE_NOOP("QCfgMTAEWidget", "Average Intensity increase"),
    QT_TRANSLATE_NOOP("QCfgMTAEWidget", "Average Intensity decrease"),
    QT_TRANSLATE_NOOP("QCfgMTAEWidget", "Motion Detection"),
};
// Indexed by the state number: 0 is off, 1 is set and 2 is on.
const char* const kStates[3] = {
    QT_TRANSLATE_NOOP("QCfgMTAEWidget", "OFF"),
    QT_TRANSLATE_NOOP("QCfgMTAEWidget", "SET"),
    QT_TRANSLATE_NOOP("QCfgMTAEWidget", "ON"),
};
QString stateText(int state) { return QCoreApplication::translate("QCfgMTAEWidget", kStates[qBound(0, state, 2)]); }
const QColor kLevelColor(0xBA, 0xE3, 0xFE);
} // namespace

int QCfgMTAEWidget::motionLevelValue(int index) { return kLevels[qBound(0, index, 19)]; }

// Rounds up to the next listed level: 55 gives index 9, which stands for 60. Values below 10 give
// 0 and values above 400 give 19.
int QCfgMTAEWidget::motionLevelIndex(int value)
{
    for (int i = 0; i < 20; ++i)
        if (kLevels[i] >= value)
            return i;
    return 19;
}

QCfgMTAEWidget::QCfgMTAEWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgMTAEWidget"));
    setWindowTitle(tr("MT/AE"));
    resize(400, 221);
    const QSize base = controlSize();
    auto* v = new QVBoxLayout(this);
    v->setObjectName(QStringLiteral("verticalLayout"));
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* btnWidget = new QWidget(this);
    btnWidget->setObjectName(QStringLiteral("btnWidget"));
    auto* bh = new QHBoxLayout(btnWidget);
    bh->setContentsMargins(0, 0, 0, 0);
    m_onOff = new QPushButtonEx(btnWidget);
    m_onOff->setObjectName(QStringLiteral("btnOnOff"));
    m_onOff->setFixedHeight(base.height());
    m_onOff->setMinimumWidth(3 * base.width());
    bh->addStretch(1);
    bh->addWidget(m_onOff);
    bh->addStretch(1);
    v->addWidget(btnWidget);
    // Auto exposure switches between 0 and 2 and skips the middle state, while the motion trigger
    // cycles through 0, 1 and 2. The level is sent as its threshold, not as its index.
    connect(m_onOff, &QPushButton::clicked, this, [this] {
        if (m_mode) {
            m_aeState = m_aeState == 0 ? 2 : 0;
            emit mtaeConfig(true, 0, m_aeState, m_reference, m_speed);
        } else {
            m_mtState = (m_mtState + 1) % 3;
            emit mtaeConfig(false, 0, m_mtState, m_detection, motionLevelValue(m_level));
        }
        refreshStateButton();
    });

    // The widget pointers are taken by reference, so each call fills the members of one row. Both
    // rows share the same two slots, and stepRow() tells them apart by comparing the sender with
    // these members.
    auto makeRow = [&](const QString& prefix, QPushButton*& minus, QLabel*& label, RulerWidget*& ruler,
                       QPushButton*& plus) {
        auto* w = new QWidget(this);
        w->setObjectName(prefix + QStringLiteral("Widget"));
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        minus = new QPushButton(w);
        minus->setObjectName(prefix + QStringLiteral("BtnMi"));
        makeStepButton(minus, QStringLiteral("back"));
        plus = new QPushButton(w);
        plus->setObjectName(prefix + QStringLiteral("BtnPl"));
        makeStepButton(plus, QStringLiteral("fwd"));
        label = new QLabel(w);
        label->setObjectName(prefix + QStringLiteral("LblVal"));
        label->setAlignment(Qt::AlignCenter);
        ruler = new RulerWidget(w);
        ruler->setObjectName(prefix + QStringLiteral("Ruler"));
        ruler->setMinimumSize(base.height(), base.height() / 2);
        ruler->setMaximumHeight(base.height());
        styleRuler(ruler, kLevelColor);
        auto* column = new QVBoxLayout;
        column->setObjectName(prefix + QStringLiteral("VertLay"));
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(label);
        column->addWidget(ruler);
        h->addWidget(minus);
        h->addLayout(column, 1);
        h->addWidget(plus);
        v->addWidget(w);
        connect(minus, &QPushButton::clicked, this, &QCfgMTAEWidget::OnCfgButtonMinus);
        connect(plus, &QPushButton::clicked, this, &QCfgMTAEWidget::OnCfgButtonPlus);
    };
    makeRow(QStringLiteral("cfg1"), m_cfg1Minus, m_cfg1Label, m_cfg1Ruler, m_cfg1Plus);
    makeRow(QStringLiteral("cfg2"), m_cfg2Minus, m_cfg2Label, m_cfg2Ruler, m_cfg2Plus);

    auto* titles = new QWidget(this);
    titles->setObjectName(QStringLiteral("widget"));
    auto* th = new QHBoxLayout(titles);
    th->setContentsMargins(0, 0, 0, 0);
    for (const auto& t : {std::make_pair("posLbl", tr("ROI Position")), std::make_pair("sizeLbl", tr("ROI Size"))}) {
        auto* l = new QLabel(titleCaption(t.second), titles);
        l->setObjectName(QString::fromLatin1(t.first));
        l->setMinimumWidth(base.width());
        l->setFixedHeight(base.height() / 2);
        l->setAlignment(Qt::AlignCenter);
        th->addWidget(l);
    }
    v->addWidget(titles);

    auto* move = new QWidget(this);
    move->setObjectName(QStringLiteral("cfgmoveWidget"));
    auto* mh = new QHBoxLayout(move);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->setSpacing(4);
    const char* names[4] = {"Lft", "Rgt", "Up", "Dn"};
    const char* images[4] = {"back", "fwd", "up", "down"};
    // Group 0 moves the region and group 1 resizes it, giving object names such as posBtnLft and
    // sizeBtnDn.
    for (int group = 0; group < 2; ++group) {
        if (group == 1)
            mh->addSpacing(7);
        for (int i = 0; i < 4; ++i) {
            auto* b = new QPushButton(move);
            b->setObjectName(QStringLiteral("%1Btn%2").arg(group ? "size" : "pos", names[i]));
            makeArrowButton(b, QString::fromLatin1(images[i]));
            mh->addWidget(b);
            (group ? m_size : m_pos)[i] = b;
        }
    }
    v->addWidget(move);
    // The entries follow the order of names above: left, right, up, down. Changing one order
    // without the other would connect arrows to the wrong slots.
    for (QPushButton** row : {m_pos, m_size}) {
        connect(row[0], &QPushButton::clicked, this, &QCfgMTAEWidget::OnRoiButtonLeft);
        connect(row[1], &QPushButton::clicked, this, &QCfgMTAEWidget::OnRoiButtonRight);
        connect(row[2], &QPushButton::clicked, this, &QCfgMTAEWidget::OnRoiButtonUp);
        connect(row[3], &QPushButton::clicked, this, &QCfgMTAEWidget::OnRoiButtonDown);
    }
    // Has to come last, since setMode() uses the labels, rulers and on/off button created above.
    setMode(0);
}

void QCfgMTAEWidget::loadFromCamera(CamDevice* camera)
{
    if (!camera)
        return;
    const int v = int(camera->parameter(ZQP_MT_CFG));
    // The one parameter carries both the switch and the mode. A value of 2 means mode 2 and on; 0
    // means off, with mode 4 preselected for the next time it is switched on; values above 4 count
    // as 4.
    m_detection = v == 0 ? 4 : qBound(1, v, 4);
    m_mtState = v > 0 ? 2 : 0;
    // The threshold snaps to the list, so a camera value of 55 is shown as 60 and goes out as 60
    // with the next change.
    m_level = motionLevelIndex(int(camera->parameter(ZQP_MT_THRESHOLD)));
    m_aeState = camera->parameter(ZQP_AE_ENABLE) > 0 ? 2 : 0;
    m_referenceMin = int(camera->parameterMin(ZQP_AE_REFERENCE));
    m_referenceMax = int(camera->parameterMax(ZQP_AE_REFERENCE));
    m_reference = int(camera->parameter(ZQP_AE_REFERENCE));
    m_speedMin = int(camera->parameterMin(ZQP_AE_SPEED));
    m_speedMax = int(camera->parameterMax(ZQP_AE_SPEED));
    m_speed = int(camera->parameter(ZQP_AE_SPEED));
    // Keeps the current mode and redraws its controls with the values just read.
    setMode(m_mode ? 1 : 0);
}

// Both modes share the widgets, so each branch has to set everything the other one changes,
// including whether the first ruler is visible. It emits nothing.
void QCfgMTAEWidget::setMode(int mode)
{
    m_mode = mode != 0;
    refreshStateButton();
    const QString blank = QStringLiteral(" ");
    if (m_mode) {
        m_cfg1Label->setText(titleCaption(tr("Target")));
        m_cfg1Ruler->show();
        m_cfg1Ruler->setLabels({tr("Darker"), blank, blank, blank, tr("Brighter")});
        m_cfg1Ruler->setRange(m_referenceMin, m_referenceMax);
        m_cfg1Ruler->setValue(m_reference);
        m_cfg2Label->setText(titleCaption(tr("Feedback")));
        m_cfg2Ruler->setLabels({tr("Less"), blank, blank, blank, tr("More")});
        m_cfg2Ruler->setRange(m_speedMin, m_speedMax);
        m_cfg2Ruler->setValue(m_speed);
    } else {
        // The detection mode is one of four named choices, so its caption replaces the ruler.
        m_cfg1Ruler->hide();
        refreshModeCaption();
        m_cfg2Label->setText(titleCaption(tr("Level")));
        m_cfg2Ruler->setLabels({tr("Min"), blank, blank, blank, tr("Max")});
        // The ruler counts list positions, which spaces the uneven thresholds evenly.
        m_cfg2Ruler->setRange(0, 19);
        m_cfg2Ruler->setValue(m_level);
    }
    // The last measurement may belong to the other mode, so both marks go back to zero until a new
    // one is shown.
    m_cfg1Ruler->setMeasuredValue(0);
    m_cfg2Ruler->setMeasuredValue(0);
}

void QCfgMTAEWidget::refreshModeCaption()
{
    // Before the first load m_detection is 0, which gives an empty mode text instead of reading
    // before the start of kModes.
    const QString text = m_detection >= 1 && m_detection <= 4 ? tr(kModes[m_detection - 1]) : QString();
    m_cfg1Label->setText(valueCaption(tr("Mode"), text));
}

void QCfgMTAEWidget::refreshStateButton()
{
    // The two functions exclude each other: the button is enabled only while the other function's
    // state is 0, so a motion trigger at SET already blocks auto exposure. A disabled motion
    // trigger reads OFF whatever m_mtState holds, and that state is kept.
    if (m_mode) {
        setButtonHtmlText(m_onOff, valueCaption(tr("Auto-Exposure"), stateText(m_aeState)));
        m_onOff->setEnabled(m_mtState == 0);
    } else if (!m_mtEnabled) {
        setButtonHtmlText(m_onOff, greyCaption(tr("Motion Trigger"), stateText(0)));
        m_onOff->setEnabled(false);
    } else {
        setButtonHtmlText(m_onOff, valueCaption(tr("Motion Trigger"), stateText(m_mtState)));
        m_onOff->setEnabled(m_aeState == 0);
    }
}

void QCfgMTAEWidget::setMotionTriggerEnabled(bool enabled)
{
    // Kept in auto-exposure mode too, so that the motion-trigger mode shows
    // it when selected next.
    m_mtEnabled = enabled;
    if (!m_mode)
        refreshStateButton();
}

// A level that arrives in the other mode is dropped, not stored. The same holds for
// showMotionLevel().
void QCfgMTAEWidget::showAeLevel(int level)
{
    if (m_mode)
        m_cfg1Ruler->setMeasuredValue(level);
}

void QCfgMTAEWidget::showMotionLevel(int value)
{
    // The ruler runs in list positions, so a measured 120 is marked at index 14, the position of
    // 150.
    if (!m_mode)
        m_cfg2Ruler->setMeasuredValue(motionLevelIndex(value));
}

void QCfgMTAEWidget::emitSettings()
{
    if (m_mode)
        emit mtaeConfig(true, 0, m_aeState, m_reference, m_speed);
    else
        emit mtaeConfig(false, 0, m_mtState, m_detection, motionLevelValue(m_level));
}

void QCfgMTAEWidget::OnCfgButtonMinus() { stepRow(sender(), -1); }
void QCfgMTAEWidget::OnCfgButtonPlus() { stepRow(sender(), 1); }

// Acts on the sender, so a slot called directly and not through one of the four step buttons
// changes nothing.
void QCfgMTAEWidget::stepRow(QObject* button, int direction)
{
    const bool first = button == m_cfg1Minus || button == m_cfg1Plus;
    if (!first && button != m_cfg2Minus && button != m_cfg2Plus)
        return;
    if (first && !m_mode) {
        // Wraps at both ends: one step up from 4 gives 1 and one step down from 1 gives 4. The
        // other settings stop at their limits.
        m_detection += direction;
        if (m_detection < 1)
            m_detection = 4;
        else if (m_detection > 4)
            m_detection = 1;
        refreshModeCaption();
    } else if (first) {
        m_reference = clampTo(m_reference + direction, m_referenceMin, m_referenceMax);
        m_cfg1Ruler->setValue(m_reference);
    } else if (!m_mode) {
        m_level = qBound(0, m_level + direction, 19);
        m_cfg2Ruler->setValue(m_level);
    } else {
        m_speed = clampTo(m_speed + direction, m_speedMin, m_speedMax);
        m_cfg2Ruler->setValue(m_speed);
    }
    // Sent even when a value was already at its limit and did not change.
    emitSettings();
}

void QCfgMTAEWidget::roiArrow(QObject* button, int dx, int dy)
{
    int action = 0;
    for (int i = 0; i < 4; ++i) {
        if (button == m_pos[i])
            action = 1;
        else if (button == m_size[i])
            action = 2;
    }
    // The region is not stored here; the signal carries only the direction of one step. The
    // current state goes along, so the receiver gets it with a move as well.
    if (action)
        emit mtaeConfig(m_mode, action, currentState(), dx, dy);
}

void QCfgMTAEWidget::OnRoiButtonLeft() { roiArrow(sender(), -1, 0); }
void QCfgMTAEWidget::OnRoiButtonRight() { roiArrow(sender(), 1, 0); }
// Up is negative y, as in image coordinates that count rows from the top.
void QCfgMTAEWidget::OnRoiButtonUp() { roiArrow(sender(), 0, -1); }
void QCfgMTAEWidget::OnRoiButtonDown() { roiArrow(sender(), 0, 1); }
