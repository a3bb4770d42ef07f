/*
 * Lays out a row of numbered thumbnails between two scroll arrows, followed by a line on free
 * space. The list m_thumbnails gives the order and m_firstShown the scroll position; adding,
 * removing, scrolling and resizing all end in layoutStrip, which places the widgets afresh from
 * those two. Selection is stored in the thumbnails themselves, so it is found by searching the
 * list. A left press on a thumbnail only emits acquisitionPressed and leaves the selection to
 * whoever receives it.
 */
#include "AcquisitionWnd.h"

#include "StyleSheetWhenShown.h"
#include "WidgetSizeTable.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QStorageInfo>

#include <algorithm>

namespace {

const char kToolTipStyle[] = "QToolTip { background-color: #201F1F; border: 1px solid #3A3939; color: #FFF; }";
const char kArrowStyle[] = "QPushButton { border-image: url(:/res/%1.png); } "
                           "QPushButton:hover { background-color: #595959; } "
                           "QPushButton:pressed { background-color: #4A4949; }";

int stripMargin() { return WidgetSizeTable::current().margin(); }

} // namespace

AcquisitionThumbnail::AcquisitionThumbnail(int index, const QSize& size, QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(size);
    setContentsMargins(0, 0, 0, 0);
    restyle();
    m_number = new QLabel(QString::number(index + 1), this);
    m_number->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The frame's QLabel rule also reaches child labels, so the number needs its own "border:
    // none".
    m_number->setStyleSheet(QStringLiteral("QLabel {color: #eee; background: transparent; border: none; }"));
    m_number->move(2, 2);
}

void AcquisitionThumbnail::setState(int state)
{
    m_state = state;
    restyle();
}

void AcquisitionThumbnail::setSelected(bool selected)
{
    m_selected = selected;
    restyle();
}

// State 1 gives a green frame, any other state an orange one; the unselected frame is the
// half-transparent version. The tooltip rule is added each time because setStyleSheet replaces the
// whole sheet.
void AcquisitionThumbnail::restyle()
{
    const char* frame;
    if (m_state == 1)
        frame = m_selected
                    ? "QLabel {background: transparent; border: 1px solid rgba(0,255,0,255); border-radius: 0px; }"
                    : "QLabel {background: transparent; border: 1px solid rgba(0,255,0,128); border-radius: 0px; }";
    else
        frame = m_selected
                    ? "QLabel {background: transparent; border: 1px solid #FFAA34; border-radius: 0px; }"
                    : "QLabel {background: transparent; border: 1px solid rgba(255,170,52,128); border-radius: 0px; }";
    setStyleSheet(QLatin1String(frame) + QLatin1String(kToolTipStyle));
}

AcquisitionWnd::AcquisitionWnd(QWidget* parent) : QLabel(parent)
{
    const int m = stripMargin();
    const int height = WidgetSizeTable::current().widgetSize(4).height();
    const int h = height - 2 * m;
    // Thumbnails are 3:2. A height of 48 with a margin of 4 leaves h = 40, so they are 60 by 40
    // and the arrows 20 wide.
    m_thumbSize = QSize(3 * h / 2, h);
    setFixedHeight(height);
    setMinimumWidth(128);
    setStyleSheet(QStringLiteral("QLabel {background: transparent; border: 1px solid #555; border-radius: 1px; }"));

    m_storage = new QLabel(this);
    m_storage->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; border: none; font-weight:bold; }"));
    m_storage->hide();

    m_left = new QPushButton(this);
    m_right = new QPushButton(this);
    // The strip's bar shows only once a camera is open.
    setStyleSheetWhenShown(m_left, QString::fromLatin1(kArrowStyle).arg(QStringLiteral("m_arr_left")));
    setStyleSheetWhenShown(m_right, QString::fromLatin1(kArrowStyle).arg(QStringLiteral("m_arr_right")));
    for (QPushButton* arrow : {m_left, m_right}) {
        arrow->setFixedSize(h / 2, h);
        // Holding an arrow down repeats clicked, so the strip keeps scrolling.
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_left, &QPushButton::clicked, this, &AcquisitionWnd::scrollLeft);
    connect(m_right, &QPushButton::clicked, this, &AcquisitionWnd::scrollRight);
    layoutStrip();
}

void AcquisitionWnd::AcquisitionInfo() {}

AcquisitionThumbnail* AcquisitionWnd::thumbnail(int index) const
{
    return validIndex(index) ? m_thumbnails.at(index) : nullptr;
}

void AcquisitionWnd::addThumbnail()
{
    // The size before the append is the new thumbnail's index. It takes the selection but
    // m_firstShown stays, so it can lie outside the view until ensureSelectedVisible is called.
    auto* thumb = new AcquisitionThumbnail(m_thumbnails.size(), m_thumbSize, this);
    m_thumbnails.append(thumb);
    selectThumbnail(m_thumbnails.size() - 1);
    layoutStrip();
}

void AcquisitionWnd::removeThumbnail(int index)
{
    if (!validIndex(index)) return;
    // Taken out of the list before the delete, so that selectThumbnail and layoutStrip cannot meet
    // a dangling pointer. The selected flag has to be read in between.
    AcquisitionThumbnail* thumb = m_thumbnails.takeAt(index);
    const bool wasSelected = thumb->isSelected();
    delete thumb;
    if (wasSelected && index > 0) selectThumbnail(index - 1);
    layoutStrip();
}

void AcquisitionWnd::clearThumbnails()
{
    qDeleteAll(m_thumbnails);
    m_thumbnails.clear();
    m_firstShown = 0;
    layoutStrip();
}

// Goes through the whole list so that at most one thumbnail stays selected. An index out of range
// leaves the selection as it was.
void AcquisitionWnd::selectThumbnail(int index)
{
    if (!validIndex(index)) return;
    for (int i = 0; i < m_thumbnails.size(); ++i)
        m_thumbnails.at(i)->setSelected(i == index);
}

// Returns 0 also when nothing is selected or the list is empty, so 0 alone does not prove that a
// thumbnail exists.
int AcquisitionWnd::selectedIndex() const
{
    for (int i = 0; i < m_thumbnails.size(); ++i)
        if (m_thumbnails.at(i)->isSelected()) return i;
    return 0;
}

// Scrolls no further than needed. With 60 by 40 thumbnails, margin 4 and width 500, places is 458
// / 68 = 6; selecting index 9 while m_firstShown is 0 moves it to 4, which brings 4 to 9 into
// view. Each place counts two margins where layoutStrip steps by one, so the estimate leans low.
void AcquisitionWnd::ensureSelectedVisible()
{
    const int m = stripMargin();
    const int h = m_thumbSize.height();
    const int numerator = width() - h - 2;
    // A strip too narrow for one thumbnail (or not laid out yet) still counts
    // one place, so the selected thumbnail becomes the first shown and not the
    // one after it.
    const int places = std::max(1, numerator < 1 ? 0 : numerator / (m_thumbSize.width() + 2 * m));
    const int s = selectedIndex();
    if (s < m_firstShown)
        m_firstShown = s;
    else if (s > m_firstShown + places - 1)
        m_firstShown = std::max(0, s - places + 1);
    layoutStrip();
}

void AcquisitionWnd::setThumbnailPixmap(int index, const QPixmap& pixmap)
{
    if (validIndex(index)) m_thumbnails.at(index)->setPixmap(pixmap);
}

void AcquisitionWnd::setThumbnailState(int index, int state)
{
    if (validIndex(index)) m_thumbnails.at(index)->setState(state);
}

void AcquisitionWnd::setThumbnailToolTip(int index, const QString& text)
{
    if (validIndex(index)) m_thumbnails.at(index)->setToolTip(text);
}

// Storage 0 means DDR whatever sdCard says. With 3 GB free of 12 GB and segments of 2 GB the line
// reads 25.00% (1.50 segments) in green; with less than one segment free, or a segment size of 0,
// it turns red.
QString AcquisitionWnd::storageText(bool sdCard, int storage, qint64 freeBytes, qint64 totalBytes,
                                    qint64 segmentBytes, double localFreeGB)
{
    const QString title = storage == 0 ? tr("Free DDR Space")
                          : sdCard     ? tr("Free SD-Card space")
                                       : tr("Free SSD space");
    // A camera that reports no segment size or no capacity (nothing recorded
    // yet, or a card being formatted) must not turn the line into inf or nan.
    const double segment = double(quint64(segmentBytes));
    const double total = double(quint64(totalBytes));
    const double free = double(quint64(freeBytes));
    const double segments = segment > 0 ? free / segment : 0.0;
    const double percent = total > 0 ? free * 100.0 / total : 0.0;
    const QString format =
        segments < 1.0
            ? QStringLiteral("<p>%1: <font color=#CC0000>%2% (%3)</font><br/>%4 <font color=#00CC00>%5 GB</font></p>")
            : QStringLiteral("<p>%1: <font color=#00CC00>%2% (%3)</font><br/>%4 <font color=#00CC00>%5 GB</font></p>");
    // The values go in with a single arg call, so a percent sign inside a translated text is not
    // taken for a placeholder.
    return format.arg(title, QString::number(percent, 'f', 2),
                      QStringLiteral("%1 %2").arg(QString::number(segments, 'f', 2), tr("segments")),
                      tr("Free Local Disk space:"), QString::number(localFreeGB, 'f', 2));
}

void AcquisitionWnd::setStorageInfo(bool sdCard, int storage, qint64 freeBytes, qint64 totalBytes,
                                    qint64 segmentBytes, const QString& localFolder)
{
    const QStorageInfo volume(localFolder);
    // A folder on no valid volume counts as 0 GB free.
    const double localFree = volume.isValid() ? double(volume.bytesAvailable()) / double(1 << 30) : 0.0;
    m_storage->setText(storageText(sdCard, storage, freeBytes, totalBytes, segmentBytes, localFree));
    m_storageFilled = true;
    layoutStrip();
}

void AcquisitionWnd::scrollLeft()
{
    if (m_firstShown > 0) {
        --m_firstShown;
        layoutStrip();
    }
}

// Stops only when the last thumbnail is the first shown, which lets the user scroll on to make
// room for the storage line.
void AcquisitionWnd::scrollRight()
{
    if (m_firstShown < m_thumbnails.size() - 1) {
        ++m_firstShown;
        layoutStrip();
    }
}

// Hides each thumbnail, then shows those from m_firstShown on that fit whole before the right
// arrow. For an empty list the upper bound of m_firstShown is -1, and the outer max brings it back
// to 0.
void AcquisitionWnd::layoutStrip()
{
    const int m = stripMargin();
    const int h = m_thumbSize.height();
    const int w = m_thumbSize.width();
    const int rightX = width() - h / 2 - m;
    m_left->move(m, m);
    m_right->move(rightX, m);

    // Removing thumbnails can leave the first shown one behind the end.
    m_firstShown = std::max(0, std::min(m_firstShown, m_thumbnails.size() - 1));
    for (AcquisitionThumbnail* thumb : qAsConst(m_thumbnails))
        thumb->hide();
    int x = h / 2 + 2 * m;
    int i = m_firstShown;
    for (; i < m_thumbnails.size() && x + w <= rightX; ++i) {
        m_thumbnails.at(i)->move(x, m);
        m_thumbnails.at(i)->show();
        x += w + m;
    }
    // The storage line follows the last thumbnail, so it needs the loop to have reached the end of
    // the list and setStorageInfo to have run once.
    if (i >= m_thumbnails.size() && m_storageFilled) {
        m_storage->setGeometry(x + 2, m, std::max(rightX - (x + 2), 256), h);
        m_storage->show();
    } else {
        m_storage->hide();
    }
}

void AcquisitionWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only the thumbnail's own face counts: its number label is not a target.
        QWidget* hit = childAt(event->pos());
        auto* thumb = qobject_cast<AcquisitionThumbnail*>(hit);
        const int index = thumb ? m_thumbnails.indexOf(thumb) : -1;
        if (index >= 0) {
            // The position is reported from the thumbnail's own corner, not the strip's.
            const QPoint local = thumb->mapFrom(this, event->pos());
            emit acquisitionPressed(index, local.x(), local.y());
        }
    }
    QLabel::mousePressEvent(event);
}

void AcquisitionWnd::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    layoutStrip();
}
