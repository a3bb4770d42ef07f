/*
 * Builds and runs the time stamp dialog around m_settings. Selecting a list row makes
 * OnRowChanged() store it in g_lastTimeStampItem and fill the item box through refreshItem(). An
 * arrow button reaches OnMinus() or OnPlus(), which find the control from the sender and call
 * step(); that changes m_settings and then redraws from it, so the captions show what the settings
 * hold. The check marks write straight into m_settings. The stored row is shared by all dialogs:
 * it selects the row a new one opens on and tells step() which field to change.
 */
#include "TimeStampDlg.h"

#include "PanelKit.h"
#include "PanelStyle.h"
#include "QFontSample.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Written only by OnRowChanged() after its range check, so it stays a valid field index.
int g_lastTimeStampItem = 0;
TimeStampDlg::Answerer g_timeStampAnswerer;

// Indexed by field kind, which is also the list row, so the order must follow the kinds in
// TimeStampSettings. The macro only marks the texts for translation; tr() looks them up when they
// are shown. An entry left out at the end would be a null pointer.
const char* const kItemNames[TimeStampSettings::FieldCount] = {
    QT_TRANSLATE_NOOP("TimeStampDlg", "Date"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Time"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Camera Name"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Acquisition Name"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Serial Number"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "IP Address"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Resolution"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Frame Index"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Fps"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Exposure"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Time from Trigger"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Time from Start"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "IRIG/GPS/PTP Time")};

// Indexed by the stored position number, so reordering these texts would mislabel saved positions.
const char* const kPositionTexts[TimeStampSettings::PositionCount] = {
    QT_TRANSLATE_NOOP("TimeStampDlg", "Top-Left"),      QT_TRANSLATE_NOOP("TimeStampDlg", "Top-Center"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Top-Right"),     QT_TRANSLATE_NOOP("TimeStampDlg", "Bottom-Left"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Bottom-Center"), QT_TRANSLATE_NOOP("TimeStampDlg", "Bottom-Right"),
    QT_TRANSLATE_NOOP("TimeStampDlg", "Center-Center")};

// The colour names are the settings' stored form; shown in the user's language.
QString shownColorName(const QString& name)
{
    // The lookup uses the TimeStampSettings context, not this dialog's. A name without a
    // translation comes back unchanged.
    return QCoreApplication::translate("TimeStampSettings", name.toLatin1().constData());
}

// Returns the untranslated caption, which the caller passes to tr(), or null when the kind has no
// such option.
const char* optionCaption(int kind, int option)
{
    // Option 1 is settled first because only IrigTime has one; the switch below then deals with
    // option 0.
    if (option == 1)
        return kind == TimeStampSettings::IrigTime
                   ? QT_TRANSLATE_NOOP("TimeStampDlg", "Leap seconds")
                   : nullptr;
    switch (kind) {
    case TimeStampSettings::FrameIndex:
        return QT_TRANSLATE_NOOP("TimeStampDlg", "Origin");
    case TimeStampSettings::FrameRate:
    case TimeStampSettings::Exposure:
        return QT_TRANSLATE_NOOP("TimeStampDlg", "Units");
    case TimeStampSettings::TimeFromTrigger:
    case TimeStampSettings::TimeFromStart:
        return QT_TRANSLATE_NOOP("TimeStampDlg", "Precision [digits]");
    case TimeStampSettings::IrigTime:
        return QT_TRANSLATE_NOOP("TimeStampDlg", "UTC Offset");
    default:
        return nullptr;
    }
}

} // namespace

void TimeStampDlg::setAnswerer(Answerer answerer)
{
    // Stays in force for every later dialog until it is replaced; an empty function brings back
    // the normal modal run.
    g_timeStampAnswerer = std::move(answerer);
}

int TimeStampDlg::exec()
{
    if (g_timeStampAnswerer) {
        const int code = g_timeStampAnswerer(*this);
        // QDialog::exec() is bypassed here, so the result is stored by hand to make result() agree
        // with the returned code.
        setResult(code);
        return code;
    }
    return QDialog::exec();
}

int TimeStampDlg::lastTimeStampItem()
{
    return g_lastTimeStampItem;
}

// The position of a text in the list is the stored option value, so inserting or reordering texts
// changes the meaning of saved settings. The texts are not passed through tr().
QStringList TimeStampDlg::optionTexts(int kind, int option)
{
    QStringList texts;
    if (option == 0) {
        switch (kind) {
        case TimeStampSettings::FrameIndex:
            return {QStringLiteral("Absolute"), QStringLiteral("Trigger position")};
        case TimeStampSettings::FrameRate:
            return {QStringLiteral("Fps"), QStringLiteral("Hz")};
        case TimeStampSettings::Exposure:
            return {QStringLiteral("us"), QStringLiteral("ms"), QStringLiteral("s")};
        case TimeStampSettings::TimeFromTrigger:
        case TimeStampSettings::TimeFromStart:
            // Seconds take indexes 0 to 6, milliseconds 7 to 10 and microseconds 11. A stored 9
            // therefore shows "2 (ms)".
            for (int d = 0; d <= 6; ++d)
                texts << QStringLiteral("%1 (s)").arg(d);
            for (int d = 0; d <= 3; ++d)
                texts << QStringLiteral("%1 (ms)").arg(d);
            texts << QStringLiteral("0 (us)");
            return texts;
        case TimeStampSettings::IrigTime:
            // Index 0 is -12 hours, so the index is the offset plus 12: 12 shows "UTC" and 17
            // shows "UTC +05:00". The sign is added separately so that the hour can be padded to
            // two digits from its absolute value.
            for (int h = -12; h <= 12; ++h)
                texts << (h == 0 ? QStringLiteral("UTC")
                                 : QStringLiteral("UTC %1%2:00")
                                       .arg(h < 0 ? '-' : '+')
                                       .arg(qAbs(h), 2, 10, QLatin1Char('0')));
            return texts;
        default:
            return texts;
        }
    }
    // Eleven texts from -5 to 5, so index 5 means zero and index 8 means 3.
    if (option == 1 && kind == TimeStampSettings::IrigTime)
        for (int s = -5; s <= 5; ++s)
            texts << QString::number(s);
    return texts;
}

TimeStampDlg::TimeStampDlg(const TimeStampSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings.deepCopy())
{
    // Must come first, because everything below uses the widgets it creates.
    buildForm();
    for (Row& row : m_rows)
        row.value->setStyleSheet(row.value->styleSheet() +
                                 QStringLiteral("QLabel {background-color:rgba(48,48,48,128); }"));

    const QSize itemSize = PanelStyle::size(25);
    for (int kind = 0; kind < TimeStampSettings::FieldCount; ++kind) {
        // Passing the list as parent appends the item and gives the list ownership. Adding in kind
        // order keeps row and kind equal, which the slots rely on.
        auto* item = new QListWidgetItem(tr(kItemNames[kind]), m_list);
        item->setSizeHint(itemSize);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_settings.field(kind)->enabled ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setFocusPolicy(Qt::NoFocus);
    // Connected after the list is filled, so that setting the first check states does not run
    // OnItemChanged(), and before setCurrentRow() below, whose signal is needed.
    connect(m_list, &QListWidget::currentRowChanged, this, &TimeStampDlg::OnRowChanged);
    connect(m_list, &QListWidget::itemChanged, this, &TimeStampDlg::OnItemChanged);

    for (Row& row : m_rows) {
        row.minus->setStyleSheet(PanelKit::imageButtonStyle(QStringLiteral("left")));
        row.plus->setStyleSheet(PanelKit::imageButtonStyle(QStringLiteral("right")));
        connect(row.minus, &QPushButton::clicked, this, &TimeStampDlg::OnMinus);
        connect(row.plus, &QPushButton::clicked, this, &TimeStampDlg::OnPlus);
    }
    // Clears the check marks only; positions, options, fonts and colours keep their values.
    connect(m_reset, &QPushButton::clicked, this, &TimeStampDlg::uncheckAll);
    m_enable->setChecked(m_settings.enabled());
    // The clicked signal comes from the user's action and not from setChecked(), so loading the
    // state never writes it back.
    connect(m_enable, &QCheckBox::clicked, this, [this](bool on) { m_settings.setEnabled(on); });

    refreshCommon();
    const int row = qBound(0, g_lastTimeStampItem, TimeStampSettings::FieldCount - 1);
    // A new list has no current row, so this fires OnRowChanged(), which gives the item box its
    // title and first values. Without it the box would stay blank until the user picked a row.
    m_list->setCurrentRow(row);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TimeStampDlg::buildForm()
{
    setObjectName(QStringLiteral("TimeStampDlg"));
    setWindowTitle(tr("Time Stamp Configuration"));
    // The layout keeps the least height its rows need; a fixed minimum
    // below it cut the two-line values.
    resize(440, 459);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(8);
    top->setContentsMargins(8, 8, 8, 8);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setVerticalSpacing(4);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The list spans three grid rows, beside the enable box and the two groups.
    grid->addWidget(m_list, 0, 0, 3, 1);
    m_enable = new QCheckBox(tr("Enable time stamp."), this);
    m_enable->setObjectName(QStringLiteral("btnTSEnable"));
    m_enable->setMinimumHeight(22);
    grid->addWidget(m_enable, 0, 1);
    m_itemBox = new QGroupBox(tr("Item"), this);
    m_itemBox->setObjectName(QStringLiteral("groupBox1"));
    grid->addWidget(m_itemBox, 1, 1);
    auto* common = new QGroupBox(tr("Common settings"), this);
    common->setObjectName(QStringLiteral("groupBox2"));
    grid->addWidget(common, 2, 1);
    // The stretch factor sends extra height to the grid, while the button bar keeps its own.
    top->addLayout(grid, 1);

    // Creates one minus, value and plus line and stores the pointers in the given Row, so
    // OnMinus() and OnPlus() can match their sender. Object names are the base plus a suffix:
    // "Pos" gives "PosMi", "PosVal" and "PosPl".
    auto makeRow = [](QWidget* box, QGridLayout* layout, int line, const char* name, Row& row) {
        const QString base = QString::fromLatin1(name);
        row.minus = new QPushButton(box);
        row.minus->setObjectName(base + QStringLiteral("Mi"));
        row.minus->setMinimumSize(32, 32);
        row.value = new QLabel(box);
        row.value->setObjectName(base + QStringLiteral("Val"));
        // No fixed minimum: the caption and its value take two lines, and a
        // fixed 32 pixels let a short dialog cut the value in half.
        row.value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row.value->setAlignment(Qt::AlignCenter);
        row.plus = new QPushButton(box);
        row.plus->setObjectName(base + QStringLiteral("Pl"));
        row.plus->setMinimumSize(32, 32);
        layout->addWidget(row.minus, line, 0);
        layout->addWidget(row.value, line, 1);
        layout->addWidget(row.plus, line, 2);
    };

    auto* itemGrid = new QGridLayout(m_itemBox);
    itemGrid->setObjectName(QStringLiteral("gridLayout_2"));
    itemGrid->setSpacing(4);
    itemGrid->setContentsMargins(8, 12, 8, 8);
    makeRow(m_itemBox, itemGrid, 0, "Pos", m_rows[Position]);
    makeRow(m_itemBox, itemGrid, 1, "Opt1", m_rows[Option1]);
    makeRow(m_itemBox, itemGrid, 2, "Opt2", m_rows[Option2]);
    // The empty fourth row takes the spare height, so the lines stay at the top when refreshItem()
    // hides the option rows.
    itemGrid->setRowStretch(3, 1);

    auto* commonGrid = new QGridLayout(common);
    commonGrid->setObjectName(QStringLiteral("gridLayout"));
    commonGrid->setHorizontalSpacing(4);
    commonGrid->setContentsMargins(8, 8, 8, 8);
    makeRow(common, commonGrid, 0, "FontNm", m_rows[FontName]);
    makeRow(common, commonGrid, 1, "FontSz", m_rows[FontSize]);
    makeRow(common, commonGrid, 2, "FontCl", m_rows[FontColor]);
    makeRow(common, commonGrid, 3, "BkgCl", m_rows[BackgroundColor]);
    m_sample = new QFontSample(common);
    m_sample->setObjectName(QStringLiteral("FontSample"));
    m_sample->setMinimumHeight(30);
    commonGrid->addWidget(m_sample, 4, 0, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout"));
    bottom->setSpacing(5);
    m_reset = new QPushButton(tr("Reset"), this);
    m_reset->setObjectName(QStringLiteral("ResetBtn"));
    m_reset->setMinimumSize(80, 25);
    m_reset->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->addWidget(m_reset);
    bottom->addStretch();
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("Ok"));
    m_ok->setMinimumSize(80, 25);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setMinimumSize(80, 25);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    top->addLayout(bottom);
}

// Shows the caption in bold white with the value in amber on a second line. Both texts go into one
// arg() call, so a percent sign followed by a digit in the caption is not taken for a placeholder.
void TimeStampDlg::setCaption(int control, const QString& caption, const QString& value)
{
    m_rows[control].value->setText(tr("<p align=center><font color=#fff><b>%1</b></font><br/><font "
                                      "color=#FFAA34><b>%2</b></font></p>")
                                       .arg(caption, value));
}

void TimeStampDlg::OnRowChanged(int nRow)
{
    // Qt reports -1 when the list has no current row; the stored row and the box then stay as they
    // were.
    if (nRow < 0 || nRow >= TimeStampSettings::FieldCount) return;
    g_lastTimeStampItem = nRow;
    m_itemBox->setTitle(tr(kItemNames[nRow]));
    refreshItem(nRow);
}

void TimeStampDlg::OnItemChanged(QListWidgetItem* pItem)
{
    // The changed item need not be the selected one, since a box can be ticked on any row, so the
    // row is taken from the item and not from g_lastTimeStampItem.
    const int row = m_list->row(pItem);
    if (TimeStampField* f = m_settings.field(row))
        f->enabled = pItem->checkState() == Qt::Checked ? 1 : 0;
}

void TimeStampDlg::uncheckAll()
{
    // Each item that really changes emits itemChanged, and OnItemChanged() then clears the field's
    // enabled flag. Blocking the list's signals here would leave m_settings out of step with the
    // marks.
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(Qt::Unchecked);
}

void TimeStampDlg::refreshItem(int row)
{
    const TimeStampField* f = m_settings.field(row);
    if (!f) return;
    // The position is bounded before it is used as an index, so a stored number out of range shows
    // the nearest text.
    setCaption(Position, tr("Position"),
               tr(kPositionTexts[qBound(0, f->position, TimeStampSettings::PositionCount - 1)]));
    // Depends on the numbering of the kinds: those with an option must start at FrameIndex and run
    // to the end. A new kind without options has to come before it, or its row would show an old
    // caption.
    const bool hasOption1 = row >= TimeStampSettings::FrameIndex;
    const bool hasOption2 = row == TimeStampSettings::IrigTime;
    for (QWidget* w : {static_cast<QWidget*>(m_rows[Option1].minus),
                       static_cast<QWidget*>(m_rows[Option1].value),
                       static_cast<QWidget*>(m_rows[Option1].plus)})
        w->setVisible(hasOption1);
    for (QWidget* w : {static_cast<QWidget*>(m_rows[Option2].minus),
                       static_cast<QWidget*>(m_rows[Option2].value),
                       static_cast<QWidget*>(m_rows[Option2].plus)})
        w->setVisible(hasOption2);
    // A kind without the option is skipped, leaving the old text in a row that was hidden above.
    for (int option = 0; option < 2; ++option) {
        const char* caption = optionCaption(row, option);
        const QStringList texts = optionTexts(row, option);
        if (!caption || texts.isEmpty()) continue;
        // A value from an old or hand-edited settings store shows the nearest text.
        const QString value = texts[qBound(0, f->option(option), texts.size() - 1)];
        setCaption(option == 0 ? Option1 : Option2, tr(caption), value);
    }
}

void TimeStampDlg::refreshCommon()
{
    setCaption(FontName, tr("Font Name"), m_settings.fontFace());
    setCaption(FontSize, tr("Font Size"), QString::number(m_settings.fontSize()));
    setCaption(FontColor, tr("Font Color"), shownColorName(m_settings.textColorName()));
    setCaption(BackgroundColor, tr("Background Color"), shownColorName(m_settings.backgroundColorName()));
    // The sample gets the font and both colours again after every common change, so it follows the
    // captions.
    m_sample->setSample(m_settings.font(), m_settings.textColor(), m_settings.backgroundColor(),
                        tr("Sample"));
}

// The direction is -1 or +1. Position and options belong to the selected field and redraw the item
// box; fonts and colours are common to all fields and redraw the common box.
void TimeStampDlg::step(int control, int direction)
{
    // The same row the item box shows, because OnRowChanged() sets both together.
    const int row = g_lastTimeStampItem;
    switch (control) {
    case Position:
        direction < 0 ? m_settings.previousPosition(row) : m_settings.nextPosition(row);
        refreshItem(row);
        break;
    case Option1:
    case Option2: {
        // Turns the control into the option number that the settings expect.
        const int option = control == Option1 ? 0 : 1;
        direction < 0 ? m_settings.decrementOption(row, option)
                      : m_settings.incrementOption(row, option);
        refreshItem(row);
        break;
    }
    case FontName:
        direction < 0 ? m_settings.previousFont() : m_settings.nextFont();
        refreshCommon();
        break;
    case FontSize:
        direction < 0 ? m_settings.previousFontSize() : m_settings.nextFontSize();
        refreshCommon();
        break;
    case FontColor: {
        // The text colour never takes index 0, the transparent entry.
        int index = m_settings.textColorIndex() + direction;
        // Wraps between 1 and the last colour: minus at 1 gives 0 and goes to the last entry, and
        // plus at the last entry goes back to 1.
        if (index < 1) index = TimeStampSettings::ColorCount - 1;
        if (index > TimeStampSettings::ColorCount - 1) index = 1;
        m_settings.setTextColorIndex(index);
        refreshCommon();
        break;
    }
    case BackgroundColor: {
        // Unlike the text colour, the background may take index 0, so the cycle runs through every
        // entry.
        int index = m_settings.backgroundColorIndex() + direction;
        if (index < 0) index = TimeStampSettings::ColorCount - 1;
        if (index > TimeStampSettings::ColorCount - 1) index = 0;
        m_settings.setBackgroundColorIndex(index);
        refreshCommon();
        break;
    }
    default:
        break;
    }
}

void TimeStampDlg::OnMinus()
{
    // sender() is set only while a signal is being delivered, so a direct call matches no button
    // and changes nothing. Each button belongs to one row, so a click makes one step.
    for (int c = 0; c < ControlCount; ++c)
        if (sender() == m_rows[c].minus) step(c, -1);
}

void TimeStampDlg::OnPlus()
{
    for (int c = 0; c < ControlCount; ++c)
        if (sender() == m_rows[c].plus) step(c, +1);
}
