/*
 * Drives a lens through three rows: focus, iris and zoom. loadFromCamera reads the capabilities,
 * values and limits, enables what the lens supports and starts a one-second poll that follows
 * changes made elsewhere. User input leaves through lensConfig with kind 0 for a focus movement, 1
 * for an iris value and 2 for a zoom value. A zoom change also reloads the iris range. The camera
 * pointer is kept between calls, so detachCamera must be called before the camera goes away.
 */
#include "QCfgLensWidget.h"

#include "CamDevice.h"
#include "CameraParameters.h"
#include "RulerWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
QStringList blanks(int n) { return QStringList(QVector<QString>(n, QStringLiteral(" ")).toList()); }

// Five labels over [lo, hi]; an empty or inverted range has nothing to mark.
QStringList quarterLabels(int lo, int hi, double divisor, int decimals)
{
    // The product is formed before the division, in 64 bits, so the last label lands exactly on
    // hi. For 24 to 70 the labels are 24, 35, 47, 58 and 70; dividing 46 by 4 first would end at
    // 68.
    if (hi <= lo)
        return blanks(5);
    QStringList labels;
    for (int i = 0; i <= 4; ++i) {
        const qint64 v = lo + qint64(i) * (qint64(hi) - lo) / 4;
        labels << (decimals ? QString::number(v / divisor, 'f', decimals) : QString::number(v));
    }
    return labels;
}
} // namespace

QCfgLensWidget::QCfgLensWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgLensWidget"));
    setWindowTitle(tr("Lens"));
    resize(370, 200);
    auto* v = new QVBoxLayout(this);
    v->setObjectName(QStringLiteral("verticalLayout"));
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // makeRow appends to the page's layout, so the layout must exist by now and the order of these
    // calls is the order on screen.
    m_focus = makeRow(QStringLiteral("focus"));
    m_irisRow = makeRow(QStringLiteral("iris"));
    m_zoomRow = makeRow(QStringLiteral("zoom"));
    // The range is symmetric so that 0 is the handle's centre and the sign of the value gives the
    // direction.
    m_focus.slider->setRange(-100, 100);
    m_focus.slider->setValue(0);
    m_focus.slider->setStyleSheet(QStringLiteral("QSlider::sub-page { border: none; background: #111; margin: 5px 0; }"));
    m_focus.label->setText(titleCaption(tr("Focus")));
    m_irisRow.label->setText(lineCaption(tr("Iris"), QStringLiteral("   N/A")));
    m_zoomRow.label->setText(lineCaption(tr("Zoom"), QStringLiteral("   N/A")));
    for (const Row* r : {&m_focus, &m_irisRow, &m_zoomRow})
        r->ruler->setLabels(blanks(5));
    // Everything stays disabled until loadFromCamera finds a lens.
    for (QWidget* w : std::initializer_list<QWidget*>{m_focus.minus, m_focus.plus, m_focus.slider, m_irisRow.minus,
                                                      m_irisRow.plus, m_irisRow.slider, m_zoomRow.minus,
                                                      m_zoomRow.plus, m_zoomRow.slider})
        w->setEnabled(false);

    // Focus is sent as a relative movement, not a position: the page keeps no focus value. Holding
    // the button repeats the 5-unit step.
    connect(m_focus.minus, &QPushButton::clicked, this, [this] { emit lensConfig(0, -5); });
    connect(m_focus.plus, &QPushButton::clicked, this, [this] { emit lensConfig(0, 5); });
    // The focus slider is spring-loaded: held off centre it drives the focus
    // every 200 ms, released it returns to the centre.
    m_focusRepeat.setInterval(200);
    // Each tick sends the handle's current offset, so pulling it further sends larger values. The
    // first one comes 200 ms after the press; a shorter hold sends nothing.
    connect(&m_focusRepeat, &QTimer::timeout, this, [this] { emit lensConfig(0, m_focus.slider->value()); });
    connect(m_focus.slider, &QSlider::sliderPressed, this, [this] { m_focusRepeat.start(); });
    connect(m_focus.slider, &QSlider::sliderReleased, this, [this] {
        m_focusRepeat.stop();
        m_focus.slider->setValue(0);
    });
    // Only a held handle drives the focus: the wheel, keys and clicks beside
    // the handle leave it in the centre rather than off centre doing nothing.
    connect(m_focus.slider, &QSlider::actionTriggered, this, [this](int action) {
        // The slider takes its position as its value after this signal, so centring the position
        // here cancels the move.
        if (action != QAbstractSlider::SliderNoAction && !m_focus.slider->isSliderDown())
            m_focus.slider->setSliderPosition(0);
    });

    connect(m_irisRow.minus, &QPushButton::clicked, this, [this] { stepIris(-1); });
    connect(m_irisRow.plus, &QPushButton::clicked, this, [this] { stepIris(1); });
    // While dragging, only the page's value and caption follow; the camera side hears of it once,
    // on release or after a wheel or page step. The page step of 4 is 0.04 in F-number.
    connectSteppedSlider(
        this, m_irisRow.slider, 4,
        [this](int value) {
            m_iris = value;
            showIris(value);
        },
        [this](int value, bool) {
            m_iris = value;
            showIris(value);
            emit lensConfig(1, value);
        });
    connect(m_zoomRow.minus, &QPushButton::clicked, this, [this] { stepZoom(-1); });
    connect(m_zoomRow.plus, &QPushButton::clicked, this, [this] { stepZoom(1); });
    // Works like the iris slider, but commits through emitZoom so that the iris limits are read
    // again.
    connectSteppedSlider(
        this, m_zoomRow.slider, 4,
        [this](int value) {
            m_zoom = value;
            showZoom(value);
        },
        [this](int value, bool) {
            m_zoom = value;
            showZoom(value);
            emitZoom();
        });

    // Only the interval is set here; loadFromCamera starts the timer.
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &QCfgLensWidget::poll);
}

// Builds caption, slider and ruler in a column between the two step buttons and adds the row to
// the page. Range, labels and connections are left to the caller.
QCfgLensWidget::Row QCfgLensWidget::makeRow(const QString& prefix)
{
    const int h = controlSize().height();
    auto* w = new QWidget(this);
    w->setObjectName(prefix + QStringLiteral("Widget"));
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Row r;
    r.minus = new QPushButton(w);
    r.minus->setObjectName(prefix + QStringLiteral("BtnMi"));
    makeStepButton(r.minus, QStringLiteral("back"));
    r.plus = new QPushButton(w);
    r.plus->setObjectName(prefix + QStringLiteral("BtnPl"));
    makeStepButton(r.plus, QStringLiteral("fwd"));
    r.label = new QLabel(w);
    r.label->setObjectName(prefix + QStringLiteral("LblVal"));
    r.label->setAlignment(Qt::AlignCenter);
    r.label->setMinimumSize(2 * h, 20);
    r.label->setFixedHeight(h);
    r.slider = new QSlider(Qt::Horizontal, w);
    r.slider->setObjectName(prefix + QStringLiteral("Sld"));
    r.slider->setMinimumHeight(20);
    r.slider->setFocusPolicy(Qt::NoFocus);
    r.ruler = new RulerWidget(w);
    r.ruler->setObjectName(prefix + QStringLiteral("Ruler"));
    r.ruler->setMinimumSize(h, qMax(20, h / 2));
    r.ruler->setMaximumHeight(h);
    styleRuler(r.ruler);
    auto* column = new QVBoxLayout;
    column->setObjectName(prefix + QStringLiteral("VertLay"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(r.label);
    column->addWidget(r.slider);
    column->addWidget(r.ruler);
    layout->addWidget(r.minus);
    layout->addLayout(column, 1);
    layout->addWidget(r.plus);
    // The cast relies on the page's layout being the QVBoxLayout made in the constructor.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(w);
    return r;
}

// Also serves as the reload when poll sees a lens change. A null camera is ignored and the
// previous one stays attached.
void QCfgLensWidget::loadFromCamera(CamDevice* camera)
{
    if (!camera)
        return;
    const uint32_t bits = camera->lensCapabilities();
    m_camera = camera;
    // Any of the low four bits means a lens is there. For example, 0x31 is a lens with a settable
    // zoom, and 0x11 one whose zoom can be read but not set.
    m_lens = (bits & 0xF) != 0;
    m_zoomPresent = (bits & 0x10) != 0;
    m_zoomSettable = (bits & 0x20) != 0;
    m_focus.label->setText(titleCaption(tr("Focus")));
    for (QWidget* w : std::initializer_list<QWidget*>{m_focus.slider, m_focus.minus, m_focus.plus, m_irisRow.slider,
                                                      m_irisRow.minus, m_irisRow.plus})
        w->setEnabled(m_lens);
    if (m_lens) {
        m_focus.ruler->setLabels({QStringLiteral("0.0"), QStringLiteral(" "), QString(QChar(0x221E))});
        m_zoom = int(camera->parameter(ZQP_LENS_ZOOM));
        m_zoomMin = int(camera->parameterMin(ZQP_LENS_ZOOM));
        m_zoomMax = int(camera->parameterMax(ZQP_LENS_ZOOM));
        const bool range = m_zoomMin < m_zoomMax;
        m_zoomRow.ruler->setLabels(m_zoomPresent && range ? quarterLabels(m_zoomMin, m_zoomMax, 1, 0) : blanks(3));
        // The range comes before the value because setValue clamps to it. Inverted limits collapse
        // to the single value m_zoomMin. Neither call raises a step action, so loading commits
        // nothing.
        m_zoomRow.slider->setRange(m_zoomMin, qMax(m_zoomMin, m_zoomMax));
        m_zoomRow.slider->setValue(m_zoom);
        showZoom(m_zoom);
        const bool settable = range && m_zoomSettable;
        for (QWidget* w : std::initializer_list<QWidget*>{m_zoomRow.ruler, m_zoomRow.minus, m_zoomRow.plus, m_zoomRow.slider})
            w->setEnabled(settable);
        loadIrisRange();
    } else {
        for (const Row* r : {&m_focus, &m_irisRow, &m_zoomRow})
            r->ruler->setLabels(blanks(5));
        m_irisRow.label->setText(lineCaption(tr("Iris"), QStringLiteral("   N/A")));
        m_zoomRow.label->setText(lineCaption(tr("Zoom"), QStringLiteral("   N/A")));
        for (QWidget* w : std::initializer_list<QWidget*>{m_zoomRow.slider, m_zoomRow.minus, m_zoomRow.plus})
            w->setEnabled(false);
    }
    // poll calls this method too; starting a running timer would restart its interval. The poll
    // also runs without a lens, so that one fitted later is noticed.
    if (!m_poll.isActive())
        m_poll.start();
}

// Stops both timers and drops the pointer. The controls keep their state, so methods reached from
// them have to cope with a null camera.
void QCfgLensWidget::detachCamera()
{
    m_poll.stop();
    m_focusRepeat.stop();
    m_camera = nullptr;
}

// Reads the iris value and limits together and updates ruler, slider and caption. Called on load
// and after a zoom change; the null check covers zoom input after detachCamera.
void QCfgLensWidget::loadIrisRange()
{
    if (!m_camera)
        return;
    m_iris = int(m_camera->parameter(ZQP_LENS_IRIS));
    m_irisMin = int(m_camera->parameterMin(ZQP_LENS_IRIS));
    m_irisMax = int(m_camera->parameterMax(ZQP_LENS_IRIS));
    m_irisRow.ruler->setLabels(quarterLabels(m_irisMin, m_irisMax, 100.0, 2));
    m_irisRow.slider->setRange(m_irisMin, qMax(m_irisMin, m_irisMax));
    m_irisRow.slider->setValue(m_iris);
    showIris(m_iris);
}

void QCfgLensWidget::showIris(int position)
{
    // The position is the F-number in hundredths: 560 shows as 5.60 F#.
    m_irisRow.label->setText(lineCaption(tr("Iris"), QStringLiteral("   %1 F#").arg(position / 100.0, 0, 'f', 2)));
}

void QCfgLensWidget::showZoom(int position)
{
    // The position is in whole millimetres. A lens that reports no zoom is captioned as a prime.
    m_zoomRow.label->setText(
        lineCaption(m_zoomPresent ? tr("Zoom") : tr("Prime"), QStringLiteral("   %1 mm").arg(position)));
}

void QCfgLensWidget::stepIris(int direction)
{
    const int next = m_iris + 10 * direction;
    if (next < m_irisMin || next > m_irisMax) {
        m_iris = next < m_irisMin ? m_irisMin : m_irisMax;
        return;
    }
    // A step is 10 hundredths, so 560 becomes 570, or F 5.60 to 5.70. Setting the slider from code
    // does not commit, which leaves the emit below as the only signal.
    m_iris = next;
    m_irisRow.slider->setValue(next);
    showIris(next);
    emit lensConfig(1, next);
}

void QCfgLensWidget::stepZoom(int direction)
{
    const int next = m_zoom + direction;
    // Steps are 1 mm and stop at the limits: at a maximum of 70 the next value 71 is refused and
    // nothing is sent, however long the button is held.
    if (next < m_zoomMin || next > m_zoomMax) {
        m_zoom = next < m_zoomMin ? m_zoomMin : m_zoomMax;
        return;
    }
    m_zoom = next;
    m_zoomRow.slider->setValue(next);
    showZoom(next);
    emitZoom();
}

void QCfgLensWidget::emitZoom()
{
    // Sent before the iris is read, so a directly connected receiver has already handled the new
    // zoom when the limits are fetched.
    emit lensConfig(2, m_zoom);
    // The iris range follows the focal length.
    loadIrisRange();
}

void QCfgLensWidget::poll()
{
    // A hidden page does not query the camera, and its tick count stands still.
    if (!m_camera || !isVisible())
        return;
    // The change flag is read on every fourth visible tick, about every 4 seconds. If it is set,
    // the full reload replaces the zoom check below.
    if (++m_ticks >= 4) {
        m_ticks = 0;
        if (m_camera->parameter(ZQP_LENS_CHANGED) != 0) {
            loadFromCamera(m_camera);
            return;
        }
    }
    // Only a zoom the page cannot set is followed here; a settable one is changed through the page
    // itself. The iris limits are read again only when the value differs.
    if (m_zoomPresent && !m_zoomSettable) {
        const int zoom = int(m_camera->parameter(ZQP_LENS_ZOOM));
        if (zoom != m_zoom) {
            m_zoom = zoom;
            showZoom(zoom);
            loadIrisRange();
        }
    }
}
