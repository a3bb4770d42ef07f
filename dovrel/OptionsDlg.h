#pragma once

// Dovrel's "General options": download folder, language, timing-hub
// detection, temperature read-out and the two controller ports. It edits
// copies only; the main window reads them back when it closes.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

struct GeneralOptions
{
    int language = 0; // 0 English, 1 German, 2 Italian, 3 Japanese
    int videoServerControllerPort = 0;
    int cyanViewControllerPort = 0;
    bool showTemperature = false;
    bool detectHub = false;
};

class OptionsDlg : public QDialog
{
    Q_OBJECT
public:
    OptionsDlg(const QString& downloadFolder, const GeneralOptions* options, QWidget* parent = nullptr);

    QString downloadFolder() const;
    int language() const;
    bool detectHub() const;
    bool showTemperature() const;
    int videoServerControllerPort() const;
    int cyanViewControllerPort() const;

    // Tests choose the folder here instead of through the file dialog; the
    // chooser gets the present folder and returns the new one (empty keeps it).
    using FolderChooser = QString (*)(QWidget* parent, const QString& current);
    static void setFolderChooser(FolderChooser chooser);

public slots:
    void OnBrowse();

private:
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_hub = nullptr;
    QComboBox* m_temperature = nullptr;
    QLineEdit* m_vscPort = nullptr;
    QLineEdit* m_cvPort = nullptr;
    QPushButton* m_exit = nullptr;
};
