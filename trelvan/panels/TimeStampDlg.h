#pragma once

#include <functional>

#include "TimeStampSettings.h"

#include <QDialog>

class QCheckBox;
class QFontSample;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The modal "Time Stamp Configuration" dialog. It edits its own deep copy of
// the overlay settings; the caller takes the copy back only when accepted.
class TimeStampDlg : public QDialog
{
    Q_OBJECT
public:
    TimeStampDlg(const TimeStampSettings& settings, QWidget* parent = nullptr);

    TimeStampSettings timeStampSettings() const { return m_settings; }
    // Tests answer the dialog through this in place of the user: the
    // answerer works the dialog's controls and returns the dialog code.
    using Answerer = std::function<int(TimeStampDlg&)>;
    static void setAnswerer(Answerer answerer);
    int exec() override;

    // The list row a new dialog opens on; kept for the program run only.
    static int lastTimeStampItem();
    // The option value texts of a field kind (empty when it has none).
    static QStringList optionTexts(int kind, int option);

public slots:
    void OnRowChanged(int nRow);
    void OnItemChanged(QListWidgetItem* pItem);
    void OnMinus();
    void OnPlus();

private:
    struct Row
    {
        QPushButton* minus = nullptr;
        QLabel* value = nullptr;
        QPushButton* plus = nullptr;
    };
    enum Controls
    {
        Position,
        Option1,
        Option2,
        FontName,
        FontSize,
        FontColor,
        BackgroundColor,
        ControlCount
    };

    void buildForm();
    void uncheckAll();
    void refreshItem(int row);
    void refreshCommon();
    void step(int control, int direction);
    void setCaption(int control, const QString& caption, const QString& value);

    TimeStampSettings m_settings;
    Row m_rows[ControlCount];
    QListWidget* m_list = nullptr;
    QCheckBox* m_enable = nullptr;
    QGroupBox* m_itemBox = nullptr;
    QFontSample* m_sample = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
