/*
 * Asks for an address and a mask in two text fields filled with the current values. OK closes the
 * dialog without judging the text; the caller then reads both numbers and learns from the valid
 * flags whether they can be used.
 */
#include "IPEditDlg.h"

#include "Utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// The dialog owns these widgets as their parent; the Form only remembers where they are.
struct IPEditDlg::Form
{
    QLabel* ipAddLbl = nullptr;
    QLineEdit* ipAddEdit = nullptr;
    QLabel* snMaskLbl = nullptr;
    QLineEdit* snMaskEdit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

namespace {

quint32 fieldValue(const QLineEdit* edit, bool* valid)
{
    uint8_t bytes[4];
    const bool ok = parseIPv4(edit->text(), bytes);
    if (valid)
        *valid = ok;
    return ok ? ipv4FromText(edit->text()) : 0xFFFFFFFFu;
}

} // namespace

IPEditDlg::IPEditDlg(quint32 ip, quint32 mask, QWidget* parent) : QDialog(parent), m_form(new Form)
{
    setObjectName(QStringLiteral("IPEditDlg"));
    resize(280, 130);
    setWindowTitle(tr("Edit IP Address"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(10, 10, 10, 10);

    // Builds one line of label and field and writes both pointers through the last two arguments
    // into the Form, where the accessors find them.
    auto addRow = [&](const char* layoutName, const char* labelName, const QString& text, const char* editName,
                      QLabel** label, QLineEdit** edit) {
        auto* row = new QHBoxLayout;
        row->setObjectName(QLatin1String(layoutName));
        row->setSpacing(0);
        *label = new QLabel(text, this);
        (*label)->setObjectName(QLatin1String(labelName));
        (*label)->setMinimumSize(100, 24);
        (*label)->setStyleSheet(QStringLiteral("QLabel { color: rgba(255,170,52,192); }"));
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(QLatin1String(editName));
        (*edit)->setMinimumHeight(24);
        row->addWidget(*label);
        row->addWidget(*edit);
        verticalLayout->addLayout(row);
    };
    addRow("horizontalLayout", "ipAddLbl", tr("IP Address:"), "ipAddEdit", &m_form->ipAddLbl, &m_form->ipAddEdit);
    addRow("horizontalLayout_2", "snMaskLbl", tr("Subnet mask:"), "snMaskEdit", &m_form->snMaskLbl,
           &m_form->snMaskEdit);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->setSpacing(5);
    // The expanding spacer pushes both buttons to the right edge.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_form->btnOK = new QPushButton(tr("OK"), this);
    m_form->btnOK->setObjectName(QStringLiteral("btnOK"));
    m_form->btnOK->setMinimumSize(80, 24);
    m_form->btnCancel = new QPushButton(tr("Cancel"), this);
    m_form->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_form->btnCancel->setMinimumSize(80, 24);
    buttons->addWidget(m_form->btnOK);
    buttons->addWidget(m_form->btnCancel);
    verticalLayout->addLayout(buttons);

    m_form->ipAddEdit->setText(ipv4Text(ip));
    m_form->snMaskEdit->setText(ipv4Text(mask));
    // Accepts any text, so a caller must check the valid flags even after an accepted dialog.
    connect(m_form->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_form->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

IPEditDlg::~IPEditDlg()
{
    delete m_form;
}

// Reads the field at the time of the call. This also works after the dialog has closed, as long as
// the object exists.
quint32 IPEditDlg::ipAddress(bool* valid) const
{
    return fieldValue(m_form->ipAddEdit, valid);
}

quint32 IPEditDlg::subnetMask(bool* valid) const
{
    return fieldValue(m_form->snMaskEdit, valid);
}

QLineEdit* IPEditDlg::ipAddEdit() const
{
    return m_form->ipAddEdit;
}

QLineEdit* IPEditDlg::snMaskEdit() const
{
    return m_form->snMaskEdit;
}
