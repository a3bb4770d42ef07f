#pragma once

// Sarnik's preferences: download folder, OpenGL rendering and language. The
// caller stores what was chosen; the view option and the language take effect
// at the next start.

#include <QDialog>

class QComboBox;
class QLineEdit;

class SettingsDlg : public QDialog
{
    Q_OBJECT
public:
    // values: {view option, language}.
    SettingsDlg(const int values[2], const QString& folder, QWidget* parent = nullptr);

    // values: {OpenGL combo index, language combo index}.
    void values(int values[2], QString& folder) const;

    QComboBox* openGlBox() const { return m_openGl; }
    QComboBox* languageBox() const { return m_language; }
    QLineEdit* folderEdit() const { return m_folder; }

private slots:
    void browse();

private:
    void fitFolderField();

    QLineEdit* m_folder = nullptr;
    QComboBox* m_openGl = nullptr;
    QComboBox* m_language = nullptr;
};
