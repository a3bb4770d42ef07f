#pragma once
// The modal "Save Images" dialog: works on its own copy of the options record
// and hands it back, with the chosen codec, through getOptions.

#include "ConvertOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class SaveImgDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxCodecs = 128;

    explicit SaveImgDlg(const ConvertOptions& options, QWidget* parent = nullptr);
    ~SaveImgDlg() override;

    // The codec is copied only when the file type has a codec choice and the
    // library listed at least one; otherwise codecOut keeps what it held.
    void getOptions(ConvertOptions* out, CodecInfo* codecOut) const;

public slots:
    // A frame number left half typed (outside the range) shows the frame
    // the options hold again.
    void accept() override;

private:
    struct Form;

    void fillFormatList();
    void fillDepthList(int format);
    void fillCodecList(int format);
    void updateFpsField(int format);
    void connectControls();
    void toggleOption(QPushButton* button, uint8_t& flag);
    void editRoi();

    Form* ui = nullptr;
    ConvertOptions options;
    CodecInfo codecs[MaxCodecs];
    int codecCount = 0;
    int selectedCodec = 0;
};

// Helpers the export dialogs share; exposed for the tests.
namespace ExportText {
// A user's text as the Latin-1 bytes of a fixed field: cut so that the
// terminating NUL always fits.
void storeLatin1(char* field, int capacity, const QString& text);
QString fromField(const char* field, int capacity);
// The codecs the library offers for a file type, into codecs (max of them):
// their number, and the one the library would take now, selected and with
// the quality it holds. False for a file type that has no codec choice.
bool listCodecs(int format, CodecInfo* codecs, int max, int& count, int& selected);
// The frame-rate field of a file type: fps, or notApplicable (disabled) for
// a type that has no frame rate.
void showFrameRate(QLineEdit* field, int format, double fps, const QString& notApplicable);
} // namespace ExportText
