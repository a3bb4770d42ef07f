#pragma once

// The three small popups that sit above the bottom bar: the acquisition
// name edit, the save-layout popup and the download popup. Each is created
// by its toggle slot of the main window and deleted when it closes.

#include <QLabel>

class MainWindow;
class QLineEdit;
class QPushButton;

// The acquisition-folder name ("daily folder") edit.
class DailyFldEdit : public QLabel
{
    Q_OBJECT
public:
    explicit DailyFldEdit(MainWindow* parent);
    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }

private:
    QLabel* m_caption = nullptr;
    QLineEdit* m_edit = nullptr;
};

// The layout name and its save button.
class SaveCfgOpt : public QLabel
{
    Q_OBJECT
public:
    explicit SaveCfgOpt(MainWindow* parent);
    QString text() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* saveButton() const { return m_save; }

signals:
    void saveConfiguration();

private:
    QLineEdit* m_edit = nullptr;
    QPushButton* m_save = nullptr;
};

// The download popup: an optional acquisition name, the raw buttons and the
// video-output buttons.
class SaveImgOpt : public QLabel
{
    Q_OBJECT
public:
    explicit SaveImgOpt(MainWindow* parent);
    void setOptions(int segments, int videoOutput, bool editName);
    QString acquisitionName() const;
    QLineEdit* lineEdit() const { return m_edit; }
    // 0 file "Save", 1 file "Save all", 2 video "Save", 3 video "Save all",
    // 4 the file-format choice.
    QPushButton* button(int index) const;
    // The file format the two file buttons download: 0 raw, 1 TIF, 2 JPG,
    // 3 PNG, 100 the frames as the camera compressed them (offered only
    // when it does). Kept for the rest of the program run.
    int fileFormat() const { return s_fileFormat; }
    void setFileFormat(int format);
    // The name of the camera's own compressed frames ("H.264", "JPEG"), or
    // empty when the camera delivers none.
    void setCompressedName(const QString& name);
    QString formatName(int format) const;

signals:
    void downloadImages(int format);
    void downloadImagesAll(int format);

public slots:
    void OnLabelChange(const QString& text);

private:
    QLineEdit* m_edit = nullptr;
    QPushButton* m_buttons[5] = {};
    QString m_compressedName;
    static int s_fileFormat;
};
