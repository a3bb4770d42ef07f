/*
 * Keeps one UdpInterface per detected camera and turns its state into the texts and pictures of
 * the list rows. A restart silences the old interfaces, has the enumerator reopen its sockets and
 * broadcasts the requests of both dialects. An accepted reply comes back through OnCameraDetected,
 * which builds an interface, queries the camera and announces the longer list. A repeating timer
 * asks for the state, and the answers travel up as updateCameraStatus. Because handlers run inside
 * signal emissions, replaced interfaces wait in m_retired until isDispatching is false.
 */
#include "UdpCamManager.h"

#include "UdpInterface.h"
#include "UdpNetConfig.h"
#include "UdpProtocol.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

// How one state code is shown; light is the resource path of the picture.
struct StateRow
{
    uint32_t code;
    const char* text;
    const char* colour;
    const char* light;
};

// The context named in these rows must equal the one cameraStateText passes to translate, or the
// translated texts are not found.
const StateRow kStates[] = {
    {1, QT_TRANSLATE_NOOP("UdpCamManager", "Idle"), "silver", ":/res/b_green.png"},
    {2, QT_TRANSLATE_NOOP("UdpCamManager", "Live"), "silver", ":/res/b_green.png"},
    {3, QT_TRANSLATE_NOOP("UdpCamManager", "Waiting for trigger"), "#c00000", ":/res/b_red.png"},
    {4, QT_TRANSLATE_NOOP("UdpCamManager", "Recording post-trigger"), "silver", ":/res/b_orange.png"},
    {5, QT_TRANSLATE_NOOP("UdpCamManager", "Images in memory"), "silver", ":/res/b_green.png"},
    {6, QT_TRANSLATE_NOOP("UdpCamManager", "Downloading"), "silver", ":/res/b_green.png"},
    {7, QT_TRANSLATE_NOOP("UdpCamManager", "Disconnected"), "silver", ":/res/b_green.png"},
    {8, QT_TRANSLATE_NOOP("UdpCamManager", "SD/SSD Transfer"), "silver", ":/res/b_blue.png"},
    {11, QT_TRANSLATE_NOOP("UdpCamManager", "Playback"), "silver", ":/res/b_green.png"},
};

const StateRow& stateRow(uint32_t state)
{
    for (const StateRow& row : kStates) {
        if (row.code == state)
            return row;
    }
    // A code without a row, such as the 0 an interface holds before its first state reply, is
    // shown as Idle.
    return kStates[0];
}

// Scope guard counting how deep we are inside our own signal emissions.
class DispatchScope
{
public:
    explicit DispatchScope(int* depth) : m_depth(depth) { ++*m_depth; }
    ~DispatchScope() { --*m_depth; }
    // A copy would decrement the shared counter a second time.
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int* m_depth;
};

} // namespace

QString cameraStateText(uint32_t state)
{
    const StateRow& row = stateRow(state);
    return QStringLiteral("<font color=%1>%2</font>")
        .arg(QLatin1String(row.colour), QCoreApplication::translate("UdpCamManager", row.text));
}

UdpCamManager::UdpCamManager(QObject* parent) : QObject(parent)
{
    connect(&statusTimer, &QTimer::timeout, this, &UdpCamManager::pollStatus);
    statusTimer.setSingleShot(false);
    // Read once, so a configuration must be installed before the manager is built for its interval
    // to take effect.
    statusTimer.setInterval(UdpNetConfig::current().statusIntervalMs);
    statusTimer.start();
    // The slot runs directly inside the enumerator's emit, which is why isDispatching also asks
    // the enumerator.
    connect(&m_enumerator, SIGNAL(cameraDetected(UdpCamInfo*)), this, SLOT(OnCameraDetected(UdpCamInfo*)));
}

UdpCamManager::~UdpCamManager()
{
    // The poll walks the interfaces, so it ends before they are deleted.
    statusTimer.stop();
    // Deleting a child also removes it from its parent, so the QObject destructor does not delete
    // these again.
    qDeleteAll(interfaces);
    qDeleteAll(m_retired);
}

bool UdpCamManager::isDispatching() const
{
    return m_dispatchDepth > 0 || m_enumerator.isDispatching();
}

void UdpCamManager::retireInterfaces()
{
    // An interface whose reply or detection is still being handled up the
    // call stack must not be deleted under it; it only goes quiet here.
    for (UdpInterface* iface : qAsConst(interfaces)) {
        // Without this a reply still being handled could be reported under an index of the old
        // list.
        iface->disconnect(this);
        iface->detach();
    }
    m_retired.append(interfaces);
    interfaces.clear();
    if (!isDispatching())
        freeRetired();
    else
        QTimer::singleShot(0, this, &UdpCamManager::freeRetired);
}

void UdpCamManager::freeRetired()
{
    if (m_retired.isEmpty())
        return;
    if (isDispatching()) {
        // A nested event loop ran the timer; try again once it has unwound.
        QTimer::singleShot(0, this, &UdpCamManager::freeRetired);
        return;
    }
    qDeleteAll(m_retired);
    m_retired.clear();
}

void UdpCamManager::restartDiscovery(const NetAdapterInfo& adapter)
{
    // Until an open call sets ready again, the enumerator reads replies but drops them.
    m_enumerator.ready = false;
    retireInterfaces();
    const UdpNetConfig& config = UdpNetConfig::current();
    if (adapter.ipv4 == 0xFFFFFFFFu)
        m_enumerator.openAllAdapters(config.localBasePort);
    else
        m_enumerator.openAdapter(QHostAddress(adapter.ipv4), QHostAddress(adapter.mask), config.localBasePort);
    // Comes last because the broadcasts go out through the sockets just opened.
    discoverCameras();
}

void UdpCamManager::discoverCameras()
{
    const QByteArray request = UdpProtocol::StdDiscoveryRequest();
    for (uint16_t port : UdpNetConfig::current().stdDiscoveryPorts)
        m_enumerator.broadcastCommand(port, request.constData(), request.size());
    m_enumerator.broadcastDiscovery();
}

// Sends the request and returns; the answers arrive later in UdpInterface::processUDP. Cameras of
// the advanced dialect are not polled.
void UdpCamManager::pollStatus()
{
    const QByteArray request = UdpProtocol::StdStatusRequest();
    for (UdpInterface* iface : qAsConst(interfaces)) {
        if (iface->info.dialect == DialectStandard)
            iface->sendCommand(request, false);
    }
}

void UdpCamManager::OnCameraDetected(UdpCamInfo* camera)
{
    // Lasts to the end of the slot, so retired interfaces stay allocated while the waits and
    // signals below run.
    DispatchScope scope(&m_dispatchDepth);
    auto* iface = new UdpInterface(this);
    // The interface takes its own copy of the record, which the enumerator keeps owning. The index
    // is the list length before the append, so with two cameras listed the next one gets 2.
    iface->attach(*camera, int(interfaces.size()));
    connect(iface, &UdpInterface::cameraStatusChanged, this, [this](int index, int what) {
        DispatchScope inner(&m_dispatchDepth);
        emit updateCameraStatus(index, what);
    });
    // Standard cameras are asked for firmware and info, 80 ms apart. Of the advanced ones only
    // family 7 is asked for its name; the others get no request here.
    if (iface->info.dialect == DialectStandard) {
        iface->sendCommand(UdpProtocol::StdFirmwareInfoRequest(), false);
        waitMilliseconds(80);
        iface->sendCommand(UdpProtocol::StdGetInfoRequest(), false);
        waitMilliseconds(80);
    } else if (iface->modelFamily() == 7) {
        iface->sendCommand(UdpProtocol::AdvNameRequest(), false);
        waitMilliseconds(80);
    }
    interfaces.append(iface);
    // Emitted after the append, so a receiver that reads the list finds the new camera in it.
    emit updateCameraList();
}

UdpInterface* UdpCamManager::interfaceAt(int index) const
{
    if (index < 0 || index >= interfaces.size())
        return nullptr;
    return interfaces.at(index);
}

QString UdpCamManager::listItemText(int index) const
{
    const UdpInterface* iface = interfaceAt(index);
    if (!iface)
        return QStringLiteral("Camera");
    QString name = iface->name();
    if (name.isEmpty())
        name = QStringLiteral("Camera %1").arg(index + 1);
    // Name and model come from the network: shown as text, never as markup.
    const QString link = iface->info.tenGigabitLink ? QStringLiteral("10G") : QStringLiteral("1G");
    // An address outside the adapter's subnet turns the IP line red; otherwise the name line is
    // highlighted.
    const QString format =
        iface->info.isInAdapterSubnet()
            ? QStringLiteral("<p align=left><font color=#FFAA34><b>%1 (%2)<br/><font color=silver><b>IP:%3 (%4) - '%5'</b></p>")
            : QStringLiteral("<p align=left><font color=silver><b>%1 (%2)<br/><font color=red><b>IP:%3 (%4) - '%5'</b></font></p>");
    // One arg call fills all five places in a single pass, so a camera name containing "%3" is not
    // itself replaced. The state text goes in unescaped because it is markup.
    return format.arg(name.toHtmlEscaped(), iface->modelText().toHtmlEscaped(), iface->ipText(), link,
                      cameraStateText(iface->cameraState));
}

QPixmap UdpCamManager::statusLight(int index) const
{
    const UdpInterface* iface = interfaceAt(index);
    if (!iface)
        return QPixmap();
    return QPixmap(QLatin1String(stateRow(iface->cameraState).light));
}

QPixmap UdpCamManager::cameraIcon(int index) const
{
    const UdpInterface* iface = interfaceAt(index);
    if (!iface)
        return QPixmap();
    // Families 4 and 5 share a picture; 0 and 1 have none and give a null pixmap.
    switch (iface->modelFamily()) {
    case 2:
        return QPixmap(QStringLiteral(":/res/wm_cam2.png"));
    case 3:
        return QPixmap(QStringLiteral(":/res/wm_cam3.png"));
    case 4:
    case 5:
        return QPixmap(QStringLiteral(":/res/wm_cam45.png"));
    case 6:
        return QPixmap(QStringLiteral(":/res/wm_cam6.png"));
    case 7:
        return QPixmap(QStringLiteral(":/res/wm_cam7.png"));
    case 8:
        return QPixmap(QStringLiteral(":/res/wm_cam8.png"));
    case 9:
        return QPixmap(QStringLiteral(":/res/wm_cam9.png"));
    default:
        return QPixmap();
    }
}
