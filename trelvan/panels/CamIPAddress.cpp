/*
 * Collects a new IPv4 address and subnet mask in two line edits placed at fixed positions. The
 * constructor turns the given numbers into text with ipv4Text; pressing OK leads to OnClose, which
 * converts the text back with ipv4FromText. Both results are stored only if neither is the invalid
 * marker, so the members stay zero until an entry is accepted. Cancel closes the dialog without
 * storing anything.
 */
#include "CamIPAddress.h"

#include "MessageDlg.h"
#include "QTNApplication.h"
#include "Utilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr quint32 kInvalid = 0xFFFFFFFFu;
}

CamIPAddress::CamIPAddress(quint32 currentIp, quint32 suggestedIp, quint32 mask, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CamIPAddress"));
    setWindowTitle(tr("Edit Camera IP Address"));
    resize(310, 180);

    auto label = [this](const char* name, const QString& text, int x, int y, int w, int h) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, h);
        return l;
    };
    label("CurrAddTxt", tr("Current IP Address:"), 10, 10, 140, 30)->setEnabled(false);
    label("CurrAddVal", ipv4Text(currentIp), 180, 10, 120, 30)->setEnabled(false);
    label("NewAddTxt", tr("New IP Address:"), 10, 50, 160, 30);
    m_address = new QLineEdit(ipv4Text(suggestedIp), this);
    m_address->setObjectName(QStringLiteral("NewAddVal"));
    m_address->setGeometry(180, 50, 120, 30);
    label("NewSnmTxt", tr("Subnet Mask:"), 10, 90, 160, 30);
    m_mask = new QLineEdit(ipv4Text(mask), this);
    m_mask->setObjectName(QStringLiteral("NewSnmVal"));
    m_mask->setGeometry(180, 90, 120, 30);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setGeometry(70, 130, 110, 40);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(190, 130, 110, 40);

    // Runs once every child has its geometry, because no layout would place a later child.
    if (QTNApplication* app = QTNApplication::instance())
        app->scaleDialog(this);
    connect(ok, &QPushButton::clicked, this, &CamIPAddress::OnClose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void CamIPAddress::OnClose()
{
    const quint32 address = ipv4FromText(m_address->text());
    // The mask is parsed only after the address passed, so one bad field or two lead to a single
    // message.
    const quint32 mask = address == kInvalid ? kInvalid : ipv4FromText(m_mask->text());
    if (address == kInvalid || mask == kInvalid) {
        // Stay open so the user can correct the field.
        MessageDlg::showMessage(6, MessageDlg::Error, parentWidget());
        return;
    }
    // Stored before accept() ends exec(), so the caller reads a matching pair.
    m_newAddress = address;
    m_newMask = mask;
    accept();
}
