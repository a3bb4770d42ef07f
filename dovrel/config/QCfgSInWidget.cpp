/*
 * Builds the sync page in code and turns clicks into the signals cameraRoi and syncinConfig; the
 * camera itself is only read here. State arrives through loadFromCamera, which replaces m_state
 * whole and fills the controls from it, or through setSyncState, which changes just the two sync
 * values. The buttons are connected by clicked, which setChecked does not emit, so loading the
 * page sends no settings back. syncinConfig pairs a kind with its value: 0 for the sync-in index,
 * 1 for the hub phase in degrees, 2 for the synchronisation mode.
 */
#include "QCfgSInWidget.h"

#include "CamDevice.h"
#include "QPushButtonEx.h"
#include "RulerWidget.h"
#include "TimingHub.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace cfgpage;

namespace {
QString boldTitle(const QString& text)
{
    return QStringLiteral("<html><head/><body><p align=\"center\"><span style=\" font-weight:600; "
                          "color:#ffffff;\">%1</span></p></body></html>")
        .arg(text);
}
// The position in this table is the sync-in value: a click on "Edge Low" emits 2, and a loaded
// syncIn of 2 selects that button. Moving a text would put it on a different setting. The context
// has to stay the class name, or tr() finds no translation.
const char* const kSyncTexts[5] = {
    QT_TRANSLATE_NOOP("QCfgSInWidget", "Internal"),   QT_TRANSLATE_NOOP("QCfgSInWidget", "Edge High"),
    QT_TRANSLATE_NOOP("QCfgSInWidget", "Edge Low"),   QT_TRANSLATE_NOOP("QCfgSInWidget", "Pulse High"),
    QT_TRANSLATE_NOOP("QCfgSInWidget", "Pulse Low"),
};
} // namespace

QCfgSInWidget::QCfgSInWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QCfgSInWidget"));
    setWindowTitle(tr("Sync In"));
    resize(320, 240);
    const QSize base = controlSize();
    const int w = base.width();
    const int h = base.height();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* roiTitle = new QLabel(boldTitle(tr("Region of Interest")), this);
    roiTitle->setObjectName(QStringLiteral("roiLbl"));
    roiTitle->setAlignment(Qt::AlignCenter);
    roiTitle->setMinimumHeight(h / 2);
    v->addWidget(roiTitle);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButtonEx(this);
        b->setObjectName(QStringLiteral("roiBtn%1").arg(i + 1));
        b->setCheckable(true);
        b->setMinimumSize(h, h);
        b->setMaximumHeight(h);
        // The disabled look has no background or border, so a button without a preset leaves an
        // empty cell while the grid keeps its two rows of four.
        b->setStyleSheet(QStringLiteral("QPushButton:checked { color: #FFAA34; font-weight:bold; } "
                                        "QPushButton:disabled { background: transparent; border:none; }"));
        // The window loads the page again with the region the camera took;
        // until then the row shows what was asked for.
        connect(b, &QPushButton::clicked, this, [this, i] {
            // Stored before the signal goes out, because a slot may load the page at once and
            // loadFromCamera needs it to choose between presets of equal size. Qt has already
            // flipped the button by now, so selectRoiButton also restores the check when the
            // checked one is clicked again.
            m_chosenRoi = i;
            selectRoiButton(i);
            emit cameraRoi(i);
        });
        grid->addWidget(b, i / 4, i % 4);
        m_roiButtons << b;
    }
    v->addLayout(grid);

    auto* syncTitle = new QLabel(boldTitle(tr("Sync In")), this);
    syncTitle->setObjectName(QStringLiteral("siLbl"));
    syncTitle->setAlignment(Qt::AlignCenter);
    syncTitle->setMinimumHeight(h / 2);
    v->addWidget(syncTitle);
    auto* syncRow = new QHBoxLayout;
    syncRow->setContentsMargins(0, 0, 0, 0);
    syncRow->setSpacing(4);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButtonEx(this);
        b->setObjectName(QStringLiteral("siBtn%1").arg(i + 1));
        b->setText(tr(kSyncTexts[i]));
        b->setCheckable(true);
        // Five to a row: the texts need the button's whole width, and the
        // longer ones more of the row than the short ones (bold when checked).
        b->setStyleSheet(checkedLook() + QStringLiteral("QPushButton { padding: 0px 1px; }"));
        b->setMinimumSize(w, h);
        fitButtonText(b);
        b->setMaximumHeight(h);
        // Checked first: a refused write loads the page again from the camera.
        connect(b, &QPushButton::clicked, this, [this, i] {
            selectSyncInButton(i);
            emit syncinConfig(0, i);
        });
        syncRow->addWidget(b);
        m_syncButtons << b;
    }
    v->addLayout(syncRow);

    auto* multiRow = new QHBoxLayout;
    multiRow->setContentsMargins(0, 4, 0, 0);
    multiRow->setSpacing(0);
    m_multi = new QPushButtonEx(this);
    m_multi->setObjectName(QStringLiteral("siBtnMulti"));
    m_multi->setCheckable(true);
    m_multi->setMinimumSize(4 * w, h);
    m_multi->setMaximumHeight(h);
    m_multi->setStyleSheet(checkedLook());
    connect(m_multi, &QPushButton::clicked, this, [this] {
        // Checked gives 8 with a hub and 1 without; unchecked gives 0. loadFromCamera and
        // setSyncState test for the same numbers, so they have to change together. The state is
        // set first so that a slot reading state() sees the new mode.
        m_state.syncMode = m_multi->isChecked() ? (m_state.hubPresent > 0 ? 8 : 1) : 0;
        emit syncinConfig(2, m_state.syncMode);
    });
    multiRow->addWidget(m_multi);
    multiRow->addStretch(1);
    v->addLayout(multiRow);

    m_hubLabel = new QLabel(boldTitle(tr("Lynhub")), this);
    m_hubLabel->setObjectName(QStringLiteral("hubLbl"));
    m_hubLabel->setAlignment(Qt::AlignCenter);
    m_hubLabel->setMinimumSize(w, h / 2);
    m_hubLabel->setMaximumHeight(h / 2);
    v->addWidget(m_hubLabel);

    auto* phaseRow = new QHBoxLayout;
    phaseRow->setContentsMargins(0, 0, 0, 0);
    phaseRow->setSpacing(0);
    m_phaseMinus = new QPushButton(this);
    m_phaseMinus->setObjectName(QStringLiteral("phaseBtnMi"));
    makeStepButton(m_phaseMinus, QStringLiteral("back"));
    m_phasePlus = new QPushButton(this);
    m_phasePlus->setObjectName(QStringLiteral("phaseBtnPl"));
    makeStepButton(m_phasePlus, QStringLiteral("fwd"));
    m_phaseLabel = new QLabel(this);
    m_phaseLabel->setObjectName(QStringLiteral("phaseLblVal"));
    m_phaseLabel->setAlignment(Qt::AlignCenter);
    m_phaseLabel->setMinimumSize(2 * h, h);
    m_phaseLabel->setMaximumHeight(h);
    m_phaseRuler = new RulerWidget(this);
    m_phaseRuler->setObjectName(QStringLiteral("phaseRuler"));
    m_phaseRuler->setMinimumSize(h, h);
    m_phaseRuler->setMaximumHeight(h);
    m_phaseRuler->setLabels({QStringLiteral("0º"), QStringLiteral("180º"), QStringLiteral("360º")});
    m_phaseRuler->setRange(0, 360);
    styleRuler(m_phaseRuler);
    auto* phaseColumn = new QVBoxLayout;
    phaseColumn->setContentsMargins(0, 0, 0, 0);
    phaseColumn->setSpacing(0);
    phaseColumn->addWidget(m_phaseLabel);
    phaseColumn->addWidget(m_phaseRuler);
    phaseRow->addWidget(m_phaseMinus);
    phaseRow->addLayout(phaseColumn, 1);
    phaseRow->addWidget(m_phasePlus);
    v->addLayout(phaseRow);
    v->addStretch(1);
    connect(m_phaseMinus, &QPushButton::clicked, this, [this] { stepPhase(-1); });
    connect(m_phasePlus, &QPushButton::clicked, this, [this] { stepPhase(1); });
    // Matches the default hubPhase, so the label has text before the first load.
    showPhase(0);
}

void QCfgSInWidget::loadFromCamera(CamDevice* camera, const SyncPageState& state)
{
    m_state = state;
    uint32_t rx = 0, ry = 0, rw = 0, rh = 0;
    if (camera)
        camera->roi(rx, ry, rw, rh);
    // No preset is shown as taken when the region matches none of them.
    int selected = -1;
    // Turns true once the preset last clicked fits the region; later presets of that size can then
    // no longer replace it. Say presets 2 and 3 are both 1920x1080, upper and lower: with
    // m_chosenRoi 2 the choice stays at 2, with 3 it goes from 2 to 3. If neither was clicked, the
    // last fit, 3, is shown.
    bool chosenMatches = false;
    for (int i = 0; i < 8; ++i) {
        uint32_t pw = 0, ph = 0, flag = 0;
        QAbstractButton* b = m_roiButtons[i];
        // Without a camera each button takes the else branch and selected stays -1.
        if (camera && i < camera->resolutionPresetCount() && camera->resolutionPreset(i, pw, ph, flag)) {
            // The upper and lower window of one size need telling apart.
            QString text = QStringLiteral("%1x%2").arg(pw).arg(ph);
            if (flag == 1)
                text += QLatin1Char('\n') + tr("upper");
            else if (flag == 2)
                text += QLatin1Char('\n') + tr("lower");
            b->setText(text);
            b->setEnabled(true);
            if (pw == rw && ph == rh && !chosenMatches) {
                selected = i;
                chosenMatches = i == m_chosenRoi;
            }
        } else {
            b->setText(QString());
            b->setEnabled(false);
        }
    }
    selectRoiButton(selected);
    for (QAbstractButton* b : m_syncButtons)
        b->setEnabled(true);
    selectSyncInButton(m_state.syncIn);
    const bool hub = m_state.hubPresent != 0;
    if (hub) {
        char serial[16] = {};
        hubSerialText(uint32_t(m_state.hubSerial), 0, serial);
        m_hubLabel->setText(titleCaption(tr("Detected Lynhub s/n: %1").arg(QString::fromLatin1(serial))));
        m_multi->setText(tr("Lynhub Synchronized"));
        m_multi->setChecked(m_state.syncMode == 8);
    } else {
        m_multi->setText(tr("Master/Slave Synchronized"));
        m_multi->setChecked(m_state.syncMode == 1);
    }
    // One camera with a hub shows neither the button nor the phase controls, two cameras without a
    // hub show the button alone, and two with a hub show everything.
    const bool several = m_state.cameraCount > 1;
    m_multi->setVisible(several);
    for (QWidget* w : std::initializer_list<QWidget*>{m_hubLabel, m_phaseMinus, m_phasePlus, m_phaseRuler, m_phaseLabel})
        w->setVisible(several && hub);
    m_phaseRuler->setValue(m_state.hubPhase);
    showPhase(m_state.hubPhase);
}

// Does not ask the camera. Hub presence is kept from the last load and decides which mode counts
// as checked, so mode 8 without a hub leaves the button unchecked.
void QCfgSInWidget::setSyncState(int syncIn, int syncMode)
{
    m_state.syncIn = syncIn;
    m_state.syncMode = syncMode;
    selectSyncInButton(syncIn);
    m_multi->setChecked(m_state.hubPresent ? syncMode == 8 : syncMode == 1);
}

void QCfgSInWidget::selectRoiButton(int index) { checkRow(m_roiButtons, index); }

void QCfgSInWidget::selectSyncInButton(int index) { checkRow(m_syncButtons, index); }

// Changes the label alone; callers store the phase and move the ruler themselves.
void QCfgSInWidget::showPhase(int degrees)
{
    m_phaseLabel->setText(valueCaption(tr("Phase"), QStringLiteral("%1º").arg(degrees)));
}

// The phase does not wrap, and both ends are valid: plus at 359 emits 360, while another plus
// gives 361, so the state stays at 360 and nothing is emitted.
void QCfgSInWidget::stepPhase(int direction)
{
    const int next = m_state.hubPhase + direction;
    if (next < 0 || next > 360) {
        m_state.hubPhase = next < 0 ? 0 : 360;
        return;
    }
    m_state.hubPhase = next;
    emit syncinConfig(1, next);
    m_phaseRuler->setValue(next);
    showPhase(next);
}
