#include "QCfgRecWidget.h"

#include "QMultiCameraMgr.h"
#include "RulerWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

using namespace cfgpage;

namespace {
const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Fps"),
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Shutter"),
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Time"),
    QT_TRANSLATE_NOOP("QCfgRecWidget", "Pre-Trigger"),
};

QString caption(int row) { return QCoreApplication::translate("QCfgRecWidget", kCaptions[row]); }

QString seconds(int frames, int fps)
{
    // No rate yet (or none measured on the sync input): no time to show.
    const double s = fps > 0 ? double(frames) / fps : 0.0;
    return QStringLiteral("%1 s [%2]").arg(s, 0, 'f', 3).arg(frames);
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
            m_state.frameRateIndex = v;
            refresh(false);
        },
        [this](int v, bool released) {
            m_state.frameRateIndex = v;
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
    // Record time and pre-trigger: both shares go out together.
    for (auto row : {std::make_pair(&m_frms, &RecordPageState::timeShare),
                     std::make_pair(&m_ptrg, &RecordPageState::preTriggerShare)}) {
        int RecordPageState::*share = row.second;
        connectSteppedSlider(
            this, row.first->slider, 30,
            [this, share](int v) {
                m_state.*share = v;
                refresh(false);
            },
            [this, share](int v, bool) {
                m_state.*share = v;
                emitRecordTime();
                refresh(false);
            });
    }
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
    m_state.frameRateCount = std::max(0, std::min(m_state.frameRateCount, RecordPageState::kMaxRates));
    m_frms.slider->setValue(m_state.timeShare);
    m_ptrg.slider->setValue(m_state.preTriggerShare);
    updateFrameRateRuler();
    setSyncMode(m_state.syncIn);
}

void QCfgRecWidget::setExternalTiming(int fps, int exposureUs)
{
    m_state.externalFrameRate = fps;
    m_state.externalExposureUs = exposureUs;
    refresh(true);
}

void QCfgRecWidget::setFrameRateIndex(int index)
{
    m_state.frameRateIndex = index;
    refresh(true);
}

void QCfgRecWidget::setFrameRates(int index, const int* rates, int count)
{
    count = std::max(0, std::min(count, RecordPageState::kMaxRates));
    std::copy(rates, rates + count, m_state.frameRates);
    m_state.frameRateIndex = index;
    m_state.frameRateCount = count;
    updateFrameRateRuler();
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
    m_fps.setEnabled(syncIn == 0);
    m_exp.setEnabled(syncIn != 3 && syncIn != 4);
    refresh(true);
}

void QCfgRecWidget::frameRates(int* out, int* count) const
{
    const int n = std::min(*count, m_state.frameRateCount);
    std::copy(m_state.frameRates, m_state.frameRates + std::max(0, n), out);
    *count = std::max(0, n);
}

void QCfgRecWidget::updateFrameRateRuler()
{
    const int n = m_state.frameRateCount;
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

    const int period = fps > 0 ? int(1000000.0 / fps + 0.5) : 0;
    int angle = m_state.shutterAngle;
    int exposure = 0;
    const int s = m_state.syncIn;
    if ((s == 3 || s == 22) && period != 0) {
        exposure = m_state.externalExposureUs;
        angle = int(qint64(exposure) * 360 / period);
    } else if ((s == 4 || s == 23) && period != 0) {
        exposure = period - m_state.externalExposureUs;
        angle = int(qint64(exposure) * 360 / period);
    } else {
        exposure = int(qint64(period) * angle / 360);
    }
    put(m_exp.label, caption(1), QStringLiteral("%1º [%2 us]").arg(angle).arg(exposure));
    if (setSliders)
        m_exp.slider->setValue(angle);

    const int frames = int(qint64(m_state.maxRecordFrames) * m_state.timeShare / 500);
    put(m_frms.label, caption(2), seconds(frames, fps));
    const int pre = int(qint64(frames) * m_state.preTriggerShare / 500);
    put(m_ptrg.label, caption(3), seconds(pre, fps));
}

void QCfgRecWidget::OnButtonMinus() { step(sender(), -1); }
void QCfgRecWidget::OnButtonPlus() { step(sender(), 1); }

void QCfgRecWidget::step(QObject* button, int direction)
{
    const bool minus = direction < 0;
    if (button == m_fps.minus || button == m_fps.plus) {
        const int next = m_state.frameRateIndex + direction;
        if (next < 0 || next > lastRateIndex()) {
            m_state.frameRateIndex = minus ? 0 : lastRateIndex();
            return;
        }
        m_state.frameRateIndex = next;
        m_fps.slider->setValue(next);
        refresh(true);
        emit recordConfig(0, currentRate(), 1);
    } else if (button == m_exp.minus || button == m_exp.plus) {
        const int next = m_state.shutterAngle + direction;
        if (next < 1 || next > 360) {
            m_state.shutterAngle = minus ? 1 : 360;
            return;
        }
        m_state.shutterAngle = next;
        m_exp.slider->setValue(next);
        refresh(true);
        emit recordConfig(1, next, 0);
    } else if (button == m_frms.minus || button == m_frms.plus) {
        const int next = m_state.timeShare + 10 * direction;
        if (next < 10 || next > 500) {
            m_state.timeShare = minus ? 10 : 500;
            return;
        }
        m_state.timeShare = next;
        m_frms.slider->setValue(next);
        refresh(true);
        emitRecordTime();
    } else if (button == m_ptrg.minus || button == m_ptrg.plus) {
        const int next = m_state.preTriggerShare + 10 * direction;
        if (next < 0 || next > 500) {
            m_state.preTriggerShare = minus ? 0 : 500;
            return;
        }
        m_state.preTriggerShare = next;
        m_ptrg.slider->setValue(next);
        refresh(true);
        emit recordConfig(3, next, 0);
    }
}
