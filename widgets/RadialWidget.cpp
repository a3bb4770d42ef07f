/*
 * Builds a frameless round dial of five arc sliders around an iris and a text disc, and keeps them
 * in step with one set of values, m_params. Values come in through setParameters(), which fills
 * the sliders with their notifications off. A drag goes from the mouse handlers to the grabbed
 * slider, whose sliderValueChanged signal runs the handler connected to it. That handler updates
 * m_params, adjusts the values that depend on it, rewrites the centre text and emits
 * changeParameters. Kinds 0 and 1 carry exposure and frame rate, kind 2 the record, section and
 * pre-trigger lengths.
 */
#include "RadialWidget.h"

#include "CircleLabel.h"
#include "IrisWidget.h"
#include "RadialSlider.h"
#include "SharedWidgetSettings.h"
#include "WidgetSizeTable.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

RadialWidget::RadialWidget(QWidget* parent) : QWidget(parent)
{
    // A tool window: the window manager keeps it over the window it belongs
    // to (a plain window falls under it at the next click there).
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background: transparent; border:none;"));
    const QSize size = WidgetSizeTable::current().widgetSize(21);
    setGeometry(QRect(parent ? parent->pos() : QPoint(), size));

    // A dial 400 pixels wide gets r = 200, an inner radius of 120 and a ring 60 wide. The sliders
    // keep these sizes; a later resize only moves the centre.
    const float r = size.width() / 2.0f;
    const float inner = 0.6f * r;
    const float ring = 0.3f * r;
    struct SliderSetup
    {
        RadialSlider** slider;
        float start, end;
        QString title, minimum, maximum;
        float rangeMin, rangeMax;
        bool reversed, flip;
        void (RadialWidget::*handler)(double);
    };
    // Each sector starts where the one before ends, and together they close the circle. Only the
    // exposure range (degrees) and the pre-trigger range (percent) last; setParameters() replaces
    // the other three.
    const SliderSetup setups[] = {
        {&m_exposure, 0, 85, tr("Exposure"), QStringLiteral("0"), QStringLiteral("360"), 0, 360, true, false,
         &RadialWidget::OnExposureChanged},
        {&m_frameRate, 85, 170, tr("Fps"), QStringLiteral("0"), QStringLiteral("1000"), 0, 100, true, false,
         &RadialWidget::OnFrameRateChanged},
        {&m_buffer, 170, 240, tr("Buffer"), QStringLiteral("0"), QStringLiteral("500"), 0, 2000, false, true,
         &RadialWidget::OnBufferChanged},
        {&m_broc, 240, 290, QStringLiteral("BROC"), QStringLiteral("0"), QStringLiteral("100"), 0, 1000, false,
         true, &RadialWidget::OnBrocChanged},
        {&m_preTrigger, 290, 360, tr("Pre-Trigger"), QStringLiteral("0"), QStringLiteral("1"), 0, 100, false,
         true, &RadialWidget::OnPreTriggerChanged},
    };
    for (const SliderSetup& s : setups) {
        auto* slider = new RadialSlider(s.start, s.end, inner, ring);
        slider->applyDefaultStyle();
        slider->setValueArcBrush(QColor(0xFF, 0xAA, 0x34));
        slider->setLabels(s.title, s.minimum, s.maximum);
        slider->setRange(s.rangeMin, s.rangeMax);
        slider->setDirection(s.reversed, s.flip);
        // Connected after the setup calls, because the handlers use m_iris and m_disc, which do
        // not exist until this loop is done.
        connect(slider, &RadialSlider::sliderValueChanged, this, s.handler);
        *s.slider = slider;
        m_items.append(slider);
    }
    m_exposure->buildLabels();
    // setParameters() does not touch the pre-trigger labels, so they are built here.
    m_preTrigger->buildLabels();

    m_iris = new IrisWidget(1, this);
    m_iris->setOpening(180);
    m_iris->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_iris->setRadius(inner - 1);
    m_disc = new CircleLabel(this);
    m_disc->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_disc->setColor(0x111111, 0.5f);
    m_disc->setTextStyleSheet(QStringLiteral("QLabel { color:#fff; font-size:%1pt; font-weight:bold; "
                                             "background: transparent; border-radius:0px; }")
                                  .arg(SharedWidgetSettings::current().buttonFontSize));
    placeCentre();
}

RadialWidget::~RadialWidget()
{
    // The sliders were created without a parent, so Qt's child clean-up does not reach them.
    qDeleteAll(m_items);
}

void RadialWidget::placeCentre()
{
    // Needs the iris radius to be set already. With a radius of 119 in a 400 pixel square the
    // corner lands at 80 and the side is 240, one pixel more than the iris all round.
    const float radius = m_iris->radius();
    const QRect square(int(width() / 2.0f - radius - 1), int(height() / 2.0f - radius - 1),
                       int(2 * radius + 2), int(2 * radius + 2));
    m_iris->setGeometry(square);
    m_disc->setGeometry(square);
    m_iris->lower();
    m_disc->raise();
}

int RadialWidget::framePeriodUs() const
{
    // A frame rate of 0 has no period; the dial then shows zeros rather than
    // dividing by it.
    if (m_params.frameRate <= 0) return 0;
    return int(1000000.0 / m_params.frameRate + 0.5);
}

void RadialWidget::setSilently(RadialSlider* slider, float value)
{
    // The old state is put back rather than set to true, so a slider that was already quiet stays
    // quiet.
    const bool notify = slider->notify();
    slider->setNotify(false);
    slider->setValue(value);
    slider->setNotify(notify);
}

void RadialWidget::setParameters(const RadialParameters& p)
{
    // Stored first, because framePeriodUs(), rebuildBroc() and refreshText() read m_params and not
    // p.
    m_params = p;
    for (RadialBaseItem* item : qAsConst(m_items))
        if (item->isVisible()) item->setNotify(false);

    const int period = framePeriodUs();
    if (p.exposureUnits == 1)
        m_exposure->setLabels(tr("Shutter"), QStringLiteral("0"), QStringLiteral("360"));
    else
        m_exposure->setLabels(tr("Exposure"), QStringLiteral("0"), QStringLiteral("1"));
    // The slider works in shutter degrees in both unit modes: 2500 us at 100 fps is 2500 * 360 /
    // 10000 = 90.
    const float angle = period > 0 ? float(p.exposureUs) * 360.0f / float(period) : 0.0f;
    m_exposure->setValue(angle);
    m_exposure->buildLabels();
    m_iris->setOpening(angle);

    m_frameRate->setLabels(tr("Fps"), QStringLiteral("30"), QString::number(p.maxFrameRate));
    // Frame rate, buffer and BROC sliders count in tens. The integer division drops the rest: 125
    // fps puts the slider at 12, while m_params and the centre text keep 125.
    m_frameRate->setRange(3, float(p.maxFrameRate / 10));
    m_frameRate->setValue(float(p.frameRate / 10));
    m_frameRate->buildLabels();

    m_buffer->setLabels(tr("Buffer"), QStringLiteral("20"), QString::number(p.maxRecordLength));
    m_buffer->setRange(2, float(p.maxRecordLength / 10));
    m_buffer->setValue(float(p.recordLength / 10));
    m_buffer->buildLabels();

    if (p.broc == 0) {
        // With BROC off the slider is only parked, with blank end labels and its value midway in a
        // dummy range.
        m_broc->setLabels(QStringLiteral("BROC"), QString(), QString());
        m_broc->setRange(0, 2);
        m_broc->setValue(1);
        m_broc->buildLabels();
    } else {
        rebuildBroc();
    }

    // Pre-trigger is a percentage of one section with BROC on and of the whole record otherwise:
    // 150 of 300 frames gives 50.
    const int base = p.broc ? p.brocLength : p.recordLength;
    m_preTrigger->setValue(base > 0 ? float(p.preTrigger) * 100.0f / float(base) : 0.0f);
    refreshText();

    for (RadialBaseItem* item : qAsConst(m_items))
        if (item->isVisible()) item->setNotify(true);
    m_broc->setEnabled(p.broc != 0);
    // Must follow the loop above, which turns notification on for each visible slider, including a
    // parked BROC one.
    m_broc->setNotify(p.broc != 0);
    update();
}

void RadialWidget::rebuildBroc()
{
    // Both lengths in m_params must be final before this call. It ends with notification on
    // whatever the state was before, so it belongs only where BROC is on.
    m_broc->setNotify(false);
    m_broc->setLabels(QStringLiteral("BROC"), QStringLiteral("10"), QString::number(m_params.recordLength));
    m_broc->setRange(2, float(m_params.recordLength / 10));
    m_broc->setValue(float(m_params.brocLength / 10));
    m_broc->buildLabels();
    m_broc->setNotify(true);
}

void RadialWidget::OnExposureChanged(double v)
{
    m_iris->setOpening(v);
    // The reverse of the angle in setParameters(): 90 degrees of a 10000 us period is 2500 us.
    // Without a frame rate the period, and so the exposure, is 0.
    m_params.exposureUs = int(float(framePeriodUs()) * float(v) / 360.0f + 0.5f);
    refreshText();
    emit changeParameters(0, m_params.exposureUs, m_params.frameRate, 0);
}

void RadialWidget::OnFrameRateChanged(double v)
{
    // Cut to a whole number before the multiplication, so the rate moves in steps of 10: 12.5
    // gives 120 fps, not 125.
    m_params.frameRate = int(v) * 10;
    const int period = framePeriodUs();
    // The exposure has to end at least 3 us before the frame does, so 100 fps allows 9997 us. The
    // max keeps a period of 0 from giving a negative limit.
    const int longest = std::max(0, period - 3);
    if (m_params.exposureUnits == 1) {
        // In shutter mode the angle stays and the time follows: 180 degrees is 5000 us at 100 fps
        // and 2500 us at 200 fps.
        const int exposure = int(m_exposure->value() * float(period) / 360.0f + 0.5f);
        m_params.exposureUs = std::min(exposure, longest);
    } else {
        // In microsecond mode the time stays as long as it fits the new period, and the slider and
        // iris angles follow it.
        m_params.exposureUs = std::min(m_params.exposureUs, longest);
        const float angle = period > 0 ? float(m_params.exposureUs) * 360.0f / float(period) : 0.0f;
        setSilently(m_exposure, angle);
        m_iris->setOpening(angle);
    }
    refreshText();
    emit changeParameters(1, m_params.exposureUs, m_params.frameRate, 0);
}

void RadialWidget::OnBufferChanged(double v)
{
    m_params.recordLength = int(v * 10);
    if (m_params.broc) {
        // The order matters: the section is cut to the record, then the pre-trigger to the
        // section. With 300 and 200 frames, a new record of 100 makes both 100 and the pre-trigger
        // slider 100 percent.
        m_params.brocLength = std::min(m_params.brocLength, m_params.recordLength);
        m_params.preTrigger = std::min(m_params.preTrigger, m_params.brocLength);
        rebuildBroc();
        const int base = m_params.brocLength;
        setSilently(m_preTrigger, base > 0 ? float(m_params.preTrigger) * 100.0f / float(base) : 0.0f);
    } else {
        m_params.preTrigger = std::min(m_params.preTrigger, m_params.recordLength);
        const int base = m_params.recordLength;
        setSilently(m_preTrigger, base > 0 ? float(m_params.preTrigger) * 100.0f / float(base) : 0.0f);
    }
    refreshText();
    emit changeParameters(2, m_params.recordLength, m_params.brocLength, m_params.preTrigger);
}

void RadialWidget::OnBrocChanged(double v)
{
    // Multiplied before the cut, unlike the frame rate, so a slider value of 12.5 gives 125
    // frames.
    m_params.brocLength = int(v * 10);
    if (m_params.broc) {
        m_params.preTrigger = std::min(m_params.preTrigger, m_params.brocLength);
        const int base = m_params.brocLength;
        setSilently(m_preTrigger, base > 0 ? float(m_params.preTrigger) * 100.0f / float(base) : 0.0f);
    }
    refreshText();
    emit changeParameters(2, m_params.recordLength, m_params.brocLength, m_params.preTrigger);
}

void RadialWidget::OnPreTriggerChanged(double v)
{
    const int base = m_params.broc ? m_params.brocLength : m_params.recordLength;
    // Rounded to whole frames, and the min keeps the result within the section or record it is a
    // share of.
    m_params.preTrigger = std::min(int(float(base) * float(v) / 100.0f + 0.5f), base);
    refreshText();
    emit changeParameters(2, m_params.recordLength, m_params.brocLength, m_params.preTrigger);
}

QString RadialWidget::centreText() const { return m_disc->text(); }

void RadialWidget::refreshText()
{
    const RadialParameters& p = m_params;
    const int period = framePeriodUs();
    const QString first = p.exposureUnits == 1
                              ? QStringLiteral("%1 fps - %2").arg(p.frameRate).arg(period > 0 ? p.exposureUs * 360 / period : 0) +
                                    QChar(0x00BA)
                              : QStringLiteral("%1 fps - %2 us").arg(p.frameRate).arg(p.exposureUs);
    const QString second = QStringLiteral("%1 x %2").arg(p.width).arg(p.height);
    // The first match wins: streaming hides BROC, and BROC hides the storage target. The layout
    // below depends on broc alone.
    const QString storage = p.streaming        ? tr("Streaming")
                            : p.broc           ? QStringLiteral("BROC")
                            : p.recordTarget   ? QStringLiteral("SSD")
                                               : QStringLiteral("DDR");
    auto seconds = [&](int frames) {
        return QString::number(p.frameRate > 0 ? double(frames) / p.frameRate : 0.0, 'f', 3);
    };
    QString text;
    if (p.broc) {
        const QString segments = QStringLiteral("%1s (%2 segm)")
                                     .arg(seconds(p.recordLength))
                                     .arg(p.brocLength > 0 ? p.recordLength / p.brocLength : 0);
        const QString times = QStringLiteral("%1 s (%2 s)").arg(seconds(p.brocLength), seconds(p.preTrigger));
        text = QStringLiteral("%1\n%2\n%3: %4\n%5").arg(first, second, storage, segments, times);
    } else {
        const QString times = QStringLiteral("%1 s (%2 s)").arg(seconds(p.recordLength), seconds(p.preTrigger));
        text = QStringLiteral("%1\n%2\n%3: %4").arg(first, second, storage, times);
    }
    m_disc->setText(text);
}

PolarPosition RadialWidget::polar(const QPoint& pos) const
{
    const int dx = pos.x() - width() / 2;
    const int dy = pos.y() - height() / 2;
    PolarPosition p;
    p.radius = std::sqrt(double(dx) * dx + double(dy) * dy);
    // Screen y grows downwards, so dy is negated to make angles run anticlockwise from the right:
    // straight up is 90. atan2 gives -90 for straight down, which becomes 270 to match the
    // sectors' 0 to 360.
    p.angle = std::atan2(-double(dy), double(dx)) * 180.0 / M_PI;
    if (p.angle < 0) p.angle += 360.0;
    return p;
}

void RadialWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Puts the origin at the centre that polar() measures from, so drawing and hit testing agree.
    p.translate(width() * 0.5, height() * 0.5);
    for (RadialBaseItem* item : qAsConst(m_items))
        if (item->isVisible()) item->paint(&p);
}

void RadialWidget::mousePressEvent(QMouseEvent* event)
{
    // Mouse events arrive already accepted. Without this reset the first visible slider would seem
    // to take every press.
    event->setAccepted(false);
    const PolarPosition pos = polar(event->pos());
    for (RadialBaseItem* item : qAsConst(m_items)) {
        if (!item->isVisible()) continue;
        item->mousePressEvent(event, pos);
        if (event->isAccepted()) {
            m_grabbed = item;
            m_itemGrab = true;
            update();
            return;
        }
    }
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Keeps the pointer's distance from the window corner: a window at (100, 100) pressed at
        // (150, 130) stores (50, 30), and move() subtracts that again.
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        event->accept();
    }
}

void RadialWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->setAccepted(false);
    const PolarPosition pos = polar(event->pos());
    // A grabbed slider gets the moves even when the pointer has left its sector, and the window
    // stays put meanwhile.
    if (m_itemGrab && m_grabbed) {
        m_grabbed->mouseMoveEvent(event, pos);
        if (event->isAccepted()) update();
    } else if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
    }
}

void RadialWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->setAccepted(false);
    if (m_itemGrab && m_grabbed) {
        // The slider sees the release before the grab is cleared, so it can end its own grab.
        m_grabbed->mouseReleaseEvent(event, polar(event->pos()));
        update();
    }
    m_dragging = false;
    m_itemGrab = false;
    m_grabbed = nullptr;
}

void RadialWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCentre();
}
