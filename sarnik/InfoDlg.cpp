/*
 * Shows what is known about one recording, segment or sequence as a read-only table of label and
 * value in a small tool dialog. The constructor turns the ItemInfo into strings once and fills the
 * table; a later change to the item does not reach an open dialog. Value i stands beside label i,
 * so the order of the values has to follow the field order of OverlayMacroList. Resizing shares
 * the width out between the two columns, and cellText reads the texts back.
 */
#include "InfoDlg.h"

#include "OverlayMacroList.h"

#include "QSKApplication.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace {

// With a known rate 250 frames at 100 become "2.5 s (250 images)"; a rate of zero or less gives
// the bare count, which also keeps the division away from zero.
QString framesText(int frames, int rate)
{
    if (rate > 0)
        return InfoDlg::tr("%1 s (%2 images)").arg(double(frames) / rate, 0, 'g', 3).arg(frames);
    return InfoDlg::tr("%1 images").arg(frames);
}

} // namespace

InfoDlg::InfoDlg(const ItemInfo& info, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Information"));
    resize(320, 280);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    m_table = new QTableWidget(9, 2, this);
    m_table->setMinimumSize(300, 240);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table);

    // The rows below read indexes 0 to 8, so InfoFieldCount must not drop under nine.
    QString labels[OverlayMacroList::InfoFieldCount];
    for (int i = 0; i < OverlayMacroList::InfoFieldCount; ++i)
        labels[i] = OverlayMacroList::infoFieldName(i);
    const QString values[9] = {info.threeD ? tr("%1 (3D)").arg(info.name) : info.name,
                               info.model,
                               framesText(info.frames, info.frameRate),
                               framesText(info.preTrigger, info.frameRate),
                               tr("%1 x %2").arg(info.width).arg(info.height),
                               tr("%1 bit").arg(info.depth),
                               info.frameRate > 0 ? tr("%1 fps").arg(info.frameRate) : tr("N/A"),
                               info.exposure > 0 ? tr("%1 us").arg(info.exposure) : tr("N/A"),
                               QString()};
    const int rowHeight =
        QSKApplication::instance() ? QSKApplication::instance()->widgetSize(10).height() : 32;
    for (int row = 0; row < 9; ++row) {
        // A sequence has its format name in row 1 instead of a camera model, so that row takes the
        // ninth label.
        const QString label = row == 1 && !info.cameraItem ? labels[8] : labels[row];
        auto* left = new QTableWidgetItem(label);
        left->setForeground(QColor(0xFF, 0xAA, 0x34));
        m_table->setItem(row, 0, left);
        m_table->setItem(row, 1, new QTableWidgetItem(values[row]));
        m_table->setRowHeight(row, rowHeight);
    }
    // Every row shows without scrolling.
    m_table->setMinimumHeight(9 * rowHeight + 2 * m_table->frameWidth());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString InfoDlg::cellText(int row, int column) const
{
    // A cell outside the table has no item and reads as an empty string.
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text() : QString();
}

void InfoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At a width of 300 the columns get 99 and 200, which stays inside the table.
    const int width = m_table->width();
    m_table->setColumnWidth(0, width / 3 - 1);
    m_table->setColumnWidth(1, width * 2 / 3);
}
