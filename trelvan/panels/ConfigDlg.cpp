/*
 * Lets the user step through the program's general options on a private copy and hands the result
 * back on request. The constructor builds the widgets, brings the stored values into range,
 * derives the adapter and datagram indexes and then fills the texts. An arrow click goes through
 * OnMinus or OnPlus to step(), which changes one value and calls refreshTexts() to show it and fit
 * the rows. OnClose folds the state held in widgets and indexes back into the members, so
 * getOptions() is complete only after OK.
 */
#include "ConfigDlg.h"

#include "PanelKit.h"
#include "PanelStyle.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared by all instances for as long as the program runs, so a newly opened dialog starts on the
// tab used last. It is updated on each tab change, even if the dialog is cancelled later.
int g_lastOptionsTab = 0;

// Prefixes of the widgets' object names, indexed by row like the captions below: "Trace" becomes
// TraceMi, TraceVal and TracePl in buildTab. A new row needs an entry at the same position in both
// tables.
const char* const kRowNames[] = {"NetAd",  "NetPerf", "Jumbo", "ExpUnit", "PCIeMem",
                                 "DDRSeg", "FldName", "Fld3D", "AutoDwl", "Trace",
                                 "Bkg",    "View",    "TrgK",  "Language"};

const char* const kRowCaptions[] = {
    QT_TRANSLATE_NOOP("ConfigDlg", "Network Adapter"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Network Performance"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Ethernet Datagram Size"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Exposure Format"),
    QT_TRANSLATE_NOOP("ConfigDlg", "PCIe DMA buffer size"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Allow multiple acquisitions in camera DDR"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Acquisition Folder Name"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Save multi-camera images"),
    QT_TRANSLATE_NOOP("ConfigDlg", "After the Acquisition"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Enable Trace"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Background"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Show images with OpenGL"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Trigger Hot Key"),
    QT_TRANSLATE_NOOP("ConfigDlg", "Language")};

// Indexed by the datagram option plus one: -1 is "Optimal", 0 is "1500 (standard)" and 5 is
// "8680".
const char* const kJumboTexts[7] = {
    QT_TRANSLATE_NOOP("ConfigDlg", "Optimal"), QT_TRANSLATE_NOOP("ConfigDlg", "1500 (standard)"),
    QT_TRANSLATE_NOOP("ConfigDlg", "2920"),    QT_TRANSLATE_NOOP("ConfigDlg", "4360"),
    QT_TRANSLATE_NOOP("ConfigDlg", "5800"),    QT_TRANSLATE_NOOP("ConfigDlg", "7240"),
    QT_TRANSLATE_NOOP("ConfigDlg", "8680")};

struct TwoTexts
{
    const char* off;
    const char* on;
};

// Looks the text up in the context that the QT_TRANSLATE_NOOP marks name; under another context
// the translation would not be found.
QString tr2(const char* text)
{
    return QCoreApplication::translate("ConfigDlg", text);
}

// Wraps v into lo..hi the way the stepping does.
int wrap(int v, int lo, int hi)
{
    // Not a modulo: anything past one end lands exactly on the other, so wrap(7, 0, 6) is 0 and
    // wrap(-1, 0, 6) is 6. That suits steps of one.
    if (v < lo) return hi;
    if (v > hi) return lo;
    return v;
}

} // namespace

int ConfigDlg::lastOptionsTab()
{
    return g_lastOptionsTab;
}

// The row is not checked and must be a valid index into the caption table.
QString ConfigDlg::rowCaption(int row)
{
    return tr2(kRowCaptions[row]);
}

ConfigDlg::ConfigDlg(const ConfigOptions& options, QString downloadFolder, QString netAdapter,
                     QWidget* parent)
    : QDialog(parent), m_options(options), m_downloadFolder(std::move(downloadFolder)),
      m_netAdapter(std::move(netAdapter))
{
    // Comes first because the code below uses the folder field, the row widgets and the tabs that
    // it creates.
    buildForm();

    // A hand-edited settings store can hold anything; bring every value into
    // the range its row steps through so that no text table is read outside.
    ConfigOptions& o = m_options;
    o[ConfigOptions::DatagramSize] = std::clamp(o[ConfigOptions::DatagramSize], -1, 5);
    o[ConfigOptions::NetworkPerformance] =
        std::clamp(o[ConfigOptions::NetworkPerformance], 100, 15000);
    o[ConfigOptions::AutoDownloadOption] = std::clamp(o[ConfigOptions::AutoDownloadOption], 0, 2);
    o[ConfigOptions::TriggerHotKey] = std::clamp(o[ConfigOptions::TriggerHotKey], 0, 39);
    o[ConfigOptions::Language] = std::clamp(o[ConfigOptions::Language], 0, 3);
    // Must precede the clamp of the buffer size: std::clamp needs a lower bound no greater than
    // the upper one, and a negative maximum below -1 would break that.
    o[ConfigOptions::PCIeBufferMax] = std::max(o[ConfigOptions::PCIeBufferMax], 0);
    // The store also knows -2 for the size derived from the memory, which
    // the dialog offers as "Optimal" (0); it must not become -1, no buffer.
    if (o[ConfigOptions::PCIeBufferSize] < -1) o[ConfigOptions::PCIeBufferSize] = 0;
    o[ConfigOptions::PCIeBufferSize] =
        std::clamp(o[ConfigOptions::PCIeBufferSize], -1, int(o[ConfigOptions::PCIeBufferMax]));
    // Two-way options become exactly 0 or 1, whatever non-zero number was stored.
    for (int i : {ConfigOptions::ExposureUnits, ConfigOptions::AcqNameOption,
                  ConfigOptions::ViewOption, ConfigOptions::Trace, ConfigOptions::Save3DOption,
                  ConfigOptions::DDRSegments, ConfigOptions::AppBackground})
        o[i] = o[i] != 0 ? 1 : 0;

    m_folder->setText(m_downloadFolder);

    NetAdapterInfo records[MaxAdapters];
    // The count is limited to the array before it is used as a length, so the vector is never
    // filled from beyond the records; a negative count is treated as no adapters.
    const int count = std::clamp(listNetworkAdapters(records, MaxAdapters), 0, int(MaxAdapters));
    m_adapters = QVector<NetAdapterInfo>(records, records + count);
    // Index 0 means no particular adapter and i + 1 means entry i of m_adapters. A stored name
    // that is not in the list leaves the index at 0.
    m_adapterIndex = 0;
    for (int i = 0; i < count; ++i)
        if (QString::fromLatin1(records[i].name) == m_netAdapter) {
            m_adapterIndex = i + 1;
            break;
        }
    // One more than the adapters found, for the broadcast choice: three adapters give the indexes
    // 0 to 3.
    m_adapterChoices = count + 1;

    // The rule step() applies when this option changes, enforced here for a stored combination
    // that breaks it.
    if (o[ConfigOptions::AutoDownloadOption] == 1) o[ConfigOptions::AcqNameOption] = 0;
    // Moves the range -1 to 5 to the table index 0 to 6; OnClose subtracts the one again.
    m_jumboIndex = o[ConfigOptions::DatagramSize] + 1;

    for (RowWidgets& row : m_rows) {
        row.minus->setStyleSheet(PanelKit::imageButtonStyle(QStringLiteral("m_arr_left")));
        row.plus->setStyleSheet(PanelKit::imageButtonStyle(QStringLiteral("m_arr_right")));
        connect(row.minus, &QPushButton::clicked, this, &ConfigDlg::OnMinus);
        connect(row.plus, &QPushButton::clicked, this, &ConfigDlg::OnPlus);
    }
    for (QPushButton* b : {m_usb, m_gigE, m_pci})
        b->setStyleSheet(
            QStringLiteral("QPushButton:checked { color: #FFAA34; font-weight:bold; }"));
    connect(m_delete, &QPushButton::clicked, this, &ConfigDlg::eraseCfg);
    // The stored tab is limited to the tabs that exist. Connecting only afterwards means the slot
    // records later changes and not this restoring call.
    m_tab->setCurrentIndex(std::clamp(g_lastOptionsTab, 0, m_tab->count() - 1));
    connect(m_tab, &QTabWidget::currentChanged, this, [](int index) { g_lastOptionsTab = index; });
    // Has to follow the clamping and the two index assignments, since the texts are read from
    // them.
    refreshTexts();
    // A bit mask with 1 for USB, 2 for Giga-Ethernet and 4 for PCIe / TB3: a filter of 5 checks
    // the first and the last button.
    const int filter = o[ConfigOptions::CameraFilter];
    m_usb->setChecked(filter & 1);
    m_gigE->setChecked(filter & 2);
    m_pci->setChecked(filter & 4);
    PanelKit::scaleDialog(this);
    connect(m_ok, &QPushButton::clicked, this, &ConfigDlg::OnClose);
    connect(m_browse, &QPushButton::clicked, this, &ConfigDlg::OnBrowse);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Creates one page and stores the widgets of the listed rows in m_rows, where the rest of the
// class finds them by row number. A negative spacing leaves the style's default in place. The page
// starts without a parent; the tab widget takes it over in addTab().
QWidget* ConfigDlg::buildTab(const QString& objectName, const QList<int>& rows, int spacing,
                             int gridHorizontalSpacing, int gridVerticalSpacing)
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    if (spacing >= 0) layout->setSpacing(spacing);
    auto* grid = new QGridLayout;
    if (gridHorizontalSpacing >= 0) grid->setHorizontalSpacing(gridHorizontalSpacing);
    if (gridVerticalSpacing >= 0) grid->setVerticalSpacing(gridVerticalSpacing);
    int line = 0;
    for (int row : rows) {
        RowWidgets& w = m_rows[row];
        const QString name = QString::fromLatin1(kRowNames[row]);
        w.minus = new QPushButton(page);
        w.minus->setObjectName(name + QStringLiteral("Mi"));
        w.minus->setMinimumSize(40, 40);
        w.value = new QLabel(page);
        w.value->setObjectName(name + QStringLiteral("Val"));
        w.value->setAlignment(Qt::AlignCenter);
        // A long value wraps inside the row; it never widens the row and
        // pushes its arrows aside.
        w.value->setWordWrap(true);
        w.value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        w.value->setMinimumHeight(row == RowNetAdapter ? 50 : 40);
        // Resizes of the label then reach eventFilter(), which checks again whether the wrapped
        // text still fits.
        w.value->installEventFilter(this);
        w.plus = new QPushButton(page);
        w.plus->setObjectName(name + QStringLiteral("Pl"));
        w.plus->setMinimumSize(40, 40);
        grid->addWidget(w.minus, line, 0);
        grid->addWidget(w.value, line, 1);
        grid->addWidget(w.plus, line, 2);
        ++line;
    }
    // The values take the width the arrows leave.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    return page;
}

// The three row lists together must name each row exactly once. A row left out would keep null
// widgets, which the loops over m_rows use without a test, and a row named twice would lose its
// first set of widgets.
void ConfigDlg::buildForm()
{
    setObjectName(QStringLiteral("ConfigDlg"));
    setWindowTitle(tr("General Options"));
    resize(460, 515);
    setMinimumSize(460, 515);
    auto* top = new QVBoxLayout(this);
    top->setSpacing(6);
    top->setContentsMargins(10, 10, 10, 10);

    auto* folderLabel = new QLabel(tr("Download Folder:"), this);
    folderLabel->setObjectName(QStringLiteral("ImageFldLabel"));
    folderLabel->setMinimumHeight(20);
    top->addWidget(folderLabel);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("ImageFld"));
    // Typing is blocked, so the folder changes only through OnBrowse.
    m_folder->setReadOnly(true);
    m_folder->setMinimumHeight(25);
    top->addWidget(m_folder);
    auto* browseRow = new QHBoxLayout;
    browseRow->addStretch();
    m_browse = new QPushButton(tr("Browse..."), this);
    m_browse->setObjectName(QStringLiteral("Browse"));
    m_browse->setMinimumSize(80, 25);
    browseRow->addWidget(m_browse);
    top->addLayout(browseRow);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("Tab"));

    QWidget* camera = buildTab(
        QStringLiteral("tab_1"),
        {RowNetAdapter, RowNetPerf, RowJumbo, RowExpUnit, RowPCIeMem, RowDDRSeg}, 10, -1, -1);
    auto* filterRow = new QHBoxLayout;
    auto* linkLabel = new QLabel(tr("Camera Filter:"), camera);
    linkLabel->setObjectName(QStringLiteral("LinkLbl"));
    linkLabel->setMinimumHeight(30);
    filterRow->addWidget(linkLabel);
    auto makeFilter = [camera, filterRow](const QString& text, const char* name, int minWidth) {
        auto* b = new QPushButton(text, camera);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setMinimumSize(minWidth, 30);
        filterRow->addWidget(b);
        return b;
    };
    m_usb = makeFilter(tr("USB"), "btnUSB", 80);
    m_gigE = makeFilter(tr("Giga-Ethernet"), "btnGE", 110);
    m_pci = makeFilter(tr("PCIe / TB3"), "btnPCI", 90);
    // The cast holds because buildTab gives every page a QVBoxLayout as its top layout.
    static_cast<QVBoxLayout*>(camera->layout())->addLayout(filterRow);
    static_cast<QVBoxLayout*>(camera->layout())->addStretch();
    m_tab->addTab(camera, tr(" Camera "));

    QWidget* download =
        buildTab(QStringLiteral("tab_2"), {RowFldName, RowFld3D, RowAutoDwl}, 10, 10, 4);
    static_cast<QVBoxLayout*>(download->layout())->addStretch();
    m_tab->addTab(download, tr(" Download "));

    QWidget* general = buildTab(QStringLiteral("tab_3"),
                                {RowTrace, RowBkg, RowView, RowTrgKey, RowLanguage}, -1, 10, -1);
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addStretch();
    m_delete = new QPushButton(tr("Delete camera layouts"), general);
    m_delete->setObjectName(QStringLiteral("CfgDelete"));
    m_delete->setMinimumSize(190, 30);
    deleteRow->addWidget(m_delete);
    static_cast<QVBoxLayout*>(general->layout())->addLayout(deleteRow);
    static_cast<QVBoxLayout*>(general->layout())->addStretch();
    m_tab->addTab(general, tr(" General "));
    top->addWidget(m_tab);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("Ok"));
    m_ok->setMinimumSize(80, 25);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setMinimumSize(80, 25);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);

    const QString plainLabel = QStringLiteral("QLabel { color: rgba(255,170,52,192);}");
    folderLabel->setStyleSheet(plainLabel);
    linkLabel->setStyleSheet(plainLabel);
    for (RowWidgets& row : m_rows)
        row.value->setStyleSheet(QStringLiteral("QLabel {background-color:rgba(64,64,64,128); }"));
}

// Turns the current value of a row into display text from the working copy. Table lookups clamp
// their index once more, and an unknown row gives an empty string.
QString ConfigDlg::valueText(int row) const
{
    const ConfigOptions& o = m_options;
    auto pick = [&o](int index, const char* off, const char* on) {
        return tr2(o[index] ? on : off);
    };
    switch (row) {
    case RowNetAdapter:
        if (m_adapterIndex <= 0 || m_adapterIndex > m_adapters.size()) return tr("BROADCAST");
        {
            const NetAdapterInfo& a = m_adapters[m_adapterIndex - 1];
            // The break is markup, not a newline, so the caption that receives this text has to be
            // shown as rich text.
            return QString::fromLatin1(a.description) + QStringLiteral("<br/>[") +
                   ipv4Text(a.ipv4) + QStringLiteral("]");
        }
    case RowNetPerf:
        return QString::number(o[ConfigOptions::NetworkPerformance]);
    case RowJumbo:
        return tr2(kJumboTexts[std::clamp(m_jumboIndex, 0, 6)]);
    case RowExpUnit:
        return pick(ConfigOptions::ExposureUnits, QT_TRANSLATE_NOOP("ConfigDlg", "Microseconds"),
                    QT_TRANSLATE_NOOP("ConfigDlg", "Shutter Angle"));
    case RowPCIeMem: {
        // Three cases share one number: below zero stands for the box or board memory, zero shows
        // "Optimal" with the size from PCIeBufferOptimal, and a positive value is the size in GB.
        const int size = o[ConfigOptions::PCIeBufferSize];
        if (size < 0) return QStringLiteral("ZQ-RT Box/Board memory");
        if (size == 0)
            return QStringLiteral("%1 (%2 GB)")
                .arg(tr("Optimal"))
                .arg(o[ConfigOptions::PCIeBufferOptimal]);
        return QStringLiteral("%1 GB").arg(size);
    }
    case RowDDRSeg:
        return pick(ConfigOptions::DDRSegments, QT_TRANSLATE_NOOP("ConfigDlg", "No"),
                    QT_TRANSLATE_NOOP("ConfigDlg", "Yes"));
    case RowFldName:
        return pick(ConfigOptions::AcqNameOption,
                    QT_TRANSLATE_NOOP("ConfigDlg", "Automatic (date and time)"),
                    QT_TRANSLATE_NOOP("ConfigDlg", "Edit when save"));
    case RowFld3D:
        return pick(ConfigOptions::Save3DOption,
                    QT_TRANSLATE_NOOP("ConfigDlg", "In separate folders"),
                    QT_TRANSLATE_NOOP("ConfigDlg", "In the same folder"));
    case RowAutoDwl: {
        static const char* const texts[3] = {
            QT_TRANSLATE_NOOP("ConfigDlg", "Go to Playback Page"),
            QT_TRANSLATE_NOOP("ConfigDlg", "Download, arm (DDR) or add new segment (SSD)"),
            QT_TRANSLATE_NOOP("ConfigDlg", "Start playback")};
        return tr2(texts[std::clamp(int(o[ConfigOptions::AutoDownloadOption]), 0, 2)]);
    }
    case RowTrace:
        return pick(ConfigOptions::Trace, QT_TRANSLATE_NOOP("ConfigDlg", "OFF"),
                    QT_TRANSLATE_NOOP("ConfigDlg", "ON"));
    case RowBkg:
        return pick(ConfigOptions::AppBackground, QT_TRANSLATE_NOOP("ConfigDlg", "Dark Gray"),
                    QT_TRANSLATE_NOOP("ConfigDlg", "Solid Black"));
    case RowView:
        return pick(ConfigOptions::ViewOption, QT_TRANSLATE_NOOP("ConfigDlg", "No"),
                    QT_TRANSLATE_NOOP("ConfigDlg", "Yes"));
    case RowTrgKey: {
        // One number covers all keys: 0 is none, 1 is Space, 2 to 13 are F1 to F12 and 14 to 39
        // are A to Z. So 5 gives "F4", and 16 gives 'A' + 2, which is "C".
        const int key = std::clamp(int(o[ConfigOptions::TriggerHotKey]), 0, 39);
        if (key == 0) return tr("None");
        if (key == 1) return tr("Space");
        if (key <= 13) return tr2(QStringLiteral("F%1").arg(key - 1).toLatin1().constData());
        return tr2(QString(QChar('A' + key - 14)).toLatin1().constData());
    }
    case RowLanguage: {
        static const char* const texts[4] = {
            QT_TRANSLATE_NOOP("ConfigDlg", "English"), QT_TRANSLATE_NOOP("ConfigDlg", "German"),
            QT_TRANSLATE_NOOP("ConfigDlg", "Italian"), QT_TRANSLATE_NOOP("ConfigDlg", "Japanese")};
        return tr2(texts[std::clamp(int(o[ConfigOptions::Language]), 0, 3)]);
    }
    default:
        return QString();
    }
}

// Rewrites every row, because a step in one row can change the value of another. The fit comes
// last, as a new text may need more lines than the old one.
void ConfigDlg::refreshTexts()
{
    for (int row = 0; row < RowCount; ++row)
        m_rows[row].value->setText(PanelStyle::valueCaption(rowCaption(row), valueText(row)));
    fitValueRows();
}

bool ConfigDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on and not consumed. Growing a row can cause further resizes that return
    // here; this ends because a row grows only while its text needs more than its minimum height.
    if (event->type() == QEvent::Resize) fitValueRows();
    return QDialog::eventFilter(watched, event);
}

// A value wraps inside its row, and a long caption over its value takes
// three lines: the row grows to its lines, and the dialog with it, rather
// than cut the last one off. Only the shown page's rows have their width.
void ConfigDlg::fitValueRows()
{
    bool grown = false;
    for (int row = 0; row < RowCount; ++row) {
        QLabel* value = m_rows[row].value;
        // Nothing is visible while the constructor runs, so its call through refreshTexts()
        // changes no height.
        if (!value || !value->isVisible()) continue;
        const int height =
            std::max(row == RowNetAdapter ? 50 : 40, value->heightForWidth(value->width()));
        // Heights only ever grow: a row keeps the tallest size it has needed when a shorter text
        // follows.
        if (height <= value->minimumHeight()) continue;
        value->setMinimumHeight(height);
        grown = true;
    }
    if (!grown || !layout()) return;
    // The layout must take in the new row heights first, or the total minimum read next would
    // still be the old one.
    layout()->activate();
    setMinimumHeight(std::max(minimumHeight(), layout()->totalMinimumSize().height()));
}

// Moves one row's value by a direction of -1 or +1 and wraps at the ends. Only the working copy
// and the indexes change, so nothing reaches the caller before getOptions().
void ConfigDlg::step(int row, int direction)
{
    ConfigOptions& o = m_options;
    switch (row) {
    case RowNetAdapter:
        m_adapterIndex += direction;
        if (m_adapterIndex < 0) m_adapterIndex = m_adapterChoices - 1;
        if (m_adapterIndex >= m_adapterChoices) m_adapterIndex = 0;
        break;
    case RowNetPerf: {
        int& v = o.values[ConfigOptions::NetworkPerformance];
        // Steps by 100 and joins the ends 100 and 15000. A typed value off the grid is caught at
        // the ends: 250 goes down to 150 and then to 100, and 14950 goes up to 15000, not past it.
        if (direction < 0)
            v = v == 100 ? 15000 : (v < 200 ? 100 : v - 100);
        else
            v = v == 15000 ? 100 : (v > 14900 ? 15000 : v + 100);
        break;
    }
    case RowJumbo:
        m_jumboIndex = wrap(m_jumboIndex + direction, 0, 6);
        break;
    case RowPCIeMem:
        // The cycle includes -1 and 0 beside the sizes: with a maximum of 8, a step up from 8
        // gives -1 and a step down from -1 gives 8.
        o[ConfigOptions::PCIeBufferSize] =
            wrap(o[ConfigOptions::PCIeBufferSize] + direction, -1, o[ConfigOptions::PCIeBufferMax]);
        break;
    case RowTrgKey:
        o[ConfigOptions::TriggerHotKey] = wrap(o[ConfigOptions::TriggerHotKey] + direction, 0, 39);
        break;
    case RowLanguage:
        o[ConfigOptions::Language] = wrap(o[ConfigOptions::Language] + direction, 0, 3);
        break;
    case RowAutoDwl:
        o[ConfigOptions::AutoDownloadOption] =
            wrap(o[ConfigOptions::AutoDownloadOption] + direction, 0, 2);
        // Downloading right after the acquisition cannot stop to ask for a name.
        if (o[ConfigOptions::AutoDownloadOption] == 1) o[ConfigOptions::AcqNameOption] = 0;
        break;
    default: {
        // Maps each row to its two-way option; -1 marks the rows that have a case of their own
        // above. The entries follow the row order, so a new row must be added here too.
        static const int toggles[RowCount] = {-1,
                                              -1,
                                              -1,
                                              ConfigOptions::ExposureUnits,
                                              -1,
                                              ConfigOptions::DDRSegments,
                                              ConfigOptions::AcqNameOption,
                                              ConfigOptions::Save3DOption,
                                              -1,
                                              ConfigOptions::Trace,
                                              ConfigOptions::AppBackground,
                                              ConfigOptions::ViewOption,
                                              -1,
                                              -1};
        // A two-way option flips whichever arrow was pressed; the direction plays no part.
        if (row >= 0 && row < RowCount && toggles[row] >= 0)
            o[toggles[row]] = o[toggles[row]] ? 0 : 1;
        break;
    }
    }
    refreshTexts();
}

// All left arrows share this slot, and the sender tells which row was meant. OnPlus does the same
// for the right arrows.
void ConfigDlg::OnMinus()
{
    for (int row = 0; row < RowCount; ++row)
        if (sender() == m_rows[row].minus) step(row, -1);
}

void ConfigDlg::OnPlus()
{
    for (int row = 0; row < RowCount; ++row)
        if (sender() == m_rows[row].plus) step(row, +1);
}

// A press on the network performance value opens a number entry, as an alternative to many steps
// of 100. The label does not handle the press itself, so it travels up to the dialog, where
// childAt() finds the widget under it.
void ConfigDlg::mousePressEvent(QMouseEvent* event)
{
    if (childAt(event->pos()) != m_rows[RowNetPerf].value) {
        QDialog::mousePressEvent(event);
        return;
    }
    int entry = 0;
    // The limits match those in the constructor and in step(), so a typed number stays in the
    // range the arrows expect. The option is left alone unless askInt reports success.
    if (PanelKit::askInt(rowCaption(RowNetPerf), m_options[ConfigOptions::NetworkPerformance], 100,
                         15000, false, parentWidget(), &entry)) {
        m_options[ConfigOptions::NetworkPerformance] = entry;
        refreshTexts();
    }
}

void ConfigDlg::OnBrowse()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Download Folder"), m_folder->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled file dialog returns an empty string, which must not wipe the current folder.
    // Only the field changes here; m_downloadFolder follows in OnClose.
    if (!folder.isEmpty()) m_folder->setText(folder);
}

// Collects what step() does not keep in m_options: the datagram index, the folder, the adapter and
// the filter buttons. Cancel skips this, but values already stepped stay in m_options, so a caller
// should test the dialog's result before using getOptions().
void ConfigDlg::OnClose()
{
    m_options[ConfigOptions::DatagramSize] = m_jumboIndex - 1;
    m_downloadFolder = m_folder->text();
    // With no particular adapter chosen the name becomes "*ALL*". Passed to the constructor next
    // time, it matches no adapter of another name and so leads back to index 0.
    m_netAdapter = (m_adapterIndex <= 0 || m_adapterIndex > m_adapters.size())
                       ? QStringLiteral("*ALL*")
                       : QString::fromLatin1(m_adapters[m_adapterIndex - 1].name);
    // Uses the same bits the constructor reads: USB and PCIe / TB3 checked together give 1 | 4 =
    // 5, and no button checked gives 0.
    m_options[ConfigOptions::CameraFilter] =
        (m_usb->isChecked() ? 1 : 0) | (m_gigE->isChecked() ? 2 : 0) | (m_pci->isChecked() ? 4 : 0);
    done(QDialog::Accepted);
}

// Copies the results out; a null pointer skips a value the caller does not need.
void ConfigDlg::getOptions(ConfigOptions* options, QString* downloadFolder,
                           QString* netAdapter) const
{
    if (options) *options = m_options;
    if (downloadFolder) *downloadFolder = m_downloadFolder;
    if (netAdapter) *netAdapter = m_netAdapter;
}
