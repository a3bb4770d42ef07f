/*
 * Shows a camera record as a table of labels and values and writes the edits straight back into
 * that record. fill() builds the cells and decides which ones may be edited, and EditInfoCell
 * opens an editor on a press. Every way of closing ends in OnExit, which compares the cells with
 * the record, updates it and sets the two changed flags for the caller. The record is not owned
 * here and must outlive the dialog. segmentText stands apart: it formats a recorded segment and
 * uses no dialog state.
 */
#include "CamInfoDlg.h"

#include "CamDevice.h"
#include "CameraDescriptor.h"
#include "MessageDlg.h"
#include "PanelKit.h"
#include "PanelStyle.h"
#include "RecordedSegment.h"
#include "Utilities.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

#include <cstring>

namespace {

// Divides by 2^30, so 17179869184 bytes give "16.00 GB". A size of zero counts as unknown and
// gives "N/A".
QString gigabytes(uint64_t bytes)
{
    if (bytes == 0) return CamInfoDlg::tr("N/A");
    return QStringLiteral("%1 GB").arg(double(bytes) / double(1ull << 30), 0, 'f', 2);
}

} // namespace

CamInfoDlg::CamInfoDlg(CameraDescriptor* record, bool cameraOpen, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_record(record)
{
    setObjectName(QStringLiteral("CamInfoDlg"));
    resize(360, 350);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(10);
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("infoTbl"));
    m_table->setMinimumSize(340, 310);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_layout->addWidget(m_table);
    setWindowTitle(tr("Camera Information"));
    setWindowTitle(tr("Camera info"));

    fill(cameraOpen);
    connect(m_table, &QTableWidget::cellPressed, this, &CamInfoDlg::EditInfoCell);
    connect(this, &QDialog::accepted, this, &CamInfoDlg::OnExit);
    // Escape and the window's close button reject the dialog, and the edits are taken then as
    // well; no way of closing discards them.
    connect(this, &QDialog::rejected, this, &CamInfoDlg::OnExit);
    PanelKit::scaleDialog(this);
}

bool CamInfoDlg::hostBufferModel() const
{
    return cameramodels::recordsToHost(m_record->modelCode);
}

// Models that record to the host show their address only when bit 23 of optionBits is set; the
// other models show it regardless of that bit.
bool CamInfoDlg::addressHidden() const
{
    return hostBufferModel() && !(m_record->optionBits & (1u << 23));
}

// Labels and values are both indexed by the Row enum, so a new row needs an entry at the same
// position in the enum and in both arrays.
void CamInfoDlg::fill(bool cameraOpen)
{
    const CameraDescriptor& d = *m_record;
    m_table->setColumnCount(2);
    m_table->setRowCount(RowCount);
    const int rowHeight = PanelStyle::size(24).height();
    // The macro only marks the texts for translation; the lookup happens at tr(labels[row]) in the
    // loop.
    const char* const labels[RowCount] = {QT_TR_NOOP("Name"),
                                          QT_TR_NOOP("IP Address"),
                                          QT_TR_NOOP("Subnet Mask"),
                                          QT_TR_NOOP("Model"),
                                          QT_TR_NOOP("Serial Number"),
                                          QT_TR_NOOP("Color"),
                                          QT_TR_NOOP("Firmware Versions"),
                                          QT_TR_NOOP("MAC Address"),
                                          QT_TR_NOOP("DDR Size"),
                                          QT_TR_NOOP("SSD Size")};
    const bool hidden = addressHidden();
    const QString na = tr("N/A");
    const QString values[RowCount] = {
        QString::fromLatin1(d.nameBytes()),
        hidden ? na : ipv4Text(d.ipv4),
        hidden ? na : ipv4Text(d.mask),
        CamDevice::cameraModelName(d.modelCode, d.subModel, d.optionBits, true),
        CamDevice::serialNumberText(d.serial),
        d.color == 1 ? tr("Yes") : tr("No"),
        CamDevice::firmwareVersionText(d.modelCode, d.firmware1, d.firmware2),
        hidden ? na : macAddressText(d.macLow, d.macHigh),
        hostBufferModel() ? QStringLiteral("Computer DDR") : gigabytes(d.memorySize()),
        gigabytes(d.ssdSize())};
    for (int row = 0; row < RowCount; ++row) {
        m_table->setRowHeight(row, rowHeight);
        auto* label = new QTableWidgetItem(tr(labels[row]));
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        label->setForeground(QColor(0xFF, 0xAA, 0x34));
        m_table->setItem(row, 0, label);
        auto* value = new QTableWidgetItem(values[row]);
        bool editable = row == NameRow;
        // The address of an open camera is not changed under it.
        if (row == AddressRow || row == MaskRow) editable = !hidden && !cameraOpen;
        // Clearing the flag blocks Qt's own edit triggers, and EditInfoCell tests the same flag
        // before it opens an editor.
        if (!editable) value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, 1, value);
    }
}

// Opens the editor on a single press in the value column. The range test relies on the name,
// address and mask rows being neighbours in the enum; the flag test then respects the cells that
// fill() locked.
void CamInfoDlg::EditInfoCell(int row, int column)
{
    if (column != 1 || row < NameRow || row > MaskRow) return;
    QTableWidgetItem* item = m_table->item(row, column);
    if (item && (item->flags() & Qt::ItemIsEditable)) m_table->editItem(item);
}

// Takes the name first and the address and mask after it, so a refused address still leaves a new
// name stored and flagged.
void CamInfoDlg::OnExit()
{
    // A cell still being typed in counts as entered: leaving the current
    // cell commits its editor.
    m_table->setCurrentItem(nullptr);

    const QString name = m_table->item(NameRow, 1)->text();
    const QString current = QString::fromLatin1(m_record->nameBytes());
    if (name.compare(current, Qt::CaseInsensitive) != 0) {
        // One byte is held back for the terminating zero, which the memset before the copy
        // provides. Clearing the whole field also removes the rest of a longer old name.
        const QByteArray bytes = name.toLatin1().left(CameraDescriptor::kNameBytes - 1);
        memset(m_record->name, 0, sizeof m_record->name);
        memcpy(m_record->name, bytes.constData(), size_t(bytes.size()));
        m_nameChanged = true;
    }
    // Address cells of these models can hold "N/A", which must not reach the parsing below and
    // raise an error for a field the user could not edit.
    if (hostBufferModel()) {
        m_addressChanged = false;
        return;
    }
    const uint32_t address = ipv4FromText(m_table->item(AddressRow, 1)->text());
    const uint32_t mask = ipv4FromText(m_table->item(MaskRow, 1)->text());
    // An entry that is no address would send 255.255.255.255 to the camera
    // and leave it unreachable; such an entry is refused and said so.
    if (address == 0xFFFFFFFFu || mask == 0xFFFFFFFFu) {
        MessageDlg::showMessage(6, MessageDlg::Error, parentWidget());
        return;
    }
    // Address and mask share one flag, so the caller learns that something changed but not which
    // of the two. Both have passed the check above by now, so the record never gets half of a
    // refused pair.
    if (address != m_record->ipv4) {
        m_record->ipv4 = address;
        m_addressChanged = true;
    }
    if (mask != m_record->mask) {
        m_record->mask = mask;
        m_addressChanged = true;
    }
}

void CamInfoDlg::OnBack()
{
    // Closing with 1 reports accepted(), which takes the edits (OnExit)
    // once; calling it here as well would refuse a bad address twice.
    done(1);
}

// Splits the table's width between the columns on every resize. The first column gives up one
// pixel: a table 340 wide gets 169 and 170. The horizontal scroll bar is off, so wider columns
// would be cut off out of reach.
void CamInfoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int width = m_table->width();
    m_table->setColumnWidth(0, width / 2 - 1);
    m_table->setColumnWidth(1, width / 2);
}

// The index counts from 0 and is shown from 1. With 500 frames at 1000 fps the time line reads
// "0.5 s (500 images)".
QString CamInfoDlg::segmentText(int index, const SegmentInfo& info, bool shutterAngle)
{
    const double fps = info.fps;
    // A segment without a frame rate shows no durations rather than "inf".
    auto seconds = [fps](uint32_t frames) {
        // Three significant digits, not three decimals: 2500 frames at 2000 fps give "1.25", while
        // 1234 seconds appear as "1.23e+03".
        return fps > 0 ? QString::number(frames / fps, 'g', 3) : QStringLiteral("0");
    };
    QString text = tr("Segment %1 \n").arg(index + 1);
    // The two-string arg() fills %1 and %2 together; each later call fills the lowest place still
    // open, so the calls must keep this order.
    text += QStringLiteral("%1: %2 s (%3 %4) \n")
                .arg(tr("Time"), seconds(info.frames))
                .arg(info.frames)
                .arg(tr("images"));
    text += QStringLiteral("%1: %2 s (%3 %4) \n")
                .arg(tr("Pre-Trigger"), seconds(info.preTrigger))
                .arg(info.preTrigger)
                .arg(tr("images"));
    text += QStringLiteral("%1: %2x%3 - %4 bit \n")
                .arg(tr("Resolution"))
                .arg(info.width)
                .arg(info.height)
                .arg(info.bitsPerPixel);
    text += QStringLiteral("%1 fps - ").arg(info.fps);
    // Frame period rounded to whole microseconds, 333 at 3000 fps. It is 0 without a frame rate,
    // and also when a very high rate rounds down to nothing; the exposure is then given in
    // microseconds, which avoids a division by zero.
    const uint32_t periodUs = info.fps ? uint32_t(1000000.0 / info.fps + 0.5) : 0;
    if (shutterAngle && periodUs > 0)
        text += QStringLiteral("%1\u00BA ").arg(uint64_t(info.exposureUs) * 360 / periodUs);
    else
        text += QStringLiteral("%1 us ").arg(info.exposureUs);
    return text;
}
