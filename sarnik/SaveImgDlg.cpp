/*
 * Runs the image save dialog on its own copy of ConvertOptions, with helpers in ExportText for
 * text fields, codecs and the frame rate. The constructor builds the widgets, connects them and
 * then fills them from the record; after that the handlers write each change straight into
 * options, or into selectedCodec for the codec. The format comes first: the depth list, codec list
 * and rate field are derived from it and refilled when it changes. Typed frame numbers go through
 * the sliders, whose handlers keep the range in order. getOptions copies the result out without
 * reading any widget.
 */
#include "SaveImgDlg.h"

#include "Chartvel.h"
#include "ChartvelRecords.h"
#include "ExportForm.h"
#include "RoiEditDlg.h"
#include "SarnikDialogs.h"
#include "WidgetSizeTable.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cstring>

namespace ExportText {

// Stores text in a fixed-size field that always ends in a zero byte. At most capacity - 1
// characters are kept: with a capacity of 4, "abcdef" becomes "abc" and the zero. The cut is not
// reported, so reading the field back with fromField is the way to see what was kept.
void storeLatin1(char* field, int capacity, const QString& text)
{
    // A field of no bytes has no room even for the terminator, and a negative capacity would
    // become a huge size in the memset.
    if (capacity <= 0) return;
    const QByteArray bytes = text.toLatin1().left(capacity - 1);
    // Clearing the whole field supplies the terminator and leaves no tail of a longer earlier
    // text.
    std::memset(field, 0, size_t(capacity));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

QString fromField(const char* field, int capacity)
{
    // The record may come from anywhere: never read past the field.
    const char* end = static_cast<const char*>(std::memchr(field, 0, size_t(capacity)));
    // Without a zero byte the whole field is the text: a 4-byte field holding "abcd" gives all
    // four characters.
    return QString::fromLatin1(field, end ? int(end - field) : capacity);
}

// Fills codecs with at most max records for the format and picks the one in force. False means the
// format has no codecs at all; a listing that fails still returns true with count 0, so callers
// must look at count too.
bool listCodecs(int format, CodecInfo* codecs, int max, int& count, int& selected)
{
    count = 0;
    selected = 0;
    if (ChvGetFormatCaps(uint32_t(format), CHV_CAP_NO_CODECS) != 0) return false;
    CodecInfo current;
    std::memset(&current, 0, sizeof(current));
    ChvGetCodec(uint32_t(format), chvCodec(&current));
    // listed goes in holding the capacity and is read afterwards as the number of records; the
    // qMin below keeps count inside the array whatever number comes back.
    uint32_t listed = uint32_t(max);
    if (ChvListCodecs(uint32_t(format), chvCodec(codecs), &listed) != 0) listed = 0;
    count = int(qMin<uint32_t>(listed, uint32_t(max)));
    // The codec in force is found by its codecId, and its quality replaces the listed one so that
    // the current setting is what the dialog hands on. Without a match selected stays at 0, the
    // first entry.
    for (int i = 0; i < count; ++i)
        if (codecs[i].codecId == current.codecId) {
            selected = i;
            codecs[i].quality = current.quality;
        }
    return true;
}

// Shows the rate with two decimals (25 gives "25.00"), or the notApplicable text in a disabled
// field when the format has no rate. fps itself is not changed, so the rate comes back when a
// format that uses it is chosen.
void showFrameRate(QLineEdit* field, int format, double fps, const QString& notApplicable)
{
    const bool applies = ChvGetFormatCaps(uint32_t(format), CHV_CAP_NO_FRAME_RATE) == 0;
    field->setEnabled(applies);
    field->setText(applies ? QString::number(fps, 'f', 2) : notApplicable);
}

} // namespace ExportText

namespace {
// Position first, then size: x 16, y 8, width 640 and height 480 give "(16, 8) 640x480".
QString roiText(const RoiSelection& r)
{
    return QStringLiteral("(%1, %2) %3x%4")
        .arg(r.roiX)
        .arg(r.roiY)
        .arg(r.roiWidth)
        .arg(r.roiHeight);
}
} // namespace

// The dialog's widgets as plain pointers. They hold no value until setup has run, so nothing may
// use them before that.
struct SaveImgDlg::Form
{
    QLabel* ImgFldLbl;
    QLineEdit* ImgFld;
    QLabel* ImgPrefLbl;
    QLineEdit* ImgPrefix;
    QPushButton* ImgFldBrowse;
    QLabel* FTypeLbl;
    QComboBox* FTypeList;
    QComboBox* CodList;
    QLabel* OutPDLbl;
    QComboBox* OutPDList;
    QLabel* FpsLbl;
    QLineEdit* FpsEdit;
    QLabel* StartIdxLbl;
    QSlider* StartIdxSld;
    QLineEdit* StartIdxVal;
    QLabel* StopIdxLbl;
    QSlider* StopIdxSld;
    QLineEdit* StopIdxVal;
    QLabel* RoiLbl;
    QLabel* RoiVal;
    QPushButton* RoiEdit;
    QPushButton* ResetBtn;
    QPushButton* DeleteBtn;
    QPushButton* TStampBtn;
    QPushButton* RescaleBtn;
    QPushButton* btnSave;
    QPushButton* btnExit;

    void setup(QDialog* d)
    {
        d->setWindowTitle(SaveImgDlg::tr("Save Images"));
        d->resize(450, 350);
        d->setContextMenuPolicy(Qt::NoContextMenu);
        const ExportForm::Builder make(d);
        auto label = [&](const char* name, const QString& text) { return make.label(name, text); };
        auto button = [&](const char* name, const QString& text, bool checkable) {
            return make.button(name, text, checkable);
        };
        auto edit = [&](const char* name, bool readOnly) { return make.edit(name, readOnly); };
        auto combo = [&](const char* name) { return make.combo(name); };
        auto slider = [&](const char* name) { return make.slider(name); };

        ImgFldLbl = label("ImgFldLbl", SaveImgDlg::tr("Folder:"));
        ImgFld = edit("ImgFld", false);
        ImgPrefLbl = label("ImgPrefLbl", SaveImgDlg::tr("Prefix:"));
        ImgPrefix = edit("ImgPrefix", false);
        ImgPrefix->setMinimumWidth(170);
        ImgFldBrowse = button("ImgFldBrowse", SaveImgDlg::tr("Browse..."), false);
        FTypeLbl = label("FTypeLbl", SaveImgDlg::tr("File type:"));
        FTypeList = combo("FTypeList");
        CodList = combo("CodList");
        // Codec names are long ("Motion JPEG - YUV420"): the list is as wide as
        // its longest entry.
        CodList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        OutPDLbl = label("OutPDLbl", SaveImgDlg::tr("Pixel depth:"));
        OutPDList = combo("OutPDList");
        FpsLbl = label("FpsLbl", SaveImgDlg::tr("Output Fps:"));
        FpsLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FpsEdit = edit("FpsEdit", false);
        StartIdxLbl = label("StartIdxLbl", SaveImgDlg::tr("From"));
        StartIdxSld = slider("StartIdxSld");
        StartIdxSld->setMinimumHeight(32);
        StartIdxVal = edit("StartIdxVal", false);
        StopIdxLbl = label("StopIdxLbl", SaveImgDlg::tr("To"));
        StopIdxSld = slider("StopIdxSld");
        StopIdxVal = edit("StopIdxVal", false);
        RoiLbl = label("RoiLbl", SaveImgDlg::tr("Region of Interest:"));
        RoiVal = label("RoiVal", SaveImgDlg::tr("1920x1080"));
        RoiVal->setAlignment(Qt::AlignCenter);
        RoiEdit = button("RoiEdit", SaveImgDlg::tr("Edit ROI..."), false);
        ResetBtn = button("ResetBtn", SaveImgDlg::tr("Reset Indexes"), true);
        DeleteBtn = button("DeleteBtn", SaveImgDlg::tr("Delete after conversion"), true);
        TStampBtn = button("TStampBtn", SaveImgDlg::tr("Print time stamp on images"), true);
        RescaleBtn = button("RescaleBtn", SaveImgDlg::tr("Scale to original size (3D)"), true);
        btnSave = button("btnSave", SaveImgDlg::tr("Save"), false);
        btnExit = button("btnExit", SaveImgDlg::tr("Exit"), false);

        auto* top = new QVBoxLayout(d);
        top->setSpacing(5);
        // Never smaller than the rows need, so no text is cut.
        top->setSizeConstraint(QLayout::SetMinimumSize);
        // Each call adds one line to the dialog, so the order of the calls is the order from top
        // to bottom.
        auto row = [&](std::initializer_list<QWidget*> widgets, bool stretchBeforeLast = false) {
            top->addLayout(ExportForm::row(widgets, stretchBeforeLast));
        };
        row({ImgFldLbl, ImgFld});
        row({ImgPrefLbl, ImgPrefix, ImgFldBrowse}, true);
        row({FTypeLbl, FTypeList, CodList});
        // Enter accepts the dialog, wherever the focus is; no other button
        // takes it over when it gets the focus.
        for (QPushButton* b : {ImgFldBrowse, RoiEdit, ResetBtn, DeleteBtn, TStampBtn, RescaleBtn,
                               btnExit})
            b->setAutoDefault(false);
        btnSave->setDefault(true);
        row({OutPDLbl, OutPDList, FpsLbl, FpsEdit});
        auto* range = new QGridLayout;
        range->setSpacing(5);
        range->addWidget(StartIdxLbl, 0, 0);
        range->addWidget(StartIdxSld, 0, 1);
        range->addWidget(StartIdxVal, 0, 2);
        range->addWidget(StopIdxLbl, 1, 0);
        range->addWidget(StopIdxSld, 1, 1);
        range->addWidget(StopIdxVal, 1, 2);
        top->addLayout(range);
        row({RoiLbl, RoiVal, RoiEdit});
        top->addLayout(ExportForm::optionGrid(ResetBtn, DeleteBtn, TStampBtn, RescaleBtn));
        auto* bottom = new QHBoxLayout;
        bottom->setSpacing(5);
        bottom->addStretch();
        bottom->addWidget(btnSave);
        bottom->addWidget(btnExit);
        top->addLayout(bottom);

        QWidget* order[] = {ImgFld,   ImgPrefix,   ImgFldBrowse, FTypeList,  CodList,    OutPDList,
                            FpsEdit,  StartIdxSld, StartIdxVal,  StopIdxSld, StopIdxVal, RoiEdit,
                            ResetBtn, DeleteBtn,   RescaleBtn,   btnSave,    btnExit};
        // Each call links one neighbouring pair, so the array is the order in which Tab moves; a
        // control moved in the layout needs its place here changed as well.
        for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }
};

// The order of the steps matters: setup creates the widgets that connectControls needs, and
// fillFormatList may change options.format, which the three calls after it then use. The combo
// boxes can be filled with their handlers already connected because activated is emitted for the
// user's choices only.
SaveImgDlg::SaveImgDlg(const ConvertOptions& opts, QWidget* parent)
    : QDialog(parent), ui(new Form), options(opts)
{
    std::memset(codecs, 0, sizeof(codecs));
    ui->setup(this);
    connectControls();

    // No export removes its source: the flag only travels with the options,
    // so its button is shown but cannot be pressed.
    ui->DeleteBtn->setEnabled(false);
    ExportForm::styleCaptions({ui->ImgFldLbl, ui->ImgPrefLbl, ui->FTypeLbl, ui->OutPDLbl,
                               ui->FpsLbl, ui->StartIdxLbl, ui->StopIdxLbl, ui->RoiLbl});

    ui->ImgFld->setText(ExportText::fromField(options.folder, sizeof(options.folder)));
    ui->ImgPrefix->setText(ExportText::fromField(options.prefix, sizeof(options.prefix)));

    fillFormatList();
    fillDepthList(options.format);
    fillCodecList(options.format);
    updateFpsField(options.format);

    // Setting the sliders must not run the range checks against values not yet shown.
    const int first = options.firstFrame, last = options.lastFrame;
    for (QSlider* s : {ui->StartIdxSld, ui->StopIdxSld}) {
        QSignalBlocker block(s);
        // Sliders count from 0, not from the first frame: with rangeFirst 100 and rangeLast 199
        // they run from 0 to 99, and frame 150 sits at 50. A range that ends before it begins
        // gives a slider with the single position 0.
        s->setRange(0, qMax(0, options.rangeLast - options.rangeFirst));
    }
    {
        QSignalBlocker block(ui->StartIdxSld);
        ui->StartIdxSld->setValue(first - options.rangeFirst);
    }
    {
        QSignalBlocker block(ui->StopIdxSld);
        ui->StopIdxSld->setValue(last - options.rangeFirst);
    }
    ui->StartIdxVal->setText(QString::number(first));
    ui->StopIdxVal->setText(QString::number(last));
    // The validators work in real frame numbers, unlike the sliders, and belong to their fields,
    // which delete them.
    for (QLineEdit* e : {ui->StartIdxVal, ui->StopIdxVal})
        e->setValidator(new QIntValidator(options.rangeFirst, options.rangeLast, e));

    ui->ResetBtn->setChecked(options.resetIndexes != 0);
    ui->DeleteBtn->setChecked(options.deleteAfterConversion != 0);
    ui->TStampBtn->setChecked(options.printTimeStamp != 0);
    ui->RescaleBtn->setChecked(options.scaleFullSize != 0);
    // Scaling applies to stereo sources only; for others the button still shows the stored flag
    // but cannot be pressed.
    ui->RescaleBtn->setEnabled(options.stereoSource != 0);

    ui->RoiVal->setText(
        QStringLiteral("<p><font color=#FFAA34><b>%1</b></font></p>").arg(roiText(options.roi)));

    WidgetSizeTable::current().scaleDialog(this);
}

SaveImgDlg::~SaveImgDlg()
{
    // Form has no destructor, so this frees the set of pointers and none of the widgets.
    delete ui;
}

void SaveImgDlg::connectControls()
{
    // A new format can rule out the chosen depth and brings its own codecs, so everything that
    // depends on it is rebuilt. This also resets selectedCodec, whose old index would point into
    // another format's list.
    connect(ui->FTypeList, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        options.format = ui->FTypeList->itemData(index).toInt();
        fillDepthList(options.format);
        fillCodecList(options.format);
        updateFpsField(options.format);
    });
    // The row number serves as index into codecs because fillCodecList adds the rows in the order
    // of that array.
    connect(ui->CodList, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { selectedCodec = index; });
    connect(ui->OutPDList, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { options.outputDepth = ui->OutPDList->itemData(index).toInt(); });
    // An emptied field keeps the last rate, so the user can clear it and type anew. Otherwise the
    // rate is held between 1 and 60: 75 is stored as 60, and text that is no number counts as 0
    // and is stored as 1.
    connect(ui->FpsEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty()) return;
        options.fps = qBound(1.0, text.toDouble(), 60.0);
    });
    connect(ui->ImgPrefix, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty()) ExportText::storeLatin1(options.prefix, sizeof(options.prefix), text);
    });
    connect(ui->ImgFldBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, tr("Save directory"),
            ExportText::fromField(options.folder, sizeof(options.folder)),
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        if (chosen.isEmpty()) return;
        ExportText::storeLatin1(options.folder, sizeof(options.folder), QDir::cleanPath(chosen));
        // Shown from the record rather than from chosen, so the field displays the path as it was
        // stored.
        ui->ImgFld->setText(ExportText::fromField(options.folder, sizeof(options.folder)));
    });
    // A typed folder is taken as it stands (the save makes it when missing
    // and says so when it cannot); an empty one keeps the last.
    connect(ui->ImgFld, &QLineEdit::editingFinished, this, [this] {
        const QString typed = ui->ImgFld->text().trimmed();
        if (!typed.isEmpty())
            ExportText::storeLatin1(options.folder, sizeof(options.folder),
                                    QDir::cleanPath(QDir::fromNativeSeparators(typed)));
        ui->ImgFld->setText(ExportText::fromField(options.folder, sizeof(options.folder)));
    });
    // A typed frame goes through its slider, which keeps From before To.
    auto typedFrame = [this](QLineEdit* edit, QSlider* slider, const int& shown) {
        bool ok = false;
        const int frame = edit->text().toInt(&ok);
        if (ok) {
            const int value = qBound(0, frame - options.rangeFirst, slider->maximum());
            // A slider emits valueChanged only when its value really changes. If it moves, its
            // handler writes the text; if not, the text must be put back below, as when 500 is
            // typed with the slider already at its end of 199.
            if (value != slider->value()) {
                slider->setValue(value);
                return;
            }
        }
        edit->setText(QString::number(shown));
    };
    connect(ui->StartIdxVal, &QLineEdit::editingFinished, this, [this, typedFrame] {
        typedFrame(ui->StartIdxVal, ui->StartIdxSld, options.firstFrame);
    });
    connect(ui->StopIdxVal, &QLineEdit::editingFinished, this, [this, typedFrame] {
        typedFrame(ui->StopIdxVal, ui->StopIdxSld, options.lastFrame);
    });
    connect(ui->StartIdxSld, &QSlider::valueChanged, this, [this](int v) {
        int f = options.rangeFirst + v;
        // From stays at least one frame before To. With rangeFirst 100 and lastFrame 150, a slider
        // value of 60 means frame 160, which becomes 149, and the slider goes back to 49.
        if (f >= options.lastFrame) {
            f = options.lastFrame - 1;
            // Blocked so that the correction does not run this handler a second time.
            QSignalBlocker block(ui->StartIdxSld);
            ui->StartIdxSld->setValue(f - options.rangeFirst);
        }
        options.firstFrame = f;
        ui->StartIdxVal->setText(QString::number(f));
    });
    connect(ui->StopIdxSld, &QSlider::valueChanged, this, [this](int v) {
        int t = options.rangeFirst + v;
        // The mirror of the rule above: with firstFrame 120 and rangeFirst 100, a slider value of
        // 10 means frame 110, which becomes 121 at position 21.
        if (t <= options.firstFrame) {
            t = options.firstFrame + 1;
            QSignalBlocker block(ui->StopIdxSld);
            ui->StopIdxSld->setValue(t - options.rangeFirst);
        }
        options.lastFrame = t;
        ui->StopIdxVal->setText(QString::number(t));
    });
    connect(ui->ResetBtn, &QPushButton::clicked, this,
            [this] { toggleOption(ui->ResetBtn, options.resetIndexes); });
    connect(ui->DeleteBtn, &QPushButton::clicked, this,
            [this] { toggleOption(ui->DeleteBtn, options.deleteAfterConversion); });
    connect(ui->TStampBtn, &QPushButton::clicked, this,
            [this] { toggleOption(ui->TStampBtn, options.printTimeStamp); });
    connect(ui->RescaleBtn, &QPushButton::clicked, this,
            [this] { toggleOption(ui->RescaleBtn, options.scaleFullSize); });
    connect(ui->RoiEdit, &QPushButton::clicked, this, &SaveImgDlg::editRoi);
    // QDialog::accept is virtual, so the press arrives in SaveImgDlg::accept.
    connect(ui->btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// A line edit does not emit editingFinished while its validator refuses the text, so an unfinished
// frame number never reaches options. The fields are set back to the stored frames here, and the
// dialog closes with those.
void SaveImgDlg::accept()
{
    if (!ui->StartIdxVal->hasAcceptableInput())
        ui->StartIdxVal->setText(QString::number(options.firstFrame));
    if (!ui->StopIdxVal->hasAcceptableInput())
        ui->StopIdxVal->setText(QString::number(options.lastFrame));
    QDialog::accept();
}

// The flag in the record decides, not the button: the click has already flipped the checkable
// button, and setChecked brings it in line with the new flag. Any value other than 0 counts as set
// and becomes 0.
void SaveImgDlg::toggleOption(QPushButton* button, uint8_t& flag)
{
    flag = flag ? 0 : 1;
    button->setChecked(flag != 0);
}

void SaveImgDlg::editRoi()
{
    RoiEditDlg dlg(&options.roi, this);
    // The region is copied back and shown only after the dialog was accepted.
    if (SarnikDialogs::exec(dlg) != QDialog::Accepted) return;
    dlg.getRoi(&options.roi);
    ui->RoiVal->setText(roiText(options.roi));
}

// Lists the formats that can take this source. OfferedFormats ends with a 0 entry, and formats the
// library marks as not offered are left out. A recorded source of 24 bits or more needs a format
// that stores colour; camera sources and lower depths do not.
void SaveImgDlg::fillFormatList()
{
    ui->FTypeList->clear();
    for (int i = 0; OfferedFormats[i] != 0; ++i) {
        const int id = OfferedFormats[i];
        if (ChvGetFormatCaps(uint32_t(id), CHV_CAP_NOT_OFFERED) != 0) continue;
        if (options.cameraSource || ChvGetFormatCaps(uint32_t(id), CHV_CAP_STORES_COLOUR) != 0 ||
            options.sourceDepth < 24)
            ui->FTypeList->addItem(formatName(id), id);
    }
    const int current = ui->FTypeList->findData(options.format);
    ui->FTypeList->setCurrentIndex(current >= 0 ? current : 0);
    // If the stored format is not in the list, the first one takes its place, and the record must
    // follow before the depth and codec lists are built from it.
    options.format = ui->FTypeList->currentData().toInt();
}

void SaveImgDlg::fillDepthList(int format)
{
    ui->OutPDList->clear();
    const int source = options.sourceDepth;
    // These cases leave no choice: the depth is 8 for sources up to 16 bits and 24 above that, and
    // it overwrites the stored one.
    if (ChvGetFormatCaps(uint32_t(format), CHV_CAP_LIMITED_8_24) != 0 || source == 8 ||
        source == 24) {
        options.outputDepth = source <= 16 ? 8 : 24;
        ui->OutPDList->addItem(tr("%1 bit").arg(options.outputDepth), options.outputDepth);
        return;
    }
    // Colour depths go down by 3, one bit for each of the three channels: 36 offers 36, 33, 30, 27
    // and 24. Lower depths go down by single bits: 12 offers 12, 11, 10, 9 and 8.
    if (source > 24)
        for (int d = source; d >= 24; d -= 3)
            ui->OutPDList->addItem(tr("%1 bit").arg(d), d);
    else
        for (int d = source; d >= 8; --d)
            ui->OutPDList->addItem(tr("%1 bit").arg(d), d);
    const int current = ui->OutPDList->findData(options.outputDepth);
    // The record must say what the list shows, or the save would use a depth
    // nobody chose.
    ui->OutPDList->setCurrentIndex(current >= 0 ? current : 0);
    if (current < 0 && ui->OutPDList->count() > 0)
        options.outputDepth = ui->OutPDList->itemData(0).toInt();
}

void SaveImgDlg::fillCodecList(int format)
{
    ui->CodList->clear();
    // listCodecs sets codecCount to 0 in this case, so the loop below adds nothing and the list is
    // disabled with this one entry.
    if (!ExportText::listCodecs(format, codecs, MaxCodecs, codecCount, selectedCodec))
        ui->CodList->addItem(tr("No Codec"));
    for (int i = 0; i < codecCount; ++i) {
        const uint32_t pf = codecs[i].pixelFormat;
        // The check keeps the index inside the name table; an unknown pixel format leaves the part
        // after the dash empty.
        const QString pixelName = pf < 6 ? QLatin1String(PixelFormatNames[pf]) : QString();
        ui->CodList->addItem(QStringLiteral("%1 - %2").arg(
            ExportText::fromField(codecs[i].name, 128), pixelName));
    }
    ui->CodList->setCurrentIndex(selectedCodec);
    ui->CodList->setEnabled(codecCount != 0);
}

void SaveImgDlg::updateFpsField(int format)
{
    ExportText::showFrameRate(ui->FpsEdit, format, options.fps, tr("N/A"));
}

// Either pointer may be null. codecOut is left as it was when the format has no codecs or none
// were listed, so the caller must give it a sensible value beforehand.
void SaveImgDlg::getOptions(ConvertOptions* out, CodecInfo* codecOut) const
{
    if (out) *out = options;
    if (codecOut && codecCount > 0 &&
        ChvGetFormatCaps(uint32_t(options.format), CHV_CAP_NO_CODECS) == 0)
        *codecOut = codecs[qBound(0, selectedCodec, codecCount - 1)];
}
