#pragma once

#include <QDialog>

struct CameraDescriptor;
struct SegmentInfo;
class QHBoxLayout;
class QTableWidget;

// The camera's identity as a two-column table; the name and, for a network
// camera that is not open, its address and mask can be edited. The main
// window applies what changed after the dialog closes.
class CamInfoDlg : public QDialog
{
    Q_OBJECT
public:
    enum Row
    {
        NameRow,
        AddressRow,
        MaskRow,
        ModelRow,
        SerialRow,
        ColorRow,
        FirmwareRow,
        MacRow,
        MemoryRow,
        SsdRow,
        RowCount
    };

    CamInfoDlg(CameraDescriptor* record, bool cameraOpen, QWidget* parent = nullptr);

    bool isNameChanged() const { return m_nameChanged; }
    bool isAddressChanged() const { return m_addressChanged; }
    QTableWidget* table() const { return m_table; }

    static QString segmentText(int index, const SegmentInfo& info, bool shutterAngle);

public slots:
    void EditInfoCell(int row, int column);
    void OnBack();
    void OnExit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill(bool cameraOpen);
    bool hostBufferModel() const;
    bool addressHidden() const;

    CameraDescriptor* m_record = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QTableWidget* m_table = nullptr;
    bool m_nameChanged = false;
    bool m_addressChanged = false;
};
