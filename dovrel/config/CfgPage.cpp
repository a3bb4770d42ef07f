#include "CfgPage.h"

#include "DovrelWidgetSizes.h"
#include "RulerWidget.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>

#include <memory>

namespace cfgpage {

QSize controlSize() { return DovrelWidgetSizes::widgetSize(15); }

QString valueCaption(const QString& caption, const QString& value)
{
    return QStringLiteral("<p align=center><font color=white><b>%1</b></font><br/>"
                          "<font color=#FFAA34><b>%2</b></font></p>")
        .arg(caption, value);
}

QString greyCaption(const QString& caption, const QString& value)
{
    return QStringLiteral("<p align=center><font color=#555>%1<br/>%2</font></p>").arg(caption, value);
}

QString titleCaption(const QString& caption)
{
    return QStringLiteral("<p align=center><font color=white><b>%1</b></font></p>").arg(caption);
}

QString greyTitleCaption(const QString& caption)
{
    return QStringLiteral("<p align=center><font color=#555>%1</font></p>").arg(caption);
}

QString lineCaption(const QString& caption, const QString& value)
{
    return QStringLiteral("<p align=center><font color=white><b>%1:</b></font>"
                          "<font color=#FFAA34><b>%2</b></font></p>")
        .arg(caption, value);
}

QString checkedLook()
{
    // Page buttons are narrow touch targets: their texts get the button's
    // width rather than the style's wide padding, or the bold checked text
    // of the longer ones would be cut.
    return QStringLiteral("QPushButton { padding: 0px 2px; }QPushButton:checked { color: #FFAA34; font-weight:bold; }");
}

void fitButtonText(QPushButton* button)
{
    // Checkable buttons show their text bold when checked. The text keeps
    // clear of the padding (the button's own, else the style's 8 pixels)
    // and a one-pixel border on each side.
    static const QRegularExpression own(QStringLiteral("padding: 0px (\\d+)px"));
    int padding = 8;
    for (auto it = own.globalMatch(button->styleSheet()); it.hasNext();)
        padding = it.next().captured(1).toInt();
    button->ensurePolished();
    QFont font = button->font();
    font.setBold(button->isCheckable());
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : button->text().split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    if (widest > 0)
        button->setMinimumWidth(qMax(button->minimumWidth(), widest + 2 * padding + 2));
}

void makeImageButton(QAbstractButton* button, const QString& image, int delayMs, int intervalMs)
{
    button->setText(QString());
    button->setStyleSheet(
        QStringLiteral("QPushButton { border-image: url(:/res/%1.png); border:none; border-radius:2px; }"
                       "QPushButton:hover { background-color: #585959; }"
                       "QPushButton:pressed { background-color: #4A4949; }"
                       "QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }")
            .arg(image));
    const int h = controlSize().height();
    button->setFixedSize(h, h);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(delayMs);
    button->setAutoRepeatInterval(intervalMs);
}

void styleRuler(RulerWidget* ruler, const QColor& text)
{
    ruler->setColors(QColor(96, 96, 92), QColor(0xFF, 0xAA, 0x34), text);
}

bool sliderStep(QAbstractSlider* slider, int action, int pageStep)
{
    const int value = slider->value();
    const int lo = slider->minimum();
    const int hi = slider->maximum();
    int next = value;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: next = value >= hi ? hi : value + 1; break;
    case QAbstractSlider::SliderSingleStepSub: next = value <= lo ? lo : value - 1; break;
    case QAbstractSlider::SliderPageStepAdd: next = int(qMin<qint64>(hi, qint64(value) + pageStep)); break;
    case QAbstractSlider::SliderPageStepSub: next = int(qMax<qint64>(lo, qint64(value) - pageStep)); break;
    case QAbstractSlider::SliderToMinimum: next = lo; break;
    case QAbstractSlider::SliderToMaximum: next = hi; break;
    default: return false;
    }
    // The toolkit applies its own step after this signal from the slider
    // position: moving the position makes that step land on ours.
    slider->setSliderPosition(next);
    slider->setValue(next);
    return true;
}

void connectSteppedSlider(QObject* context, QSlider* slider, int pageStep, std::function<void(int)> moved,
                          std::function<void(int, bool)> committed)
{
    // A press and release without a move (a tap on the handle) changes
    // nothing and sends nothing: the page may hold a value the slider cannot
    // show (a record length above its 100 %), and sending the slider's value
    // would put that in the camera's place.
    auto dragged = std::make_shared<bool>(false);
    QObject::connect(slider, &QSlider::sliderPressed, context, [dragged] { *dragged = false; });
    QObject::connect(slider, &QSlider::sliderMoved, context, [dragged, moved](int value) {
        *dragged = true;
        moved(value);
    });
    QObject::connect(slider, &QSlider::sliderReleased, context, [slider, committed, dragged] {
        if (*dragged)
            committed(slider->value(), true);
        *dragged = false;
    });
    // The wheel with Ctrl or Shift pages by the slider's own page step.
    slider->setPageStep(pageStep);
    QObject::connect(slider, &QSlider::actionTriggered, context, [slider, pageStep, committed](int action) {
        if (sliderStep(slider, action, pageStep) || takeLooseMove(slider, action))
            committed(slider->value(), false);
    });
}

bool takeLooseMove(QAbstractSlider* slider, int action)
{
    // The wheel (and a click that sets the handle where it lands) moves the
    // handle with a move action while no handle is held; the toolkit would
    // take the value only after this signal, unseen by the page. A drag
    // holds the handle and is sent on release.
    if (action != QAbstractSlider::SliderMove || slider->isSliderDown() ||
        slider->sliderPosition() == slider->value())
        return false;
    slider->setValue(slider->sliderPosition());
    return true;
}

void checkRow(const QList<QAbstractButton*>& row, int index)
{
    for (int i = 0; i < row.size(); ++i)
        row[i]->setChecked(i == index);
}

QList<QWidget*> SliderRow::parts() const { return {minus, slider, ruler, plus, label}; }

void SliderRow::setEnabled(bool enabled) const
{
    for (QWidget* w : parts())
        w->setEnabled(enabled);
}

SliderRow makeSliderRow(QWidget* page, const QString& prefix, int minimum, int maximum,
                        const QStringList& rulerLabels, int repeatIntervalMs, int captionExtra,
                        int captionWidthFactor)
{
    const QSize base = controlSize();
    const int h = base.height();
    SliderRow row;
    row.widget = new QWidget(page);
    row.widget->setObjectName(prefix + QStringLiteral("Widget"));
    auto* layout = new QHBoxLayout(row.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    row.minus = new QPushButton(row.widget);
    row.minus->setObjectName(prefix + QStringLiteral("BtnMi"));
    makeImageButton(row.minus, QStringLiteral("back"), 300, repeatIntervalMs);
    row.plus = new QPushButton(row.widget);
    row.plus->setObjectName(prefix + QStringLiteral("BtnPl"));
    makeImageButton(row.plus, QStringLiteral("fwd"), 300, repeatIntervalMs);
    row.slider = new QSlider(Qt::Horizontal, row.widget);
    row.slider->setObjectName(prefix + QStringLiteral("Slider"));
    row.slider->setMinimumHeight(24);
    row.slider->setRange(minimum, maximum);
    row.slider->setFocusPolicy(Qt::NoFocus);
    row.ruler = new RulerWidget(row.widget);
    row.ruler->setObjectName(prefix + QStringLiteral("Ruler"));
    // Slider and ruler share one row of a page; four rows fill the page, so
    // a ruler of a whole row's height would push its labels out of sight.
    row.ruler->setMinimumSize(h, h * 3 / 5);
    row.ruler->setMaximumHeight(h);
    row.ruler->setLabels(rulerLabels);
    row.ruler->setRange(minimum, maximum);
    styleRuler(row.ruler);
    row.label = new QLabel(row.widget);
    row.label->setObjectName(prefix + QStringLiteral("Lbl"));
    row.label->setFixedSize(captionWidthFactor * h + captionExtra, h);
    row.label->setAlignment(Qt::AlignCenter);
    row.label->setTextFormat(Qt::RichText);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(row.slider);
    column->addWidget(row.ruler);
    layout->addWidget(row.minus);
    layout->addLayout(column, 1);
    layout->addWidget(row.plus);
    layout->addWidget(row.label);
    return row;
}

int clampTo(int value, int minimum, int maximum)
{
    if (minimum > maximum)
        return value;
    return value < minimum ? minimum : value > maximum ? maximum : value;
}

} // namespace cfgpage
