/*
 * Runs the page for the three colour gains and pedestals, the colour temperature and the white
 * balance. The widget keeps its own copy of the settings: loadFromCamera fills it, step changes it
 * and refreshLabels writes it into the captions. Nothing here writes to the camera; changes leave
 * through colorConfig, whose first argument gives the kind (0 gain or pedestal, 1 white-balance
 * mode, 2 temperature position, 3 default, 4 pick on or off). White-balance mode and temperature
 * stepping exclude each other, so applyEnableRules has to run after m_wbMode changes.
 */
#include "QCfgColorWidget.h"

#include "CamDevice.h"
#include "CameraParameters.h"
#include "QPushButtonEx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
// The table index is also the offset from the red camera parameter and the colour index sent in
// colorConfig, so the order must stay the same in all of them.
const char* const kRowNames[3] = {"R", "G", "B"};
const char* const kRowStyles[3] = {
    "QLabel { background: transparent; color:#CC0000; }",
    "QLabel { background: transparent; color:#00CC00; }",
    "QLabel { background: transparent; color:#0080CC; }",
};
// Wraps a value stepped past one end of [lo, hi] round to the other end.
int wrap(int v, int lo, int hi) { return v < lo ? hi : v > hi ? lo : v; }
} // namespace

QCfgColorWidget::QCfgColorWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgColorWidget"));
    setWindowTitle(tr("Color"));
    resize(320, 202);
    const QSize base = controlSize();
    const int h = base.height();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Five rows in a page 192 high: the three colour rows and the colour
    // temperature keep the height of their two-line captions, the white
    // balance row takes what is left for one line of text.
    v->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(1);
    for (int c = 0; c < 3; ++c) {
        const QString n = QString::fromLatin1(kRowNames[c]);
        auto makeButton = [&](const QString& name, const QString& image) {
            auto* b = new QPushButton(this);
            b->setObjectName(name);
            makeStepButton(b, image);
            return b;
        };
        auto makeLabel = [&](const QString& name) {
            auto* l = new QLabel(this);
            l->setObjectName(name);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QString::fromLatin1(kRowStyles[c]));
            return l;
        };
        m_gainMinus[c] = makeButton(QStringLiteral("gain%1BtnMi").arg(n), QStringLiteral("back"));
        m_gainLabel[c] = makeLabel(QStringLiteral("gain%1LblVal").arg(n));
        m_gainPlus[c] = makeButton(QStringLiteral("gain%1BtnPl").arg(n), QStringLiteral("fwd"));
        m_offsMinus[c] = makeButton(QStringLiteral("offs%1BtnMi").arg(n), QStringLiteral("back"));
        m_offsLabel[c] = makeLabel(QStringLiteral("offs%1LblVal").arg(n));
        m_offsPlus[c] = makeButton(QStringLiteral("offs%1BtnPl").arg(n), QStringLiteral("fwd"));
        // Array order is column order: columns 1 and 4 hold the captions, and the stretch set
        // below gives them the spare width while the buttons keep their fixed size.
        QWidget* row[6] = {m_gainMinus[c], m_gainLabel[c], m_gainPlus[c], m_offsMinus[c], m_offsLabel[c], m_offsPlus[c]};
        for (int k = 0; k < 6; ++k)
            grid->addWidget(row[k], c, k);
        // Minus buttons share one slot, which finds the pressed one through sender(). A held
        // button repeats clicked after 300 ms and then every 40 ms, so each repeat is a full step
        // with its own signal.
        for (QPushButton* b : {m_gainMinus[c], m_offsMinus[c]})
            connect(b, &QPushButton::clicked, this, &QCfgColorWidget::OnButtonMinus);
        for (QPushButton* b : {m_gainPlus[c], m_offsPlus[c]})
            connect(b, &QPushButton::clicked, this, &QCfgColorWidget::OnButtonPlus);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    v->addLayout(grid);

    auto* tempRow = new QHBoxLayout;
    tempRow->setContentsMargins(0, 0, 0, 0);
    tempRow->setSpacing(4);
    m_reset = new QPushButtonEx(this);
    m_reset->setObjectName(QStringLiteral("btnReset"));
    m_reset->setText(tr("Reset"));
    m_reset->setMinimumWidth(50);
    m_reset->setFixedHeight(h);
    // Stands in for the temperature controls when they are hidden: it has the row's stretch, so
    // Reset stays at the left and Lock at the right.
    m_hidden = new QWidget(this);
    m_hidden->setObjectName(QStringLiteral("hiddenWidget"));
    m_tempMinus = new QPushButton(this);
    m_tempMinus->setObjectName(QStringLiteral("colTempBtnMi"));
    makeStepButton(m_tempMinus, QStringLiteral("back"));
    m_tempLabel = new QLabel(this);
    m_tempLabel->setObjectName(QStringLiteral("colTempLblVal"));
    m_tempLabel->setAlignment(Qt::AlignCenter);
    m_tempPlus = new QPushButton(this);
    m_tempPlus->setObjectName(QStringLiteral("colTempBtnPl"));
    makeStepButton(m_tempPlus, QStringLiteral("fwd"));
    m_lock = new QPushButtonEx(this);
    m_lock->setObjectName(QStringLiteral("offsLockBtn"));
    m_lock->setText(tr("Lock"));
    m_lock->setCheckable(true);
    m_lock->setMinimumWidth(qMax(50, base.width()));
    m_lock->setFixedHeight(h);
    tempRow->addWidget(m_reset);
    tempRow->addWidget(m_hidden, 1);
    tempRow->addWidget(m_tempMinus);
    tempRow->addWidget(m_tempLabel, 1);
    tempRow->addWidget(m_tempPlus);
    tempRow->addWidget(m_lock);
    v->addLayout(tempRow);

    auto* wbRow = new QHBoxLayout;
    wbRow->setContentsMargins(0, 0, 0, 0);
    wbRow->setSpacing(4);
    m_wbSelect = new QPushButtonEx(this);
    m_wbSelect->setObjectName(QStringLiteral("btnWBSelect"));
    m_wbSelect->setText(tr("White balance"));
    m_wbSelect->setCheckable(true);
    m_wbDefault = new QPushButtonEx(this);
    m_wbDefault->setObjectName(QStringLiteral("btnWBDefault"));
    m_wbDefault->setText(tr("Default"));
    m_wbSet = new QPushButtonEx(this);
    m_wbSet->setObjectName(QStringLiteral("btnWBSet"));
    m_wbSet->setText(tr("Set White Balance"));
    m_wbSet->setCheckable(true);
    for (QPushButton* b : {m_wbSelect, m_wbDefault, m_wbSet}) {
        // With a control height of 40 this gives 26. The colour grid takes 3 x 40 + 2 x 1 = 122,
        // the temperature row 40 and the two gaps of 2 pixels 4, which adds up to 192.
        b->setFixedHeight(h * 13 / 20);
        wbRow->addWidget(b);
    }
    for (QPushButton* b : {m_wbSelect, m_wbDefault, m_wbSet, m_lock})
        b->setStyleSheet(checkedLook());
    v->addLayout(wbRow);
    v->addStretch(1);

    connect(m_tempMinus, &QPushButton::clicked, this, &QCfgColorWidget::OnButtonMinus);
    connect(m_tempPlus, &QPushButton::clicked, this, &QCfgColorWidget::OnButtonPlus);
    connect(m_wbSet, &QPushButton::clicked, this, &QCfgColorWidget::ToggleWhiteBalance);
    // Puts the local copy back to gain 1.00 and pedestal 0.00 and sends one signal with index -1
    // for all six values. Temperature and white balance stay as they are.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        for (int c = 0; c < 3; ++c) {
            m_gain[c] = 100;
            m_pedestal[c] = 250;
        }
        refreshLabels();
        emit colorConfig(0, -1, 0);
    });
    connect(m_wbSelect, &QPushButton::clicked, this, [this] {
        // The button has already toggled itself when clicked arrives. Without a calibration there
        // is no temperature mode to return to, so the check is put back and the mode stays.
        if (m_position == -1)
            m_wbSelect->setChecked(true);
        else
            m_wbMode = m_wbSelect->isChecked();
        // Only being in the mode is announced here. On leaving it, the one signal that can follow
        // is the cancelled pick from applyEnableRules.
        if (m_wbMode)
            emit colorConfig(1, 0, 0);
        applyEnableRules();
        refreshLabels();
    });
    connect(m_wbDefault, &QPushButton::clicked, this, [this] { emit colorConfig(3, 0, 0); });
    m_hidden->hide();
    applyEnableRules();
    refreshLabels();
}

// Replaces the local copy with the camera's values; a null camera leaves the page untouched. No
// colorConfig goes out, since setChecked does not raise clicked.
void QCfgColorWidget::loadFromCamera(CamDevice* camera)
{
    if (!camera)
        return;
    for (int c = 0; c < 3; ++c) {
        // Adds the colour index to the red parameter, so the green and blue ones must follow it
        // directly, in that order.
        m_gain[c] = int(camera->parameter(ZQP_PAINT_GAIN_R + c));
        m_pedestal[c] = int(camera->parameter(ZQP_PAINT_OFFS_R + c));
    }
    const bool calibrated = camera->hasWhiteBalanceCalibration();
    if (!calibrated) {
        // Position -1 marks a camera without calibration. White-balance mode is then forced on,
        // and the temperature controls give way to the spacer below.
        m_position = -1;
        m_kelvin = -1;
        m_wbMode = true;
    } else {
        m_position = camera->colorTemperaturePosition();
        m_positionMin = 0;
        m_positionMax = 90;
        m_kelvin = int(camera->colorTemperatureKelvin());
        m_wbMode = false;
    }
    m_tempMinus->setVisible(calibrated);
    m_tempLabel->setVisible(calibrated);
    m_tempPlus->setVisible(calibrated);
    m_hidden->setVisible(!calibrated);
    m_wbSelect->setChecked(m_wbMode);
    m_wbSet->setChecked(false);
    // Cleared before applyEnableRules: with a calibrated camera that call would otherwise see an
    // armed pick outside the mode and send its cancellation.
    m_wbTarget = false;
    applyEnableRules();
    refreshLabels();
}

void QCfgColorWidget::applyEnableRules()
{
    m_tempMinus->setEnabled(!m_wbMode);
    m_tempPlus->setEnabled(!m_wbMode);
    m_tempLabel->setEnabled(!m_wbMode);
    m_wbSet->setEnabled(m_wbMode);
    // A pick makes sense only inside white-balance mode. Leaving the mode while one is armed
    // releases the button and tells the receiver to stop picking.
    if (!m_wbMode && m_wbTarget) {
        m_wbTarget = false;
        m_wbSet->setChecked(false);
        emit colorConfig(4, 0, 0);
    }
}

// Takes the kelvin value for the caption from outside. A temperature step sends a position and
// leaves m_kelvin alone, so the caption shows a new value only after this call or a load.
void QCfgColorWidget::setColorTemperature(int kelvin)
{
    m_kelvin = kelvin;
    m_tempLabel->setText(valueCaption(tr("Color Temperature"), QStringLiteral("%1 K").arg(kelvin)));
}

// Ends an armed pick and reports it; when none is armed it sends nothing, so repeated calls are
// harmless.
void QCfgColorWidget::clearWhiteBalanceTarget()
{
    if (!m_wbTarget)
        return;
    m_wbTarget = false;
    m_wbSet->setChecked(false);
    emit colorConfig(4, 0, 0);
}

void QCfgColorWidget::refreshLabels()
{
    const QString format = tr("<p>%1<br/>%2</font></p>");
    for (int c = 0; c < 3; ++c) {
        // Gains are kept in hundredths: 105 shows as 1.05.
        m_gainLabel[c]->setText(format.arg(tr("Gain"), QString::number(m_gain[c] / 100.0, 'f', 2)));
        // Pedestals are hundredths shifted by 250 to stay non-negative: 0 shows as -2.50, 250 as
        // 0.00 and 255 as 0.05.
        m_offsLabel[c]->setText(
            format.arg(tr("Pedestal"), QString::number(m_pedestal[c] / 100.0 - 2.5, 'f', 2)));
    }
    if (m_position == -1 || m_wbMode)
        m_tempLabel->setText(greyTitleCaption(tr("Color Temperature")));
    else
        m_tempLabel->setText(valueCaption(tr("Color Temperature"), QStringLiteral("%1 K").arg(m_kelvin)));
}

void QCfgColorWidget::OnButtonMinus() { step(sender(), -1); }
void QCfgColorWidget::OnButtonPlus() { step(sender(), 1); }

// Finds the pressed button by pointer and applies one step in the given direction; a sender that
// is none of the step buttons changes nothing.
void QCfgColorWidget::step(QObject* button, int direction)
{
    if (button == m_tempMinus || button == m_tempPlus) {
        const int next = m_position + direction;
        // The temperature stops at its ends instead of wrapping: at 90 a plus step gives 91, so
        // the position stays 90 and no signal goes out.
        if (next < m_positionMin || next > m_positionMax) {
            m_position = next < m_positionMin ? m_positionMin : m_positionMax;
            return;
        }
        m_position = next;
        refreshLabels();
        emit colorConfig(2, 0, m_position);
        return;
    }
    for (int c = 0; c < 3; ++c) {
        if (button == m_gainMinus[c] || button == m_gainPlus[c]) {
            // Gains move by 0.05 and wrap between 0.10 and 3.00: 300 + 5 = 305 becomes 10, and 10
            // - 5 = 5 becomes 300.
            m_gain[c] = wrap(m_gain[c] + 5 * direction, 10, 300);
            refreshLabels();
            emit colorConfig(0, c, m_gain[c]);
            return;
        }
        if (button == m_offsMinus[c] || button == m_offsPlus[c]) {
            const int value = wrap(m_pedestal[c] + 5 * direction, 0, 500);
            // With the lock on, the pressed colour's new value is copied to all three, which drops
            // any differences between them. One signal with index -2 replaces three single ones.
            if (m_lock->isChecked()) {
                for (int& p : m_pedestal)
                    p = value;
                refreshLabels();
                emit colorConfig(0, -2, value);
            } else {
                m_pedestal[c] = value;
                refreshLabels();
                emit colorConfig(0, 3 + c, value);
            }
            return;
        }
    }
}

void QCfgColorWidget::ToggleWhiteBalance()
{
    // Flips the page's own flag and then sets the button from it, so the two agree even when the
    // slot is called without a click.
    m_wbTarget = !m_wbTarget;
    m_wbSet->setChecked(m_wbTarget);
    emit colorConfig(4, 0, m_wbTarget ? 1 : 0);
}
