#pragma once

// Asks for a camera's new IPv4 address and subnet mask.

#include <QDialog>

#include <cstdint>

class QLineEdit;

class IPEditDlg : public QDialog
{
    Q_OBJECT
public:
    IPEditDlg(quint32 ip, quint32 mask, QWidget* parent = nullptr);
    ~IPEditDlg() override;

    // The value in the field; *valid tells whether the text was a dotted quad.
    quint32 ipAddress(bool* valid = nullptr) const;
    quint32 subnetMask(bool* valid = nullptr) const;

    QLineEdit* ipAddEdit() const;
    QLineEdit* snMaskEdit() const;

private:
    struct Form;
    Form* m_form;
};
