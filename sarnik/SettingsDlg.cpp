/*
 * Builds the preferences form in code and lets the caller read it back. The constructor fills the
 * widgets from the caller's values, browse replaces the folder, and values reads the widgets
 * again. The widgets are the only state, so values also returns edits after Cancel: the caller has
 * to look at the dialog's result first.
 */
#include "SettingsDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* rowLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: rgba(255,170,52,192);"));
    return label;
}

// A value outside the list selects the first entry: with four languages, 3 is kept while 4 or -1
// becomes 0. Passing -1 on would leave the box without a selection, and values would then hand -1
// back.
void startAt(QComboBox* box, int value)
{
    box->setCurrentIndex(value >= 0 && value < box->count() ? value : 0);
}

} // namespace

SettingsDlg::SettingsDlg(const int values[2], const QString& folder, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Preferences"));
    setMinimumSize(370, 180);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(10, 5, 10, 10);

    auto* folderRow = new QHBoxLayout;
    QLabel* folderLabel = rowLabel(tr("Download Folder:"), this);
    folderLabel->setMinimumSize(80, 22);
    m_folder = new QLineEdit(folder, this);
    // Typing cannot change the path; the user picks a new one through browse.
    m_folder->setReadOnly(true);
    m_folder->setMinimumHeight(25);
    auto* browseButton = new QPushButton(tr("Browse..."), this);
    browseButton->setMinimumSize(80, 22);
    connect(browseButton, &QPushButton::clicked, this, &SettingsDlg::browse);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browseButton);
    layout->addLayout(folderRow);

    auto* glRow = new QHBoxLayout;
    m_openGl = new QComboBox(this);
    m_openGl->addItems({tr("No"), tr("Yes")});
    startAt(m_openGl, values[0]);
    glRow->addWidget(rowLabel(tr("Render images with OpenGL:"), this));
    glRow->addWidget(m_openGl, 1);
    layout->addLayout(glRow);

    auto* languageRow = new QHBoxLayout;
    m_language = new QComboBox(this);
    // The position in this list is the number values returns, 0 for English up to 3 for Japanese,
    // so reordering the entries changes the meaning of numbers a caller has kept.
    m_language->addItems({tr("English"), tr("German"), tr("Italian"), tr("Japanese")});
    startAt(m_language, values[1]);
    languageRow->addWidget(rowLabel(tr("Language:"), this));
    languageRow->addWidget(m_language, 1);
    layout->addLayout(languageRow);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Applies the style and its font now, before the first show, so that fitFolderField measures
    // with the font the field will use.
    ensurePolished();
    fitFolderField();
}

void SettingsDlg::fitFolderField()
{
    // The folder is read whole: the field grows with it, up to a width any
    // screen keeps.
    const int text = m_folder->fontMetrics().horizontalAdvance(m_folder->text());
    // The 24 extra pixels leave room around the text: a path 300 wide asks for 324, and from 616
    // on the width stays at 640.
    m_folder->setMinimumWidth(qMin(640, text + 24));
}

void SettingsDlg::values(int values[2], QString& folder) const
{
    values[0] = m_openGl->currentIndex();
    values[1] = m_language->currentIndex();
    folder = m_folder->text();
}

void SettingsDlg::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), m_folder->text());
    // A cancelled folder dialog returns an empty string, which leaves the current folder as it is.
    if (chosen.isEmpty()) return;
    m_folder->setText(chosen);
    fitFolderField();
    adjustSize();
}
