/*
 * Builds three slider rows for the gamma curve and five exclusive gain buttons. Rows and controls
 * are numbered differently: the threshold is row 1 but control 2, and gamma 2 is row 2 but control
 * 1, so kRowControl maps one way and setValue the other. Sliders and step buttons write through
 * valueOf into the fields, redraw the captions and emit paintConfig with the control number; the
 * gain uses control 3 and has no slider. The gain buttons get their captions in loadFromCamera,
 * not in the constructor.
 */
#include "QCfgPntWidget.h"

#include "ButtonHtmlText.h"
#include "CamDevice.h"
#include "CameraParameters.h"
#include "QMultiCameraMgr.h"
#include "QPushButtonEx.h"
#include "RulerWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
// Rows in screen order and the control each one reports.
constexpr int kRowControl[3] = {0, 2, 1};
const char* const kGainSteps[5] = {"0dB", "+3dB", "+6dB", "+9dB", "+12dB"};
} // namespace

QCfgPntWidget::QCfgPntWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgPntWidget"));
    setWindowTitle(tr("Paint"));
    resize(351, 240);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const QStringList gammaLabels{QStringLiteral("0.1"), QStringLiteral("2.0"), QStringLiteral("4.0")};
    m_rows[0] = makeSliderRow(this, QStringLiteral("gamma"), 1, 40, gammaLabels, 50, 0);
    m_rows[1] = makeSliderRow(this, QStringLiteral("level2"), 0, 1023,
                              {QStringLiteral("0"), QStringLiteral("511"), QStringLiteral("1023")}, 50, 0);
    m_rows[2] = makeSliderRow(this, QStringLiteral("gamma2"), 1, 40, gammaLabels, 50, 0);
    const int pageSteps[3] = {4, 20, 4};
    for (int r = 0; r < 3; ++r) {
        v->addWidget(m_rows[r].widget);
        connect(m_rows[r].minus, &QPushButton::clicked, this, &QCfgPntWidget::OnButtonMinus);
        connect(m_rows[r].plus, &QPushButton::clicked, this, &QCfgPntWidget::OnButtonPlus);
        connectSlider(m_rows[r], kRowControl[r], pageSteps[r]);
    }
    auto* gainWidget = new QWidget(this);
    gainWidget->setObjectName(QStringLiteral("gainWidget"));
    auto* h = new QHBoxLayout(gainWidget);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    const int bh = controlSize().height();
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButtonEx(gainWidget);
        b->setObjectName(QStringLiteral("gainBtn%1").arg(i + 1));
        b->setCheckable(true);
        b->setMinimumSize(bh, bh);
        b->setMaximumHeight(bh);
        b->setStyleSheet(checkedLook());
        // A checkable button toggles on every click, so the loop checks the clicked one again and
        // clears the rest. setChecked does not emit clicked, so this does not call itself.
        connect(b, &QPushButton::clicked, this, [this, i] {
            m_gain = i;
            for (int k = 0; k < 5; ++k)
                m_gainButtons[k]->setChecked(k == i);
            emit paintConfig(3, i);
        });
        h->addWidget(b);
        m_gainButtons[i] = b;
    }
    v->addWidget(gainWidget);
    m_rows[0].slider->setValue(m_gamma1);
    m_rows[1].slider->setValue(m_threshold);
    m_rows[2].slider->setValue(m_gamma2);
    redraw();
}

// Maps a control number to its field. The gain, control 3, has none here, so a caller that takes
// the number from outside must test for null.
int* QCfgPntWidget::valueOf(int control)
{
    switch (control) {
    case 0: return &m_gamma1;
    case 1: return &m_gamma2;
    case 2: return &m_threshold;
    default: return nullptr;
    }
}

// The control is captured by value because the callbacks outlive this call; it must be 0, 1 or 2,
// as the result of valueOf is used without a test.
void QCfgPntWidget::connectSlider(const SliderRow& row, int control, int pageStep)
{
    connectSteppedSlider(
        this, row.slider, pageStep,
        [this, control](int v) {
            *valueOf(control) = v;
            redraw();
        },
        [this, control](int v, bool) {
            *valueOf(control) = v;
            emit paintConfig(control, v);
            redraw();
        });
}

void QCfgPntWidget::loadFromCamera(CamDevice* camera)
{
    if (!camera)
        return;
    m_gain = int(camera->parameter(ZQP_GAIN));
    m_gamma1 = int(camera->parameter(ZQP_GAMMA1));
    m_gamma2 = int(camera->parameter(ZQP_GAMMA));
    m_threshold = int(camera->parameter(ZQP_GAMMA_LEVEL));
    m_rows[0].slider->setValue(m_gamma1);
    m_rows[1].slider->setValue(m_threshold);
    m_rows[2].slider->setValue(m_gamma2);
    const bool sdi = QMultiCameraMgr::isSdiCapable(camera->descriptor());
    for (int i = 0; i < 5; ++i) {
        setButtonHtmlText(m_gainButtons[i], valueCaption(tr("Gain"), QString::fromLatin1(kGainSteps[i])));
        // The first three gains show for every camera, +9dB and +12dB only where the camera can do
        // SDI.
        m_gainButtons[i]->setVisible(i < 3 || sdi);
        m_gainButtons[i]->setChecked(i == m_gain);
    }
    // A nonzero ZQP_LUT disables the gamma rows. The call also redraws, so the new values need no
    // redraw of their own here.
    setGammaControlsEnabled(camera->parameter(ZQP_LUT) == 0);
}

void QCfgPntWidget::setGammaControlsEnabled(bool enabled)
{
    for (const SliderRow& row : m_rows)
        row.setEnabled(enabled);
    // Needed because the caption style depends on whether the label is enabled.
    redraw();
}

void QCfgPntWidget::setValue(int control, int value)
{
    int* target = valueOf(control);
    if (!target)
        return;
    *target = value;
    const int row = control == 0 ? 0 : control == 1 ? 2 : 1;
    m_rows[row].slider->setValue(value);
    redraw();
}

void QCfgPntWidget::redraw()
{
    auto put = [](QLabel* label, const QString& name, const QString& value) {
        label->setText(label->isEnabled() ? valueCaption(name, value) : greyCaption(name, value));
    };
    // Gammas are held in tenths, so 10 shows as 1.0 and the range 1 to 40 as 0.1 to 4.0; the
    // threshold shows as it is.
    put(m_rows[0].label, tr("Gamma 1"), QString::number(m_gamma1 / 10.0, 'f', 1));
    put(m_rows[1].label, tr("Threshold"), QString::number(m_threshold));
    put(m_rows[2].label, tr("Gamma 2"), QString::number(m_gamma2 / 10.0, 'f', 1));
}

void QCfgPntWidget::OnButtonMinus() { step(sender(), -1); }
void QCfgPntWidget::OnButtonPlus() { step(sender(), 1); }

void QCfgPntWidget::step(QObject* button, int direction)
{
    for (int r = 0; r < 3; ++r) {
        if (button != m_rows[r].minus && button != m_rows[r].plus)
            continue;
        const int control = kRowControl[r];
        const int lo = control == 2 ? 0 : 1;
        const int hi = control == 2 ? 1023 : 40;
        int* value = valueOf(control);
        // The threshold moves by 8 and the gammas by 1: from 384 one plus gives 392, and from
        // gamma 10 it gives 11, shown as 1.1.
        const int next = *value + (control == 2 ? 8 : 1) * direction;
        if (next < lo || next > hi) {
            *value = next < lo ? lo : hi;
            return;
        }
        *value = next;
        m_rows[r].slider->setValue(next);
        redraw();
        // Last: the window may load the page again with what the camera took.
        emit paintConfig(control, next);
        return;
    }
}
