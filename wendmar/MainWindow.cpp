/*
 * Runs the monitor window: the user picks a network adapter and a datagram size and sees the
 * cameras that answer. Restarting discovery in m_manager empties the list, and the manager's
 * signals fill it again and refresh single rows. A row number serves directly as the manager's
 * camera index, so rows must keep the manager's order. New cameras and a new datagram size lead to
 * checkNetwork, which reports one problem at a time and remembers it in m_warned. The context menu
 * opens the info and address dialogs.
 */
#include "MainWindow.h"

#include "CamInfoDlg.h"
#include "IPEditDlg.h"
#include "MessageDlg.h"
#include "QListItemLabel.h"
#include "QWMApplication.h"
#include "UdpInterface.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Includes the broadcast entry in slot 0, which leaves 63 places for real adapters.
constexpr int kMaxAdapters = 64;

// value is the number exchanged with the application's jumbo packet setting, size the one
// checkNetwork tests the cameras against. A size of 0 means no test.
struct DatagramEntry
{
    const char* text;
    int value;
    uint32_t size;
};

// The constructor selects the setting plus one as the combo box index, so the values must rise
// from -1 without gaps: setting 2 is index 3, the 4360 entry.
const DatagramEntry kDatagramSizes[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Optimal"), -1, 0},
    {QT_TRANSLATE_NOOP("MainWindow", "1500 (standard)"), 0, 1448},
    {QT_TRANSLATE_NOOP("MainWindow", "2920"), 1, 2920},
    {QT_TRANSLATE_NOOP("MainWindow", "4360"), 2, 4360},
    {QT_TRANSLATE_NOOP("MainWindow", "5800"), 3, 5800},
    {QT_TRANSLATE_NOOP("MainWindow", "7240"), 4, 7240},
    {QT_TRANSLATE_NOOP("MainWindow", "8680"), 5, 8680},
};

// checkNetwork numbers these from 1. Messages 1 and 2 are chosen by datagramCheck, 3 to 5 by the
// search for duplicates, so the order must not change.
const char* const kNetworkMessages[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Jumbo datagram size is enabled on network adapter and disabled on cameras. Cameras may not work properly."),
    QT_TRANSLATE_NOOP("MainWindow", "Jumbo datagram size is disabled on network adapter and enabled on cameras. Cameras may not work properly."),
    QT_TRANSLATE_NOOP("MainWindow", "More than one camera have the same IP address. Right click and select 'Edit IP Address...' to change IP address."),
    QT_TRANSLATE_NOOP("MainWindow", "More than one camera have the same MAC address."),
    QT_TRANSLATE_NOOP("MainWindow", "More than one camera have the same Serial Number."),
};

// Desktop programs that open the network settings, most specific first.
struct SettingsProgram
{
    const char* program;
    const char* argument;
};

// Tried from top to bottom; a null argument means the program is started without one.
const SettingsProgram kSettingsPrograms[] = {
    {"nm-connection-editor", nullptr},
    {"gnome-control-center", "network"},
    {"systemsettings5", "kcm_networkmanagement"},
    {"systemsettings", "kcm_networkmanagement"},
};

// May be null, so callers test the result and fall back to a default.
QWMApplication* app()
{
    return QWMApplication::instance();
}

QSize sizeOfKind(int kind)
{
    return app() ? app()->widgetSize(kind) : QSize(44, 44);
}

} // namespace

// Creates the window's widgets and keeps pointers to them. The widgets belong to the window
// through the central widget, so deleting the Form leaves them alone.
struct MainWindow::Form
{
    QWidget* centralWidget = nullptr;
    QLabel* netAdpLbl = nullptr;
    QComboBox* netAdpList = nullptr;
    QLabel* jmbPackLbl = nullptr;
    QComboBox* jmbPackList = nullptr;
    QListWidget* camList = nullptr;
    QPushButton* btnNetPref = nullptr;
    QPushButton* btnUpdList = nullptr;

    void setup(QMainWindow* window)
    {
        window->setObjectName(QStringLiteral("MainWindow"));
        window->resize(460, 380);
        window->setMinimumSize(460, 380);
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralWidget"));
        auto* verticalLayout = new QVBoxLayout(centralWidget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(10);
        verticalLayout->setContentsMargins(10, 10, 10, 10);

        auto* netAdpLayout = new QHBoxLayout;
        netAdpLayout->setObjectName(QStringLiteral("netAdpLayout"));
        netAdpLayout->setSpacing(0);
        netAdpLbl = new QLabel(centralWidget);
        netAdpLbl->setObjectName(QStringLiteral("netAdpLbl"));
        netAdpLbl->setMinimumSize(90, 25);
        netAdpList = new QComboBox(centralWidget);
        netAdpList->setObjectName(QStringLiteral("netAdpList"));
        netAdpList->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        netAdpList->setMinimumHeight(25);
        netAdpLayout->addWidget(netAdpLbl);
        netAdpLayout->addWidget(netAdpList);
        verticalLayout->addLayout(netAdpLayout);

        auto* jmbPackLyout = new QHBoxLayout;
        jmbPackLyout->setObjectName(QStringLiteral("jmbPackLyout"));
        jmbPackLyout->setSpacing(0);
        jmbPackLbl = new QLabel(centralWidget);
        jmbPackLbl->setObjectName(QStringLiteral("jmbPackLbl"));
        QSizePolicy labelPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        labelPolicy.setHorizontalStretch(1);
        jmbPackLbl->setSizePolicy(labelPolicy);
        jmbPackLbl->setMinimumSize(120, 25);
        jmbPackList = new QComboBox(centralWidget);
        jmbPackList->setObjectName(QStringLiteral("jmbPackList"));
        QSizePolicy listPolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        listPolicy.setHorizontalStretch(1);
        jmbPackList->setSizePolicy(listPolicy);
        jmbPackList->setMinimumHeight(25);
        jmbPackLyout->addWidget(jmbPackLbl);
        jmbPackLyout->addWidget(jmbPackList);
        verticalLayout->addLayout(jmbPackLyout);

        camList = new QListWidget(centralWidget);
        camList->setObjectName(QStringLiteral("camList"));
        // Makes the list emit customContextMenuRequested, which showContextMenu is connected to.
        camList->setContextMenuPolicy(Qt::CustomContextMenu);
        verticalLayout->addWidget(camList);

        auto* btnsLayout = new QHBoxLayout;
        btnsLayout->setObjectName(QStringLiteral("btnsLayout"));
        btnsLayout->setSpacing(0);
        btnNetPref = new QPushButton(centralWidget);
        btnNetPref->setObjectName(QStringLiteral("btnNetPref"));
        btnNetPref->setMinimumSize(150, 25);
        btnUpdList = new QPushButton(centralWidget);
        btnUpdList->setObjectName(QStringLiteral("btnUpdList"));
        btnUpdList->setMinimumSize(90, 25);
        btnsLayout->addWidget(btnNetPref);
        btnsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        btnsLayout->addWidget(btnUpdList);
        verticalLayout->addLayout(btnsLayout);

        window->setCentralWidget(centralWidget);
        // Translated through MainWindow::tr because Form is a plain struct without a tr of its
        // own.
        window->setWindowTitle(MainWindow::tr("KXV Camera Monitor"));
        netAdpLbl->setText(MainWindow::tr("<b>Network:</b>"));
        jmbPackLbl->setText(MainWindow::tr("<b>Datagram size:</b>"));
        btnNetPref->setText(MainWindow::tr("Network preferences..."));
        btnUpdList->setText(MainWindow::tr("Update List"));
    }
};

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_form(new Form), m_adapters(kMaxAdapters)
{
    m_form->setup(this);
    setWindowIcon(QIcon(QStringLiteral(":/res/wendmar.png")));
    setStyleSheet(QStringLiteral("font: normal %1pt \"Helvetica\"; ").arg(app() ? app()->fontSize() : 10));

    // Connected before discovery starts at the end of the constructor, so no early signal is lost.
    // The signatures in the strings pick between the two overloads: one adds rows, the other
    // refreshes one.
    connect(&m_manager, SIGNAL(updateCameraList()), this, SLOT(OnUpdateCameraList()));
    connect(&m_manager, SIGNAL(updateCameraStatus(int, int)), this, SLOT(OnUpdateCameraList(int, int)));

    // Slot 0 stands for all adapters, with every address bit set. Its name is the one compared
    // with the stored setting below.
    NetAdapterInfo& all = m_adapters[0];
    std::strcpy(all.name, "*ALL*");
    std::strcpy(all.description, "Broadcast");
    all.ipv4 = 0xFFFFFFFFu;
    all.mask = 0xFFFFFFFFu;
    // Real adapters are written from slot 1 on, and the added 1 counts the broadcast entry: two
    // adapters found give a count of 3.
    m_adapterCount = listNetworkAdapters(&m_adapters[1], kMaxAdapters - 1) + 1;

    const QString wanted = app() ? app()->netAdapter() : QStringLiteral("*ALL*");
    // Stays at broadcast when the stored adapter is no longer present.
    int selected = 0;
    for (int i = 0; i < m_adapterCount; ++i) {
        const NetAdapterInfo& a = m_adapters[size_t(i)];
        if (i == 0)
            m_form->netAdpList->addItem(tr("Broadcast"));
        else
            m_form->netAdpList->addItem(QString::fromUtf8(a.description) + QStringLiteral(" [") + ipv4Text(a.ipv4) +
                                        QStringLiteral("]"));
        // Compared by name, not by the description the user sees.
        if (QString::fromUtf8(a.name) == wanted)
            selected = i;
    }
    m_form->netAdpList->setCurrentIndex(selected);
    // activated is sent for a choice by the user, not for setCurrentIndex above, so filling the
    // box does not start discovery.
    connect(m_form->netAdpList, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (index < 0 || index >= m_adapterCount)
            return;
        m_form->camList->clear();
        // Forgets what was already reported, so a problem that still exists on the new adapter is
        // shown again.
        m_warned.clear();
        m_manager.restartDiscovery(m_adapters[size_t(index)]);
    });

    for (const DatagramEntry& entry : kDatagramSizes)
        m_form->jmbPackList->addItem(tr(entry.text), entry.value);
    connect(m_form->jmbPackList, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // The item data is the entry's value, so "Optimal" stores -1.
        if (app())
            app()->setJumboPacket(m_form->jmbPackList->itemData(index).toInt());
        // Runs directly, as this comes from the user's choice and not from the handling of a
        // datagram.
        checkNetwork();
    });
    // The setting starts at -1 and the index at 0: -1 selects "Optimal" and 5 the last entry,
    // 8680.
    m_form->jmbPackList->setCurrentIndex(app() ? app()->jumboPacket() + 1 : 0);

    connect(m_form->btnUpdList, &QPushButton::clicked, this, &MainWindow::restartOnCurrentAdapter);

    m_form->camList->clear();
    m_manager.restartDiscovery(m_adapters[size_t(selected)]);

    connect(m_form->btnNetPref, &QPushButton::clicked, this, &MainWindow::openNetworkPreferences);

    // One menu is kept for the window's lifetime and refilled by showContextMenu at each request.
    m_contextMenu = new QMenu(this);
    connect(m_form->camList, &QListWidget::customContextMenuRequested, this, &MainWindow::showContextMenu);
}

MainWindow::~MainWindow()
{
    if (app())
        app()->saveSettings();
    delete m_form;
}

QListWidget* MainWindow::camList() const
{
    return m_form->camList;
}

QComboBox* MainWindow::netAdpList() const
{
    return m_form->netAdpList;
}

QComboBox* MainWindow::jmbPackList() const
{
    return m_form->jmbPackList;
}

QPushButton* MainWindow::updateButton() const
{
    return m_form->btnUpdList;
}

QPushButton* MainWindow::netPrefButton() const
{
    return m_form->btnNetPref;
}

// The opacity must be raised first, since checkNetwork would otherwise hold the check back again.
// A check held while the window was transparent is made up for here.
void MainWindow::ShowMainWindow()
{
    setWindowOpacity(1.0);
    if (m_checkHeld) {
        m_checkHeld = false;
        scheduleNetworkCheck();
    }
}

// Used by the Update List button and after an address change. With no valid selection it falls
// back to slot 0, broadcast.
void MainWindow::restartOnCurrentAdapter()
{
    const int index = m_form->netAdpList->currentIndex();
    m_form->camList->clear();
    m_warned.clear();
    m_manager.restartDiscovery(m_adapters[size_t(index >= 0 && index < m_adapterCount ? index : 0)]);
}

void MainWindow::OnUpdateCameraList()
{
    const QSize rowSize = sizeOfKind(0);
    for (int i = 0; i < m_manager.cameraCount(); ++i) {
        UdpInterface* camera = m_manager.interfaceAt(i);
        // The listed flag keeps a camera from getting a second row when this slot runs again for
        // later arrivals.
        if (!camera || camera->listed)
            continue;
        auto* label = new QListItemLabel(0, m_manager.cameraIcon(i), m_manager.listItemText(i), m_manager.statusLight(i), this);
        // Giving the list as parent appends the item at once, so new rows follow the manager's
        // order.
        auto* item = new QListWidgetItem(m_form->camList);
        // The item has no content of its own to give the row a height, so the size is set
        // explicitly.
        item->setSizeHint(rowSize);
        m_form->camList->setItemWidget(item, label);
        camera->listed = true;
    }
    // We are inside the handling of a datagram here; a modal message box
    // would run the event loop with the discovery objects still on the stack.
    scheduleNetworkCheck();
}

// Puts the check off until control is back in the event loop. Several requests before that lead to
// a single check.
void MainWindow::scheduleNetworkCheck()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so that a request made while a message box is open can
        // schedule another one.
        m_checkPending = false;
        checkNetwork();
    });
}

// Refreshes an existing row. what must be 0, 1 or 2, but each of them renews both the text and the
// status light. A row that is not in the list yet is ignored.
void MainWindow::OnUpdateCameraList(int row, int what)
{
    if (what < 0 || what > 2)
        return;
    QListWidgetItem* item = m_form->camList->item(row);
    if (!item)
        return;
    auto* label = dynamic_cast<QListItemLabel*>(m_form->camList->itemWidget(item));
    if (!label)
        return;
    label->setItemText(m_manager.listItemText(row));
    label->setStatusPixmap(m_manager.statusLight(row));
}

// Looks for the first problem not yet reported and shows at most one box. The next check goes on
// with the next problem, because reported ones are skipped through m_warned.
void MainWindow::checkNetwork()
{
    // A box raised while the window is still transparent would sit under the
    // stay-on-top splash: it waits until the window is shown.
    if (windowOpacity() < 1.0) {
        // Picked up by ShowMainWindow, which schedules the check again.
        m_checkHeld = true;
        return;
    }
    const int n = m_manager.cameraCount();
    // -1, the "Optimal" choice and also the value without an application object, leaves size at 0
    // and so skips the datagram test.
    const int choice = app() ? app()->jumboPacket() : -1;
    uint32_t size = 0;
    for (const DatagramEntry& entry : kDatagramSizes) {
        if (entry.value == choice && choice >= 0)
            size = entry.size;
    }
    // The first problem not yet shown since the list was built: each
    // duplicate is told once, however many list updates (or replies made up
    // by someone on the network) follow.
    int message = 0;
    QString key;
    // Builds a key from the message number and the value concerned, such as "5:1234" for serial
    // number 1234. If it was already reported the search goes on; otherwise message is set, which
    // ends both loops while key still holds the right value.
    auto found = [&](int code, const QString& what) {
        key = QString::number(code) + QLatin1Char(':') + what;
        if (m_warned.contains(key))
            return false;
        message = code;
        return true;
    };
    for (int i = 0; i < n && message == 0; ++i) {
        const UdpInterface* a = m_manager.interfaceAt(i);
        if (size) {
            // A nonzero result is used directly as the message number, so it has to match the
            // order of kNetworkMessages.
            const int check = a->info.datagramCheck(size);
            if (check && found(check, QString::number(a->info.ipAddress)))
                break;
        }
        // Runs over all other cameras, so each pair comes up twice. Two cameras with equal
        // addresses yield the same key both times and are still reported once.
        for (int j = 0; j < n && message == 0; ++j) {
            if (j == i)
                continue;
            const UdpInterface* b = m_manager.interfaceAt(j);
            // The first match decides for a pair: cameras that share both IP and MAC address are
            // treated as an IP problem.
            if (a->info.sameIpAddress(b->info))
                found(3, QString::number(a->info.ipAddress));
            else if (a->info.sameMacAddress(b->info))
                found(4, QStringLiteral("%1.%2").arg(a->info.macHigh).arg(a->info.macLow));
            else if (a->info.sameSerialNumber(b->info))
                found(5, QString::number(a->info.serialNumber));
        }
    }
    if (message > 0) {
        // Noted before the box opens. The box runs its own event loop, in which another check can
        // start, and that one must not show the same message again.
        m_warned.insert(key);
        // Message numbers start at 1, array indexes at 0: number 3 is the text at index 2.
        showMessage(tr(kNetworkMessages[message - 1]), 1);
    }
}

// If m_answerer is set it supplies the answer and no box is opened. Otherwise this blocks until
// the box is closed and returns its result.
int MainWindow::showMessage(const QString& text, int flags)
{
    if (m_answerer)
        return m_answerer(text, flags);
    MessageRequest r = MessageDlg::request(tr("KXV Camera Monitor"), text, flags, this);
    r.buttonMinimum = sizeOfKind(2);
    // The window may go away while the box runs its own event loop.
    QPointer<QMessageBox> box = MessageDlg::createBox(r);
    const int result = box->exec();
    // If the window was destroyed meanwhile it took the box along; the pointer is then null and
    // the delete does nothing.
    delete box.data();
    return result;
}

void MainWindow::showContextMenu(const QPoint& pos)
{
    // Empties the menu first, so the actions of the previous camera cannot remain.
    m_contextMenu->clear();
    const QModelIndex index = m_form->camList->indexAt(pos);
    // A click beside the rows gives an invalid index, and no menu opens.
    if (index.row() < 0 || index.column() < 0 || !index.model() || m_manager.cameraCount() == 0)
        return;
    UdpInterface* camera = m_manager.interfaceAt(index.row());
    if (!camera)
        return;
    // popup returns at once and the actions run later, when a new discovery may have removed the
    // camera. The guarded pointer is then null and the action does nothing.
    const QPointer<UdpInterface> guarded(camera);
    m_contextMenu->addAction(tr("Edit IP Address..."), this, [this, guarded] {
        if (guarded)
            editIpAddress(guarded);
    });
    m_contextMenu->addAction(tr("Camera Info..."), this, [this, guarded] {
        if (guarded)
            showCameraInfo(guarded);
    });
    // The position is relative to the list's viewport and must be turned into screen coordinates.
    m_contextMenu->popup(m_form->camList->viewport()->mapToGlobal(pos));
}

// The dialog copies the camera's data while it is constructed, so the camera may vanish while it
// is open.
void MainWindow::showCameraInfo(UdpInterface* camera)
{
    CamInfoDlg dialog(camera, this);
    dialog.exec();
}

void MainWindow::editIpAddress(UdpInterface* camera)
{
    // A copy, so the values for the dialog do not depend on the camera object.
    const UdpCamInfo info = camera->info;
    // The mask of the adapter the camera was found through: confirming the
    // dialog unchanged puts a camera on a foreign mask onto the adapter's,
    // and the user sees that mask before pressing OK.
    IPEditDlg dialog(info.ipAddress, info.adapterMask, this);
    const QPointer<UdpInterface> guarded(camera);
    // m_addressRunner, if set, takes the place of exec and must return a dialog result code.
    const int result = m_addressRunner ? m_addressRunner(dialog) : dialog.exec();
    // From here on only guarded may be used, not camera, since events were handled while the
    // dialog was open.
    if (result != QDialog::Accepted)
        return;
    bool ipValid = false;
    bool maskValid = false;
    const quint32 ip = dialog.ipAddress(&ipValid);
    const quint32 mask = dialog.subnetMask(&maskValid);
    if (!ipValid || !maskValid || ip == 0 || mask == 0)
        return;
    // The camera may have gone with a rediscovery while the dialog was open.
    if (!guarded || !guarded->attached)
        return;
    // The order matters: the address is sent, 200 ms pass, and only then is the list cleared and
    // discovery started again, so that the camera can show up with its new address.
    guarded->sendSetAddress(ip, mask);
    waitMilliseconds(200);
    restartOnCurrentAdapter();
}

// Starts the first program in the table that is installed and can be launched. The message at the
// end appears only when none of them could be started.
void MainWindow::openNetworkPreferences()
{
    for (const SettingsProgram& candidate : kSettingsPrograms) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(candidate.program));
        if (program.isEmpty())
            continue;
        QStringList arguments;
        if (candidate.argument)
            arguments << QLatin1String(candidate.argument);
        // Started detached, so the settings program keeps running when the monitor closes. If the
        // start fails, the next candidate is tried.
        if (QProcess::startDetached(program, arguments))
            return;
    }
    showMessage(tr("No network settings program was found. Please change the network settings with the tools of "
                   "your desktop."),
                4);
}
