#pragma once

// The floating panel of a stream to disk: the stream's folder, the time
// streamed and left, the disk's use and the free share of the computer's
// and the camera link's memory. It only shows; the main window feeds it.

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class StreamProgress : public QWidget
{
    Q_OBJECT
public:
    explicit StreamProgress(QWidget* parent);

    void startStream(const QString& volumePath, const QString& folderText, int frameSize, int fps);
    void updateProgress(uint frames, uint computerMemory, uint zqMemory);
    void showComputerMemory(int permille);
    void showZqMemory(int permille);
    void showDiskStatus();
    void streamStopped();

    bool isSaving() const { return saving; }
    // What a frame takes on disk, as the remaining time counts it.
    int frameBytes() const { return frameSize; }
    // Whole frames of that size the volume takes beside the recording's side
    // file and description; 0 for a volume that cannot be asked.
    static qint64 framesThatFit(const QString& volume, qint64 frameBytes);
    // The chunk colour a memory bar takes for a free share (permille).
    static QString computerMemoryColor(int permille);
    static QString zqMemoryColor(int permille);
    static QString permilleText(int permille);

    QLabel* lblFile = nullptr;
    QLabel* lblRec = nullptr;
    QLabel* lblRecTime = nullptr;
    QLabel* lblRem = nullptr;
    QLabel* lblRemTime = nullptr;
    QLabel* lblDsk = nullptr;
    QLabel* lblDskSts = nullptr;
    QProgressBar* progSSD = nullptr;
    QLabel* lblDDR = nullptr;
    QLabel* lblDDRPerc = nullptr;
    QProgressBar* progDDR = nullptr;
    QLabel* lblZQDDR = nullptr;
    QLabel* lblZQDDRPerc = nullptr;
    QProgressBar* progZQDDR = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslateUi();

    QString volumePath;
    QString folderText;
    bool saving = false;
    int frameSize = 0;
    int fps = 0;
    QPoint dragOffset;
    bool dragging = false;
    bool resizing = false;
};
