/*
 * Controls a camera's lens through a bar of three columns: focus, iris and zoom. loadFromCamera()
 * keeps the camera pointer, reads the capability bits and ranges, enables what the lens supports
 * and starts a poll; closePanel() stops the timers and drops the pointer. The panel reads the lens
 * itself but does not move it: user input updates m_iris or m_zoom and leaves as changeFocusStep,
 * changeIrisPos or changeZoomPos. A new zoom position also reloads the iris range.
 */
#include "LensControl.h"

#include "CamDevice.h"
#include "CameraParameters.h"
#include "PanelKit.h"
#include "PanelStyle.h"
#include "RulerWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// buildForm() has to come first, since it creates the widgets and timers that are styled and
// connected here. The poll timer is set up but not started; loadFromCamera() does that.
LensControl::LensControl(QWidget* parent) : QWidget(parent)
{
    buildForm();
    setStyleSheet(QStringLiteral("background-color:rgba(32,31,31,192);"));
    for (RulerWidget* r : {m_focusRuler, m_irisRuler, m_zoomRuler})
        r->setColors(QColor(96, 96, 92), QColor(0xFF, 0xAA, 0x34), QColor(220, 220, 220));
    m_focusSlider->setStyleSheet(
        QStringLiteral("QSlider::sub-page { border: none; background: #111; margin: 5px 0; }"));
    // The focus slider rests at 0 in the middle. How far it is pulled, and to which side, is the
    // step sent on each tick of m_focusTimer.
    m_focusSlider->setRange(-100, 100);
    m_focusSlider->setValue(0);
    for (QPushButton* b : {m_focusPrev, m_irisPrev, m_zoomPrev})
        b->setStyleSheet(PanelKit::imageButtonStyle(QStringLiteral("m_arr_left")));
    for (QPushButton* b : {m_focusNext, m_irisNext, m_zoomNext})
        b->setStyleSheet(PanelKit::imageButtonStyle(QStringLiteral("m_arr_right")));

    // Focus: a jog; the lens has no absolute focus position to show.
    m_focusPrev->setAutoRepeatDelay(300);
    // A held key repeats its clicked signal every 40 ms, so focus moves by 5 about 25 times a
    // second. The next key needs no delay of its own, as 300 ms is Qt's default.
    m_focusPrev->setAutoRepeatInterval(40);
    m_focusNext->setAutoRepeatInterval(40);
    connect(m_focusPrev, &QPushButton::clicked, this, [this] { emit changeFocusStep(-5); });
    connect(m_focusNext, &QPushButton::clicked, this, [this] { emit changeFocusStep(5); });
    // The overload without arguments uses the 250 ms interval set at the end of the constructor.
    // The first step goes out after that time, so a shorter press of the handle sends none.
    connect(m_focusSlider, &QSlider::sliderPressed, m_focusTimer, QOverload<>::of(&QTimer::start));
    connect(m_focusTimer, &QTimer::timeout, this,
            [this] { emit changeFocusStep(m_focusSlider->value()); });
    // Stopping the timer ends the jog; the slider then springs back to the middle, ready for the
    // next pull.
    connect(m_focusSlider, &QSlider::sliderReleased, this, [this] {
        m_focusTimer->stop();
        m_focusSlider->setValue(0);
    });

    m_irisPrev->setAutoRepeatInterval(40);
    m_irisNext->setAutoRepeatInterval(40);
    connect(m_irisPrev, &QPushButton::clicked, this, [this] { stepIris(-1); });
    connect(m_irisNext, &QPushButton::clicked, this, [this] { stepIris(+1); });
    // While the handle is dragged, just the caption and ruler follow. The lens gets one position,
    // on release.
    connect(m_irisSlider, &QSlider::sliderMoved, this, [this](int v) { showIris(v); });
    connect(m_irisSlider, &QSlider::sliderReleased, this, [this] {
        m_iris.position = m_irisSlider->value();
        showIris(m_iris.position);
        emit changeIrisPos(m_iris.position);
    });
    // Handles steps and page jumps, which come without a release signal. Drags arrive here too, as
    // SliderMove, but stepSlider() refuses them, so they are not sent twice. A page is 10 stored
    // units, or 0.10 on the iris scale.
    connect(m_irisSlider, &QSlider::actionTriggered, this, [this](int action) {
        if (!stepSlider(m_irisSlider, action, 10)) return;
        // value() is still the old number inside actionTriggered, so the new one is read from
        // sliderPosition().
        m_iris.position = m_irisSlider->sliderPosition();
        showIris(m_iris.position);
        emit changeIrisPos(m_iris.position);
    });

    connect(m_zoomPrev, &QPushButton::clicked, this, [this] { stepZoom(-1); });
    connect(m_zoomNext, &QPushButton::clicked, this, [this] { stepZoom(+1); });
    connect(m_zoomSlider, &QSlider::sliderMoved, this, [this](int v) { showZoom(v); });
    // Same pattern as the iris, except that applyZoom() also reloads the iris after sending the
    // position.
    connect(m_zoomSlider, &QSlider::sliderReleased, this, [this] {
        m_zoom.position = m_zoomSlider->value();
        applyZoom();
    });
    // A page is 5 mm here.
    connect(m_zoomSlider, &QSlider::actionTriggered, this, [this](int action) {
        if (!stepSlider(m_zoomSlider, action, 5)) return;
        m_zoom.position = m_zoomSlider->sliderPosition();
        applyZoom();
    });

    m_pollTimer->setInterval(1000);
    connect(m_pollTimer, &QTimer::timeout, this, &LensControl::poll);
    // A held focus slider sends four steps a second. The precise type avoids the coarse timer's
    // tolerance of about 5 percent.
    m_focusTimer->setInterval(250);
    m_focusTimer->setTimerType(Qt::PreciseTimer);
}

// Creates the widgets and both timers as children of the panel, so Qt deletes them with it. The
// helpers append to the row layout, so the order of the calls below is the order on screen from
// left to right.
void LensControl::buildForm()
{
    setObjectName(QStringLiteral("LensControl"));
    setWindowTitle(tr("Lens Control"));
    resize(960, 80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pollTimer = new QTimer(this);
    m_focusTimer = new QTimer(this);

    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // Auto-repeat is turned on for all six keys; the constructor shortens the interval for focus
    // and iris, while zoom keeps Qt's default.
    auto makeButton = [this, row](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setMinimumSize(50, 50);
        b->setAutoRepeat(true);
        row->addWidget(b);
        return b;
    };
    // Stacks label, slider and ruler. The three pointers are passed by reference so that the call
    // fills the panel's members.
    auto makeColumn = [this, row](const char* layoutName, const char* labelName,
                                  const QString& text, const char* sliderName,
                                  const char* rulerName, QLabel*& label, QSlider*& slider,
                                  RulerWidget*& ruler) {
        auto* column = new QVBoxLayout;
        column->setObjectName(QString::fromLatin1(layoutName));
        column->setSpacing(0);
        label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setMinimumSize(110, 22);
        label->setAlignment(Qt::AlignCenter);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QString::fromLatin1(sliderName));
        slider->setMinimumHeight(20);
        ruler = new RulerWidget(this);
        ruler->setObjectName(QString::fromLatin1(rulerName));
        ruler->setMinimumHeight(20);
        column->addWidget(label);
        column->addWidget(slider);
        column->addWidget(ruler);
        row->addLayout(column);
    };
    m_focusPrev = makeButton("focusBtnPrev");
    makeColumn("verticalLayout", "focusLbl", tr("Focus [m]"), "focusSld", "focusCont", m_focusLabel,
               m_focusSlider, m_focusRuler);
    m_focusNext = makeButton("focusBtnNext");
    m_irisPrev = makeButton("irisBtnPrev");
    makeColumn("verticalLayout_2", "irisLbl", tr("Iris [F#]"), "irisSld", "irisCont", m_irisLabel,
               m_irisSlider, m_irisRuler);
    m_irisNext = makeButton("irisBtnNext");
    m_zoomPrev = makeButton("zoomBtnPrev");
    makeColumn("verticalLayout_3", "zoomLbl", tr("Zoom [mm]"), "zoomSld", "zoomCont", m_zoomLabel,
               m_zoomSlider, m_zoomRuler);
    m_zoomNext = makeButton("zoomBtnNext");
}

// Gives 0 without a camera, which loadFromCamera() treats as no lens.
uint32_t LensControl::readLensCapabilities()
{
    return m_camera ? m_camera->lensCapabilities() : 0;
}

// Without a camera the result is a default-built Range, so callers need no check of their own.
LensControl::Range LensControl::readLensRange(uint32_t parameterId)
{
    Range r;
    if (m_camera) {
        r.minimum = int(m_camera->parameterMin(parameterId));
        r.maximum = int(m_camera->parameterMax(parameterId));
        r.position = int(m_camera->parameter(parameterId));
    }
    return r;
}

uint32_t LensControl::readLensParameter(uint32_t parameterId)
{
    return m_camera ? m_camera->parameter(parameterId) : 0;
}

// The two-argument arg() fills both places in one pass, so a percent sign inside the title is not
// taken for a placeholder.
QString LensControl::caption(const QString& title, const QString& value) const
{
    return QStringLiteral("<p align=center><font color=white><b>%1:</b></font>"
                          "<font color=#FFAA34><b>%2</b></font></p>")
        .arg(title, value);
}

// Sets the whole panel from the camera, and runs again from poll() when the lens reports a change.
// The pointer is kept but not owned: it has to stay valid until closePanel() or the next load.
// Null is accepted and shows the panel without a lens.
void LensControl::loadFromCamera(CamDevice* camera)
{
    m_camera = camera;
    const uint32_t caps = readLensCapabilities();
    // One of the low four bits is enough to count as a lens. Bit 4 says the zoom position can be
    // read, bit 5 that it can be set. With 0x1F, for example, the zoom is shown and followed by
    // poll() but cannot be changed here.
    m_lensPresent = (caps & 0xF) != 0;
    m_zoomReported = (caps & 0x10) != 0;
    m_zoomDriven = (caps & 0x20) != 0;

    m_focusLabel->setText(
        QStringLiteral("<p align=center><font color=#fff><b>%1</b></font></p>").arg(tr("Focus")));
    for (QWidget* w : {static_cast<QWidget*>(m_focusPrev), static_cast<QWidget*>(m_focusNext),
                       static_cast<QWidget*>(m_focusSlider), static_cast<QWidget*>(m_irisPrev),
                       static_cast<QWidget*>(m_irisNext), static_cast<QWidget*>(m_irisSlider)})
        w->setEnabled(m_lensPresent);

    // Without a lens the rulers go blank and the captions read N/A. The old ranges stay in m_iris
    // and m_zoom, but the controls are disabled and mousePressEvent() checks m_lensPresent.
    if (!m_lensPresent) {
        const QString blank = QStringLiteral(" ");
        const QStringList blanks{blank, blank, blank, blank, blank};
        for (RulerWidget* r : {m_focusRuler, m_irisRuler, m_zoomRuler})
            r->setLabels(blanks);
        m_irisLabel->setText(caption(tr("Iris"), QStringLiteral("   N/A")));
        m_zoomLabel->setText(caption(tr("Zoom"), QStringLiteral("   N/A")));
        for (QWidget* w : {static_cast<QWidget*>(m_zoomPrev), static_cast<QWidget*>(m_zoomNext),
                           static_cast<QWidget*>(m_zoomRuler), static_cast<QWidget*>(m_zoomSlider)})
            w->setEnabled(false);
    } else {
        // The focus scale is a fixed picture, from 0.0 to the infinity sign, and not a reading.
        m_focusRuler->setLabels(
            {QStringLiteral("0.0"), QStringLiteral(" "), QString(QChar(0x221E))});
        m_zoom = readLensRange(ZQP_LENS_ZOOM);
        // A lens of fixed focal length has no span between minimum and maximum, so it gets blank
        // labels and disabled zoom controls.
        const bool range = m_zoom.maximum > m_zoom.minimum;
        if (m_zoomReported && range) {
            // Five labels at quarter points, in whole millimetres rounded down: 24 to 70 gives 24,
            // 35, 47, 58 and 70.
            QStringList labels;
            for (int i = 0; i <= 4; ++i)
                labels << QString::number(m_zoom.minimum +
                                          (m_zoom.maximum - m_zoom.minimum) * i / 4);
            m_zoomRuler->setLabels(labels);
        } else {
            const QString blank = QStringLiteral(" ");
            m_zoomRuler->setLabels({blank, blank, blank});
        }
        m_zoomRuler->setRange(m_zoom.minimum, m_zoom.maximum);
        m_zoomSlider->setRange(m_zoom.minimum, m_zoom.maximum);
        // The range is set first, because a slider clamps its value to the range it has.
        // valueChanged is not connected, so loading sends nothing to the lens.
        m_zoomSlider->setValue(m_zoom.position);
        showZoom(m_zoom.position);
        const bool zoomUsable = range && m_zoomDriven;
        for (QWidget* w : {static_cast<QWidget*>(m_zoomPrev), static_cast<QWidget*>(m_zoomNext),
                           static_cast<QWidget*>(m_zoomRuler), static_cast<QWidget*>(m_zoomSlider)})
            w->setEnabled(zoomUsable);
        refreshIris();
    }
    // Restarting a running timer would begin its interval anew, so it is started just when
    // stopped.
    if (!m_pollTimer->isActive()) m_pollTimer->start();
}

// The timers stop and the pointer is cleared, so the panel no longer uses the camera once this
// returns. It takes another loadFromCamera() to bring it back to life.
void LensControl::closePanel()
{
    m_pollTimer->stop();
    m_focusTimer->stop();
    m_camera = nullptr;
    hide();
}

// Reads range and position again, replacing the position held here with the camera's. Values are
// hundredths of an F number: 280 to 2200 gives the labels 2.80, 7.60, 12.40, 17.20 and 22.00.
void LensControl::refreshIris()
{
    if (!m_camera) return;
    m_iris = readLensRange(ZQP_LENS_IRIS);
    QStringList labels;
    for (int i = 0; i <= 4; ++i)
        labels << QString::number(
            (m_iris.minimum + (m_iris.maximum - m_iris.minimum) * i / 4) / 100.0, 'f', 2);
    m_irisRuler->setLabels(labels);
    m_irisRuler->setRange(m_iris.minimum, m_iris.maximum);
    m_irisSlider->setRange(m_iris.minimum, m_iris.maximum);
    m_irisSlider->setValue(m_iris.position);
    showIris(m_iris.position);
}

// Updates the display alone and leaves m_iris as it is, which lets a drag show positions that have
// not been sent yet.
void LensControl::showIris(int value)
{
    m_irisLabel->setText(
        caption(tr("Iris"), QStringLiteral("   %1 F#").arg(value / 100.0, 0, 'f', 2)));
    m_irisRuler->setValue(value);
}

// The caption says Prime when the lens does not report a zoom. Like showIris(), this does not
// change the stored position.
void LensControl::showZoom(int value)
{
    m_zoomLabel->setText(
        caption(m_zoomReported ? tr("Zoom") : tr("Prime"), QStringLiteral("   %1 mm").arg(value)));
    m_zoomRuler->setValue(value);
}

// Expects the new position in m_zoom already. The signal goes out before the iris is read, so a
// directly connected receiver has handled the zoom by then and the camera can answer with the
// matching range.
void LensControl::applyZoom()
{
    showZoom(m_zoom.position);
    emit changeZoomPos(m_zoom.position);
    // The iris range depends on the focal length.
    refreshIris();
}

// Moves by one hundredth of an F number. A step past either end pins the position to that end and
// returns without a signal, so a held key does not keep sending the limit.
void LensControl::stepIris(int direction)
{
    const int next = m_iris.position + direction;
    if (next < m_iris.minimum) {
        m_iris.position = m_iris.minimum;
        return;
    }
    if (next > m_iris.maximum) {
        m_iris.position = m_iris.maximum;
        return;
    }
    m_iris.position = next;
    showIris(next);
    emit changeIrisPos(next);
}

// Moves by one millimetre, with the same handling of the ends as stepIris().
void LensControl::stepZoom(int direction)
{
    const int next = m_zoom.position + direction;
    if (next < m_zoom.minimum) {
        m_zoom.position = m_zoom.minimum;
        return;
    }
    if (next > m_zoom.maximum) {
        m_zoom.position = m_zoom.maximum;
        return;
    }
    m_zoom.position = next;
    applyZoom();
}

// Returns true if the action was a step, page or end jump and the slider was given its new
// position. From 95 with a maximum of 100, a page of 10 lands on 100.
bool LensControl::stepSlider(QSlider* slider, int action, int pageStep)
{
    // Called from actionTriggered: value() is still the old value, and the
    // position set here is where the slider lands.
    int v = slider->value();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        v += 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        v -= 1;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        v += pageStep;
        break;
    case QAbstractSlider::SliderPageStepSub:
        v -= pageStep;
        break;
    case QAbstractSlider::SliderToMinimum:
        v = slider->minimum();
        break;
    case QAbstractSlider::SliderToMaximum:
        v = slider->maximum();
        break;
    // Includes SliderMove, the action of a drag, which the sliderMoved and sliderReleased handlers
    // deal with.
    default:
        return false;
    }
    slider->setSliderPosition(std::clamp(v, slider->minimum(), slider->maximum()));
    return true;
}

// Runs once a second from the timer. While the panel is hidden it leaves the camera alone and does
// not count ticks either.
void LensControl::poll()
{
    if (!m_camera || !isVisible()) return;
    // The change flag is read on every fourth tick, about every four seconds. If it is set, the
    // full reload covers the zoom as well, so the rest is skipped.
    if (++m_ticks >= 4) {
        m_ticks = 0;
        if (readLensParameter(ZQP_LENS_CHANGED) != 0) {
            loadFromCamera(m_camera);
            return;
        }
    }
    // A zoom that can be read but not set changes without this panel's doing, so it is compared
    // each second. Just a real change redraws it and reloads the iris, which spares the camera the
    // extra reads.
    if (m_zoomReported && !m_zoomDriven) {
        const int zoom = int(readLensParameter(ZQP_LENS_ZOOM));
        if (zoom != m_zoom.position) {
            m_zoom.position = zoom;
            showZoom(zoom);
            refreshIris();
        }
    }
}

// A press on a caption or ruler opens an entry box for that value. Without a lens, or elsewhere on
// the bar, the press gets the default handling. Zoom accepts an entry just when the lens can be
// driven.
void LensControl::mousePressEvent(QMouseEvent* event)
{
    QWidget* target = childAt(event->pos());
    if (!m_lensPresent || !target) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (target == m_irisLabel || target == m_irisRuler) {
        double entry = 0;
        if (PanelKit::askDouble(tr("Iris"), m_iris.position / 100.0, m_iris.minimum / 100.0,
                                m_iris.maximum / 100.0, false, parentWidget(), &entry)) {
            // Adding 0.5 rounds to the nearest hundredth. In binary, 2.3 * 100 comes out slightly
            // below 230, and a bare cast would store 229.
            m_iris.position = int(entry * 100 + 0.5);
            showIris(m_iris.position);
            emit changeIrisPos(m_iris.position);
        }
    } else if ((target == m_zoomLabel || target == m_zoomRuler) && m_zoomDriven) {
        int entry = 0;
        if (PanelKit::askInt(tr("Zoom"), m_zoom.position, m_zoom.minimum, m_zoom.maximum, false,
                             parentWidget(), &entry)) {
            // Zoom is entered in the unit it is stored in, so it needs no conversion; applyZoom()
            // shows it, sends it and reloads the iris.
            m_zoom.position = entry;
            applyZoom();
        }
    } else {
        QWidget::mousePressEvent(event);
    }
}

void LensControl::paintEvent(QPaintEvent* event)
{
    // A plain QWidget draws no style-sheet background of its own.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // This call is what paints the translucent background set in the constructor; without it the
    // bar would show no backdrop behind its controls.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
