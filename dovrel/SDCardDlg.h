#pragma once

// The SSD/SD-card dialog of one camera: how full its card is, the recordings
// stored on it with their thumbnails, and the choice of one to load into
// camera memory.

#include <QDialog>

class CamDevice;
class QLabel;
class QListWidget;
class QModelIndex;
class QProgressBar;
class QPushButton;

class SDCardDlg : public QDialog
{
    Q_OBJECT
public:
    // The camera is used while the dialog is built only.
    SDCardDlg(CamDevice* camera, QWidget* parent = nullptr);

    QString thumbnailFolder() const { return m_folder; }
    QLabel* usageLabel() const { return m_usage; }
    QProgressBar* usageBar() const { return m_bar; }
    QListWidget* segmentList() const { return m_list; }
    QPushButton* loadButton() const { return m_load; }
    QPushButton* eraseButton() const { return m_erase; }
    QPushButton* exitButton() const { return m_exit; }

    // The usage texts of a card with free of total bytes.
    static int usagePerMille(uint64_t freeBytes, uint64_t totalBytes);
    static QString usageText(uint64_t freeBytes, uint64_t totalBytes);

signals:
    // The list row of the chosen recording: its index on the card.
    void loadAcquisition(int row);

private slots:
    void OnLoadSegment();
    void OnDoubleClicked(const QModelIndex& index);
    void OnEraseThumbnails();

private:
    void choose(const QModelIndex& index);

    QLabel* m_usage = nullptr;
    QProgressBar* m_bar = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_erase = nullptr;
    QPushButton* m_exit = nullptr;
    QString m_folder;
};
