/*
 * Builds four slider rows from one table and keeps their values as whole slider steps, turning
 * them into decimals only for the captions. The row index doubles as the control number, so kRows,
 * valueText, m_rows and m_values must keep the same order. Input from a slider or a plus or minus
 * button updates m_values and leaves through paint2Config; camera values come in through
 * loadFromCamera and setValue.
 */
#include "QCfgPnt2Widget.h"

#include "CamDevice.h"
#include "CameraParameters.h"
#include "RulerWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
struct Row
{
    const char* prefix;
    const char* caption;
    int maximum;
    int pageStep;
    uint32_t parameter;
    const char* labels[3];
};
const Row kRows[4] = {
    {"sharp", QT_TRANSLATE_NOOP("QCfgPnt2Widget", "Sharpen"), 7, 1, ZQP_SHARPEN, {"0.0", "0.3", "0.7"}},
    {"bright", QT_TRANSLATE_NOOP("QCfgPnt2Widget", "Brightness"), 50, 5, ZQP_BRIGHTNESS, {"-0.25", "0.00", "0.25"}},
    {"contr", QT_TRANSLATE_NOOP("QCfgPnt2Widget", "Contrast"), 20, 2, ZQP_CONTRAST, {"0.50", "1.00", "1.50"}},
    {"satur", QT_TRANSLATE_NOOP("QCfgPnt2Widget", "Saturation"), 20, 2, ZQP_SATURATION, {"0.0", "1.0", "2.0"}},
};

// Turns slider steps into the displayed decimals, matching the scale labels in kRows: brightness 0
// gives -0.25 and 50 gives 0.25, contrast 20 gives 20 / 20 + 0.5 = 1.50.
QString valueText(int control, int v)
{
    switch (control) {
    case 0: return QString::number(v / 10.0, 'f', 1);
    case 1: return QString::number((v - 25) / 100.0, 'f', 2);
    case 2: return QString::number(v / 20.0 + 0.5, 'f', 2);
    default: return QString::number(v / 10.0, 'f', 1);
    }
}
} // namespace

QCfgPnt2Widget::QCfgPnt2Widget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgPnt2Widget"));
    resize(350, 240);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (int c = 0; c < 4; ++c) {
        const Row& r = kRows[c];
        m_rows[c] = makeSliderRow(this, QString::fromLatin1(r.prefix), 0, r.maximum,
                                  {QString::fromLatin1(r.labels[0]), QString::fromLatin1(r.labels[1]),
                                   QString::fromLatin1(r.labels[2])},
                                  50, 0);
        v->addWidget(m_rows[c].widget);
        connect(m_rows[c].minus, &QPushButton::clicked, this, &QCfgPnt2Widget::OnButtonMinus);
        connect(m_rows[c].plus, &QPushButton::clicked, this, &QCfgPnt2Widget::OnButtonPlus);
        QSlider* slider = m_rows[c].slider;
        // The first callback only follows the value on the page; the second also sends it, with
        // m_values already set so that a slot calling value() gets the new number.
        connectSteppedSlider(
            this, slider, kRows[c].pageStep,
            [this, c](int value) {
                m_values[c] = value;
                redraw();
            },
            [this, c](int value, bool) {
                m_values[c] = value;
                emit paint2Config(c, value);
                redraw();
            });
        slider->setValue(m_values[c]);
    }
    redraw();
}

// A null camera leaves the page as it was.
void QCfgPnt2Widget::loadFromCamera(CamDevice* camera)
{
    if (!camera)
        return;
    for (int c = 0; c < 4; ++c) {
        m_values[c] = int(camera->parameter(kRows[c].parameter));
        m_rows[c].slider->setValue(m_values[c]);
    }
    redraw();
}

void QCfgPnt2Widget::setValue(int control, int value)
{
    if (control < 0 || control >= 4)
        return;
    m_values[control] = value;
    m_rows[control].slider->setValue(value);
    redraw();
}

void QCfgPnt2Widget::redraw()
{
    for (int c = 0; c < 4; ++c) {
        QLabel* label = m_rows[c].label;
        // The table holds the untranslated text, so the name is translated again on each redraw.
        const QString name = tr(kRows[c].caption);
        const QString value = valueText(c, m_values[c]);
        label->setText(label->isEnabled() ? valueCaption(name, value) : greyCaption(name, value));
    }
}

void QCfgPnt2Widget::OnButtonMinus() { step(sender(), -1); }
void QCfgPnt2Widget::OnButtonPlus() { step(sender(), 1); }

// Finds the row by comparing button pointers; a sender that is no row's button changes nothing.
// Brightness 25 with direction 1 becomes 26, shown as 0.01 and sent as control 1.
void QCfgPnt2Widget::step(QObject* button, int direction)
{
    for (int c = 0; c < 4; ++c) {
        if (button != m_rows[c].minus && button != m_rows[c].plus)
            continue;
        const int next = m_values[c] + direction;
        if (next < 0 || next > kRows[c].maximum) {
            m_values[c] = next < 0 ? 0 : kRows[c].maximum;
            return;
        }
        m_values[c] = next;
        m_rows[c].slider->setValue(next);
        redraw();
        // Last: the window may load the page again with what the camera took.
        emit paint2Config(c, next);
        return;
    }
}
