/*
 * Shows and edits one RecordPageState: the sliders and step buttons change m_state, refresh
 * derives the captions from it, and recordConfig reports the change. Its first argument is 0 for
 * the rate in fps, 1 for the shutter angle, 2 for both shares and 3 for the pre-trigger share
 * alone. The public setters update m_state and redraw, and emit nothing themselves. Shares run to
 * 500 for 100 %, so one unit is 0.2 %. While a sync input is active, the rate, and in some modes
 * the exposure, come from the external timing instead of the page's own settings.
 */
#include "QCfgRecWidget.h"

#include "QMultiCameraMgr.h"
#include "RulerWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace cfgpage;

namespace {
const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Fps"),
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Shutter"),
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Time"),
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Pre-Trigger"),
};

// A free function has no tr(), so the context is named here and must match the one in kCaptions.
QString caption(int row) { return QCoreApplication::translate("QCfgRecWidget", kCaptions[row]); }

QString seconds(int frames, int fps)
{
    // No rate yet (or none measured on the sync input): no time to show.
    const double s = fps > 0 ? double(frames) / fps : 0.0;
    return QStringLiteral("%1 s [%2]").arg(s, 0, 'f', 3).arg(frames);
}

QString shutter(int angle, int exposureUs) { return QStringLiteral("%1º [%2 us]").arg(angle).arg(exposureUs); }

// Rounds to the nearest microsecond: 600 fps gives 1666.67 + 0.5, cut to 1667. Without a rate the
// result is 0, which refresh tests before it divides.
int periodUs(int fps) { return fps > 0 ? int(1000000.0 / fps + 0.5) : 0; }

// One step of a row; false when it would pass a bound, and the value then
// stops at that bound. A value outside the range (the camera may hold a
// record length above the page's 100 %) steps from the bound it is past.
bool stepWithin(int& value, int delta, int minimum, int maximum)
{
    // Clamping comes first: with a range of 10 to 500, a value of 600 and a delta of -10 give 490,
    // not 590.
    const int next = clampTo(value, minimum, maximum) + delta;
    if (next < minimum || next > maximum) {
        value = clampTo(next, minimum, maximum);
        return false;
    }
    value = next;
    return true;
}
} // namespace

QCfgRecWidget::QCfgRecWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgRecWidget"));
    setWindowTitle(tr("Record"));
    resize(381, 231);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const int extra = 10;
    m_fps = makeSliderRow(this, QStringLiteral("fps"), 0, RecordPageState::kMaxRates - 1, {}, 40, extra);
    m_exp = makeSliderRow(this, QStringLiteral("exp"), 1, 359,
                          {QStringLiteral("0º"), QStringLiteral("180º"), QStringLiteral("360º")}, 50, extra);
    m_frms = makeSliderRow(this, QStringLiteral("frms"), 10, 500,
                           {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")}, 40, extra);
    m_ptrg = makeSliderRow(this, QStringLiteral("ptrg"), 0, 500,
                           {QStringLiteral("0%"), QStringLiteral("50%"), QStringLiteral("100%")}, 40, extra);
    for (const SliderRow* row : {&m_fps, &m_exp, &m_frms, &m_ptrg}) {
        v->addWidget(row->widget);
        connect(row->minus, &QPushButton::clicked, this, &QCfgRecWidget::OnButtonMinus);
        connect(row->plus, &QPushButton::clicked, this, &QCfgRecWidget::OnButtonPlus);
    }
    // Only the shutter buttons repeat while held.
    for (const SliderRow* row : {&m_fps, &m_frms, &m_ptrg}) {
        row->minus->setAutoRepeat(false);
        row->plus->setAutoRepeat(false);
    }
    m_fps.slider->setPageStep(2);
    m_exp.slider->setPageStep(10);
    m_frms.slider->setPageStep(30);
    m_ptrg.slider->setPageStep(30);

    // Frame rate: the caption follows the drag, the rate is sent on release.
    connectSteppedSlider(
        this, m_fps.slider, 2,
        [this](int v) {
            // While dragging, refresh(false) leaves the slider alone so that it is not moved under
            // the pointer.
            m_state.frameRateIndex = v;
            refresh(false);
        },
        [this](int v, bool released) {
            m_state.frameRateIndex = v;
            // The rate itself is sent, not its index. refresh comes after the emit and so shows
            // any index a slot has set meanwhile.
            emit recordConfig(0, currentRate(), 1);
            refresh(released);
        });
    // Shutter: sent on every move as well.
    connectSteppedSlider(
        this, m_exp.slider, 10,
        [this](int v) {
            m_state.shutterAngle = v;
            emit recordConfig(1, v, 0);
            refresh(false);
        },
        [this](int v, bool) {
            m_state.shutterAngle = v;
            emit recordConfig(1, v, 0);
            refresh(false);
        });
    // Record time: both shares go out together. Pre-trigger: its share
    // alone, so that the record length the camera holds stays as it is.
    connectSteppedSlider(
        this, m_frms.slider, 30,
        [this](int v) {
            setTimeShare(v);
            refresh(false);
        },
        [this](int v, bool) {
            setTimeShare(v);
            refresh(false);
            emitRecordTime();
        });
    connectSteppedSlider(
        this, m_ptrg.slider, 30,
        [this](int v) {
            setPreTriggerShare(v);
            refresh(false);
        },
        [this](int v, bool) {
            setPreTriggerShare(v);
            refresh(false);
            emit recordConfig(3, v, 0);
        });
    m_frms.slider->setValue(m_state.timeShare);
    m_ptrg.slider->setValue(m_state.preTriggerShare);
}

int QCfgRecWidget::rateAt(int index) const
{
    const int n = std::min(m_state.frameRateCount, RecordPageState::kMaxRates);
    return index >= 0 && index < n ? m_state.frameRates[index] : 0;
}

int QCfgRecWidget::lastRateIndex() const
{
    return std::max(0, std::min(m_state.frameRateCount, RecordPageState::kMaxRates) - 1);
}

void QCfgRecWidget::setState(const RecordPageState& state)
{
    m_state = state;
    // The count is limited before anything uses it, since updateFrameRateRuler and frameRates take
    // it as it stands.
    m_state.frameRateCount = std::max(0, std::min(m_state.frameRateCount, RecordPageState::kMaxRates));
    m_frms.slider->setValue(m_state.timeShare);
    m_ptrg.slider->setValue(m_state.preTriggerShare);
    // The range has to be set before setSyncMode, whose refresh moves the rate slider; a QSlider
    // cuts a value to its current range. setSyncMode also fits the captions.
    updateFrameRateRuler();
    setSyncMode(m_state.syncIn);
}

void QCfgRecWidget::setExternalTiming(int fps, int exposureUs)
{
    // Fitting lays out four texts and depends on the rate but not on the exposure, so a new
    // exposure alone skips it.
    const bool newRate = fps != m_state.externalFrameRate;
    m_state.externalFrameRate = fps;
    m_state.externalExposureUs = exposureUs;
    if (newRate)
        fitCaptions();
    refresh(true);
}

void QCfgRecWidget::setFrameRateIndex(int index)
{
    m_state.frameRateIndex = index;
    refresh(true);
}

// rates must hold at least count entries; more than kMaxRates are cut off and a negative count
// means an empty list.
void QCfgRecWidget::setFrameRates(int index, const int* rates, int count)
{
    count = std::max(0, std::min(count, RecordPageState::kMaxRates));
    std::copy(rates, rates + count, m_state.frameRates);
    m_state.frameRateIndex = index;
    m_state.frameRateCount = count;
    updateFrameRateRuler();
    fitCaptions();
    refresh(true);
}

void QCfgRecWidget::setShutterAngle(int degrees)
{
    m_state.shutterAngle = degrees;
    refresh(true);
}

void QCfgRecWidget::setSyncMode(int syncIn)
{
    m_state.syncIn = syncIn;
    // The page's own rate can be set only without a sync input; in modes 3 and 4 the exposure is
    // imposed as well, so the shutter row is disabled too.
    m_fps.setEnabled(syncIn == 0);
    m_exp.setEnabled(syncIn != 3 && syncIn != 4);
    fitCaptions();
    refresh(true);
}

// On entry *count is the room in out, on return the number of rates copied, which is the smaller
// of that room and the list length.
void QCfgRecWidget::frameRates(int* out, int* count) const
{
    const int n = std::min(*count, m_state.frameRateCount);
    std::copy(m_state.frameRates, m_state.frameRates + std::max(0, n), out);
    *count = std::max(0, n);
}

void QCfgRecWidget::updateFrameRateRuler()
{
    const int n = m_state.frameRateCount;
    // The middle label is the rate at n / 2, so 5 rates label entries 0, 2 and 4. The slider moves
    // over list positions, not over fps.
    if (n > 0)
        m_fps.ruler->setLabels({QString::number(rateAt(0)), QString::number(rateAt(n / 2)),
                                QString::number(rateAt(n - 1))});
    else
        m_fps.ruler->setLabels({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
    m_fps.ruler->setRange(0, lastRateIndex());
    m_fps.slider->setRange(0, lastRateIndex());
}

void QCfgRecWidget::refresh(bool setSliders)
{
    const bool external = m_state.syncIn != 0;
    const int fps = external ? m_state.externalFrameRate : currentRate();
    // Under an external sync the row is disabled but still shows where the
    // imposed rate sits in the list, the same entry the window would pick
    // for a camera running at that rate.
    const int index = external ? QMultiCameraMgr::frameRateIndex(fps, m_state.frameRates,
                                                                 std::min(m_state.frameRateCount,
                                                                          RecordPageState::kMaxRates))
                               : m_state.frameRateIndex;
    auto put = [](QLabel* label, const QString& name, const QString& value) {
        label->setText(label->isEnabled() ? valueCaption(name, value) : greyCaption(name, value));
    };
    put(m_fps.label, caption(0), QString::number(fps));
    if (setSliders)
        m_fps.slider->setValue(index);

    const int period = periodUs(fps);
    int angle = m_state.shutterAngle;
    int exposure = 0;
    const int s = m_state.syncIn;
    // Modes 3 and 22 take the external exposure as it is, 4 and 23 take the rest of the period. At
    // 1000 fps the period is 1000 us, so 250 us external show as 90 degrees in mode 3 and as 750
    // us, 270 degrees, in mode 4. A period of 0 goes to the last branch, which avoids the division
    // and gives an exposure of 0.
    if ((s == 3 || s == 22) && period != 0) {
        exposure = m_state.externalExposureUs;
        angle = int(qint64(exposure) * 360 / period);
    } else if ((s == 4 || s == 23) && period != 0) {
        exposure = period - m_state.externalExposureUs;
        angle = int(qint64(exposure) * 360 / period);
    } else {
        exposure = int(qint64(period) * angle / 360);
    }
    put(m_exp.label, caption(1), shutter(angle, exposure));
    if (setSliders)
        m_exp.slider->setValue(angle);

    put(m_frms.label, caption(2), seconds(m_state.recordFrames, fps));
    put(m_ptrg.label, caption(3), seconds(m_state.preTriggerFrames, fps));
}

// A share of 500 is the whole of maxRecordFrames: with 1000 frames, 250 gives 500. The pre-trigger
// is a share of the record length, so it is worked out after it, here 250 frames at share 250. The
// product is 64-bit because at full share an int would overflow from 4294968 frames on.
void QCfgRecWidget::setTimeShare(int share)
{
    m_state.timeShare = share;
    m_state.recordFrames = int(qint64(m_state.maxRecordFrames) * share / 500);
    m_state.preTriggerFrames = int(qint64(m_state.recordFrames) * m_state.preTriggerShare / 500);
}

void QCfgRecWidget::setPreTriggerShare(int share)
{
    m_state.preTriggerShare = share;
    m_state.preTriggerFrames = int(qint64(m_state.recordFrames) * share / 500);
}

void QCfgRecWidget::fitCaptions()
{
    // All four captions get the width of the widest value this camera can
    // show (the fastest rate; a full turn of the shutter, and the longest
    // recording, at the slowest rate), so that none is cut and the sliders
    // keep their place while values change.
    const int n = std::min(m_state.frameRateCount, RecordPageState::kMaxRates);
    // Expects the list in rising order, slowest first. For an empty list n - 1 is -1 and rateAt
    // gives 0.
    int slowest = rateAt(0);
    int fastest = rateAt(n - 1);
    if (m_state.syncIn != 0)
        slowest = fastest = m_state.externalFrameRate;
    const int frames = std::max(m_state.maxRecordFrames, m_state.recordFrames);
    const QString widest[] = {valueCaption(caption(0), QString::number(fastest)),
                              valueCaption(caption(1), shutter(360, periodUs(slowest))),
                              valueCaption(caption(2), seconds(frames, slowest)),
                              valueCaption(caption(3), seconds(frames, slowest))};
    // Polishing applies the style sheet first, so font() below is the one the label is drawn with.
    // The other three labels are taken to use the same font.
    m_frms.label->ensurePolished();
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(m_frms.label->font());
    const int h = controlSize().height();
    int width = 2 * h + 10;
    for (const QString& html : widest) {
        doc.setHtml(html);
        width = std::max(width, int(std::ceil(doc.idealWidth())));
    }
    for (const SliderRow* row : {&m_fps, &m_exp, &m_frms, &m_ptrg})
        row->label->setFixedWidth(width);
}

void QCfgRecWidget::OnButtonMinus() { step(sender(), -1); }
void QCfgRecWidget::OnButtonPlus() { step(sender(), 1); }

// stepWithin writes straight into m_state; when it returns false nothing is sent. Each signal goes
// out last, once the state and the captions agree.
void QCfgRecWidget::step(QObject* button, int direction)
{
    if (button == m_fps.minus || button == m_fps.plus) {
        if (!stepWithin(m_state.frameRateIndex, direction, 0, lastRateIndex()))
            return;
        m_fps.slider->setValue(m_state.frameRateIndex);
        refresh(true);
        emit recordConfig(0, currentRate(), 1);
    } else if (button == m_exp.minus || button == m_exp.plus) {
        if (!stepWithin(m_state.shutterAngle, direction, 1, 360))
            return;
        m_exp.slider->setValue(m_state.shutterAngle);
        refresh(true);
        emit recordConfig(1, m_state.shutterAngle, 0);
    } else if (button == m_frms.minus || button == m_frms.plus) {
        // A step of 10 is 2 % of maxRecordFrames: with 1000 frames, share 250 goes to 260 and the
        // length from 500 to 520.
        if (!stepWithin(m_state.timeShare, 10 * direction, 10, 500))
            return;
        setTimeShare(m_state.timeShare);
        m_frms.slider->setValue(m_state.timeShare);
        refresh(true);
        emitRecordTime();
    } else if (button == m_ptrg.minus || button == m_ptrg.plus) {
        if (!stepWithin(m_state.preTriggerShare, 10 * direction, 0, 500))
            return;
        setPreTriggerShare(m_state.preTriggerShare);
        m_ptrg.slider->setValue(m_state.preTriggerShare);
        refresh(true);
        emit recordConfig(3, m_state.preTriggerShare, 0);
    }
}
