#pragma once
// The modal "Raw Conversion Batch" window: ticks recordings of the RAW folder
// or of the opened storage card and converts them, inside the window, into
// image files or one movie per recording through the image file library.

#include "ConvertOptions.h"

#include <QDialog>
#include <QRect>

#include <functional>
#include <vector>

class CamDevice;
class QTableWidgetItem;
class TimeStampSettings;
struct CameraDescriptor;

class RawBatchWnd : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxCodecs = 128;

    // What the run needs of the main window, handed in as plain values so that
    // the window works without it. Unset hooks do nothing; messages then go
    // through the shared message routine.
    struct Hooks
    {
        // Returns the button code (QMessageBox::Yes for yes).
        std::function<int(QWidget* parent, int id, int flags)> message;
        std::function<void(CamDevice* camera)> initTimeStampFields;
        std::function<void(CamDevice* camera, uint32_t frame)> prepareTimeStampFrame;
        const TimeStampSettings* timeStamp = nullptr; // the application's overlay
        bool rasterView = true;
    };

    // mode 1: source is the storage card's camera object; otherwise an array
    // of rowCount CameraDescriptor records.
    RawBatchWnd(const QString& sourceFolder, const QString& conversionFolder,
                const ConvertOptions& options, void* source, int rowCount, int mode,
                QWidget* parent = nullptr);
    ~RawBatchWnd() override;

    void setHooks(const Hooks& hooks) { this->hooks = hooks; }

    // Without codec choice: capability 4's value, codecOut untouched; else the
    // chosen codec's index, the codec copied when the library listed one.
    int getOptions(ConvertOptions* out, CodecInfo* codecOut, QString* conversionFolder) const;

    bool isConverting() const { return converting != 0; }

    // The message texts of the run, by the main window's numbers.
    static QString messageText(int id);

signals:
    // After each frame handed to the library (row, position in the range).
    void frameConverted(int row, int position);

public slots:
    void OnConvertRawFiles();
    void OnRawItemClicked(QTableWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form;
    struct Run;

    void fillFormatList();
    void fillCodecList(int format);
    void updateFpsField(int format);
    void fillTable();
    void updateSelectionCount();
    void setColumnWidths();
    void setAllFlags(uint8_t on);
    int message(int id, int flags);

    // One recording; false when the run must stop (write error or abort).
    bool convertRow(Run& run, int row);
    void showPreview(CamDevice* camera, uint32_t width, uint32_t height, const QRect& rect);

    Form* ui = nullptr;
    const CameraDescriptor* descriptors = nullptr;
    CamDevice* storageCamera = nullptr;
    int rowCount = 0;
    std::vector<uint8_t> selected; // one flag per row: every recording listed is shown
    ConvertOptions options;
    CodecInfo codecs[MaxCodecs];
    int codecCount = 0;
    int selectedCodec = 0;
    QString sourceFolder;
    uint8_t abortRequested = 0;
    uint8_t converting = 0;
    Hooks hooks;
};
