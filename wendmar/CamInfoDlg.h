#pragma once

// What the monitor knows about one camera, as a two-column table.

#include <QDialog>

class QHBoxLayout;
class QTableWidget;
class QResizeEvent;
class UdpInterface;

class CamInfoDlg : public QDialog
{
    Q_OBJECT
public:
    CamInfoDlg(UdpInterface* camera, QWidget* parent = nullptr);
    ~CamInfoDlg() override;

    QTableWidget* table() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form;
    Form* m_form;
};
