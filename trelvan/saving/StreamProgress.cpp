/*
 * Shows the state of a recording in a frameless panel that can be dragged and resized with the
 * mouse. startStream stores the stream's volume, frame size and rate and shows the panel,
 * updateProgress refreshes it and marks it as saving on its first call, and streamStopped ends
 * that state. Memory and disk shares are passed around in permille, which is also the range of the
 * bars. The remaining time is worked out anew from the volume's free space each time. If the
 * parent is a MainWindow, the stop button triggers its recording slot.
 */
#include "StreamProgress.h"

#include "MainWindow.h"
#include "Utilities.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStorageInfo>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char kPanelStyle[] = "QWidget { background-color:rgba(32,31,31,192); }";
const char kLabelStyle[] =
    "QLabel { color:#eee; border: none; background:transparent; text-align: center center; }";
// %1 takes the chunk colour. The memory bars get the whole sheet again on each update, since the
// colour follows the value.
const char kBarStyle[] =
    "QProgressBar { color:#eee; border: none; border-radius: 0px; background:transparent; "
    "text-align:center}QProgressBar::chunk { background-color: %1; width: 2px; }";
// Side in pixels of the square at the bottom right corner where a drag resizes the panel instead
// of moving it.
constexpr int kCornerGrip = 15;

// The range 0 to 1000 lets a bar take permille values directly; it starts full.
QProgressBar* makeBar(QWidget* parent, const char* name, const QString& color)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFixedHeight(15);
    bar->setRange(0, 1000);
    bar->setValue(1000);
    bar->setStyleSheet(QString::fromLatin1(kBarStyle).arg(color));
    return bar;
}

// With styled false the label gets no sheet of its own and shows only what it inherits from the
// panel.
QLabel* makeLabel(QWidget* parent, const char* name, bool right, bool styled = true)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    if (right) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (styled) label->setStyleSheet(QLatin1String(kLabelStyle));
    return label;
}

} // namespace

// A tool window: the window manager keeps it over the main window it
// belongs to (a plain window falls under it at the next click there).
StreamProgress::StreamProgress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QLatin1String(kPanelStyle));
    auto* layout = new QVBoxLayout(this);

    lblFile = makeLabel(this, "lblFile", false);
    lblFile->setMinimumHeight(25);
    lblFile->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblFile);

    auto* grid2 = new QGridLayout;
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    lblRec = makeLabel(this, "lblRec", false);
    lblRecTime = makeLabel(this, "lblRecTime", true);
    lblRem = makeLabel(this, "lblRem", false);
    lblRemTime = makeLabel(this, "lblRemTime", true);
    lblDsk = makeLabel(this, "lblDsk", false, false);
    lblDskSts = makeLabel(this, "lblDskSts", true, false);
    progSSD = makeBar(this, "progSSD", QStringLiteral("#0080C0"));
    grid2->addWidget(lblRec, 0, 0);
    grid2->addWidget(lblRecTime, 0, 1);
    grid2->addWidget(lblRem, 1, 0);
    grid2->addWidget(lblRemTime, 1, 1);
    grid2->addWidget(lblDsk, 2, 0);
    grid2->addWidget(lblDskSts, 2, 1);
    grid2->addWidget(progSSD, 3, 0, 1, 2);
    layout->addLayout(grid2);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    lblDDR = makeLabel(this, "lblDDR", false);
    lblDDRPerc = makeLabel(this, "lblDDRPerc", true);
    progDDR = makeBar(this, "progDDR", QStringLiteral("#00CC00"));
    grid->addWidget(lblDDR, 0, 0);
    grid->addWidget(lblDDRPerc, 0, 1);
    grid->addWidget(progDDR, 1, 0, 1, 2);
    layout->addLayout(grid);

    auto* grid3 = new QGridLayout;
    grid3->setObjectName(QStringLiteral("gridLayout_3"));
    lblZQDDR = makeLabel(this, "lblZQDDR", false);
    lblZQDDRPerc = makeLabel(this, "lblZQDDRPerc", true);
    progZQDDR = makeBar(this, "progZQDDR", QStringLiteral("#00CC00"));
    grid3->addWidget(lblZQDDR, 0, 0);
    grid3->addWidget(lblZQDDRPerc, 0, 1);
    grid3->addWidget(progZQDDR, 1, 0, 1, 2);
    layout->addLayout(grid3);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    btnStop = new QPushButton(this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setMinimumSize(120, 25);
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setMinimumSize(90, 25);
    buttons->addWidget(btnStop);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    retranslateUi();
    // Closing only hides the panel. The object and its state live on, and startStream shows it
    // again.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
    // Ending the recording ends the stream.
    if (auto* w = qobject_cast<MainWindow*>(parent))
        connect(btnStop, &QPushButton::clicked, w, &MainWindow::TriggerRecording);
}

// Sets the fixed captions together with starting texts for the values, which startStream and the
// updates then replace.
void StreamProgress::retranslateUi()
{
    lblRec->setText(tr("Streaming time:"));
    lblRecTime->setText(tr("2 s"));
    lblRem->setText(tr("Remaining time:"));
    lblRemTime->setText(tr("2 s"));
    lblDsk->setText(tr("Disk status:"));
    lblDskSts->setText(tr("Ready"));
    lblDDR->setText(tr("Available computer memory:"));
    lblDDRPerc->setText(tr("99.9%"));
    lblZQDDR->setText(tr("Available ZQ-RT memory:"));
    lblZQDDRPerc->setText(tr("99.9%"));
    btnStop->setText(tr("Stop streaming"));
    btnClose->setText(tr("Close"));
}

// Resets the panel for a new stream. A rate or frame size of 0 is allowed and makes the times read
// as zero.
void StreamProgress::startStream(const QString& volume, const QString& folder, int bytesPerFrame,
                                 int rate)
{
    saving = false;
    volumePath = volume;
    folderText = folder;
    frameSize = bytesPerFrame;
    fps = rate;
    // Without a volume no folder is made and nothing is written to the
    // computer: say so rather than name a folder that never appears.
    lblFile->setText(volumePath.isEmpty() ? tr("No volume chosen") : folderText);
    // Reads volumePath, frameSize and fps, so it has to come after they are stored above.
    showDiskStatus();
    lblRecTime->setText(tr("0 s"));
    lblDskSts->setText(tr("Ready"));
    showComputerMemory(1000);
    showZqMemory(1000);
    // Stopping becomes possible with the first updateProgress, when the stream is known to deliver
    // frames.
    btnStop->setEnabled(false);
    show();
}

void StreamProgress::updateProgress(uint frames, uint computerMemory, uint zqMemory)
{
    showComputerMemory(int(computerMemory));
    showZqMemory(int(zqMemory));
    // The cast keeps fractions of a second: 45 frames at 30 per second are 1.5 s, where
    // whole-number division would give 1.
    lblRecTime->setText(durationText(fps > 0 ? double(frames) / fps : 0.0));
    showDiskStatus();
    // Runs once per stream, as startStream and streamStopped clear the flag. Updates must end
    // before streamStopped is called, because a later one would set the panel to saving again.
    if (!saving) {
        saving = true;
        lblDskSts->setText(tr("Saving Images..."));
        btnStop->setEnabled(true);
    }
}

// The limits belong to the lower step: 550 is still the brightest red, 551 the darker one, and the
// bright green begins at 801.
QString StreamProgress::computerMemoryColor(int v)
{
    return v <= 550 ? QStringLiteral("#CC0000")
           : v <= 700 ? QStringLiteral("#A00000")
           : v <= 800 ? QStringLiteral("#00A000")
                      : QStringLiteral("#00CC00");
}

// Warns earlier than computerMemoryColor: a free share of 750 is dark red here but already green
// there.
QString StreamProgress::zqMemoryColor(int v)
{
    return v <= 700 ? QStringLiteral("#CC0000")
           : v <= 800 ? QStringLiteral("#A00000")
           : v <= 900 ? QStringLiteral("#00A000")
                      : QStringLiteral("#00CC00");
}

// Whole-number arithmetic gives one decimal: 999 becomes 99.9% and 1000 becomes 100.0%. The last %
// stays as text because no digit follows it. Expects a value that is not negative.
QString StreamProgress::permilleText(int v)
{
    return QStringLiteral("%1.%2%").arg(v / 10).arg(v % 10);
}

// Expects 0 to 1000. QProgressBar ignores a value outside its range, so the bar would keep its old
// length while the label showed the new number.
void StreamProgress::showComputerMemory(int permille)
{
    progDDR->setStyleSheet(QString::fromLatin1(kBarStyle).arg(computerMemoryColor(permille)));
    progDDR->setValue(permille);
    lblDDRPerc->setText(permilleText(permille));
}

void StreamProgress::showZqMemory(int permille)
{
    progZQDDR->setStyleSheet(QString::fromLatin1(kBarStyle).arg(zqMemoryColor(permille)));
    progZQDDR->setValue(permille);
    lblZQDDRPerc->setText(permilleText(permille));
}

void StreamProgress::showDiskStatus()
{
    // Without a volume there is nothing to measure, so the bar is emptied and the time label says
    // why.
    if (volumePath.isEmpty()) {
        progSSD->setValue(0);
        lblRemTime->setText(tr("No volume"));
        return;
    }
    const QStorageInfo disk(volumePath);
    const double total = double(disk.bytesTotal());
    const double free = double(disk.bytesAvailable());
    // The bar shows the used share, unlike the memory bars, which show the free one: 125 free of
    // 500 gives 750. The test on total avoids dividing by zero, or by the -1 Qt reports for an
    // invalid volume.
    progSSD->setValue(total > 0 ? int(std::lround((total - free) / total * 1000.0)) : 0);
    // Only whole frames are time left: a volume with room for part of one
    // takes none of it.
    const double framesLeft = double(framesThatFit(volumePath, frameSize));
    // 900 frames left at 30 per second are shown as 30 seconds.
    lblRemTime->setText(durationText(fps > 0 ? framesLeft / fps : 0.0));
}

qint64 StreamProgress::framesThatFit(const QString& volume, qint64 bytesPerFrame)
{
    const QStorageInfo disk(volume);
    // Must come before the division below, which a frame size of 0 would break.
    if (bytesPerFrame <= 0 || !disk.isValid() || !disk.isReady()) return 0;
    // The side file and the description take a block of the volume each.
    const qint64 description = 2 * std::max<qint64>(disk.blockSize(), 4096);
    // The reserve is at least 8192 bytes. With 1,000,000 bytes available and frames of 100,000,
    // (1,000,000 - 8192) / 100,000 rounds down to 9 frames. A volume with less room than the
    // reserve gives 0, not a negative count.
    return std::max<qint64>(0, disk.bytesAvailable() - description) / bytesPerFrame;
}

// The times and bars keep their last values and the panel stays open, so the result can still be
// read.
void StreamProgress::streamStopped()
{
    lblDskSts->setText(tr("Ready"));
    btnStop->setEnabled(false);
    saving = false;
}

void StreamProgress::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Distance from the panel's top left corner to the pointer, in screen coordinates, because the
    // panel itself moves during a drag.
    dragOffset = event->globalPos() - frameGeometry().topLeft();
    dragging = true;
    // Both edges must be near: a panel 300 wide and 200 high resizes for a press at x 285 and y
    // 185 or beyond.
    resizing = dragOffset.x() >= width() - kCornerGrip && dragOffset.y() >= height() - kCornerGrip;
    event->accept();
}

void StreamProgress::mouseMoveEvent(QMouseEvent* event)
{
    // Moves with the left button up, or without a press seen here first, are ignored.
    if (!(event->buttons() & Qt::LeftButton) || !dragging) return;
    if (resizing) {
        // How far the pointer went since the last event, as dragOffset still holds its previous
        // position in the panel.
        const QPoint grow = event->globalPos() - frameGeometry().topLeft() - dragOffset;
        resize(width() + grow.x(), height() + grow.y());
        // Takes the new position as the base for the next event. Without this the distance already
        // added would be added again on each move.
        dragOffset = event->globalPos() - frameGeometry().topLeft();
    } else {
        // Keeps the grabbed point of the panel under the pointer.
        move(event->globalPos() - dragOffset);
    }
    event->accept();
}

void StreamProgress::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
    resizing = false;
}

void StreamProgress::paintEvent(QPaintEvent* event)
{
    // A plain QWidget subclass draws no style-sheet background of its own.
    QStyleOption option;
    // Passes the panel's size, state and palette to the style, which needs them to paint the
    // background.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
