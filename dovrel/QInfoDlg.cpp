/*
 * Shows a camera descriptor as a two-column table and writes edited cells back when the dialog
 * closes. The constructor fills the rows and sets the editable flag on the cells that may change;
 * EditInfoCell opens an editor on a press, and OnExit compares the texts with the descriptor and
 * stores the differences. The descriptor is the caller's and is held by pointer, so it must
 * outlive the dialog. After closing, the two changed flags tell the caller what was written.
 */
#include "QInfoDlg.h"

#include "CamDevice.h"
#include "CamLabel.h"
#include "CameraDescriptor.h"
#include "QDVApplication.h"
#include "Utilities.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

#include <cstring>

namespace {

// A network camera whose address is unusable has no name to show or edit.
bool hasName(const CameraDescriptor& d) { return !dovrel::CamLabel::isInvalidAddress(d); }

} // namespace

// Counts in units of 2^30 bytes: 1610612736 gives "1.50 GB". 0 stands for a size that is not
// available.
QString QInfoDlg::sizeText(uint64_t bytes)
{
    if (bytes == 0)
        return tr("N/A");
    return tr("%1 GB").arg(double(bytes) / double(1ull << 30), 0, 'f', 2);
}

QInfoDlg::QInfoDlg(CameraDescriptor* descriptor, QWidget* parent) : QDialog(parent), m_descriptor(descriptor)
{
    resize(320, 320);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    m_table = new QTableWidget(9, 2, this);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    // Cells are edited only through EditInfoCell.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table);
    setWindowTitle(tr("Camera Information"));
    setWindowFlags(windowFlags() | Qt::Tool);

    // dvApp is null when the dialog runs under a plain QApplication; the row height is then 32.
    const int rowHeight = dvApp ? dvApp->widgetSize(20).height() : 32;
    static const char* const labels[] = {
        QT_TR_NOOP("Name"),  QT_TR_NOOP("IP Address"),        QT_TR_NOOP("Subnet Mask"),
        QT_TR_NOOP("Model"), QT_TR_NOOP("Serial Number"),     QT_TR_NOOP("Color"),
        QT_TR_NOOP("Firmware Versions"), QT_TR_NOOP("DDR Size"), QT_TR_NOOP("SSD/SD-Card Size"),
    };
    // Without a descriptor the table shows the values of a default one, and OnExit writes nothing.
    const CameraDescriptor empty;
    const CameraDescriptor& d = descriptor ? *descriptor : empty;
    // The order must match labels, and rows 0 to 2 must stay name, address and mask, because
    // EditInfoCell and OnExit go by row number.
    const QString values[] = {
        hasName(d) ? QString::fromLatin1(d.nameBytes()) : tr("N/A"),
        ipv4Text(d.ipv4),
        ipv4Text(d.mask),
        CamDevice::cameraModelName(d.modelCode, d.subModel, d.optionBits, true),
        CamDevice::serialNumberText(d.serial),
        d.color == 1 ? tr("Yes") : tr("No"),
        CamDevice::firmwareVersionText(d.modelCode, d.firmware1, d.firmware2),
        sizeText(d.memorySize()),
        sizeText(d.ssdSize()),
    };
    for (int row = 0; row < 9; ++row) {
        m_table->setRowHeight(row, rowHeight);
        auto* label = new QTableWidgetItem(tr(labels[row]));
        label->setForeground(QColor(0xFF, 0xAA, 0x34));
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, 0, label);
        auto* value = new QTableWidgetItem(values[row]);
        // The flag decides twice: EditInfoCell opens no editor without it, and OnExit does not
        // take a name from such a cell, so "N/A" is not written as a name.
        if (row > 2 || (row == 0 && !hasName(d)))
            value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, 1, value);
    }

    connect(m_table, &QTableWidget::cellPressed, this, &QInfoDlg::EditInfoCell);
    // Accepting and rejecting lead to the same slot, so there is no way to discard an edit by
    // cancelling.
    connect(this, &QDialog::accepted, this, &QInfoDlg::OnExit);
    connect(this, &QDialog::rejected, this, &QInfoDlg::OnExit);
    if (dvApp)
        dvApp->scaleDialog(this);
}

void QInfoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = m_table->width();
    // The widths stay 6 pixels short of the table: at 320 they are 158 and 156.
    m_table->setColumnWidth(0, w / 2 - 2);
    m_table->setColumnWidth(1, w - w / 2 - 4);
}

void QInfoDlg::EditInfoCell(int row, int column)
{
    if (column != 1 || row < 0 || row > 2)
        return;
    QTableWidgetItem* item = m_table->item(row, column);
    if (item && (item->flags() & Qt::ItemIsEditable))
        m_table->editItem(item);
}

void QInfoDlg::OnExit()
{
    if (!m_descriptor)
        return;
    // An editor still open holds the last typing: leaving its cell commits it.
    m_table->setCurrentIndex(QModelIndex());
    CameraDescriptor& d = *m_descriptor;
    if (QTableWidgetItem* item = m_table->item(0, 1); item && (item->flags() & Qt::ItemIsEditable)) {
        // One byte less than the field is taken, which leaves room for the closing zero.
        const QByteArray name = item->text().toLatin1().left(CameraDescriptor::kNameBytes - 1);
        if (QString::compare(QString::fromLatin1(name), QString::fromLatin1(d.nameBytes()), Qt::CaseInsensitive) != 0) {
            // The whole field is cleared first, so that a shorter name leaves no tail of the old
            // one behind.
            memset(d.name, 0, sizeof d.name);
            memcpy(d.name, name.constData(), size_t(name.size()));
            m_nameChanged = true;
        }
    }
    const uint32_t ip = ipv4FromText(m_table->item(1, 1)->text());
    // All ones is not accepted as an address, and the old one then stays.
    if (ip != 0xFFFFFFFFu && ip != d.ipv4) {
        d.ipv4 = ip;
        m_addressChanged = true;
    }
    // A new mask sets the same flag as a new address, so the caller cannot tell the two apart.
    const uint32_t mask = ipv4FromText(m_table->item(2, 1)->text());
    if (mask != 0xFFFFFFFFu && mask != d.mask) {
        d.mask = mask;
        m_addressChanged = true;
    }
}
