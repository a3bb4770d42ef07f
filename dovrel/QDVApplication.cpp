/*
 * Holds the program's persistent options and the capture devices, and starts both up. init must
 * run after construction: it applies the style sheet, loads the plug-in, collects its devices and
 * then reads the settings, which bind those devices to camera serials. The setters change only the
 * members; saveSettings writes them to the shared store. Lookups by index or by serial work on the
 * one device list that init fills and the destructor empties.
 */
#include "QDVApplication.h"

#include "DovrelWidgetSizes.h"
#include "QLibDevice.h"
#include "QLibPlugin.h"
#include "QLibPluginManager.h"
#include "KxvResources.h"
#include "SettingsValue.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Every program of the suite shares this one store.
QSettings store() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KXV"), QStringLiteral("TQ")); }

// A static inside a function is built on first use, so setPluginFolder can be called before the
// application object exists.
QString& pluginFolder()
{
    static QString folder;
    return folder;
}

QString cleanAndCreate(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    QDir().mkpath(clean);
    return clean;
}

} // namespace

QDVApplication::QDVApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    kxvInitResources();
}

QDVApplication::~QDVApplication()
{
    // The devices' code lives in the plug-in libraries the manager unloads.
    qDeleteAll(m_captureDevices);
    m_captureDevices.clear();
    delete m_pluginManager;
}

// The cast gives null when the running application object is of another class or there is none,
// which is why users of dvApp test it first.
QDVApplication* QDVApplication::instance() { return qobject_cast<QDVApplication*>(QCoreApplication::instance()); }

void QDVApplication::setPluginFolder(const QString& folder) { pluginFolder() = folder; }

void QDVApplication::init()
{
    setOrganizationName(QStringLiteral("KXV"));
    setApplicationName(QStringLiteral("Dovrel"));
    setApplicationVersion(QStringLiteral("1.06.02"));

    QFile style(QStringLiteral(":/res/csstyle.qss"));
    if (style.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = style.readAll();
        // The style text ends at the first zero byte if there is one; without one indexOf gives -1
        // and all bytes are used.
        const int end = bytes.indexOf('\0');
        setStyleSheet(QString::fromUtf8(end < 0 ? bytes : bytes.left(end)));
    }

    // Both conditions must hold for the base font size to drop from 10 to 8. Without a primary
    // screen it stays at 10.
    if (QScreen* screen = primaryScreen()) {
        if (screen->logicalDotsPerInch() > 72 && screen->devicePixelRatio() > 1)
            m_baseFontSize -= 2;
    }

    // Plug-ins only from the program's own folder: a working folder is
    // anybody's, and loading code from there would run whatever lies in it.
    const QString folder = pluginFolder().isEmpty() ? QLibPluginManager::defaultFolder() : pluginFolder();
    m_pluginManager = new QLibPluginManager(folder, QStringLiteral("VCLibEntry"),
                                            QStringLiteral("libvqj"), QString());
    // Devices are requested until the plug-in returns null. Their order in the list becomes the
    // channel number that the settings and captureDevice use.
    if (QLibPlugin* plugin = m_pluginManager->plugin(0)) {
        while (QLibDevice* device = plugin->createLibDevice())
            m_captureDevices.append(device);
    }

    WidgetSizeTable::install(&DovrelWidgetSizes::table());
    // This has to follow the device loop, because loadSettings walks m_captureDevices to restore
    // the camera bindings; with an empty list they would be skipped.
    loadSettings();
}

QString QDVApplication::languageFile(int language)
{
    switch (language) {
    case 1: return QStringLiteral("Dovrel_de");
    case 2: return QStringLiteral("Dovrel_it");
    case 3: return QStringLiteral("Dovrel_ja");
    default: return QString();
    }
}

// Uses m_language, so the settings must be loaded first. For a value without a file nothing is
// installed and the source texts stay.
void QDVApplication::loadLanguage()
{
    const QString file = languageFile(m_language);
    if (file.isEmpty())
        return;
    // Beside the program, not in the working folder.
    m_translator.load(file, QDir(applicationDirPath()).filePath(QStringLiteral("Languages")));
    // Qt keeps a pointer to the translator and does not own it, so it is a member that lives as
    // long as the application.
    installTranslator(&m_translator);
}

void QDVApplication::loadSettings()
{
    QSettings s = store();
    QString download = s.value(QStringLiteral("Settings/DownloadFolder")).toString();
    // A missing or empty entry gets the default folder, which is written back to the store at
    // once; a stored folder is cleaned and created but not written back here.
    if (download.isEmpty()) {
        m_downloadFolder = cleanAndCreate(QDir::homePath() + QStringLiteral("/KXV/Download"));
        s.setValue(QStringLiteral("Settings/DownloadFolder"), m_downloadFolder);
    } else {
        m_downloadFolder = cleanAndCreate(download);
    }
    m_detectHub = s.value(QStringLiteral("Settings/DetectHub"), false).toBool();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    m_supportPath = cleanAndCreate(
        s.value(QStringLiteral("Settings/SupportPath"), documents + QStringLiteral("/KXV-TQSupport")).toString());
    m_language = settingInRange(s, QStringLiteral("Settings/Language"), 0, 0, 3);
    m_showTemperature = s.value(QStringLiteral("Settings/ShowTemp"), false).toBool();
    m_playbackSpeed = s.value(QStringLiteral("Settings/PlaybackSpeed"), 0).toInt();
    m_afterAcqOption = s.value(QStringLiteral("Settings/AfterAcqOption"), 0).toInt();
    m_vscPort = settingInRange(s, QStringLiteral("Settings/VideoServerControllerPort"), 45612, 1, 65535);
    m_cvPort = settingInRange(s, QStringLiteral("Settings/CyanViewControllerPort"), 22369, 1, 65535);
    for (int i = 0; i < m_captureDevices.size(); ++i) {
        // 0 stands for no binding: saveSettings stores it for a device without a camera, and here
        // it leaves the device as it is.
        const uint serial = s.value(QStringLiteral("Settings/VideoCapture/Channel%1").arg(i), 0u).toUInt();
        if (serial != 0)
            m_captureDevices[i]->setCaptureCameraSN(serial);
    }
}

void QDVApplication::saveSettings()
{
    QSettings s = store();
    s.setValue(QStringLiteral("Settings/DownloadFolder"), m_downloadFolder);
    s.setValue(QStringLiteral("Settings/Language"), m_language);
    s.setValue(QStringLiteral("Settings/ShowTemp"), m_showTemperature);
    s.setValue(QStringLiteral("Settings/DetectHub"), m_detectHub);
    s.setValue(QStringLiteral("Settings/PlaybackSpeed"), m_playbackSpeed);
    s.setValue(QStringLiteral("Settings/AfterAcqOption"), m_afterAcqOption);
    s.setValue(QStringLiteral("Settings/VideoServerControllerPort"), m_vscPort);
    s.setValue(QStringLiteral("Settings/CyanViewControllerPort"), m_cvPort);
    s.setValue(QStringLiteral("Settings/SupportPath"), m_supportPath);
    for (int i = 0; i < m_captureDevices.size(); ++i)
        s.setValue(QStringLiteral("Settings/VideoCapture/Channel%1").arg(i),
                   uint(m_captureDevices[i]->captureCameraSN()));
}

// Rounds to the nearest integer and then clears the lowest bit, so the result is even: at scale
// 1.0, 13 gives 12 and 14 stays 14.
int QDVApplication::scaled(int value) const { return int(value * m_scale + 0.5) & ~1; }

int QDVApplication::margin(int kind) const { return scaled(kind == 13 ? 4 : 0); }

QSize QDVApplication::widgetSize(int kind) const
{
    QSize size = DovrelWidgetSizes::table().widgetSize(kind);
    // isEmpty is true as soon as width or height is zero or less; such a kind gets the fallback of
    // 378 by 672.
    if (size.isEmpty())
        size = QSize(m_baseWidth, 672);
    return size;
}

void QDVApplication::scaleDialog(QWidget* dialog) const { DovrelWidgetSizes::table().scaleDialog(dialog); }

QLibDevice* QDVApplication::captureDevice(int index) const
{
    return index >= 0 && index < m_captureDevices.size() ? m_captureDevices[index] : nullptr;
}

QLibDevice* QDVApplication::captureDeviceForCamera(unsigned serial) const
{
    const int i = captureDeviceIndex(serial);
    return i < 0 ? nullptr : m_captureDevices[i];
}

// Returns the first match. Serial 0 is what an unbound device carries, so asking for 0 finds the
// first device without a camera.
int QDVApplication::captureDeviceIndex(unsigned serial) const
{
    for (int i = 0; i < m_captureDevices.size(); ++i)
        if (m_captureDevices[i]->captureCameraSN() == serial)
            return i;
    return -1;
}

// The camera's old binding is cleared before the new one is set, so a serial is not left on two
// devices. An index outside the list, such as -1, just unbinds the camera. A device that served
// another camera is taken over.
void QDVApplication::assignCaptureDevice(unsigned serial, int index)
{
    for (QLibDevice* device : qAsConst(m_captureDevices))
        if (device->captureCameraSN() == serial)
            device->setCaptureCameraSN(0);
    if (QLibDevice* device = captureDevice(index))
        device->setCaptureCameraSN(serial);
}
