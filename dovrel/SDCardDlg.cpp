/*
 * Builds a modal-style view of a camera's card in the constructor, which does all the camera work:
 * it reads the space figures and lists the recordings with their thumbnails. The camera pointer is
 * not kept, so later actions work only on the list and on the thumbnail files in m_folder. A row
 * number equals the segment's index in the bank, and loadAcquisition relies on that, so the list
 * must stay unsorted and unfiltered. The load button and a double click both end in choose(),
 * which closes the dialog before it announces the row.
 */
#include "SDCardDlg.h"

#include "CamDevice.h"
#include "MainWindow.h"
#include "QDVApplication.h"
#include "RegularFile.h"
#include "TiffMessages.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Without an application object every kind gets 80 x 30, so the dialog can still be laid out.
QSize kind(int k) { return dvApp ? dvApp->widgetSize(k) : QSize(80, 30); }

const char* const kPlaceholder = ":/res/picture.png";

// A thumbnail is read only when it is there and is a TIFF file (either byte
// order, classic or big); anything else shows the placeholder.
QIcon thumbnailIcon(const QString& path)
{
    QFile file(path);
    if (kxv::openRegularFile(file, QIODevice::ReadOnly)) {
        // peek() leaves the read position at the start, so the image reader below still sees the
        // whole file, header included.
        const QByteArray head = file.peek(4);
        static const char* const kMarks[] = {"II*\0", "MM\0*", "II+\0", "MM\0+"};
        for (const char* mark : kMarks) {
            // The length is given because the marks contain a zero byte, where a plain C string
            // conversion would stop.
            if (head != QByteArray(mark, 4))
                continue;
            // Done before the first decode, so that even its messages reach the log.
            routeTiffMessages();
            const QImage image = QImageReader(&file, "TIFF").read();
            if (!image.isNull())
                return QIcon(QPixmap::fromImage(image));
            // The marks exclude each other, so after a failed decode no other can match and the
            // placeholder is used.
            break;
        }
    }
    return QIcon(QString::fromLatin1(kPlaceholder));
}

} // namespace

int SDCardDlg::usagePerMille(uint64_t freeBytes, uint64_t totalBytes)
{
    // A card that reports no size shows as empty rather than dividing by 0.
    if (totalBytes == 0)
        return 0;
    // The result is the used share in thousandths: 250 free of 1000 gives a ratio of 0.25 and
    // returns 750.
    const double ratio = double(freeBytes) / double(totalBytes);
    return int((1.0 - ratio) * 1000);
}

QString SDCardDlg::usageText(uint64_t freeBytes, uint64_t totalBytes)
{
    // The percentage here is the free share, the opposite of the bar: 262144000 free of 1048576000
    // bytes reads 1000.0 MB, 250.0 MB and 25.0%.
    const double ratio = totalBytes ? double(freeBytes) / double(totalBytes) : 0.0;
    return tr("<p><font color=#FFAA34><b>Tot: %1 MB - Available: %2 MB (%3%)</b></font></p>")
        .arg(double(totalBytes) / 1048576.0, 0, 'f', 1)
        .arg(double(freeBytes) / 1048576.0, 0, 'f', 1)
        .arg(ratio * 100.0, 0, 'f', 1);
}

SDCardDlg::SDCardDlg(CamDevice* camera, QWidget* parent) : QDialog(parent)
{
    resize(370, 420);
    setMinimumSize(370, 400);
    setWindowTitle(tr("SSD/SD-Card"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(10, 10, 10, 10);
    m_usage = new QLabel(tr("SD-Card"), this);
    m_usage->setAlignment(Qt::AlignCenter);
    m_bar = new QProgressBar(this);
    // Must match the scale of usagePerMille().
    m_bar->setMaximum(1000);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_list = new QListWidget(this);
    m_list->setIconSize(kind(22));
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    m_load = new QPushButton(tr("Load segment"), this);
    m_erase = new QPushButton(tr("Erase thumbnails"), this);
    m_exit = new QPushButton(tr("Exit"), this);
    const QSize button = kind(17);
    // Half as wide again as the standard button; the fallback size gives 120 x 30.
    m_load->setMinimumSize(button.width() * 3 / 2, button.height());
    m_erase->setMinimumSize(button.width() * 3 / 2, button.height());
    m_exit->setMinimumSize(button);
    row->addWidget(m_load);
    row->addWidget(m_erase);
    row->addWidget(m_exit);
    layout->addWidget(m_usage);
    layout->addWidget(m_bar);
    layout->addWidget(m_list);
    layout->addLayout(row);

    if (camera) {
        uint64_t freeBytes = 0, totalBytes = 0;
        camera->bankMemory(freeBytes, totalBytes, 1);
        m_bar->setValue(usagePerMille(freeBytes, totalBytes));
        m_usage->setText(usageText(freeBytes, totalBytes));

        m_folder = MainWindow::thumbnailFolder(camera->serialText());
        // The segments are read between this call and the switch back to bank 0 below, so an early
        // exit from the loop must not skip that switch.
        camera->selectBank(1);
        const SegmentBanks& banks = camera->segmentBanks();
        for (int i = 0; i < banks.segmentCount(); ++i) {
            const RecordedSegment* segment = banks.segmentAt(i);
            // File numbers start at 0 and labels at 1: thumb0.tif belongs to "Segment 1".
            const QString thumb = m_folder + QStringLiteral("/thumb%1.tif").arg(i);
            const QIcon icon = thumbnailIcon(thumb);
            // The list takes ownership of the item. The info text is inserted last, so a percent
            // sign in it is not taken for a marker.
            m_list->addItem(new QListWidgetItem(icon, tr("Segment %1 - %2").arg(i + 1).arg(segment->infoText())));
        }
        camera->selectBank(0);
    }

    if (m_list->count() > 0) {
        connect(m_load, &QPushButton::clicked, this, &SDCardDlg::OnLoadSegment);
        connect(m_list, &QListWidget::doubleClicked, this, &SDCardDlg::OnDoubleClicked);
        connect(m_erase, &QPushButton::clicked, this, &SDCardDlg::OnEraseThumbnails);
    } else {
        m_load->setEnabled(false);
        m_erase->setEnabled(false);
    }
    // Exit also ends with the Accepted result, so only loadAcquisition tells that a recording was
    // chosen.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);

    if (dvApp)
        dvApp->scaleDialog(this);
}

void SDCardDlg::choose(const QModelIndex& index)
{
    // With no current row the load button passes an invalid index, which is ignored and leaves the
    // dialog open.
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != m_list->model())
        return;
    // The dialog is hidden before directly connected slots start loading.
    accept();
    emit loadAcquisition(index.row());
}

void SDCardDlg::OnLoadSegment() { choose(m_list->currentIndex()); }

void SDCardDlg::OnDoubleClicked(const QModelIndex& index) { choose(index); }

// Connected only when the list has rows, which implies that a camera was given and m_folder was
// set.
void SDCardDlg::OnEraseThumbnails()
{
    // Runs over fixed numbers instead of the rows, so thumbnails left from a fuller card go too.
    // The recordings themselves are not touched.
    for (int i = 0; i < 100; ++i) {
        const QString thumb = m_folder + QStringLiteral("/thumb%1.tif").arg(i);
        if (QFile::exists(thumb))
            QFile::remove(thumb);
    }
    const QIcon placeholder(QString::fromLatin1(kPlaceholder));
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setIcon(placeholder);
}
