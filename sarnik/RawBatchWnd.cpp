/*
 * Shows a table of raw recordings, lets the user tick some and converts them one after another to
 * an image or movie format. The rows come from an array of descriptors or from the segments of one
 * storage camera. The selected flags, not the table, say what is converted. OnConvertRawFiles runs
 * the batch on the GUI thread and calls convertRow for a ticked row, which opens it, reads its
 * frames, stamps them if asked and writes them through the Chartvel library. Events are processed
 * between frames, so the window's slots can run in the middle of a conversion; converting and
 * abortRequested carry the state between them.
 */
#include "RawBatchWnd.h"

#include "CamDevice.h"
#include "CameraDescriptor.h"
#include "Chartvel.h"
#include "ChartvelRecords.h"
#include "ExportForm.h"
#include "SarnikMessages.h"
#include "PlaybackMarkers.h"
#include "SaveHelpers.h"
#include "SaveImgDlg.h"
#include "TimeStampBurnIn.h"
#include "WidgetSizeTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>
#include <vector>

namespace {
// The name may fill its field with no terminating zero, so the search is bounded by the field's
// size and the whole field is taken when no zero turns up.
QString descriptorName(const CameraDescriptor& d)
{
    const char* end = static_cast<const char*>(std::memchr(d.name, 0, sizeof(d.name)));
    return QFile::decodeName(QByteArray(d.name, end ? int(end - d.name) : int(sizeof(d.name))));
}

// Copies four bytes from offset 28 of the descriptor; memcpy avoids an unaligned or wrongly typed
// read. fillTable shows the number in the third column, 5 as "1.05".
uint32_t word28(const CameraDescriptor& d)
{
    uint32_t w = 0;
    std::memcpy(&w, reinterpret_cast<const uint8_t*>(&d) + 28, sizeof(w));
    return w;
}

// Bytes of one sample group as the library takes it: 1, 2, 3 or 6.
uint64_t bytesPerPixel(int depth)
{
    // Depths between the steps round up: 12 bits take 2 bytes, and 36 bits take 6, as 48 do.
    return depth <= 8 ? 1 : depth <= 16 ? 2 : depth <= 24 ? 3 : 6;
}
} // namespace

// The window's widgets. The pointers hold nothing usable until setup has run, and deleting a Form
// deletes no widget: those belong to the dialog.
struct RawBatchWnd::Form
{
    QLabel* SrcLabel;
    QTableWidget* SrcList;
    QPushButton* SelAll;
    QPushButton* DeselAll;
    QLabel* SelVal;
    QLabel* DstLabel;
    QLineEdit* DstFld;
    QPushButton* DstBrowse;
    QLabel* FTypeLbl;
    QComboBox* FTypeList;
    QComboBox* CodList;
    QLabel* FpsLbl;
    QLineEdit* FpsEdit;
    QPushButton* ResetBtn;
    QPushButton* DeleteBtn;
    QPushButton* TimeStampBtn;
    QPushButton* ConvSelBtn;
    QLabel* Preview;
    QProgressBar* Progress1;
    QProgressBar* Progress2;
    QPushButton* Convert;
    QPushButton* Exit;

    void setup(QDialog* d)
    {
        d->setWindowTitle(RawBatchWnd::tr("Raw Conversion Batch"));
        d->resize(480, 550);
        d->setMinimumSize(450, 550);
        const ExportForm::Builder make(d);
        auto named = [&](QWidget* w, const char* name) { make.named(w, name); };
        auto label = [&](const char* name, const QString& text) { return make.label(name, text); };
        auto button = [&](const char* name, const QString& text, bool checkable) {
            return make.button(name, text, checkable);
        };
        SrcLabel = label("SrcLabel", RawBatchWnd::tr("RAW acquisitions:"));
        SrcList = new QTableWidget(d);
        named(SrcList, "SrcList");
        SrcList->setColumnCount(3);
        SrcList->horizontalHeader()->hide();
        SrcList->verticalHeader()->hide();
        // A click toggles one row and leaves the others alone, which is what OnRawItemClicked
        // relies on when it copies a single row's state.
        SrcList->setSelectionMode(QAbstractItemView::MultiSelection);
        SrcList->setSelectionBehavior(QAbstractItemView::SelectRows);
        SrcList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SelAll = button("SelAll", RawBatchWnd::tr("Select All"), false);
        DeselAll = button("DeselAll", RawBatchWnd::tr("Deselect All"), false);
        SelVal = label("SelVal", QStringLiteral("0"));
        SelVal->setAlignment(Qt::AlignCenter);
        SelVal->setMinimumSize(160, 20);
        DstLabel = label("DstLabel", RawBatchWnd::tr("Conversion Folder:"));
        DstFld = make.edit("DstFld", true);
        DstBrowse = button("DstBrowse", RawBatchWnd::tr("Browse..."), false);
        FTypeLbl = label("FTypeLbl", RawBatchWnd::tr("File type:"));
        FTypeList = make.combo("FTypeList");
        CodList = make.combo("CodList");
        FpsLbl = label("FpsLbl", RawBatchWnd::tr("Output Fps:"));
        FpsLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FpsEdit = make.edit("FpsEdit", false);
        ResetBtn = button("ResetBtn", RawBatchWnd::tr("Reset Indexes"), true);
        DeleteBtn = button("DeleteBtn", RawBatchWnd::tr("Delete after conversion"), true);
        TimeStampBtn = button("TimeStampBtn", RawBatchWnd::tr("Print time stamp on images"), true);
        ConvSelBtn = button("ConvSelBtn", RawBatchWnd::tr("Convert clipped sequences"), true);
        Preview = label("Preview", QString());
        Preview->setFrameShape(QFrame::Box);
        Preview->setFrameShadow(QFrame::Sunken);
        Preview->setMinimumSize(100, 100);
        Progress1 = new QProgressBar(d);
        named(Progress1, "Progress1");
        Progress1->setAlignment(Qt::AlignCenter);
        Progress2 = new QProgressBar(d);
        named(Progress2, "Progress2");
        Progress2->setAlignment(Qt::AlignCenter);
        Convert = button("Convert", RawBatchWnd::tr("Convert"), false);
        Convert->setMinimumSize(90, 22);
        Exit = button("Exit", RawBatchWnd::tr("Exit"), false);
        Exit->setMinimumSize(90, 22);

        auto* top = new QVBoxLayout(d);
        top->setContentsMargins(10, 10, 10, 10);
        top->setSpacing(5);
        auto row = [&](std::initializer_list<QWidget*> widgets) {
            top->addLayout(ExportForm::row(widgets));
        };
        top->addWidget(SrcLabel);
        top->addWidget(SrcList);
        row({SelAll, DeselAll, SelVal});
        top->addWidget(DstLabel);
        row({DstFld, DstBrowse});
        row({FTypeLbl, FTypeList, CodList, FpsLbl, FpsEdit});
        top->addLayout(ExportForm::optionGrid(ResetBtn, DeleteBtn, TimeStampBtn, ConvSelBtn));
        auto* progress = new QHBoxLayout;
        progress->setSpacing(5);
        progress->addWidget(Preview);
        auto* bars = new QVBoxLayout;
        bars->addWidget(Progress1);
        bars->addWidget(Progress2);
        progress->addLayout(bars);
        top->addLayout(progress);
        auto* bottom = new QHBoxLayout;
        bottom->addStretch();
        bottom->addWidget(Convert);
        bottom->addWidget(Exit);
        top->addLayout(bottom);
    }
};

// The state of one run, beside the window's own.
struct RawBatchWnd::Run
{
    // Either the caller's storage camera or one created for the run; OnConvertRawFiles deletes the
    // latter alone.
    CamDevice* camera = nullptr;
    uint32_t palette[256];
    ImageFrameInfo info;
    QString extension;
    QString destination;
    QRect previewRect;
    bool writeError = false;
    int rowNumber = 0; // rows converted so far, for Progress1
};

QString RawBatchWnd::messageText(int id)
{
    return SarnikMessages::text(id);
}

// The mode tells what source points to: 1 means a CamDevice whose segments are the rows, any other
// value an array of at least rows descriptors. The window keeps the pointer without copying or
// owning what is behind it, so the caller must keep it alive as long as the window.
RawBatchWnd::RawBatchWnd(const QString& srcFolder, const QString& conversionFolder,
                         const ConvertOptions& opts, void* source, int rows, int mode,
                         QWidget* parent)
    : QDialog(parent), ui(new Form), options(opts), sourceFolder(srcFolder)
{
    ui->setup(this);
    ExportForm::styleCaptions({ui->SrcLabel, ui->DstLabel, ui->FTypeLbl, ui->FpsLbl});
    if (mode == 1)
        storageCamera = static_cast<CamDevice*>(source);
    else
        descriptors = static_cast<const CameraDescriptor*>(source);
    // A null source gives an empty table whatever rows says, and a negative count becomes 0, so
    // the loops below never index a source that is not there.
    rowCount = source ? qMax(0, rows) : 0;
    selected.assign(std::size_t(rowCount), 0);
    std::memset(codecs, 0, sizeof(codecs));

    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the lists in code does not run these handlers.
    connect(ui->FTypeList, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        options.format = ui->FTypeList->itemData(index).toInt();
        fillCodecList(options.format);
        updateFpsField(options.format);
    });
    connect(ui->CodList, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { selectedCodec = index; });
    connect(ui->DstBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, tr("Open Images Folder"), ui->DstFld->text(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        // A cancelled dialog returns an empty string; the folder shown then stays.
        if (!chosen.isEmpty()) ui->DstFld->setText(chosen);
    });
    connect(ui->SelAll, &QPushButton::clicked, this, [this] { setAllFlags(1); });
    connect(ui->DeselAll, &QPushButton::clicked, this, [this] { setAllFlags(0); });
    const std::pair<QPushButton*, uint8_t*> toggles[] = {
        {ui->ResetBtn, &options.resetIndexes},
        {ui->DeleteBtn, &options.deleteAfterConversion},
        {ui->TimeStampBtn, &options.printTimeStamp},
        {ui->ConvSelBtn, &options.convertClipped}};
    // The handlers keep the pointers by value, since the toggles array ends with the constructor.
    // The flags they point to are members of the window's own options.
    for (const auto& t : toggles) {
        QPushButton* b = t.first;
        uint8_t* flag = t.second;
        connect(b, &QPushButton::clicked, this, [b, flag] {
            *flag = *flag ? 0 : 1;
            // The flag decides and the button follows it. setChecked does not emit clicked, so the
            // handler does not call itself.
            b->setChecked(*flag != 0);
        });
    }
    // No conversion removes its source: the flag only travels with the
    // options, so its button is shown but cannot be pressed.
    ui->DeleteBtn->setEnabled(false);
    ui->DstFld->setText(conversionFolder);

    // The rows must exist before fillTable, because setItem ignores a row outside the table.
    ui->SrcList->setRowCount(rowCount);
    setColumnWidths();
    connect(ui->SrcList, &QTableWidget::itemClicked, this, &RawBatchWnd::OnRawItemClicked);
    ui->Preview->setScaledContents(true);
    ui->Progress1->reset();
    ui->Progress2->reset();
    connect(ui->Convert, &QPushButton::clicked, this, &RawBatchWnd::OnConvertRawFiles);
    connect(ui->Exit, &QPushButton::clicked, this, &QWidget::close);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The format list goes first: it can replace an options.format that is not on offer, and the
    // codec list and rate field are built from the result.
    fillFormatList();
    fillCodecList(options.format);
    // The field shows the rate the run writes from the start, not only after a
    // file type is chosen.
    updateFpsField(options.format);
    fillTable();
    updateSelectionCount();
    for (const auto& t : toggles)
        t.first->setChecked(*t.second != 0);
    QApplication::restoreOverrideCursor();

    abortRequested = 0;
    converting = 0;
    // Scaling comes last, when the widgets and their contents are in place.
    WidgetSizeTable::current().scaleDialog(this);
}

// The widgets go with the dialog as its children; the sources passed to the constructor are not
// touched.
RawBatchWnd::~RawBatchWnd()
{
    delete ui;
}

// A hook takes the place of the message box. Its result counts: convertRow compares it with
// QMessageBox::Yes to decide whether to abort.
int RawBatchWnd::message(int id, int flags)
{
    if (hooks.message) return hooks.message(this, id, flags);
    return showMessage(this, id, flags);
}

// Splits the width about 4:3:1 and leaves a little spare, as the horizontal scroll bar is off: a
// width of 400 gives 200, 149 and 49.
void RawBatchWnd::setColumnWidths()
{
    const int w = ui->SrcList->width();
    ui->SrcList->setColumnWidth(0, w / 2);
    ui->SrcList->setColumnWidth(1, 3 * w / 8 - 1);
    ui->SrcList->setColumnWidth(2, w / 8 - 1);
}

// The flags are set first and the table is rebuilt from them, so the highlighted rows match.
void RawBatchWnd::setAllFlags(uint8_t on)
{
    for (int i = 0; i < rowCount; ++i)
        selected[i] = on;
    fillTable();
    updateSelectionCount();
}

void RawBatchWnd::fillFormatList()
{
    ui->FTypeList->clear();
    // The offered list ends with a zero. A format is added when the library answers 0 to the
    // NOT_OFFERED question.
    for (int i = 0; OfferedFormats[i] != 0; ++i)
        if (ChvGetFormatCaps(uint32_t(OfferedFormats[i]), CHV_CAP_NOT_OFFERED) == 0)
            ui->FTypeList->addItem(formatName(OfferedFormats[i]), OfferedFormats[i]);
    // A format that is not in the list falls back to the first entry, and options.format is read
    // back so that it agrees with what is shown.
    const int current = ui->FTypeList->findData(options.format);
    ui->FTypeList->setCurrentIndex(current >= 0 ? current : 0);
    options.format = ui->FTypeList->currentData().toInt();
}

// Rebuilds the list for one format through listCodecs, which works on codecs, codecCount and
// selectedCodec. With no codecs the box is disabled.
void RawBatchWnd::fillCodecList(int format)
{
    ui->CodList->clear();
    if (!ExportText::listCodecs(format, codecs, MaxCodecs, codecCount, selectedCodec))
        ui->CodList->addItem(tr("No Codec"));
    for (int i = 0; i < codecCount; ++i)
        ui->CodList->addItem(ExportText::fromField(codecs[i].name, sizeof(codecs[i].name)));
    ui->CodList->setCurrentIndex(selectedCodec);
    ui->CodList->setEnabled(codecCount != 0);
}

void RawBatchWnd::updateFpsField(int format)
{
    ExportText::showFrameRate(ui->FpsEdit, format, options.fps, tr("N/A"));
}

// Builds new items from the selected flags; setItem deletes the items they replace. The list's own
// signals are blocked while its rows and selection are in flux.
void RawBatchWnd::fillTable()
{
    const int rowHeight = WidgetSizeTable::current().widgetSize(2).height();
    QSignalBlocker block(ui->SrcList);
    ui->SrcList->clearSelection();
    for (int i = 0; i < rowCount; ++i) {
        QString texts[3];
        const CameraDescriptor* d = nullptr;
        if (storageCamera) {
            // Segments are numbered from 1 with two digits, so row 0 reads "Segment 01". Their
            // model and descriptor come from the one camera and are the same in each row.
            texts[0] =
                QStringLiteral("%1 %2").arg(tr("Segment")).arg(i + 1, 2, 10, QLatin1Char('0'));
            texts[1] = storageCamera->formatModelName(false);
            d = &storageCamera->descriptor();
        } else {
            d = &descriptors[i];
            texts[0] = QStringLiteral("%1 - %2")
                           .arg(i + 1, 2, 10, QLatin1Char('0'))
                           .arg(descriptorName(*d));
            texts[1] = CamDevice::cameraModelName(d->modelCode, d->subModel, d->optionBits, false);
        }
        texts[2] = QStringLiteral("1.%1").arg(word28(*d), 2, 10, QLatin1Char('0'));
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setForeground(QColor(221, 221, 221));
            ui->SrcList->setItem(i, c, item);
            // Selected after setItem, because an item that is in no table has no selection to
            // change.
            item->setSelected(selected[i] != 0);
        }
        ui->SrcList->setRowHeight(i, rowHeight);
    }
}

void RawBatchWnd::updateSelectionCount()
{
    int count = 0;
    for (int i = 0; i < rowCount; ++i)
        count += selected[i] ? 1 : 0;
    // Stays enabled during a run even with nothing ticked, because the same button is then Abort.
    ui->Convert->setEnabled(count > 0 || converting);
    ui->SelVal->setText(QStringLiteral("<p>%1: <font color=#FFAA34>%2</font></p>")
                            .arg(tr("Acquisitions to convert"))
                            .arg(count));
}

void RawBatchWnd::OnRawItemClicked(QTableWidgetItem* item)
{
    if (!item) return;
    const int row = item->row();
    if (row < 0 || row >= rowCount) return;
    // The view has already changed the selection when the click arrives, so the item's state is
    // the new one to record.
    selected[row] = item->isSelected() ? 1 : 0;
    updateSelectionCount();
}

// Each output pointer may be null and is then skipped. For a format without codecs the library's
// nonzero answer is returned and codecOut is left as it was; otherwise the result is the index of
// the chosen codec.
int RawBatchWnd::getOptions(ConvertOptions* out, CodecInfo* codecOut,
                            QString* conversionFolder) const
{
    if (out) *out = options;
    if (conversionFolder) *conversionFolder = ui->DstFld->text();
    const int noCodecs = ChvGetFormatCaps(uint32_t(options.format), CHV_CAP_NO_CODECS);
    if (noCodecs != 0) return noCodecs;
    if (codecOut && codecCount > 0) *codecOut = codecs[qBound(0, selectedCodec, codecCount - 1)];
    return selectedCodec;
}

// A close can arrive from processEvents while convertRow is still on the stack and using this
// window, so it is refused until the run has ended.
void RawBatchWnd::closeEvent(QCloseEvent* event)
{
    if (converting) {
        message(9, MessageDlg::Warning);
        event->ignore();
        return;
    }
    event->accept();
}

void RawBatchWnd::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The widths are in pixels and do not follow the table by themselves.
    setColumnWidths();
}

// Serves as both start and abort. During a run the second click comes in through processEvents
// inside convertRow, so it just raises the flag and returns; the outer call ends the run.
void RawBatchWnd::OnConvertRawFiles()
{
    if (converting) {
        abortRequested = 1;
        return;
    }
    int ticked = 0;
    for (int i = 0; i < rowCount; ++i)
        ticked += selected[i] ? 1 : 0;

    Run run;
    std::memset(&run.info, 0, sizeof(run.info));
    // A grey ramp with the same value in three bytes: entry 128 is 0x808080.
    for (uint32_t i = 0; i < 256; ++i)
        run.palette[i] = i | i << 8 | i << 16;
    // Taken once for the batch, so that the pixmaps set later cannot change the size previews are
    // fitted to.
    run.previewRect = ui->Preview->geometry();

    // Makes the chosen codec the library's current one before a file is opened. Formats without
    // codecs skip this, and the index is held inside the list.
    if (ChvGetFormatCaps(uint32_t(options.format), CHV_CAP_NO_CODECS) == 0 && codecCount > 0)
        ChvSetCodec(uint32_t(options.format),
                    chvCodec(&codecs[qBound(0, selectedCodec, codecCount - 1)]));

    ui->Progress1->setRange(0, ticked);
    ui->Progress1->setFormat(tr("Converting sequence %v of %m"));
    ui->Progress1->reset();
    ui->Convert->setText(tr("Abort"));
    run.writeError = false;
    abortRequested = 0;
    converting = 1;

    char ext[128] = {};
    ChvGetExtension(uint32_t(options.format), ext);
    run.extension = QString::fromLatin1(ext);
    run.destination = ui->DstFld->text();

    // One camera object serves the descriptor rows in turn. With a storage camera own is null, and
    // deleting null does nothing.
    CamDevice* own = storageCamera ? nullptr : new CamDevice;
    run.camera = storageCamera ? storageCamera : own;

    // Rows are re-read each turn: the user may tick more while the run goes on.
    for (int row = 0; row < rowCount; ++row) {
        if (!selected[row]) continue;
        // False means a write error or a confirmed abort and stops the batch; a recording that
        // cannot be opened returns true and the next one is tried.
        if (!convertRow(run, row)) break;
    }
    delete own;

    ui->Progress1->reset();
    ui->Progress2->reset();
    ui->Convert->setText(tr("Convert"));
    ui->Preview->setGeometry(run.previewRect);
    ui->Preview->setPixmap(QPixmap());

    // An error outranks an abort: the extra write made on aborting can itself fail, and then the
    // output was not kept.
    if (run.writeError)
        message(5, MessageDlg::Error);
    else if (abortRequested)
        message(2, MessageDlg::Error);
    else
        message(11, MessageDlg::Information);
    abortRequested = 0;
    // Cleared before the count is updated, or the button would stay enabled with no row ticked.
    converting = 0;
    updateSelectionCount();
}

// Converts one recording from opening to closing. Once the camera is open, failures do not return
// early: they set writeError and fall through to the end, where the output is taken back, mono
// mode is undone and the camera is closed.
bool RawBatchWnd::convertRow(Run& run, int row)
{
    CamDevice* camera = run.camera;
    if (descriptors) {
        if (camera->open(descriptors[row], 0) != 0) {
            message(1, MessageDlg::Error);
            return true; // the next ticked row is tried
        }
        camera->writeSettings();
        camera->refreshSettings();
    } else {
        // The segment is chosen before the load, which names none itself.
        camera->selectSegment(row);
        camera->loadFromSsd(nullptr, nullptr);
        camera->preparePlayback(false);
    }
    if (options.printTimeStamp && hooks.initTimeStampFields) hooks.initTimeStampFields(camera);

    uint32_t width = 0, height = 0, depth = 0;
    camera->imageSize(width, height, &depth);
    int64_t fromFrame = 0;
    // The last index is inclusive: 100 frames give 0 to 99.
    int64_t toFrame = int64_t(camera->parameter(ZQP_FRAMES)) - 1;
    const int64_t preTrigger = camera->parameter(ZQP_PRE_TRIG);
    const QString name = camera->cameraNameText();

    if (descriptors && options.convertClipped) {
        PlaybackMarkers markers;
        readPlaybackMarkers(&markers,
                            sourceFolder + QLatin1Char('/') + descriptorName(descriptors[row]));
        // Two zeros, as a missing file leaves them, mean the whole recording. With 100 frames,
        // markers 10 and 200 give frames 10 to 99, and 0 and 40 give 0 to 40.
        if (markers.StartIndex != 0) {
            fromFrame = qMax(0, markers.StartIndex);
            toFrame = qMin<int64_t>(markers.StopIndex, toFrame);
        } else if (markers.StopIndex != 0) {
            toFrame = qMin<int64_t>(markers.StopIndex, toFrame);
        }
    }
    // Both ends count, so 10 to 99 is 90 frames. These markers are read without clamping or
    // swapping, so the count can be zero or negative; the frame loop then does not run.
    const int64_t frameCount = toFrame - fromFrame + 1;

    const uint32_t format = uint32_t(options.format);
    int sourceDepth = int(depth);
    int outputDepth = sourceDepth;
    // Formats with this limit get 8 bits for grey and 24 for colour: 12 becomes 8, 36 becomes 24.
    if (ChvGetFormatCaps(format, CHV_CAP_LIMITED_8_24) != 0)
        outputDepth = sourceDepth <= 16 ? 8 : 24;
    const uint64_t pixels = uint64_t(width) * height;
    // Depths above 16 hold three samples a pixel: 640 x 480 is 307200 samples in grey and 921600
    // in colour.
    uint64_t sampleCount = sourceDepth <= 16 ? pixels : 3 * pixels;
    std::vector<uint8_t> converted;
    // Allocated only when the depth changes. The loop tests for an empty buffer to tell whether it
    // can use the camera's raw frame directly.
    if (outputDepth != sourceDepth) converted.assign(pixels * bytesPerPixel(outputDepth), 0);

    ImageFrameInfo& info = run.info;
    info.size = 48;
    info.width = width;
    info.height = height;
    info.bitDepth = uint32_t(outputDepth);
    info.layout = outputDepth <= 16 ? 1 : 2;
    info.fps = float(options.fps);
    info.modelCode = camera->descriptor().modelCode;
    info.serialNumber = camera->descriptor().serial;
    info.monoOutput = ChvGetFormatCaps(format, CHV_CAP_STORES_COLOUR) == 0 ? 1 : 0;
    info.modelClass = camera->modelClass();
    info.sequenceSource = 0;

    // The bar takes an int, so the count is held between 0 and INT_MAX.
    ui->Progress2->setRange(0, int(qBound<int64_t>(0, frameCount, INT_MAX)));
    ui->Progress2->setFormat(tr("Converting frame %v of %m (%p%)"));
    ui->Progress2->reset();
    ui->Progress1->setValue(++run.rowNumber);

    // Both the recording's and the user's names become one folder or file
    // name each: neither may climb out of the conversion folder.
    QString folderLeaf = name;
    // Segments of one camera share its name; the number gives each its own folder, such as "name
    // (2)" for row 1.
    if (storageCamera) folderLeaf += QStringLiteral(" (%1)").arg(row + 1);
    const QString folder = QDir::cleanPath(run.destination + QLatin1Char('/') +
                                           CamDevice::safeFolderComponent(folderLeaf));
    const QString prefix = options.prefix[0] ? CamDevice::safeFolderComponent(ExportText::fromField(
                                                   options.prefix, sizeof(options.prefix)))
                                             : QString();
    // What this recording's conversion made, taken back when it fails: a
    // failed conversion leaves no partial output behind.
    RunOutput made;
    made.makeFolder(folder);

    if (info.monoOutput) {
        // Holds until it is undone at the end, which matters because the camera goes on to the
        // next row or back to its owner.
        camera->setMonoOutput(1);
        if (outputDepth >= 24) {
            // From three channels to one: a 36-bit source written as 24 becomes 12 written as 8,
            // with a third of the samples.
            sourceDepth /= 3;
            outputDepth /= 3;
            sampleCount /= 3;
        }
    }
    // Counted after the mono step, so it is the size of what is written and may be less than the
    // converted buffer.
    const uint64_t frameBytes = pixels * bytesPerPixel(outputDepth);
    // An answer of -2 means one file per frame. Otherwise a single file is opened here and stays
    // open for the whole loop.
    const bool container = ChvGetFormatCaps(format, CHV_CAP_FILE_PER_FRAME) != -2;
    ChvHandle handle = 0;
    if (container) {
        const QString path =
            made.addFile(folder + QLatin1Char('/') + prefix + QLatin1Char('.') + run.extension);
        // An empty path from addFile counts as a failed open. The loop condition tests writeError,
        // so no frame is then read.
        if (path.isEmpty() || ChvOpen(QFile::encodeName(path).constData(), 1, &handle) != 0)
            run.writeError = true;
    }

    const bool stamp = hooks.timeStamp && hooks.timeStamp->enabled() && options.printTimeStamp;
    std::vector<uint8_t> stamped;
    for (int64_t i = 0; i < frameCount && !run.writeError; ++i) {
        const int64_t n = fromFrame + i;
        QString path;
        if (!container) {
            // Numbers count from the first converted frame when indexes are reset, otherwise from
            // the trigger: with 100 frames before it, frame 90 is "-000010" and frame 105 is
            // "000005". The negative format is one wider to make room for the sign.
            const int64_t number = options.resetIndexes ? i : n - preTrigger;
            const QString digits =
                QString::asprintf(number < 0 ? "%07lld" : "%06lld", static_cast<long long>(number));
            path = folder + QLatin1Char('/') + prefix + digits + QLatin1Char('.') + run.extension;
        }
        ui->Progress2->setValue(int(qMin<int64_t>(i + 1, INT_MAX)));

        // A frame that cannot be read (a raw file cut short) fails the run:
        // the buffer still holds the last good frame, not this one.
        const uint8_t* frame = nullptr;
        int read = 0;
        if (!converted.empty()) {
            read = camera->readImageConverted(0, uint32_t(n), converted.data(), sourceDepth,
                                              outputDepth, uint32_t(sampleCount));
            frame = converted.data();
        } else {
            read = camera->readFrameAt(0, uint32_t(n));
            frame = camera->rawBuffer();
        }
        if (read != 0) {
            run.writeError = true;
            break;
        }
        // The library reads a whole frame: a buffer that holds less is a frame
        // that cannot be written, not one to read past.
        const uint64_t available = converted.empty() ? camera->rawBufferBytes() : converted.size();
        if (frameBytes > available) {
            run.writeError = true;
            break;
        }
        // The first frame stands for the recording; later frames leave the preview alone.
        if (i == 0) showPreview(camera, width, height, run.previewRect);

        if (stamp) {
            // Runs before the stamp is drawn, with the frame's index in the recording and not its
            // place in the output.
            if (hooks.prepareTimeStampFrame) hooks.prepareTimeStampFrame(camera, uint32_t(n));
            // The camera's buffer stays as read; the stamp goes on a copy.
            stamped.assign(frame, frame + frameBytes);
            TimeStampBurnIn::burnIn(*hooks.timeStamp, stamped.data(), int(width), int(height),
                                    outputDepth);
            frame = stamped.data();
        }

        int result = 0;
        if (!container) {
            // Written under the run's own name for it; it takes its name when
            // the recording's conversion stands.
            const QString temp = made.addFile(path);
            ChvHandle file = 0;
            result = temp.isEmpty() ? -1 : ChvOpen(QFile::encodeName(temp).constData(), 1, &file);
            if (result == 0) {
                // The file holds a single frame, hence index 0 of 1.
                result = ChvWriteFrame(file, 0, 1, chvInfo(&info), run.palette, 0, frame);
                // Closed even after a failed write, so the handle is not leaked. The first error
                // is the one kept, and a failed close counts when the write went well.
                const int closed = ChvClose(file);
                if (result == 0) result = closed;
            }
        } else {
            // Frames are numbered from 0 in the output wherever the clip begins: frame 10 of a
            // clip 10 to 99 is index 0 of 90.
            result = ChvWriteFrame(handle, uint32_t(i), uint32_t(frameCount), chvInfo(&info),
                                   run.palette, 0, frame);
        }
        if (result != 0) {
            run.writeError = true;
            break;
        }
        emit frameConverted(row, int(i));

        // Lets the window repaint and brings in clicks on Abort, on the rows and on the close
        // button while the loop holds the GUI thread.
        QApplication::processEvents();
        if (abortRequested) {
            if (message(6, MessageDlg::Warning | MessageDlg::YesNo) == QMessageBox::Yes) {
                // The total announced so far was the full count, so the last frame is written once
                // more with a total that ends there: after i = 9 it is index 10 of 11, as the
                // final frame of a full run would be.
                if (container && ChvWriteFrame(handle, uint32_t(i + 1), uint32_t(i + 2),
                                               chvInfo(&info), run.palette, 0, frame) != 0)
                    run.writeError = true;
                break;
            }
            // Any other answer withdraws the request and the conversion goes on.
            abortRequested = 0;
        }
    }
    // A container is complete only once closed; a failed close is a failed write.
    if (handle != 0 && ChvClose(handle) != 0) run.writeError = true;
    // An aborted run without an error keeps the frames written so far. Keeping can fail as well,
    // and that is reported as a write error.
    if (run.writeError)
        made.takeBack();
    else if (!made.keep())
        run.writeError = true;

    if (info.monoOutput) camera->setMonoOutput(0);
    // Reading a recording for conversion changes none of its settings.
    if (descriptors) camera->closeUnchanged();
    return !(abortRequested || run.writeError);
}

// Draws the camera's current frame, fitted and centred on black, into the preview label. An empty
// frame or label, or a display buffer with fewer than 3 bytes a pixel, leaves the picture as it
// is.
void RawBatchWnd::showPreview(CamDevice* camera, uint32_t width, uint32_t height, const QRect& rect)
{
    if (width == 0 || height == 0 || rect.width() <= 0 || rect.height() <= 0) return;
    camera->convertToDisplay(hooks.rasterView);
    if (camera->displayBufferBytes() < uint64_t(width) * height * 3) return;
    // The image uses the display buffer without copying it, so it must not outlive this call. The
    // row length is given because QImage otherwise expects rows padded to 4 bytes.
    const QImage source(camera->displayBuffer(), int(width), int(height), int(width) * 3,
                        QImage::Format_RGB888);
    QImage scaled;
    // Fits the longer side first, then shrinks again if the other still overflows. A 1280 x 1024
    // frame in 200 x 100 becomes 200 x 160, then 125 x 100, drawn 37 pixels from the left.
    if (width >= height) {
        scaled = source.scaledToWidth(rect.width(), Qt::SmoothTransformation);
        if (scaled.height() > rect.height())
            scaled = scaled.scaledToHeight(rect.height(), Qt::SmoothTransformation);
    } else {
        scaled = source.scaledToHeight(rect.height(), Qt::SmoothTransformation);
        if (scaled.width() > rect.width())
            scaled = scaled.scaledToWidth(rect.width(), Qt::SmoothTransformation);
    }
    QImage shown(rect.size(), QImage::Format_RGB888);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.drawImage((rect.width() - scaled.width()) / 2, (rect.height() - scaled.height()) / 2,
                      scaled);
    // Painting has to end before the image is turned into a pixmap.
    painter.end();
    ui->Preview->setPixmap(QPixmap::fromImage(shown));
}
