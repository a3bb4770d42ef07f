/*
 * Shows one camera's data as a table with a label and a value column. Everything is built and
 * filled in the constructor from a copy of the camera's info, so the camera is not needed once the
 * dialog exists. Afterwards the dialog only reacts to resizing, when it splits the table's width
 * between the two columns.
 */
#include "CamInfoDlg.h"

#include "QWMApplication.h"
#include "UdpInterface.h"
#include "Utilities.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidget>

// Holds pointers only. The widgets belong to the dialog through Qt's parent relation, so deleting
// the Form does not delete them.
struct CamInfoDlg::Form
{
    QHBoxLayout* horizontalLayout = nullptr;
    QTableWidget* infoTbl = nullptr;
};

CamInfoDlg::CamInfoDlg(UdpInterface* camera, QWidget* parent) : QDialog(parent), m_form(new Form)
{
    const QWMApplication* app = QWMApplication::instance();
    // Row size used when there is no application object.
    const QSize rowSize = app ? app->widgetSize(1) : QSize(96, 28);
    setWindowFlags(Qt::Tool);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CamInfoDlg"));
    resize(360, 330);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(tr("Camera Information"));
    m_form->horizontalLayout = new QHBoxLayout(this);
    m_form->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_form->horizontalLayout->setSpacing(10);
    m_form->horizontalLayout->setContentsMargins(10, 10, 10, 10);
    m_form->infoTbl = new QTableWidget(this);
    m_form->infoTbl->setObjectName(QStringLiteral("infoTbl"));
    m_form->infoTbl->setMinimumSize(340, 300);
    // With both scroll bars off the rows must fit. At the fallback height of 28 the eleven rows
    // take 308 of the 310 pixels that the 330 high dialog leaves inside its margins.
    m_form->infoTbl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form->infoTbl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form->infoTbl->horizontalHeader()->setVisible(false);
    m_form->infoTbl->verticalHeader()->setVisible(false);
    m_form->horizontalLayout->addWidget(m_form->infoTbl);

    // A snapshot: the dialog does not follow later replies.
    const UdpCamInfo info = camera ? camera->info : UdpCamInfo();
    const QString labels[] = {
        tr("Name"),
        tr("Model"),
        tr("Serial Number"),
        tr("Firmware Versions"),
        tr("Camera Protocol"),
        tr("Camera IP Address"),
        tr("Camera Subnet Mask"),
        tr("Camera MAC Address"),
        tr("Network Adp IP Address"),
        tr("Network Adp Subnet Mask"),
        tr("Network Adp MTU"),
    };
    // Paired with labels by position, so a new row goes to the same place in both lists. Without a
    // camera the values come from a default UdpCamInfo and an empty name.
    const QString values[] = {
        camera ? camera->name() : QString(),
        cameraModelName(info),
        info.serialText(),
        info.firmwareText(),
        info.dialect != DialectStandard ? QStringLiteral("Advanced") : QStringLiteral("Standard"),
        ipv4Text(info.ipAddress),
        ipv4Text(info.subnetMask),
        macAddressText(info.macLow, info.macHigh),
        ipv4Text(info.adapterIp),
        ipv4Text(info.adapterMask),
        QString::number(info.adapterMtu),
    };
    // Must equal the length of both lists above, since the loops index them up to this number.
    constexpr int kRows = 11;
    QTableWidget* table = m_form->infoTbl;
    table->setColumnCount(2);
    table->setRowCount(kRows);
    for (int row = 0; row < kRows; ++row) {
        table->setRowHeight(row, rowSize.height());
        auto* label = new QTableWidgetItem(labels[row]);
        label->setForeground(QColor(0xFF, 0xAA, 0x34));
        // The table takes ownership of the items set here and in the loop below.
        table->setItem(row, 0, label);
    }
    for (int row = 0; row < kRows; ++row)
        table->setItem(row, 1, new QTableWidgetItem(values[row]));

    if (app)
        app->scaleDialog(this);
}

CamInfoDlg::~CamInfoDlg()
{
    delete m_form;
}

QTableWidget* CamInfoDlg::table() const
{
    return m_form->infoTbl;
}

void CamInfoDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = m_form->infoTbl->width();
    // The two widths add up to one pixel less than the table: 340 gives 169 and 170.
    m_form->infoTbl->setColumnWidth(0, w / 2 - 1);
    m_form->infoTbl->setColumnWidth(1, w / 2);
}
