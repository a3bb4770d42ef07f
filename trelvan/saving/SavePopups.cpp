/*
 * Builds three small popups that share one look: a name edit, a layout name with its save button,
 * and a download bar. Sizes come from the application object, so each popup can work out its fixed
 * width by arithmetic instead of asking the layout. In the download bar, setOptions decides which
 * widgets are shown and how wide the bar is, setFileFormat keeps the chosen format and the button
 * captions in step, and clicks leave as signals carrying a format number. The file format is
 * static and so shared by every download popup.
 */
#include "SavePopups.h"

#include "MainWindow.h"
#include "QTNApplication.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Set on the popup itself and inherited by its child widgets; a disabled button turns grey and
// loses its bold face.
const char kPopupStyle[] =
    "QLabel { color: #fff; font-weight:bold; background-color:rgba(32,31,31,192); border:none; } "
    "QPushButton { color:#fff; font-weight:bold; } "
    "QPushButton:disabled { color:#444; font-weight:normal; }";
// A widget's own sheet wins over an inherited one, so buttons given this stay bold even when
// disabled, while the grey colour still comes from kPopupStyle.
const char kBoldButtonStyle[] = "QPushButton { font-weight:bold; }";

struct PopupMetrics
{
    // These sizes hold when there is no application object to ask, so a popup can be built without
    // one.
    int w = 88;
    int h = 40;
    int m = 4;
};

PopupMetrics metrics()
{
    PopupMetrics p;
    if (QTNApplication* a = QTNApplication::instance()) {
        const QSize s = a->widgetSize(29);
        p.w = s.width();
        p.h = s.height();
        p.m = a->margin();
    }
    return p;
}

// Building the layout with the popup as parent installs it there and gives the popup ownership of
// it.
QHBoxLayout* popupLayout(QLabel* popup, const PopupMetrics& p)
{
    popup->setStyleSheet(QLatin1String(kPopupStyle));
    auto* layout = new QHBoxLayout(popup);
    layout->setContentsMargins(p.m, p.m, p.m, p.m);
    layout->setSpacing(p.m);
    return layout;
}

} // namespace

// ---- acquisition name ------------------------------------------------------------

DailyFldEdit::DailyFldEdit(MainWindow* parent) : QLabel(parent)
{
    const PopupMetrics p = metrics();
    QHBoxLayout* layout = popupLayout(this, p);
    m_caption = new QLabel(tr("Edit Name:"), this);
    m_caption->setMinimumSize(p.w, p.h);
    m_edit = new QLineEdit(this);
    m_edit->setMinimumSize(p.w, p.h);
    layout->addWidget(m_caption);
    layout->addWidget(m_edit);
    // With the fallback sizes this is 4 * 88 + 2 * 4 = 360 wide and 40 + 2 * 4 = 48 high.
    resize(4 * p.w + 2 * p.m, p.h + 2 * p.m);
}

QString DailyFldEdit::text() const
{
    return m_edit->text();
}

void DailyFldEdit::setText(const QString& text)
{
    m_edit->setText(text);
    // Focus goes to the edit so that typing can start at once.
    m_edit->setFocus(Qt::OtherFocusReason);
}

// ---- layout name -----------------------------------------------------------------

SaveCfgOpt::SaveCfgOpt(MainWindow* parent) : QLabel(parent)
{
    const PopupMetrics p = metrics();
    QHBoxLayout* layout = popupLayout(this, p);
    m_edit = new QLineEdit(this);
    m_edit->setMinimumSize(p.w, p.h);
    m_save = new QPushButton(tr("Save\nLayout"), this);
    m_save->setMinimumSize(p.w, p.h);
    // The edit starts empty, and an empty layout name must not be saved.
    m_save->setEnabled(false);
    layout->addWidget(m_edit);
    layout->addWidget(m_save);
    resize(3 * (p.w + p.m), p.h + 2 * p.m);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text that changes while the edit is hidden leaves the button as it is.
        if (!m_edit->isHidden()) m_save->setEnabled(!text.isEmpty());
    });
    // Connects signal to signal: the receiver fetches the name through text().
    connect(m_save, &QPushButton::clicked, this, &SaveCfgOpt::saveConfiguration);
}

QString SaveCfgOpt::text() const
{
    return m_edit->text();
}

// ---- download ---------------------------------------------------------------------

SaveImgOpt::SaveImgOpt(MainWindow* parent) : QLabel(parent)
{
    const PopupMetrics p = metrics();
    QHBoxLayout* layout = popupLayout(this, p);
    m_edit = new QLineEdit(this);
    m_edit->setMinimumHeight(p.h);
    layout->addWidget(m_edit);
    // The format button has the last index but is added first, so it sits between the name edit
    // and the save buttons.
    m_buttons[4] = new QPushButton(this);
    m_buttons[4]->setMinimumSize(p.w, p.h);
    m_buttons[4]->setToolTip(tr("File format of the download"));
    layout->addWidget(m_buttons[4]);
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setMinimumSize(p.w, p.h);
        layout->addWidget(m_buttons[i]);
    }
    for (int i : {0, 1, 2, 4}) m_buttons[i]->setStyleSheet(QLatin1String(kBoldButtonStyle));
    setFileFormat(s_fileFormat);
    // Each click steps through 0, 1, 2, 3 and back to 0. With a compressed name set, 3 is followed
    // by 100, and 100 then falls under the ">= 3" case and returns to 0.
    connect(m_buttons[4], &QPushButton::clicked, this, [this] {
        const int next = s_fileFormat == 3 && !m_compressedName.isEmpty() ? 100
                         : s_fileFormat >= 3                              ? 0
                                                                          : s_fileFormat + 1;
        setFileFormat(next);
    });
    // The format is read at the click, not when connecting, so the signal carries the current
    // choice.
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { emit downloadImages(s_fileFormat); });
    connect(m_buttons[1], &QPushButton::clicked, this,
            [this] { emit downloadImagesAll(s_fileFormat); });
    // The video buttons send 4, a number setFileFormat does not accept as a file format, so a
    // receiver can tell them from the file buttons.
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { emit downloadImages(4); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { emit downloadImagesAll(4); });
    connect(m_edit, &QLineEdit::textChanged, this, &SaveImgOpt::OnLabelChange);
}

int SaveImgOpt::s_fileFormat = 0;

// An index outside 0 to 4 gives null, so callers must check the result.
QPushButton* SaveImgOpt::button(int index) const
{
    return index >= 0 && index < 5 ? m_buttons[index] : nullptr;
}

QString SaveImgOpt::formatName(int format) const
{
    switch (format) {
    case 100: return m_compressedName;
    case 1: return QStringLiteral("TIF");
    case 2: return QStringLiteral("JPG");
    case 3: return QStringLiteral("PNG");
    default: return QStringLiteral("RAW");
    }
}

// Running setFileFormat again renews the captions and drops format 100 to 0 when the new name is
// empty.
void SaveImgOpt::setCompressedName(const QString& name)
{
    m_compressedName = name;
    setFileFormat(s_fileFormat);
}

void SaveImgOpt::setFileFormat(int format)
{
    const bool compressed = format == 100 && !m_compressedName.isEmpty();
    // Formats 0 to 3 are taken as they are and 100 only with a compressed name; anything else,
    // such as 4 or -1, becomes 0.
    s_fileFormat = (format >= 0 && format <= 3) || compressed ? format : 0;
    const QString name = formatName(s_fileFormat);
    m_buttons[4]->setText(tr("Format\n%1").arg(name));
    m_buttons[0]->setText(tr("Save\n%1").arg(name));
    m_buttons[1]->setText(tr("Save all\n%1").arg(name));
}

QString SaveImgOpt::acquisitionName() const
{
    return m_edit->text();
}

// Adds up the width while showing or hiding each part, so a new widget needs both its visibility
// and its share of the width here. With the fallback sizes, no name edit, one segment and no video
// output it is 4 + 2 * 92 = 188; with the edit, two segments and video it is 7 * 92 = 644.
void SaveImgOpt::setOptions(int segments, int videoOutput, bool editName)
{
    const PopupMetrics p = metrics();
    int width = 0;
    if (editName) {
        m_edit->clear();
        m_edit->show();
        m_edit->setFocus(Qt::OtherFocusReason);
        // Clearing an edit that is already empty sends no textChanged, so the file buttons are
        // switched off here by hand.
        m_buttons[0]->setEnabled(false);
        m_buttons[1]->setEnabled(false);
        width = 2 * (p.w + p.m);
    } else {
        m_edit->hide();
        m_buttons[0]->setEnabled(true);
        m_buttons[1]->setEnabled(true);
        width = p.m;
    }
    // The format choice and the file "Save" button are always there.
    m_buttons[4]->show();
    m_buttons[0]->show();
    // Room for the two buttons that are always shown, format and save.
    width += 2 * (p.w + p.m);
    m_buttons[1]->setVisible(segments > 1);
    if (segments > 1) width += p.w + p.m;
    if (videoOutput != 0) {
        // 1 means HDMI; any other nonzero value is labelled SDI.
        const QString output = videoOutput == 1 ? QStringLiteral("HDMI") : QStringLiteral("SDI");
        m_buttons[2]->setText(tr("Save\n%1").arg(output));
        m_buttons[2]->show();
        width += p.w + p.m;
        m_buttons[3]->setText(tr("Save all\n%1").arg(output));
        m_buttons[3]->setVisible(segments > 1);
        if (segments > 1) width += p.w + p.m;
    } else {
        m_buttons[2]->hide();
        m_buttons[3]->hide();
    }
    resize(width, p.h + 2 * p.m);
}

void SaveImgOpt::OnLabelChange(const QString& text)
{
    // Without a visible edit no name is asked for, so the file buttons must stay as setOptions
    // left them. The video buttons do not depend on the name at all.
    if (m_edit->isHidden()) return;
    m_buttons[0]->setEnabled(!text.isEmpty());
    m_buttons[1]->setEnabled(!text.isEmpty());
}
