/*
 * Builds and runs a panel that picks one synchronisation mode from a list fitted to the camera.
 * The constructor copies the caller's parameters, adds buttons for the modes that the flags and
 * model allow, and for two or more cameras adds the invert and detect buttons. The parallel lists
 * m_modeButtons and m_modeValues tie each button to its mode number. A click on a mode button
 * updates m_params, rechecks the buttons and emits syncInSelect; closePanel() hides the panel and
 * emits the position of the current mode.
 */
#include "SyncInCfg.h"

#include "ButtonHtmlText.h"
#include "CameraModels.h"
#include "PanelKit.h"
#include "PanelStyle.h"
#include "QPushButtonEx.h"
#include "QPushButtonNF.h"

namespace {

// The names are only marked for translation here and looked up later by tr(), so the context
// string must match the class name.
const char* const kSingleNames[5] = {QT_TRANSLATE_NOOP("SyncInCfg", "Internal"),
                                     QT_TRANSLATE_NOOP("SyncInCfg", "Ext Edge-high"),
                                     QT_TRANSLATE_NOOP("SyncInCfg", "Ext Edge-low"),
                                     QT_TRANSLATE_NOOP("SyncInCfg", "Ext Pulse-high"),
                                     QT_TRANSLATE_NOOP("SyncInCfg", "Ext Pulse-low")};
const char* const kDualNames[5] = {QT_TRANSLATE_NOOP("SyncInCfg", "A/B Internal"),
                                   QT_TRANSLATE_NOOP("SyncInCfg", "A Master / B Slave"),
                                   QT_TRANSLATE_NOOP("SyncInCfg", "B Master / A Slave"),
                                   QT_TRANSLATE_NOOP("SyncInCfg", "A/B Ext Edge-high"),
                                   QT_TRANSLATE_NOOP("SyncInCfg", "A/B Ext Edge-low")};
// Time sources keep their names in every language.
const char* const kTimeSourceNames[5] = {"GPS/IRIG", "GPS", "IRIG", "1 PPS", "PTP"};

QString timeSourceName(int value)
{
    // Values 0 to 4 belong to the two name tables above, so this one starts at 5. A value outside
    // 5 to 9 gives an empty string.
    return (value >= 5 && value <= 9) ? QString::fromLatin1(kTimeSourceNames[value - 5])
                                      : QString();
}

} // namespace

QString SyncInCfg::syncInName(int value)
{
    if (value >= 0 && value < 5) return tr(kSingleNames[value]);
    return timeSourceName(value);
}

QString SyncInCfg::dualSyncInName(int value)
{
    if (value >= 0 && value < 5) return tr(kDualNames[value]);
    return timeSourceName(value);
}

SyncInCfg::SyncInCfg(SyncInParams* params, QWidget* parent) : QLabel(parent)
{
    m_params = *params;
    const bool dual = m_params.cameraCount >= 2;
    for (int value = 0; value < 5; ++value)
        addModeButton(dual ? dualSyncInName(value) : syncInName(value), value);
    // The sign is tested before the cast, because a negative code such as -1 would turn into a
    // very large unsigned model number.
    if (m_params.modelCode >= 0 && cameramodels::takesTimeCode(uint32_t(m_params.modelCode))) {
        if (m_params.gpsIrigSupport) {
            addModeButton(QStringLiteral("GPS"), 6);
            addModeButton(QStringLiteral("IRIG"), 5);
        } else {
            addModeButton(QStringLiteral("GPS/IRIG"), 5);
        }
        if (m_params.ppsSupport) addModeButton(QStringLiteral("1 PPS"), 7);
    } else {
        if (m_params.gpsIrigSupport) addModeButton(QStringLiteral("GPS/IRIG"), 6);
        if (m_params.ptpSupport) addModeButton(QStringLiteral("PTP"), 8);
    }

    const QSize b = PanelStyle::size(26);
    const QSize v = PanelStyle::size(27);
    const int m = PanelStyle::margin();
    const int n = m_modeButtons.size();
    for (int i = 0; i < n; ++i)
        m_modeButtons[i]->setGeometry(m, m + i * (b.height() + m), b.width() + v.width(),
                                      b.height());

    if (dual) {
        // The two extra buttons sit below a gap of four margins. With 6 modes, a height of 40 and
        // a margin of 4, they start at 284 and 328, and the panel is 44 * 8 + 20 = 372 high, one
        // margin below the last.
        int y = m + n * (b.height() + m) + 4 * m;
        auto* invert = new QPushButtonEx(this);
        invert->setStyleSheet(PanelKit::buttonStyle());
        invert->setGeometry(m, y, b.width() + v.width(), b.height());
        connect(invert, &QPushButton::clicked, this, &SyncInCfg::OnInvertMasterSyncOut);
        m_invert = invert;
        y += b.height() + m;
        m_detect = new QPushButtonNF(tr("Detect\nMaster Camera"), this);
        m_detect->setStyleSheet(PanelKit::buttonStyle());
        m_detect->setGeometry(m, y, b.width() + v.width(), b.height());
        connect(m_detect, &QPushButton::clicked, this, &SyncInCfg::OnMasterDetect);
        resize(b.width() + v.width() + 2 * m, (b.height() + m) * (n + 2) + 5 * m);
    } else {
        resize(b.width() + v.width() + 2 * m, (b.height() + m) * n + m);
    }

    setStyleSheet(QLatin1String(PanelStyle::kPanel));
    checkModeButtons();
    if (m_invert) refreshInvertCaption(m_params.invertSyncOut == 1);
}

void SyncInCfg::addModeButton(const QString& caption, int value)
{
    // Returning before either list grows keeps them the same length, which the shared index relies
    // on.
    if (m_modeButtons.size() >= MaxModeButtons) return;
    auto* button = new QPushButtonNF(caption, this);
    button->setCheckable(true);
    button->setStyleSheet(PanelKit::buttonStyle() + QLatin1String(PanelStyle::kChecked));
    connect(button, &QPushButton::clicked, this, &SyncInCfg::OnSycnIn);
    m_modeButtons << button;
    m_modeValues << value;
}

// A mode that has no button on this camera leaves them all unchecked.
void SyncInCfg::checkModeButtons()
{
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons[i]->setChecked(m_modeValues[i] == m_params.syncMode);
}

// Changes the selection without emitting syncInSelect, unlike a click.
void SyncInCfg::setSyncInMode(int mode)
{
    m_params.syncMode = mode;
    checkModeButtons();
}

void SyncInCfg::refreshInvertCaption(bool on)
{
    if (!m_invert) return;
    setButtonHtmlText(m_invert, PanelStyle::valueCaption(tr("Invert Master Sync-Out"),
                                                         on ? tr("ON") : tr("OFF")));
}

void SyncInCfg::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (m_invert) refreshInvertCaption(m_params.invertSyncOut == 1);
}

void SyncInCfg::closePanel()
{
    hide();
    // The signal carries the position in the button list, not the mode value: with buttons valued
    // 0, 1, 2, 3, 4, 6, 5, mode 6 goes out as 5. A mode without a button goes out as 0.
    const int index = m_modeValues.indexOf(m_params.syncMode);
    emit syncInRestore(index < 0 ? 0 : index);
}

void SyncInCfg::OnSycnIn()
{
    const int index = m_modeButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (index < 0) return;
    m_params.syncMode = m_modeValues[index];
    checkModeButtons();
    emit syncInSelect(m_params.syncMode, m_params.invertSyncOut);
}

void SyncInCfg::OnInvertMasterSyncOut()
{
    // Only 1 counts as on, so any other stored value becomes 1 at the first click.
    m_params.invertSyncOut = m_params.invertSyncOut == 1 ? 0 : 1;
    refreshInvertCaption(m_params.invertSyncOut == 1);
    emit syncInSelect(m_params.syncMode, m_params.invertSyncOut);
}

void SyncInCfg::OnMasterDetect()
{
    emit syncInDetect(m_params.invertSyncOut);
}
