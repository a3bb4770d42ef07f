/*
 * Builds the buttons of all modes once; setMode then lays out and shows those the current mode
 * uses. Clicks leave as buttonClicked or playbackEvent with an id, except for the loop button,
 * which flips m_loopFlag and stores it in SharedWidgetSettings. m_blinkTimer drives
 * OnRecordBlinkTimer, which blinks the rec button through its checked state while m_blink is set.
 * setMode resets what setRightVisible chose, so setRightVisible has to be called after it.
 */
#include "QSysBtnToolbar.h"

#include "BarStyles.h"
#include "QPushButtonNF.h"
#include "SharedWidgetSettings.h"
#include "StyleSheetWhenShown.h"
#include "WidgetSizeTable.h"

#include <QHBoxLayout>

namespace {
// These ids are what buttonClicked carries and what button takes, so renumbering them changes the
// meaning for receivers too.
enum { Left = 0, Right = 1, System = 2, Enum = 3, TimeStamp = 4, CfgLoad = 5, CfgSave = 6, Save = 7,
       SaveFolder = 8, Zoom = 9, Rec = 10, Speed = 11, Zero = 12 };
// The position in this table is the id that playbackEvent sends.
const char* const kPlaybackImages[] = {"pb_first", "pb_prev", "pb_rew", "pb_stop", "pb_fwd", "pb_next", "pb_last"};
} // namespace

// The image name doubles as the object name. The caller still has to connect the button and put it
// into a hash, while the toolbar owns it as its parent.
QPushButton* QSysBtnToolbar::makeButton(const QString& image, const QString& style)
{
    const QSize size = WidgetSizeTable::current().widgetSize(13);
    auto* b = new QPushButtonNF(this);
    b->setObjectName(image);
    b->setFixedSize(size);
    // Most of the buttons belong to other modes and start hidden.
    setStyleSheetWhenShown(b, style + BarStyles::toolTip());
    return b;
}

QSysBtnToolbar::QSysBtnToolbar(QWidget* parent) : QLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    const int m = sizes.margin();
    const QSize k13 = sizes.widgetSize(13);
    setStyleSheet(QStringLiteral("QLabel { border-top: 1px solid #444; border-radius:0px; }"));
    setMinimumWidth(128);
    setMinimumHeight(k13.height() + 2 * m);
    setMaximumHeight(k13.height() + 2 * m);

    const struct
    {
        int id;
        const char* image;
    } system[] = {{Left, "left"},     {Right, "right"},        {System, "system"},   {TimeStamp, "timestamp"},
                  {Enum, "enum"},     {CfgLoad, "camcfgld"},   {CfgSave, "camcfgsv"}, {Save, "save"},
                  {SaveFolder, "savefld"}, {Zoom, "zoom"}};
    for (const auto& s : system) {
        const QString image = QString::fromLatin1(s.image);
        QPushButton* b = makeButton(image, BarStyles::plainImage(image));
        // The lambda outlives the loop and the local table, so it captures a copy of the id.
        const int id = s.id;
        connect(b, &QPushButton::clicked, this, [this, id] { emit buttonClicked(id); });
        m_buttons.insert(id, b);
    }
    m_buttons.value(TimeStamp)->hide();

    QPushButton* rec = makeButton(QStringLiteral("rec"), BarStyles::checkableImage(QStringLiteral("rec")));
    rec->setCheckable(true);
    connect(rec, &QPushButton::clicked, this, [this] { emit buttonClicked(Rec); });
    m_buttons.insert(Rec, rec);

    for (int i = 0; i < 7; ++i) {
        const QString image = QString::fromLatin1(kPlaybackImages[i]);
        QPushButton* b = makeButton(image, BarStyles::plainImage(image));
        // Only pb_rew and pb_fwd can stay checked, which setPlaybackDirection uses to show the
        // running direction.
        b->setCheckable(i == 2 || i == 4);
        connect(b, &QPushButton::clicked, this, [this, i] { emit playbackEvent(i); });
        m_playback.insert(i, b);
    }

    QPushButton* zero = makeButton(QStringLiteral("pb_zero"), BarStyles::plainImage(QStringLiteral("pb_zero")));
    connect(zero, &QPushButton::clicked, this, [this] { emit buttonClicked(Zero); });
    m_buttons.insert(Zero, zero);

    m_loop = makeButton(QStringLiteral("pb_loop"),
                        BarStyles::checkableImage(QStringLiteral("pb_loop")) + BarStyles::checkedBackground());
    m_loop->setCheckable(true);
    // The flag comes from the shared settings, so the button starts in the state OnLoopClicked
    // last stored there.
    m_loopFlag = SharedWidgetSettings::current().loopFlag();
    m_loop->setChecked(m_loopFlag);
    connect(m_loop, &QPushButton::clicked, this, &QSysBtnToolbar::OnLoopClicked);

    QPushButton* speed = makeButton(
        QStringLiteral("pb_speed"), BarStyles::plainImage(QStringLiteral("pb_speed")) + BarStyles::bold() +
                                        BarStyles::fontSize(SharedWidgetSettings::current().buttonFontSize));
    // Shows until setSpeedText replaces it with a text such as "25 fps".
    speed->setText(QStringLiteral("1X"));
    connect(speed, &QPushButton::clicked, this, [this] { emit buttonClicked(Speed); });
    m_buttons.insert(Speed, speed);

    // The toolbar's own sheet gives every QLabel below it a top border, so the spacers need a
    // sheet that removes it to stay invisible while they take up room.
    const QString spacerStyle = QStringLiteral(
        "QLabel { background:transparent; color:transparent; border: none; border-radius:0px; }");
    m_spacer1 = new QLabel(this);
    m_spacer2 = new QLabel(this);
    for (QLabel* spacer : {m_spacer1, m_spacer2}) {
        spacer->setFixedSize(k13);
        spacer->setStyleSheet(spacerStyle);
        spacer->hide();
    }
    m_spacer1->setObjectName(QStringLiteral("spacer1"));
    m_spacer2->setObjectName(QStringLiteral("spacer2"));

    // Nothing shows until the main window sets a mode.
    for (QPushButton* b : m_buttons)
        b->hide();
    for (QPushButton* b : m_playback)
        b->hide();
    // m_loop is in neither hash, so the loops above do not reach it.
    m_loop->hide();

    retranslateToolTips();

    // Each tick changes the phase once, so a full blink takes 500 ms.
    m_blinkTimer.setInterval(250);
    m_blinkTimer.setSingleShot(false);
    connect(&m_blinkTimer, &QTimer::timeout, this, &QSysBtnToolbar::OnRecordBlinkTimer);
    m_blinkTimer.start();
}

// Mode 0 shows the camera list row, 1 the recording row and 2 the playback row; any other value
// leaves an empty row with every button hidden.
void QSysBtnToolbar::setMode(int mode)
{
    // A widget takes no second layout while it has one, so the old one goes first. Deleting a
    // layout leaves its widgets alive, as they are children of the toolbar.
    delete layout();
    auto* row = new QHBoxLayout;
    const int m = WidgetSizeTable::current().margin();
    row->setContentsMargins(m, m, m, m);
    row->setSpacing(m);
    auto add = [&](QWidget* w) { row->addWidget(w); };
    if (mode == 0) {
        add(m_buttons.value(System));
        add(m_buttons.value(Enum));
        add(m_buttons.value(CfgLoad));
        row->addStretch(1);
    } else if (mode == 1) {
        add(m_buttons.value(Left));
        add(m_buttons.value(System));
        add(m_buttons.value(CfgSave));
        row->addStretch(1);
        add(m_buttons.value(Rec));
        row->addStretch(1);
        // The spacers give the right-hand group as many slots as the left one,
        // so rec stays centred whether or not "right" shows.
        add(m_spacer2);
        // With "right" shown each side has three slots: left, system, camcfgsv against spacer 1,
        // zoom, right. With it hidden, spacer 2 supplies the third.
        add(m_spacer1);
        add(m_buttons.value(Zoom));
        add(m_buttons.value(Right));
    } else if (mode == 2) {
        add(m_buttons.value(Left));
        add(m_buttons.value(Save));
        add(m_buttons.value(SaveFolder));
        add(m_buttons.value(TimeStamp));
        row->addStretch(1);
        for (int i = 0; i < 7; ++i)
            add(m_playback.value(i));
        row->addStretch(1);
        add(m_buttons.value(Zero));
        add(m_loop);
        add(m_buttons.value(Speed));
        add(m_buttons.value(Zoom));
    }
    setLayout(row);

    // Visibility is set for every button, also for those outside the new row: one left visible
    // without a layout would stay where it last stood.
    m_buttons.value(Enum)->setVisible(mode == 0);
    m_buttons.value(CfgLoad)->setVisible(mode == 0);
    m_buttons.value(System)->setVisible(mode == 0 || mode == 1);
    for (int id : {CfgSave, Right, Rec})
        m_buttons.value(id)->setVisible(mode == 1);
    m_spacer1->setVisible(mode == 1);
    m_buttons.value(Left)->setVisible(mode == 1 || mode == 2);
    m_buttons.value(Zoom)->setVisible(mode == 1 || mode == 2);
    for (int id : {Save, SaveFolder, TimeStamp, Zero, Speed})
        m_buttons.value(id)->setVisible(mode == 2);
    for (QPushButton* b : qAsConst(m_playback))
        b->setVisible(mode == 2);
    m_loop->setVisible(mode == 2);
    m_spacer2->hide();
}

void QSysBtnToolbar::setPlaybackButtonsEnabled(bool enabled)
{
    for (QPushButton* b : qAsConst(m_playback))
        b->setEnabled(enabled);
}

// Direction 1 marks rewind, 2 marks forward, and any other value clears both. setChecked does not
// emit clicked, so no playbackEvent follows.
void QSysBtnToolbar::setPlaybackDirection(int direction)
{
    m_playback.value(2)->setChecked(direction == 1);
    m_playback.value(4)->setChecked(direction == 2);
}

void QSysBtnToolbar::setRecordEnabled(bool enabled)
{
    m_buttons.value(Rec)->setEnabled(enabled);
    // Toggles only when the two states differ, so a repeated call with the same value leaves the
    // blinking as it is.
    if (enabled != m_blink) toggleRecordBlink();
}

void QSysBtnToolbar::toggleRecordBlink()
{
    if (!m_blink) {
        m_blink = true;
        // Starting a running timer restarts it, so the first change of phase comes a full interval
        // after this call.
        m_blinkTimer.start();
    } else {
        m_blink = false;
        m_phase = 0;
        m_blinkTimer.stop();
        // Blinking may stop in the lit half, so the button is unchecked here rather than left lit.
        m_buttons.value(Rec)->setChecked(false);
    }
}

void QSysBtnToolbar::OnRecordBlinkTimer()
{
    // The phase alternates between 0 and 1 while blinking and is held at 0 otherwise, so a tick
    // with m_blink unset just unchecks the button.
    m_phase = m_blink ? 1 - m_phase : 0;
    m_buttons.value(Rec)->setChecked(m_phase == 1);
}

void QSysBtnToolbar::setRightVisible(bool visible)
{
    m_buttons.value(Right)->setVisible(visible);
    // The spacer shows exactly when "right" does not, which keeps the number of slots and so the
    // centring of rec.
    m_spacer2->setVisible(!visible);
}

void QSysBtnToolbar::setSpeedText(int fps)
{
    m_buttons.value(Speed)->setText(QStringLiteral("%1 fps").arg(fps, 0, 10));
}

void QSysBtnToolbar::OnLoopClicked()
{
    // The click toggled the button already; the flag decides what it shows.
    m_loopFlag = !m_loopFlag;
    m_loop->setChecked(m_loopFlag);
    SharedWidgetSettings::current().setLoopFlag(m_loopFlag);
}

void QSysBtnToolbar::retranslateToolTips()
{
    // QT_TR_NOOP only marks the texts for translation; tr looks them up when this runs, so calling
    // it again after a language change renews the tips.
    const struct
    {
        int id;
        const char* tip;
    } tips[] = {{Left, QT_TR_NOOP("Go to left")},
                {Right, QT_TR_NOOP("Go to right")},
                {System, QT_TR_NOOP("System Menu")},
                {TimeStamp, QT_TR_NOOP("Time stamp")},
                {Enum, QT_TR_NOOP("Enumerate cameras")},
                {CfgLoad, QT_TR_NOOP("Load camera(s) layout")},
                {CfgSave, QT_TR_NOOP("Save current camera(s) layout")},
                {Save, QT_TR_NOOP("Download images")},
                {SaveFolder, QT_TR_NOOP("Edit daily folder")},
                {Zoom, QT_TR_NOOP("Zoom Selection")},
                {Rec, QT_TR_NOOP("Trigger!")},
                {Zero, QT_TR_NOOP("Set zero position")},
                {Speed, QT_TR_NOOP("Playback Speed")}};
    // Every id in the table must be in m_buttons, because value returns null for a missing one.
    for (const auto& t : tips)
        m_buttons.value(t.id)->setToolTip(tr(t.tip));
    const char* const playbackTips[] = {QT_TR_NOOP("First image"),   QT_TR_NOOP("Previous image"),
                                        QT_TR_NOOP("Rewind"),        QT_TR_NOOP("Playback Stop"),
                                        QT_TR_NOOP("Forward"),       QT_TR_NOOP("Next image"),
                                        QT_TR_NOOP("Last image")};
    for (int i = 0; i < 7; ++i)
        m_playback.value(i)->setToolTip(tr(playbackTips[i]));
    m_loop->setToolTip(tr("Direct/Loop Playback"));
}
