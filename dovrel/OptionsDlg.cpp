/*
 * Builds the options dialog in code and fills it once, in the constructor, from the folder and
 * options passed in. From then on the widgets hold the only state: the getters read it out of them
 * at each call, so the dialog object must still exist when they are used. The folder field is
 * read-only and changes only through OnBrowse, which asks either an installed chooser or the file
 * dialog. Exit accepts the dialog, but nothing resets the widgets when it is dismissed another
 * way, so the getters return the edited values then too.
 */
#include "OptionsDlg.h"

#include "QDVApplication.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returned by reference so that setFolderChooser assigns to the very static that OnBrowse reads.
// It is one pointer for the whole process, and null selects the real file dialog.
OptionsDlg::FolderChooser& chooser()
{
    static OptionsDlg::FolderChooser instance = nullptr;
    return instance;
}

// The layout starts without a parent; the constructor's addLayout hands it to the outer layout,
// which then owns it. A negative spacing keeps the style's default, while 0 is a real value that
// puts the items edge to edge.
QHBoxLayout* row(const char* name, int spacing = -1)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QString::fromLatin1(name));
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Index and data of each item agree, 0 for off and 1 for on. The constructor selects by index and
// the getters read the data, so the order of the two items matters.
QComboBox* onOff(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A free function has no tr of its own; going through OptionsDlg keeps the texts in the
    // dialog's translation context.
    box->addItem(OptionsDlg::tr("Disable"), 0);
    box->addItem(OptionsDlg::tr("Enable"), 1);
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

// Reaches dialogs that are already open as well, since OnBrowse looks the chooser up at each
// press. Null brings the file dialog back.
void OptionsDlg::setFolderChooser(FolderChooser c) { chooser() = c; }

OptionsDlg::OptionsDlg(const QString& downloadFolder, const GeneralOptions* options, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(tr("General options"));
    resize(340, 290);

    // The rows set the least size (scaled fonts need more than 290 pixels):
    // a smaller dialog would press the folder field onto Browse.
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSizeConstraint(QLayout::SetMinimumSize);

    auto* folderBox = new QVBoxLayout;
    folderBox->setObjectName(QStringLiteral("verticalLayout"));
    QLabel* folderLabel = label(this, "fldLbl", tr("Download folder:"));
    folderLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    folderLabel->setMinimumHeight(20);
    m_folder = edit(this, "fldEdit");
    m_folder->setReadOnly(true);
    m_folder->setMinimumHeight(25);
    // 324 pixels: the dialog's initial width less the 8-pixel margin on either side.
    m_folder->setMinimumWidth(340 - 16);
    folderBox->addWidget(folderLabel);
    folderBox->addWidget(m_folder);
    outer->addLayout(folderBox);

    QHBoxLayout* browseRow = row("horizontalLayout_6");
    // The expanding spacer takes the spare width and so pushes Browse to the right edge; the Exit
    // row uses the same means.
    browseRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_browse = new QPushButton(tr("Browse..."), this);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setMinimumSize(80, 25);
    browseRow->addWidget(m_browse);
    outer->addLayout(browseRow);

    QHBoxLayout* languageRow = row("horizontalLayout");
    languageRow->addWidget(label(this, "lngLbl", tr("Language:")));
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("lngList"));
    languageRow->addWidget(m_language);
    outer->addLayout(languageRow);

    QHBoxLayout* hubRow = row("horizontalLayout_2");
    hubRow->addWidget(label(this, "lynLbl", tr("Detect Lynhub:")));
    m_hub = onOff(this, "lynList");
    hubRow->addWidget(m_hub);
    outer->addLayout(hubRow);

    QHBoxLayout* temperatureRow = row("horizontalLayout_3");
    temperatureRow->addWidget(label(this, "tempLbl", tr("Show camera temperature:")));
    m_temperature = onOff(this, "tempList");
    temperatureRow->addWidget(m_temperature);
    outer->addLayout(temperatureRow);

    // With stretch 1 against the field's 0, the label of a port row takes the spare width and the
    // field stays near its preferred size.
    QSizePolicy portPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    portPolicy.setHorizontalStretch(1);
    QHBoxLayout* vscRow = row("horizontalLayout_4", 0);
    QLabel* vscLabel = label(this, "VCLbl", tr("Video Server Controller Port:"));
    vscLabel->setSizePolicy(portPolicy);
    m_vscPort = edit(this, "VCEdit");
    vscRow->addWidget(vscLabel);
    vscRow->addWidget(m_vscPort);
    outer->addLayout(vscRow);

    QHBoxLayout* cvRow = row("horizontalLayout_5", 0);
    QLabel* cvLabel = label(this, "CVLbl", tr("CyanView GWY Controller Port:"));
    cvLabel->setSizePolicy(portPolicy);
    m_cvPort = edit(this, "CVEdit");
    cvRow->addWidget(cvLabel);
    cvRow->addWidget(m_cvPort);
    outer->addLayout(cvRow);

    QHBoxLayout* exitRow = row("horizontalLayout_7", 0);
    exitRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_exit = new QPushButton(tr("Exit"), this);
    m_exit->setObjectName(QStringLiteral("btnExit"));
    m_exit->setMinimumSize(80, 25);
    exitRow->addWidget(m_exit);
    outer->addLayout(exitRow);

    setTabOrder(m_folder, m_browse);
    setTabOrder(m_browse, m_language);
    setTabOrder(m_language, m_exit);

    m_folder->setText(downloadFolder);
    connect(m_exit, &QPushButton::pressed, this, &QDialog::accept);
    connect(m_browse, &QPushButton::pressed, this, &OptionsDlg::OnBrowse);

    // Added in the order of their codes, because the constructor selects by index while language()
    // returns the data. An entry inserted in the middle would make the two disagree.
    m_language->addItem(tr("English"), 0);
    m_language->addItem(tr("German"), 1);
    m_language->addItem(tr("Italian"), 2);
    m_language->addItem(tr("Japanese"), 3);

    // Null options give the struct's defaults: English, both switches off and both ports 0. The
    // pointer is read here only and not kept.
    const GeneralOptions defaults;
    const GeneralOptions& o = options ? *options : defaults;
    // A code outside the list is forced to its nearest end, -1 to English and 9 to Japanese; an
    // index out of range would leave the box without a selection.
    m_language->setCurrentIndex(qBound(0, o.language, m_language->count() - 1));
    m_hub->setCurrentIndex(o.detectHub ? 1 : 0);
    m_temperature->setCurrentIndex(o.showTemperature ? 1 : 0);
    m_vscPort->setText(QString::number(o.videoServerControllerPort));
    m_cvPort->setText(QString::number(o.cyanViewControllerPort));

    if (dvApp)
        dvApp->scaleDialog(this);
    // Labels are found by the object names given above. A name that matches none is skipped
    // silently, so a renamed label would just lose its colour.
    for (const char* name : {"fldLbl", "lngLbl", "lynLbl", "tempLbl", "CVLbl", "VCLbl"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            l->setStyleSheet(QStringLiteral("QLabel { color: rgba(255,170,52,192); }"));
}

void OptionsDlg::OnBrowse()
{
    // Stays empty when the choice is cancelled, which leaves the shown folder as it was.
    QString folder;
    if (chooser())
        folder = chooser()(this, m_folder->text());
    else
        folder = QFileDialog::getExistingDirectory(this, tr("Open Download Folder"), m_folder->text(),
                                                   QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

QString OptionsDlg::downloadFolder() const { return m_folder->text(); }
int OptionsDlg::language() const { return m_language->currentData().toInt(); }
bool OptionsDlg::detectHub() const { return m_hub->currentData().toInt() == 1; }
bool OptionsDlg::showTemperature() const { return m_temperature->currentData().toInt() == 1; }

// An empty or non-numeric field reads as 0, the same value as the default port.
int OptionsDlg::videoServerControllerPort() const { return m_vscPort->text().toInt(); }
int OptionsDlg::cyanViewControllerPort() const { return m_cvPort->text().toInt(); }
