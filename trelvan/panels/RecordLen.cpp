/*
 * Builds and runs a panel that edits its own copy of a RecordLenParams. build() creates just the
 * rows that the capability flags ask for, so some child pointers can stay null. The length and
 * pre-trigger handlers change m_params, keep it within maxRecordLength() or maxPreTrigger(), and
 * call refresh(), which rewrites the labels and, on request, emits recordLen. For a host-buffer
 * camera, streamMode decides whether the length is a frame count or a slider position.
 * closePanel() hands the whole record back through recordLenRestore.
 */
#include "RecordLen.h"

#include "ButtonHtmlText.h"
#include "PanelKit.h"
#include "PanelStyle.h"
#include "QPushButtonEx.h"
#include "QPushButtonNF.h"
#include "QTNApplication.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstring>

namespace {

RecordLen::VolumeSource g_volumeSource;

QStringList usableVolumeRoots()
{
    if (g_volumeSource) return g_volumeSource();
    QTNApplication* app = QTNApplication::instance();
    return app ? app->usableVolumes() : QStringList();
}

// Copies text into a fixed Latin-1 field; false (field untouched) when the
// text does not fit with its terminating zero.
template <size_t N> bool copyLatin1(char (&field)[N], const QString& text)
{
    // toLatin1() cannot carry characters above U+00FF, so callers filter the text first: the
    // folder edit by its validator, the volume roots by a comparison in CheckUncheckVolume().
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() >= int(N)) return false;
    // Clearing the whole field first supplies the terminating zero and removes the tail of a
    // longer earlier text.
    memset(field, 0, N);
    memcpy(field, bytes.constData(), size_t(bytes.size()));
    return true;
}

// The root shortened in its middle to the room the button's style leaves
// inside its border and padding, measured in bold: a chosen volume is drawn
// bold, and must not then lose its ends.
QString fittedVolumeText(QPushButton* button, const QString& root)
{
    // The style sheet must be applied before measuring, or the contents rectangle and font would
    // be those of an unstyled button. The button also needs its final geometry by now, since the
    // room comes from its width.
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QFont bold = button->font();
    bold.setBold(true);
    return QFontMetrics(bold).elidedText(root, Qt::ElideMiddle, room.width());
}

} // namespace

void RecordLen::setVolumeSource(VolumeSource source)
{
    g_volumeSource = std::move(source);
}

RecordLen::RecordLen(RecordLenParams* params, QWidget* parent) : QLabel(parent)
{
    // A copy, so edits stay in the panel until they are signalled or handed back. The pointer must
    // not be null and is not kept.
    m_params = *params;
    // build() has to come first because refresh() writes to labels without testing them for null.
    // Passing false keeps the constructor from emitting recordLen.
    build();
    refresh(false);
}

QPushButton* RecordLen::makeButton(const QString& text, bool checkable)
{
    auto* b = new QPushButtonNF(text, this);
    QString style = PanelKit::buttonStyle();
    if (checkable) {
        b->setCheckable(true);
        style += QLatin1String(PanelStyle::kChecked);
    }
    b->setStyleSheet(style);
    return b;
}

QLabel* RecordLen::makeValueLabel()
{
    auto* l = new QLabel(this);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void RecordLen::build()
{
    const QSize b = PanelStyle::size(26);
    const QSize v = PanelStyle::size(27);
    const int m = PanelStyle::margin();
    const int full = 2 * b.width() + v.width();
    // This equals full plus a margin on each side. With buttons 50 wide, a value 100 wide and a
    // margin of 4, full is 200 and panelWidth 208.
    const int panelWidth = v.width() + 2 * (b.width() + m);
    resize(panelWidth, 16 * (b.height() + m));
    setStyleSheet(QLatin1String(PanelStyle::kPanel));

    // y is the running top of the next row. Each block adds the height it used, and valueRow does
    // so through its reference capture, so the order of the blocks below is the order on screen.
    int y = m;
    auto valueRow = [&](QPushButton*& minus, QLabel*& label, QPushButton*& plus) {
        minus = makeButton(QStringLiteral("\u2013"), false);
        minus->setGeometry(m, y, b.width(), b.height());
        label = makeValueLabel();
        label->setGeometry(m + b.width(), y, v.width(), b.height());
        plus = makeButton(QStringLiteral("+"), false);
        plus->setGeometry(m + b.width() + v.width(), y, b.width(), b.height());
        y += b.height() + m;
    };
    const int smallHeight = b.height() - 3 * m;

    if (m_params.hasSsd || m_params.hostBufferCamera) {
        const QString captions[2] = {m_params.hostBufferCamera ? tr("DDR") : tr("SSD\nOff"),
                                     m_params.hostBufferCamera ? tr("Stream\nTo Disk")
                                                               : tr("SSD\nBackup")};
        const int half = full / 2;
        // The button's place in m_modeButtons is also the value stored, in recordTarget with an
        // SSD and in streamMode otherwise, so the order of appending matters.
        for (int i = 0; i < 2; ++i) {
            QPushButton* button = makeButton(captions[i], true);
            button->setGeometry(m + i * half, y, half, b.height());
            m_modeButtons << button;
            if (m_params.hasSsd) {
                connect(button, &QPushButton::clicked, this, &RecordLen::OnSaveToDisk);
                button->setChecked(i == m_params.recordTarget);
            } else {
                connect(button, &QPushButton::clicked, this, [this, i] { selectStreamMode(i); });
                button->setChecked(i == m_params.streamMode);
            }
        }
        y += b.height() + m;
        if (m_params.hostBufferCamera) {
            // A disabled Stream button says why, under itself.
            m_streamReason = makeValueLabel();
            m_streamReason->setGeometry(m, y, full, b.height());
            m_streamReason->setWordWrap(true);
            y += b.height() + m;
            updateStreamAvailability();
        }
        y += m;
    }

    m_maxLabel = makeValueLabel();
    m_maxLabel->setGeometry(m, y, full, smallHeight);
    y += smallHeight + m;

    // The slider and the two buttons after it share one row, and updateStreamVisibility() shows
    // either the slider or the buttons. A camera without a host buffer never gets that call, so
    // its slider stays hidden.
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setGeometry(m, y, full, b.height());
    m_slider->setRange(0, MaxStreamPosition);
    m_slider->setValue(std::clamp(int(m_params.streamLengthPos), 0, int(MaxStreamPosition)));
    m_slider->hide();
    // sliderMoved comes only from dragging, so the setValue() calls in the length handlers do not
    // come back through here.
    connect(m_slider, &QSlider::sliderMoved, this, [this](int p) {
        m_params.streamLengthPos = p;
        refresh(false);
    });
    connect(m_slider, &QSlider::actionTriggered, this, &RecordLen::sliderAction);

    m_maximumButton = makeButton(tr("Set to\nMaximum"), false);
    m_maximumButton->setGeometry(m, y, full / 2, b.height());
    connect(m_maximumButton, &QPushButton::clicked, this, [this] {
        m_params.frames = maxRecordLength();
        refresh(true);
    });
    m_fullPreTriggerButton = makeButton(tr("Set 100%\npre-trigger"), false);
    m_fullPreTriggerButton->setGeometry(m + full / 2, y, full - full / 2, b.height());
    connect(m_fullPreTriggerButton, &QPushButton::clicked, this, [this] {
        m_params.preTrigger = m_params.frames;
        refresh(true);
    });
    y += b.height() + m;

    valueRow(m_lengthMinus, m_lengthLabel, m_lengthPlus);
    connect(m_lengthMinus, &QPushButton::clicked, this, &RecordLen::lengthMinus);
    connect(m_lengthPlus, &QPushButton::clicked, this, &RecordLen::lengthPlus);

    valueRow(m_preMinus, m_preLabel, m_prePlus);
    connect(m_preMinus, &QPushButton::clicked, this, [this] {
        m_params.preTrigger = std::max(m_params.preTrigger - 10, 0);
        refresh(true);
    });
    connect(m_prePlus, &QPushButton::clicked, this, [this] {
        // The limit is worked out at each click because it depends on the current length, BROC
        // state, stream position and rate.
        m_params.preTrigger = std::min(m_params.preTrigger + 10, maxPreTrigger());
        refresh(true);
    });

    if (!m_params.hostBufferCamera) {
        if (m_params.brocSupported) {
            m_brocButton = makeButton(tr("BROC"), true);
            m_brocButton->setGeometry(m, y, full, b.height());
            m_brocButton->setChecked(m_params.brocOn != 0);
            m_brocButton->setEnabled(m_params.recordTarget != 2);
            connect(m_brocButton, &QPushButton::clicked, this, &RecordLen::OnBrc);
            y += b.height() + m;
            valueRow(m_brocMinus, m_brocLabel, m_brocPlus);
            connect(m_brocMinus, &QPushButton::clicked, this, [this] {
                // The pre-trigger follows the shorter length: with minFrames 100, a brocLength of
                // 103 becomes 100, and a pre-trigger of 103 is lowered to 100 as well.
                m_params.brocLength = std::max(m_params.brocLength - 5, m_params.minFrames);
                m_params.preTrigger = std::min(m_params.preTrigger, m_params.brocLength);
                refresh(false);
            });
            connect(m_brocPlus, &QPushButton::clicked, this, [this] {
                m_params.brocLength = std::min(m_params.brocLength + 5, m_params.frames);
                refresh(false);
            });
            showBrocRow(m_params.brocOn != 0);
        }
    } else {
        y += m;
        m_folderLabel = makeValueLabel();
        m_folderLabel->setText(tr("Folder"));
        m_folderLabel->setGeometry(m, y, full, smallHeight);
        y += smallHeight + m;
        m_folderEdit = new QLineEdit(this);
        m_folderEdit->setGeometry(m, y, full, b.height());
        // The folder travels as Latin-1 in a 256-byte field: refuse what
        // would not arrive intact rather than cut or replace it.
        m_folderEdit->setMaxLength(int(sizeof m_params.streamFolder) - 1);
        m_folderEdit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[\\x{20}-\\x{7e}\\x{a0}-\\x{ff}]*")), m_folderEdit));
        // strnlen bounds the read to the field even when it holds no terminating zero. The text is
        // set before textChanged is connected, so loading it does not write back to the record.
        m_folderEdit->setText(
            QString::fromLatin1(m_params.streamFolder,
                                int(strnlen(m_params.streamFolder, sizeof m_params.streamFolder))));
        connect(m_folderEdit, &QLineEdit::textChanged, this,
                [this](const QString& text) { copyLatin1(m_params.streamFolder, text); });
        y += b.height() + m;
        m_volumesLabel = makeValueLabel();
        m_volumesLabel->setText(tr("Volumes"));
        m_volumesLabel->setGeometry(m, y, full, smallHeight);
        y += smallHeight + m;

        m_volumeRoots = usableVolumeRoots();
        // Three columns with a margin before, between and after them: a panelWidth of 208 and a
        // margin of 4 give 64 each, at x 4, 72 and 140, ending at 204.
        const int w = (panelWidth - 4 * m) / 3;
        for (int i = 0; i < m_volumeRoots.size(); ++i) {
            QPushButton* button = makeButton(m_volumeRoots[i], true);
            button->setGeometry(m + (i % 3) * (w + m), y + (i / 3) * (b.height() + m), w,
                                b.height());
            // A long root is shortened in its middle, never cut at both
            // ends; the whole path is its tool tip.
            button->setText(fittedVolumeText(button, m_volumeRoots[i]));
            button->setToolTip(m_volumeRoots[i]);
            // The bound of 4 keeps k inside volumeRoots whatever volumeCount says. A recorded root
            // that is not offered checks no button, and drops out of the record when
            // collectVolumes() next rebuilds the list.
            for (int k = 0; k < std::min(int(m_params.volumeCount), 4); ++k)
                if (QString::fromLatin1(m_params.volumeRoots[k]) == m_volumeRoots[i])
                    button->setChecked(true);
            // clicked, unlike toggled, is not emitted by setChecked(), so CheckUncheckVolume() can
            // uncheck a button without calling itself again.
            connect(button, &QPushButton::clicked, this, [this, i] { CheckUncheckVolume(i); });
            m_volumeButtons << button;
        }
        // Rounds the row count up: 4 volumes give (4 + 2) / 3 = 2 rows, and none gives 0.
        y += ((int(m_volumeRoots.size()) + 2) / 3) * (b.height() + m);
        updateStreamVisibility();
    }

    if (m_params.multipleSegments) {
        auto* autoBackup = new QPushButtonEx(this);
        autoBackup->setCheckable(true);
        autoBackup->setStyleSheet(PanelKit::buttonStyle() + QLatin1String(PanelStyle::kChecked));
        autoBackup->setGeometry(m, y, full, b.height());
        autoBackup->setChecked(m_params.ssdAutoBackup > 0);
        connect(autoBackup, &QPushButton::clicked, this, [this](bool on) {
            m_params.ssdAutoBackup = on ? 1 : 0;
            refreshSsdBackup();
        });
        m_autoBackup = autoBackup;
        y += b.height() + m;
        auto* restart = new QPushButtonEx(this);
        restart->setCheckable(true);
        restart->setStyleSheet(PanelKit::buttonStyle() + QLatin1String(PanelStyle::kChecked));
        restart->setGeometry(m, y, full, b.height());
        restart->setChecked(m_params.ssdRestart > 0);
        connect(restart, &QPushButton::clicked, this, [this](bool on) {
            m_params.ssdRestart = on ? 1 : 0;
            refreshSsdBackup();
        });
        m_restart = restart;
        y += b.height() + m;
        valueRow(m_segMinus, m_segLabel, m_segPlus);
        connect(m_segMinus, &QPushButton::clicked, this, [this] {
            m_params.ssdSegments = std::max(m_params.ssdSegments - 1, 1);
            refreshSsdBackup();
        });
        connect(m_segPlus, &QPushButton::clicked, this, [this] {
            m_params.ssdSegments = std::min(m_params.ssdSegments + 1, 100);
            refreshSsdBackup();
        });
        showSsdRows(m_params.recordTarget > 0);
        // This comes last because refreshSsdBackup() tests only m_autoBackup for null and then
        // uses the restart button and the segment row directly.
        refreshSsdBackup();
    }
}

void RecordLen::showBrocRow(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(m_brocMinus), static_cast<QWidget*>(m_brocLabel),
                       static_cast<QWidget*>(m_brocPlus)})
        if (w) w->setVisible(on);
}

void RecordLen::showSsdRows(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(m_autoBackup), static_cast<QWidget*>(m_restart),
                       static_cast<QWidget*>(m_segMinus), static_cast<QWidget*>(m_segLabel),
                       static_cast<QWidget*>(m_segPlus)})
        if (w) w->setVisible(on);
}

void RecordLen::closePanel()
{
    hide();
    // The receiver gets the address of the panel's own record as void*, so it must read it as a
    // RecordLenParams and copy what it needs while the panel exists.
    emit recordLenRestore(&m_params);
}

void RecordLen::updateFrameRate(int fps, int memoryFrames, int ssdFrames, int ssdMaxFrames,
                                int ssdFps)
{
    m_params.fps = fps;
    m_params.memoryFrames = memoryFrames;
    m_params.ssdFrames = ssdFrames;
    m_params.ssdMaxFrames = ssdMaxFrames;
    m_params.ssdFps = ssdFps;
    updateStreamAvailability();
    refresh(false);
}

void RecordLen::updateStreamAvailability()
{
    if (!m_params.hostBufferCamera || m_modeButtons.size() < 2 || !m_streamReason) return;
    // Equality still allows streaming: with ssdFps 1000, a rate of 1000 leaves the button enabled,
    // while 1001 disables it and shows the limit both below it and in its tool tip.
    const bool possible = m_params.fps <= m_params.ssdFps;
    m_modeButtons[1]->setEnabled(possible);
    const QString reason =
        possible ? QString()
                 : tr("Streaming: %1 fps at most").arg(m_params.ssdFps);
    m_streamReason->setText(
        possible ? QString()
                 : QStringLiteral("<p align=center><font color=#FFAA34>%1</font></p>").arg(reason));
    m_modeButtons[1]->setToolTip(reason);
    m_streamReason->setVisible(!possible);
}

// The step grows with the position, so one slider covers tenths of a second as well as minutes.
// The pieces join without a jump: 30 gives 3 s, 64 gives 20 s, 164 gives 120 s, 253 gives 298 s,
// 254 gives 300 s and 374 gives 900 s.
double RecordLen::positionToSeconds(int p)
{
    p = std::clamp(p, 0, int(MaxStreamPosition));
    if (p <= 30) return p * 0.1;
    if (p <= 64) return (p - 30) * 0.5 + 3;
    if (p <= 164) return (p - 64) + 20;
    if (p <= 253) return (p - 164) * 2 + 120;
    return (p - 254) * 5 + 300;
}

int RecordLen::positionToFrames(int p, int fps)
{
    // Adding 0.5 before the cut rounds to the nearest frame: position 1 is 0.1 s, which at 1008
    // fps is 100.8 frames and gives 101.
    return int(positionToSeconds(p) * fps + 0.5);
}

// Position 0 reads as Free, 3 as 300 ms, 31 as 3.50s, and 165, which is 122 s, as 2 min 2 s.
QString RecordLen::durationText(int p)
{
    const double s = positionToSeconds(p);
    if (s == 0) return tr("Free");
    // The small addition keeps a product that lands just under a whole millisecond from being cut
    // to the one below.
    if (s < 1) return QStringLiteral("%1 ms").arg(int(s * 1000 + 1e-9));
    if (s < 60) return QStringLiteral("%1s").arg(s, 0, 'f', 2);
    const int whole = int(s);
    return QStringLiteral("%1 min %2 s").arg(whole / 60).arg(whole % 60);
}

// directSsd overrides recordTarget. Otherwise target 2 is limited by ssdMaxFrames, 1 by ssdFrames
// and the rest by memoryFrames.
int RecordLen::maxRecordLength() const
{
    if (m_params.directSsd || m_params.recordTarget == 2) return m_params.ssdMaxFrames;
    if (m_params.recordTarget == 1) return m_params.ssdFrames;
    return m_params.memoryFrames;
}

int RecordLen::maxPreTrigger() const
{
    if (m_params.streamMode) {
        // Position 0 gives no length to limit by, and a stream longer than memoryFrames cannot use
        // its own length either, so both take streamPreTriggerLimit. With memoryFrames 5000 at
        // 1000 fps, position 10 allows 1000 frames, while position 64 means 20000 and gets the
        // limit.
        const int n = positionToFrames(m_params.streamLengthPos, m_params.fps);
        const int result =
            (n == 0 || n > m_params.memoryFrames) ? m_params.streamPreTriggerLimit : n;
        return result;
    }
    // Half the SSD buffer is the limit only when the rate is above ssdFps and the length exceeds
    // the buffer: with ssdBufferFrames 8000, a length of 20000 allows 4000. Otherwise the
    // pre-trigger may fill the whole length.
    if (m_params.directSsd)
        return (m_params.fps > m_params.ssdFps && m_params.frames > m_params.ssdBufferFrames)
                   ? m_params.ssdBufferFrames / 2
                   : m_params.frames;
    return m_params.brocOn ? m_params.brocLength : m_params.frames;
}

QString RecordLen::framesText(int frames) const
{
    // A camera that has not reported its rate yet shows 0 s, not "inf".
    const double seconds = m_params.fps > 0 ? double(frames) / m_params.fps : 0.0;
    return QStringLiteral("%1 (%2s)").arg(frames).arg(seconds, 0, 'f', 3);
}

// BROC, mode and slider changes pass false; the owner sees them through params() or when
// closePanel() hands over the record.
void RecordLen::refresh(bool emitChange)
{
    if (m_params.hostBufferCamera)
        refreshBufferLabels(emitChange);
    else
        refreshLabels(emitChange);
}

void RecordLen::refreshLabels(bool emitChange)
{
    m_maxLabel->setText(QStringLiteral("<p>%1: <font color=#FFAA34>%2</font></p>")
                            .arg(tr("Max Length"))
                            .arg(maxRecordLength()));
    m_lengthLabel->setText(PanelStyle::valueCaption(tr("Length"), framesText(m_params.frames)));
    m_preLabel->setText(
        PanelStyle::valueCaption(tr("Pre-Trigger"), framesText(m_params.preTrigger)));
    if (m_brocLabel)
        m_brocLabel->setText(
            PanelStyle::valueCaption(tr("BROC Length"), framesText(m_params.brocLength)));
    if (emitChange) emit recordLen(m_params.frames, m_params.preTrigger);
}

// frames and streamLengthPos are kept side by side, so switching modes changes which one is shown
// and loses neither.
void RecordLen::refreshBufferLabels(bool emitChange)
{
    if (m_params.streamMode) {
        m_maxLabel->setText(QStringLiteral("<p align=center><font color=#fff><b>%1</b></font></p>")
                                .arg(tr("Streaming Length")));
        m_lengthLabel->setText(
            PanelStyle::valueCaption(tr("Length"), durationText(m_params.streamLengthPos)));
    } else {
        m_maxLabel->setText(
            QStringLiteral("<p>%1: <font color=#FFAA34>%2</font></p>")
                .arg(tr("Max Length"),
                     QStringLiteral("%1 (%2 GB)").arg(maxRecordLength()).arg(m_params.bufferGB)));
        m_lengthLabel->setText(PanelStyle::valueCaption(tr("Length"), framesText(m_params.frames)));
    }
    m_preLabel->setText(
        PanelStyle::valueCaption(tr("Pre-Trigger"), framesText(m_params.preTrigger)));
    // recordLen carries a frame count, which is not the length in use while streaming, so stream
    // mode does not emit it even on request.
    if (emitChange && !m_params.streamMode) emit recordLen(m_params.frames, m_params.preTrigger);
}

// With backup off, the restart and segment controls are disabled but keep their values, which
// apply again once it is switched on.
void RecordLen::refreshSsdBackup()
{
    if (!m_autoBackup) return;
    const bool on = m_params.ssdAutoBackup > 0;
    auto onOff = [](bool b) { return b ? tr("ON") : tr("OFF"); };
    setButtonHtmlText(m_autoBackup,
                      PanelStyle::valueCaption(tr("Auto backup at next power cycle"), onOff(on)));
    const QString restartTitle = tr("Restart from first undone segment");
    const QString restartValue = onOff(m_params.ssdRestart > 0);
    setButtonHtmlText(m_restart, on ? PanelStyle::valueCaption(restartTitle, restartValue)
                                    : PanelStyle::offCaption(restartTitle, restartValue));
    const QString segments = QString::number(m_params.ssdSegments);
    m_segLabel->setText(on ? PanelStyle::valueCaption(tr("Segments"), segments)
                           : PanelStyle::offCaption(tr("Segments"), segments));
    m_restart->setEnabled(on);
    m_segMinus->setEnabled(on);
    m_segLabel->setEnabled(on);
    m_segPlus->setEnabled(on);
}

// Call this after the length or BROC state has changed, since maxPreTrigger() reads the current
// record. It only lowers: a pre-trigger cut here does not rise again when the limit does.
void RecordLen::lowerPreTrigger()
{
    m_params.preTrigger = std::min(m_params.preTrigger, maxPreTrigger());
}

// In stream mode a click moves one slider position instead of ten frames. In frame mode the length
// stops at minFrames, so 105 with a minimum of 100 becomes 100, and the pre-trigger is held to the
// new length.
void RecordLen::lengthMinus()
{
    if (m_params.streamMode) {
        m_params.streamLengthPos = std::max(m_params.streamLengthPos - 1, 0);
        m_slider->setValue(m_params.streamLengthPos);
        refresh(false);
        return;
    }
    m_params.frames = std::max(m_params.frames - 10, m_params.minFrames);
    m_params.preTrigger = std::min(m_params.preTrigger, m_params.frames);
    refresh(true);
}

void RecordLen::lengthPlus()
{
    if (m_params.streamMode) {
        m_params.streamLengthPos = std::min(m_params.streamLengthPos + 1, int(MaxStreamPosition));
        m_slider->setValue(m_params.streamLengthPos);
        refresh(false);
        return;
    }
    m_params.frames = std::min(m_params.frames + 10, maxRecordLength());
    refresh(true);
}

void RecordLen::sliderAction(int action)
{
    // Qt has moved only the slider position when actionTriggered arrives. value() is still the one
    // from before the action, so the steps below are counted from there.
    int value = m_slider->value();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        value += 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        value -= 1;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        value += 10;
        break;
    case QAbstractSlider::SliderPageStepSub:
        value -= 10;
        break;
    case QAbstractSlider::SliderToMinimum:
        value = m_slider->minimum();
        break;
    case QAbstractSlider::SliderToMaximum:
        value = m_slider->maximum();
        break;
    default:
        return;
    }
    // A page step from 370 gives 380 and is held at 374.
    value = std::clamp(value, m_slider->minimum(), m_slider->maximum());
    // The slider applies its own step after this signal; the position set
    // here is what it lands on.
    m_slider->setSliderPosition(value);
    m_params.streamLengthPos = value;
    refresh(false);
}

void RecordLen::selectStreamMode(int index)
{
    m_params.streamMode = index;
    // The click has already toggled its button, so clicking the chosen one again would leave it
    // unchecked. Setting them all restores exactly one.
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons[i]->setChecked(i == index);
    updateStreamVisibility();
    refresh(false);
}

void RecordLen::updateStreamVisibility()
{
    const bool stream = m_params.streamMode != 0;
    for (QPushButton* b : qAsConst(m_volumeButtons))
        b->setVisible(stream);
    for (QWidget* w : {static_cast<QWidget*>(m_folderLabel), static_cast<QWidget*>(m_folderEdit),
                       static_cast<QWidget*>(m_volumesLabel), static_cast<QWidget*>(m_slider)})
        if (w) w->setVisible(stream);
    m_maximumButton->setVisible(!stream);
    m_fullPreTriggerButton->setVisible(!stream);
}

// Switching on caps the BROC length at the frame count and then the pre-trigger at the BROC
// length: with frames 1000, brocLength 200 and preTrigger 600, the last becomes 200. Switching off
// leaves it at 200.
void RecordLen::OnBrc()
{
    if (!m_params.brocOn) {
        m_params.brocOn = 1;
        m_params.brocLength = std::min(m_params.brocLength, m_params.frames);
    } else {
        m_params.brocOn = 0;
    }
    lowerPreTrigger();
    m_brocButton->setChecked(m_params.brocOn != 0);
    showBrocRow(m_params.brocOn != 0);
    refresh(false);
}

void RecordLen::OnSaveToDisk()
{
    // sender() is set only while a signal is being delivered, so a direct call finds no button,
    // gets -1 and changes nothing.
    const int index = m_modeButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (index < 0) return;
    m_params.recordTarget = index;
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons[i]->setChecked(i == index);
    if (m_brocButton) {
        m_brocButton->setEnabled(m_params.recordTarget != 2);
        if (m_params.recordTarget == 2 && m_params.brocOn) {
            m_params.brocOn = 0;
            lowerPreTrigger();
            m_brocButton->setChecked(false);
            showBrocRow(false);
        }
    }
    if (m_params.multipleSegments) showSsdRows(m_params.recordTarget > 0);
    refresh(false);
}

void RecordLen::CheckUncheckVolume(int index)
{
    // The click has already changed the button, so the count below includes it and exceeds 4 on
    // the fifth.
    QPushButton* clicked = m_volumeButtons.value(index);
    if (clicked && clicked->isChecked()) {
        // Four roots of at most 127 bytes fit the record; a fifth volume or a
        // longer path is refused instead of being cut into a wrong one.
        int checked = 0;
        for (QPushButton* b : qAsConst(m_volumeButtons))
            checked += b->isChecked() ? 1 : 0;
        // The Latin-1 and UTF-8 bytes agree only for pure ASCII, so a root with an accented letter
        // is refused too.
        if (checked > 4 ||
            m_volumeRoots[index].toLatin1().size() >= int(sizeof m_params.volumeRoots[0]) ||
            m_volumeRoots[index].toLatin1() != m_volumeRoots[index].toUtf8())
            clicked->setChecked(false);
    }
    // This runs after a refusal too, so the record keeps matching the buttons.
    collectVolumes();
}

// Packs the checked roots to the front: buttons 0 and 2 fill slots 0 and 1, and volumeCount
// becomes 2. count moves on only after a successful copy, so no gap is left, and the unused slots
// are zeroed.
void RecordLen::collectVolumes()
{
    int count = 0;
    for (int i = 0; i < m_volumeButtons.size() && count < 4; ++i)
        if (m_volumeButtons[i]->isChecked() &&
            copyLatin1(m_params.volumeRoots[count], m_volumeRoots[i]))
            ++count;
    m_params.volumeCount = count;
    for (int k = count; k < 4; ++k)
        memset(m_params.volumeRoots[k], 0, sizeof m_params.volumeRoots[k]);
}

void RecordLen::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    refreshSsdBackup();
}

void RecordLen::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from going on to the parent widget. The value labels have no
    // click signal, so childAt() finds which one was pressed.
    event->accept();
    QWidget* target = childAt(event->pos());
    if (!target) return;
    if (target == m_lengthLabel && !m_params.streamMode) {
        int entry = 0;
        if (PanelKit::askInt(tr("Length"), m_params.frames, m_params.minFrames, maxRecordLength(),
                             false, this, &entry)) {
            m_params.frames = entry;
            // The pre-trigger is lowered before refresh(true), so that recordLen sends it already
            // fitted to the new length.
            lowerPreTrigger();
            refresh(true);
        }
    } else if (target == m_preLabel) {
        const int maximum = maxPreTrigger();
        int entry = 0;
        if (PanelKit::askInt(tr("Pre-Trigger"), m_params.preTrigger, 0, maximum, false, this,
                             &entry)) {
            m_params.preTrigger = entry;
            refresh(true);
        }
    } else if (m_brocLabel && target == m_brocLabel) {
        int entry = 0;
        if (PanelKit::askInt(tr("BROC Length"), m_params.brocLength, 0, m_params.frames, false,
                             this, &entry)) {
            m_params.brocLength = entry;
            refresh(false);
        }
    }
}
