#pragma once

// "Edit Camera IP Address": shows a network camera's address and takes a
// new address and subnet mask, refusing to close on either that does not
// parse.

#include <QDialog>

class QLineEdit;

class CamIPAddress : public QDialog
{
    Q_OBJECT
public:
    CamIPAddress(quint32 currentIp, quint32 suggestedIp, quint32 mask, QWidget* parent = nullptr);

    // Valid once exec() returned Accepted.
    quint32 newAddress() const { return m_newAddress; }
    quint32 newMask() const { return m_newMask; }

public slots:
    void OnClose();

private:
    QLineEdit* m_address = nullptr;
    QLineEdit* m_mask = nullptr;
    quint32 m_newAddress = 0;
    quint32 m_newMask = 0;
};
