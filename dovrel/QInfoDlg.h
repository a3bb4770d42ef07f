#pragma once

// "Camera Information": nine facts about one enumerated camera, of which the
// name, the IPv4 address and the subnet mask can be edited. Closing the
// dialog in any way writes the changes into the camera's descriptor.

#include <QDialog>

struct CameraDescriptor;
class QTableWidget;

class QInfoDlg : public QDialog
{
    Q_OBJECT
public:
    QInfoDlg(CameraDescriptor* descriptor, QWidget* parent = nullptr);

    bool isNameChanged() const { return m_nameChanged; }
    bool isAddressChanged() const { return m_addressChanged; }
    QTableWidget* table() const { return m_table; }

    // "%1 GB" with two decimals, "N/A" for 0.
    static QString sizeText(uint64_t bytes);

public slots:
    void EditInfoCell(int row, int column);
    void OnExit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidget* m_table = nullptr;
    CameraDescriptor* m_descriptor = nullptr;
    bool m_nameChanged = false;
    bool m_addressChanged = false;
};
