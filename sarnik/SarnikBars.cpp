/*
 * Builds the bars around the two pages and switches them between page 0 and the playback page.
 * Each bar creates its widgets once in the constructor; a page change then shows or hides them,
 * and the bottom bars also get a new layout. QBottomBar holds the slider and the button bar and
 * hands its page arguments on to setMode. Clicks leave as signals, for the image buttons with the
 * button's table index as id, so the tables, the enum and the tooltip lists must keep one order.
 * The loop state is also written to the object that app() returns, when there is one.
 */
#include "SarnikBars.h"

#include "QPlaybackSlider.h"
#include "QPushButtonNF.h"
#include "SarnikSizes.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace sarnik {

namespace {

// Layouts are rebuilt per page; the old one goes, the widgets stay.
void dropLayout(QWidget* w)
{
    // A widget takes no second layout while it has one, so this must run before the new one is
    // made. On the first call there is none, and deleting null does nothing.
    delete w->layout();
}

} // namespace

QTopBar::QTopBar(QWidget* parent) : QLabel(parent)
{
    const QSize button = sizeOf(4, QSize(80, 28));
    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("folderLabel"));
    m_folder->setStyleSheet(QStringLiteral(
        "QLabel { background: transparent; border: 1px solid #444; border-radius: 2px; }"));
    m_folder->setAlignment(Qt::AlignCenter);
    m_folder->setMinimumSize(scaled(512), button.height());
    // Without an application object the folder label starts empty until setFolderText is called.
    if (app()) m_folder->setText(app()->downloadFolder());
    m_browse = new QPushButtonNF(tr("Browse..."), this);
    m_browse->setObjectName(QStringLiteral("browseButton"));
    m_browse->setMinimumSize(button);
    m_browse->setMaximumSize(button);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setStyleSheet(QStringLiteral("background: transparent; color: #aaa; border: none;"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumSize(scaled(128), button.height());
    m_status->setMaximumHeight(button.height());
    // The progress bar and the Abort button are children of the status label, so they disappear
    // with it on page 0 whatever their own state is.
    m_progress = new QProgressBar(m_status);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setMinimumSize(scaled(128), button.height());
    m_progress->hide();
    m_abort = new QPushButtonNF(tr("Abort"), m_status);
    m_abort->setObjectName(QStringLiteral("abortButton"));
    m_abort->setMinimumSize(button);
    m_abort->setMaximumSize(button);
    m_abort->hide();
    auto* row = new QHBoxLayout(m_status);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_progress);
    row->addWidget(m_abort);
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(4, 4, 4, 4);
    // Folder and status both have stretch 1, but setPage shows one at a time. A hidden widget
    // takes no room in a layout, so the visible one gets the free width.
    bar->addWidget(m_folder, 1);
    bar->addWidget(m_browse);
    bar->addWidget(m_status, 1);
    // The 8 pixels are the layout's top and bottom margins of 4 each: a button height of 28 gives
    // a bar 36 high.
    setMinimumSize(scaled(128), button.height() + 8);
    setMaximumHeight(button.height() + 8);
    connect(m_browse, &QPushButton::clicked, this, &QTopBar::browseClicked);
    connect(m_abort, &QPushButton::clicked, this, &QTopBar::abortClicked);
    setPage(0);
}

void QTopBar::setPage(int page)
{
    // Any page other than 0 counts as the status page. Progress is not touched, so a run started
    // earlier is still on display when the page comes back.
    m_folder->setVisible(page == 0);
    m_browse->setVisible(page == 0);
    m_status->setVisible(page != 0);
}

void QTopBar::setFolderText(const QString& text)
{
    m_folder->setText(text);
}

void QTopBar::setStatusText(const QString& text)
{
    m_status->setText(text);
}

QString QTopBar::folderText() const
{
    return m_folder->text();
}

QString QTopBar::statusText() const
{
    return m_status->text();
}

void QTopBar::startProgress(int minimum, int maximum, const QString& format, bool abortVisible)
{
    // The label would draw its text behind the progress bar, so it is emptied first.
    m_status->setText(QString());
    m_progress->setTextVisible(true);
    m_progress->setFormat(format);
    m_progress->setRange(minimum, maximum);
    // Resetting after the range is set puts the bar before the new minimum, so no value of an
    // earlier run remains.
    m_progress->reset();
    m_progress->show();
    m_abort->setVisible(abortVisible);
}

void QTopBar::setProgressValue(int value)
{
    // QProgressBar ignores a value outside its range, so startProgress has to set the range first.
    m_progress->setValue(value);
}

void QTopBar::endProgress()
{
    // The status text stays empty after this, as startProgress cleared it; the caller sets a new
    // one if it wants one.
    m_progress->reset();
    m_progress->hide();
    m_abort->hide();
}

// ---------------------------------------------------------------------------

namespace {

// One image button: the picture's name as imageButtonStyle takes it, and the object name.
struct ButtonSpec
{
    const char* icon;
    const char* name;
};

// The row number is the Command value: row 4 is "save" because Save is 4. A new command needs its
// row at the same place, or buttons get the wrong picture and name.
const ButtonSpec kCommandSpecs[QSysBtnToolbar::CommandCount] = {{"left", "pageLeft"},
                                                                {"right", "pageRight"},
                                                                {"refresh", "refreshButton"},
                                                                {"batch", "batchButton"},
                                                                {"save", "saveButton"},
                                                                {"zoom", "zoomButton"},
                                                                {"config", "configButton"},
                                                                {"timestamp", "timeStampButton"},
                                                                {"sd-dupl", "cardDuplicateButton"},
                                                                {"pb_speed", "speedButton"},
                                                                {"pb_zero", "zeroButton"}};

// The row number is the id sent by playbackEvent. Rows 2 (rewind) and 4 (forward) are also used by
// number in the constructor and in setPlaybackDirection.
const ButtonSpec kPlaybackSpecs[QSysBtnToolbar::PlaybackCount] = {
    {"pb_first", "firstButton"}, {"pb_prev", "previousButton"}, {"pb_rew", "rewindButton"},
    {"pb_stop", "stopButton"},   {"pb_fwd", "forwardButton"},   {"pb_next", "nextButton"},
    {"pb_last", "lastButton"}};

} // namespace

QSysBtnToolbar::QSysBtnToolbar(QWidget* parent) : QLabel(parent)
{
    const QSize button = sizeOf(5, QSize(64, 64));
    setStyleSheet(QStringLiteral("QLabel { border-top: 1px solid #444; border-radius:0px; }"));
    setMinimumSize(scaled(128), button.height() + 8);
    setMaximumHeight(button.height() + 8);
    auto make = [&](const ButtonSpec& spec) {
        auto* b = new QPushButtonNF(this);
        b->setObjectName(QLatin1String(spec.name));
        b->setMinimumSize(button);
        b->setMaximumSize(button);
        b->setStyleSheet(imageButtonStyle(QLatin1String(spec.icon)));
        // Buttons start hidden and without a layout; setMode places them and decides which ones
        // show.
        b->hide();
        return b;
    };
    for (int i = 0; i < CommandCount; ++i) {
        m_commands[i] = make(kCommandSpecs[i]);
        // The index is captured by value, so each button keeps its own id after the loop has
        // ended.
        connect(m_commands[i], &QPushButton::clicked, this, [this, i] { emit buttonClicked(i); });
    }
    const int barFont = app() ? app()->barFontSize : 11;
    // The speed button carries text, so it needs a font as well. A new style sheet replaces the
    // one from make, which is why the image style is repeated here.
    m_commands[Speed]->setStyleSheet(
        imageButtonStyle(QStringLiteral("pb_speed")) +
        QStringLiteral("QPushButton { font-weight:bold; }") +
        QStringLiteral("QPushButton { font-size:%1pt; }").arg(barFont));
    for (int i = 0; i < PlaybackCount; ++i) {
        m_playback[i] = make(kPlaybackSpecs[i]);
        connect(m_playback[i], &QPushButton::clicked, this, [this, i] { emit playbackEvent(i); });
    }
    // Rewind and forward can stay pressed. A click toggles them by itself, and
    // setPlaybackDirection then brings them in line with the real direction.
    m_playback[2]->setCheckable(true);
    m_playback[4]->setCheckable(true);
    m_loopButton = make({"pb_loop", "loopButton"});
    m_loopButton->setCheckable(true);
    // Each %1 is replaced by the same name, giving pb_loop.png, pb_loop_chk.png when checked and
    // pb_loop_dsb.png when disabled.
    m_loopButton->setStyleSheet(
        QStringLiteral("QPushButton { border-image: url(:/res/%1.png); border:none; "
                       "border-radius:2px; }QPushButton:hover { background-color: #393938; "
                       "}QPushButton:checked { border-image: url(:/res/%1_chk.png); "
                       "}QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }")
            .arg(QStringLiteral("pb_loop")) +
        QStringLiteral("QPushButton::checked:!hover { background: transparent; }"));
    // The stored state is taken over directly and not through setLoop, so no loopChanged is sent
    // during construction.
    m_loop = app() && app()->playbackLoop;
    m_loopButton->setChecked(m_loop);
    // The click has already toggled the button, but m_loop decides: setLoop flips it and sets the
    // button to match. setChecked does not emit clicked, so this does not call itself again.
    connect(m_loopButton, &QPushButton::clicked, this, [this] { setLoop(!m_loop); });
    setToolTips();
}

void QSysBtnToolbar::setLoop(bool on)
{
    // The member, the button and the application setting change together before the signal, so a
    // receiver finds them equal. The signal is sent even when the value stays the same.
    m_loop = on;
    m_loopButton->setChecked(on);
    if (app()) app()->playbackLoop = on;
    emit loopChanged(on);
}

QPushButton* QSysBtnToolbar::commandButton(int id) const
{
    // An id outside the table gives null, so callers can pass one unchecked but must test the
    // result.
    return id >= 0 && id < CommandCount ? m_commands[id] : nullptr;
}

QPushButton* QSysBtnToolbar::playbackButton(int id) const
{
    return id >= 0 && id < PlaybackCount ? m_playback[id] : nullptr;
}

void QSysBtnToolbar::setMode(int page, int viewMode, bool cardDuplicate)
{
    dropLayout(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    // Everything is hidden first, so a button that the new page does not place cannot stay visible
    // at its old position.
    for (QPushButton* b : m_commands)
        b->hide();
    for (QPushButton* b : m_playback)
        b->hide();
    m_loopButton->hide();
    if (page == 0) {
        // Buttons that may be hidden are added too: they take no room while hidden and can be
        // shown later without a new layout.
        for (int id : {Left, Refresh, Batch, CardDuplicate})
            row->addWidget(m_commands[id]);
        row->addStretch(1);
        row->addWidget(m_commands[Right]);
        m_commands[Left]->show();
        m_commands[Refresh]->show();
        m_commands[Right]->show();
        m_commands[Batch]->setVisible(viewMode == 0);
        m_commands[CardDuplicate]->setVisible(cardDuplicate);
        return;
    }
    for (int id : {Left, Config, TimeStamp, Save})
        row->addWidget(m_commands[id]);
    row->addStretch(1);
    for (QPushButton* b : m_playback)
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(m_commands[Zero]);
    row->addWidget(m_loopButton);
    row->addWidget(m_commands[Speed]);
    row->addWidget(m_commands[Zoom]);
    for (int id : {Left, TimeStamp, Save, Speed, Zoom})
        m_commands[id]->show();
    for (QPushButton* b : m_playback)
        b->show();
    m_loopButton->show();
    // Config and Zero show in view modes 0 and 2; in view mode 1, for example, both stay hidden.
    const bool camera = viewMode == 0 || viewMode == 2;
    m_commands[Config]->setVisible(camera);
    m_commands[Zero]->setVisible(camera);
}

void QSysBtnToolbar::setPageButtons(int page, bool firstPage, bool hasNextPage)
{
    // Call this after setMode, which shows the page buttons again. On page 0, a first page with
    // more to come hides Left and shows Right; on other pages Left shows and Right does not.
    m_commands[Left]->setVisible(page != 0 || !firstPage);
    m_commands[Right]->setVisible(page == 0 && hasNextPage);
}

void QSysBtnToolbar::hidePageButtons()
{
    m_commands[Left]->hide();
    m_commands[Right]->hide();
}

void QSysBtnToolbar::setPlaybackDirection(int direction)
{
    // At most one of the two is pressed, and a direction of 0 releases both. setChecked emits no
    // clicked, so this does not come back as a playbackEvent.
    m_playback[2]->setChecked(direction == 1);
    m_playback[4]->setChecked(direction == 2);
}

void QSysBtnToolbar::setSpeedText(int fps)
{
    m_commands[Speed]->setText(tr("%1 fps").arg(fps));
}

void QSysBtnToolbar::setToolTips()
{
    // The texts are listed in Command order, as the loop pairs them by index. They are translated
    // on each call, so calling again after a language change renews them.
    const QString commands[CommandCount] = {
        tr("Go to left"),       tr("Go to right"),      tr("Refresh"),
        tr("Batch Conversion"), tr("Convert"),          tr("Zoom Selection"),
        tr("Processing menu"),  tr("Time Stamp"),       tr("Duplicate SD-Card"),
        tr("Playback Speed"),   tr("Set zero position")};
    for (int i = 0; i < CommandCount; ++i)
        m_commands[i]->setToolTip(commands[i]);
    const QString playback[PlaybackCount] = {
        tr("First image"), tr("Previous image"), tr("Rewind"),    tr("Playback Stop"),
        tr("Forward"),     tr("Next image"),     tr("Last image")};
    for (int i = 0; i < PlaybackCount; ++i)
        m_playback[i]->setToolTip(playback[i]);
    m_loopButton->setToolTip(tr("Direct/Loop Playback"));
}

// ---------------------------------------------------------------------------

QBottomBar::QBottomBar(QWidget* parent) : QLabel(parent)
{
    m_slider = new QPlaybackSlider(sizeOf(7, QSize(12, 44)).width(), this);
    m_slider->setColors(QColor(0xee, 0xee, 0xee), QColor(0xFF, 0xAA, 0x34));
    m_slider->hide();
    m_bar = new QSysBtnToolbar(this);
    m_bar->hide();
    setStyleSheet(QStringLiteral("background: transparent; border:none;"));
    setMinimumSize(scaled(128), scaled(64));
}

int QBottomBar::fullHeight() const
{
    // Slider strip plus button bar, each with its margin above and below. The second term is the
    // page 0 height in setPage, so the two must change together.
    return sizeOf(6, QSize(256, 44)).height() + 2 * marginOf(6) +
           sizeOf(5, QSize(64, 64)).height() + 2 * marginOf();
}

void QBottomBar::setPage(int page, int viewMode, bool cardDuplicate)
{
    dropLayout(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int height = sizeOf(5, QSize(64, 64)).height() + 2 * marginOf();
    if (page != 0) {
        column->addWidget(m_slider);
        height = fullHeight();
    }
    column->addWidget(m_bar);
    // Equal minimum and maximum fix the height, so the surrounding layout cannot stretch or
    // squeeze the bar.
    setMinimumSize(scaled(128), height);
    setMaximumHeight(height);
    m_bar->show();
    m_slider->setVisible(page == 1);
    m_bar->setMode(page, viewMode, cardDuplicate);
}

// ---------------------------------------------------------------------------

QWarningLabel::QWarningLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setStyleSheet(
        QStringLiteral("QLabel { color:#fff; font-weight:bold; border: 2px solid #FFAA34; "
                       "background: transparent; text-align: center center; }"));
    setAlignment(Qt::AlignCenter);
    const QSize box = sizeOf(18, QSize(256, 96));
    if (parent) {
        // A box of 256 by 96 over a parent of 800 by 600 lands at (272, 252). The label is not
        // shown here: one made for a visible parent stays hidden until the caller shows it.
        setGeometry((parent->width() - box.width()) / 2, (parent->height() - box.height()) / 2,
                    box.width(), box.height());
        raise();
    } else {
        resize(box);
    }
}

} // namespace sarnik
