/*
 * Holds the program-wide settings of the Qt application together with the size table its widgets
 * are measured by. The constructor installs that table and the destructor withdraws it.
 * loadSettings sets up resources, style and fonts, then reads the stored values, replacing numbers
 * outside their range with defaults, and saveSettings writes them back under the same keys. The
 * order inside loadSettings matters: the download folder and the usable volumes must be known
 * before the stored streaming volumes are checked, and the language before the translation is
 * installed.
 */
#include "QTNApplication.h"

#include "KxvResources.h"
#include "RecordLen.h"
#include "SettingsValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStorageInfo>
#include <QWidget>

namespace {

// This pair names the settings store for both loading and saving; if the two sides used different
// names, saved values would not be found again.
const QString kOrganisation = QStringLiteral("KXV");
const QString kStore = QStringLiteral("TQ");

QString key(const char* name)
{
    // "Language" becomes "Settings/Language", which keeps all entries in one group of the store.
    return QStringLiteral("Settings/") + QLatin1String(name);
}

QString streamVolumeKey(int i)
{
    // Numbered from zero: the first volume is stored as Settings/StreamToDiskVol0.
    return QStringLiteral("Settings/StreamToDiskVol%1").arg(i);
}

} // namespace

QTNApplication::QTNApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_sizes(WidgetSizeTable::trelvan())
{
    // The shared widgets size themselves from the installed table, so they
    // and Trelvan's own widgets always agree.
    m_sizes.setScaleFactor(m_scaleFactor);
    // Hands out the address of a member, so the table is available only as long as this object
    // lives.
    WidgetSizeTable::install(&m_sizes);
}

QTNApplication::~QTNApplication()
{
    // Withdrawn before the members are destroyed, so that nobody is left with a pointer to a table
    // that is gone.
    WidgetSizeTable::install(nullptr);
}

QTNApplication* QTNApplication::instance()
{
    // Null when no application object exists yet or when it is of another class.
    return qobject_cast<QTNApplication*>(QCoreApplication::instance());
}

void QTNApplication::loadStyleSheet()
{
    // Read from the built-in resources, which is why loadSettings calls kxvInitResources first. If
    // it cannot be opened, the style in force stays.
    QFile style(QStringLiteral(":/res/csstyle.qss"));
    if (!style.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = style.readAll();
    // Everything from the first zero byte on is cut off, so that padding does not reach the style
    // sheet parser: "QLabel{}" followed by two zero bytes shrinks from 10 bytes to 8.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    setStyleSheet(QString::fromLatin1(bytes));
}

void QTNApplication::applyScreen()
{
    const QScreen* screen = primaryScreen();
    if (!screen)
        return;
    const double dpi = screen->logicalDotsPerInch();
    m_devicePixelRatio = screen->devicePixelRatio();
    // Starting from 10 and 11, a screen above 72 dpi with a pixel ratio over 1 gives 8 and 9, and
    // a ratio of exactly 1 gives 10 and 10. Otherwise both stay. The sizes are lowered from their
    // current values, so a second call without resetting them would shrink them again.
    if (dpi > 72.0 && m_devicePixelRatio > 1.0) {
        m_fontSize -= 2;
        m_buttonFontSize -= 2;
    } else if (m_devicePixelRatio == 1.0) {
        m_buttonFontSize = m_fontSize;
    }
}

void QTNApplication::loadSettings()
{
    kxvInitResources();
    setOrganizationName(kOrganisation);
    setOrganizationDomain(QStringLiteral("kxv.example"));
    setApplicationName(QStringLiteral("Trelvan"));
    setApplicationVersion(QStringLiteral("1.06.02"));
    loadStyleSheet();
    // Set anew on each load, because applyScreen works from the values it finds.
    m_fontSize = 10;
    m_buttonFontSize = 11;
    applyScreen();

    QSettings s(kOrganisation, kStore);
    // Out of its range (a damaged store: a camera filter of 0 would hide
    // every camera) a value is its default.
    const auto setting = [&s](const char* name, int defaultValue, int lowest, int highest) {
        // All numeric settings outside the time stamp fields pass through here; strings and
        // switches are read directly.
        return settingInRange(s, key(name), defaultValue, lowest, highest);
    };
    // The range matches the language tables in installTranslation, where 0 stands for no
    // translation.
    m_language = setting("Language", 0, 0, 3);
    m_viewOption = setting("ViewOption", 1, 0, 1);
    m_optimizeForTablet = setting("OptimizeForTablet", 1, 0, 1);
    // 39 is the last index hotKeyCode turns into a letter, which is Z.
    m_hotKeyIndex = setting("TriggerHotKey", 0, 0, 39);
    m_jumboPacket = setting("JumboPacket", -1, -1, 5);
    m_networkPerformance = setting("NetworkPerformance", 2500, 100, 15000);
    m_exposureUnits = setting("ExposureUnits", 0, 0, 1);
    m_acqNameOption = setting("AcqNameOption", 0, 0, 1);
    m_autoDownloadOption = setting("AutoDownloadOption", 0, 0, 2);
    m_trace = setting("Trace", 0, 0, 9);
    m_netAdapter = s.value(key("NetAdapter"), QStringLiteral("*ALL*")).toString();
    m_save3DOption = setting("Save3DOption", 1, 0, 1);
    m_pcieBufferSize = setting("PCIeBufferSize", 1, -2, 4096);
    m_cameraFilter = setting("CameraFilter", 7, 1, 7);
    m_viewMode = setting("ViewMode", 0, 0, 9);
    m_ddrSegments = setting("DDRSegments", 1, 0, 1);
    m_playbackSpeed = setting("PlaybackSpeed", 0, 0, 15);
    m_playbackLoop = s.value(key("PlaybackLoop"), false).toBool();
    m_appBackground = setting("AppBackground", 0, 0, 1);

    // Without a stored folder, KXV/Download in the user's home is created and written to the store
    // at once, so the choice is on record even if saveSettings never runs.
    m_downloadFolder = s.value(key("DownloadFolder"), QString()).toString();
    if (m_downloadFolder.isEmpty()) {
        m_downloadFolder = QDir::cleanPath(QDir::homePath() + QStringLiteral("/KXV/Download"));
        QDir().mkpath(m_downloadFolder);
        s.setValue(key("DownloadFolder"), m_downloadFolder);
        s.sync();
    }
    // Derived from the home folder on each start and not stored.
    m_appDataFolder = QDir::cleanPath(QDir::homePath() + QStringLiteral("/KXV/Trelvan"));
    QDir().mkpath(m_appDataFolder);
    m_dailyFolder = s.value(key("DailyFolder"), QString()).toString();

    // Has to precede loadStreamVolumes, which accepts only paths found here.
    findUsableVolumes();

    m_streamToDiskSize = setting("StreamToDiskSize", 0, 0, RecordLen::MaxStreamPosition);
    m_streamToDiskFolder = s.value(key("StreamToDiskFolder"), QStringLiteral("S2DImages")).toString();
    QStringList stored;
    for (int i = 0; i < kMaxStreamVolumes; ++i)
        stored.append(s.value(streamVolumeKey(i), QString()).toString());
    loadStreamVolumes(stored);

    const int fields = s.beginReadArray(key("TimeStamp"));
    // The stored array length is not needed: the loop runs over the fixed number of fields, and
    // entries absent from the store get their defaults.
    Q_UNUSED(fields);
    for (int i = 0; i < TimeStampSettings::FieldCount; ++i) {
        s.setArrayIndex(i);
        TimeStampField* f = m_timeStampSettings.field(i);
        f->enabled = s.value(QStringLiteral("Enable"), false).toBool() ? 1 : 0;
        f->position = s.value(QStringLiteral("Position"), 0).toInt();
        // The field's present option is the default, so a missing key leaves it unchanged.
        for (int p = 0; p < 3; ++p)
            f->setOption(p, s.value(QStringLiteral("Position_%1").arg(p), f->option(p)).toInt());
    }
    // Closes the array before the next reads; inside it, their keys would be looked up below the
    // array's own group.
    s.endArray();
    m_timeStampSettings.setEnabled(s.value(key("TimeStampEnabled"), true).toBool());
    m_timeStampSettings.setFontFace(
        s.value(key("TimeStampFontFace"), QStringLiteral("Courier New")).toString());
    m_timeStampSettings.setFontSize(setting("TimeStampFontSize", 20, 8, 72));
    // The text colour starts at index 1 while the background may be 0. The upper limit is the last
    // index of the colour list.
    m_timeStampSettings.setTextColorIndex(setting("TimeStampFontColor", 1, 1, TimeStampSettings::ColorCount - 1));
    m_timeStampSettings.setBackgroundColorIndex(
        setting("TimeStampBkgColor", 0, 0, TimeStampSettings::ColorCount - 1));

    installTranslation();
}

void QTNApplication::findUsableVolumes()
{
    m_usableVolumes.clear();
    const QByteArray given = qgetenv("TRELVAN_VOLUMES");
    if (!given.isEmpty()) {
        // A folder list in the environment replaces the search of mounted volumes altogether, even
        // if none of its entries can be used. "/mnt/a:/mnt/b/" yields /mnt/a and /mnt/b when both
        // are writable folders.
        for (const QString& folder : QFile::decodeName(given).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QFileInfo info(folder);
            if (info.isDir() && info.isWritable()) m_usableVolumes.append(QDir::cleanPath(folder));
        }
        return;
    }
    const auto volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : volumes) {
        if (volume.isReadOnly() || !volume.isReady())
            continue;
        const QString device = QString::fromLocal8Bit(volume.device());
        if (device.contains(QStringLiteral("\\\\?\\")) || device.contains(QStringLiteral("/dev/")))
            m_usableVolumes.append(volume.rootPath());
    }
}

void QTNApplication::loadStreamVolumes(const QStringList& stored)
{
    m_streamToDiskVolumes.clear();
    // A volume chosen earlier but no longer mounted, writable and ready is
    // dropped rather than streamed to.
    for (const QString& path : stored) {
        if (path.isEmpty())
            continue;
        // Paths are compared as text, so a stored path must be spelled exactly as in
        // m_usableVolumes. The stored order is kept and a repeated path is taken once.
        if (m_usableVolumes.contains(path) && !m_streamToDiskVolumes.contains(path))
            m_streamToDiskVolumes.append(path);
    }
    if (m_streamToDiskVolumes.isEmpty()) {
        // The fallback is the download folder up to and including its first slash:
        // "C:/Users/KXV/Download" gives "C:/", and a path starting with a slash gives "/". The
        // list therefore never ends up empty.
        const int slash = m_downloadFolder.indexOf(QLatin1Char('/'));
        m_streamToDiskVolumes.append(slash >= 0 ? m_downloadFolder.left(slash + 1) : m_downloadFolder);
    }
    while (m_streamToDiskVolumes.size() > kMaxStreamVolumes)
        m_streamToDiskVolumes.removeLast();
}

void QTNApplication::installTranslation()
{
    // Indexed by m_language. The null entry is never used, since language 0 returns before a file
    // is loaded.
    static const char* const kFiles[] = {nullptr, "Trelvan_de", "Trelvan_it", "Trelvan_ja"};
    // Italian has no manual of its own; the English one serves.
    static const char* const kManuals[] = {"tn_manual_en.pdf", "tn_manual_de.pdf",
                                           "tn_manual_en.pdf", "tn_manual_ja.pdf"};
    const bool known = m_language >= 1 && m_language <= 3;
    m_manualFile = QLatin1String(kManuals[known ? m_language : 0]);
    // Removed before anything else, so that going back to language 0 really leaves the program
    // untranslated and a new file does not join the old one.
    removeTranslator(&m_translator);
    if (!known)
        return;
    // Beside the program, never in whatever folder it was started from: a
    // translation planted in the working folder must not reach the screen.
    const QString folder = QDir(applicationDirPath()).filePath(QStringLiteral("Languages"));
    m_translator.load(QLatin1String(kFiles[m_language]), folder);
    installTranslator(&m_translator);
}

void QTNApplication::saveSettings()
{
    // Values are written as they are; the range checks take place when they are read. QSettings
    // writes any pending changes out when s is destroyed.
    QSettings s(kOrganisation, kStore);
    s.setValue(key("Language"), m_language);
    s.setValue(key("ViewOption"), m_viewOption);
    s.setValue(key("JumboPacket"), m_jumboPacket);
    s.setValue(key("NetworkPerformance"), m_networkPerformance);
    s.setValue(key("ExposureUnits"), m_exposureUnits);
    s.setValue(key("AcqNameOption"), m_acqNameOption);
    s.setValue(key("AutoDownloadOption"), m_autoDownloadOption);
    s.setValue(key("Trace"), m_trace);
    s.setValue(key("Save3DOption"), m_save3DOption);
    s.setValue(key("OptimizeForTablet"), m_optimizeForTablet);
    s.setValue(key("PCIeBufferSize"), m_pcieBufferSize);
    s.setValue(key("CameraFilter"), m_cameraFilter);
    s.setValue(key("ViewMode"), m_viewMode);
    s.setValue(key("TriggerHotKey"), m_hotKeyIndex);
    s.setValue(key("DDRSegments"), m_ddrSegments);
    s.setValue(key("PlaybackSpeed"), m_playbackSpeed);
    s.setValue(key("PlaybackLoop"), m_playbackLoop);
    s.setValue(key("AppBackground"), m_appBackground);
    s.setValue(key("StreamToDiskSize"), m_streamToDiskSize);
    s.setValue(key("StreamToDiskFolder"), m_streamToDiskFolder);
    // Each slot is written, also those past the end of the list, where value(i) gives an empty
    // string. With two volumes chosen, the later slots are thus blanked and an old choice cannot
    // come back.
    for (int i = 0; i < kMaxStreamVolumes; ++i)
        s.setValue(streamVolumeKey(i), m_streamToDiskVolumes.value(i));
    s.setValue(key("NetAdapter"), m_netAdapter);
    s.setValue(key("DownloadFolder"), m_downloadFolder);
    s.setValue(key("DailyFolder"), m_dailyFolder);

    s.beginWriteArray(key("TimeStamp"), TimeStampSettings::FieldCount);
    for (int i = 0; i < TimeStampSettings::FieldCount; ++i) {
        s.setArrayIndex(i);
        const TimeStampField* f = m_timeStampSettings.field(i);
        // Saved as true or false and turned back into 1 or 0 by loadSettings.
        s.setValue(QStringLiteral("Enable"), f->enabled != 0);
        s.setValue(QStringLiteral("Position"), f->position);
        for (int p = 0; p < 3; ++p)
            s.setValue(QStringLiteral("Position_%1").arg(p), f->option(p));
    }
    // Needed before the keys below for the same reason as in loadSettings: they belong beside the
    // array, not inside it.
    s.endArray();
    s.setValue(key("TimeStampEnabled"), m_timeStampSettings.enabled());
    s.setValue(key("TimeStampFontFace"), m_timeStampSettings.fontFace());
    s.setValue(key("TimeStampFontSize"), m_timeStampSettings.fontSize());
    s.setValue(key("TimeStampFontColor"), m_timeStampSettings.textColorIndex());
    s.setValue(key("TimeStampBkgColor"), m_timeStampSettings.backgroundColorIndex());
}

void QTNApplication::setStreamToDiskVolumes(const QString& a, const QString& b, const QString& c,
                                            const QString& d)
{
    m_streamToDiskVolumes.clear();
    for (const QString& v : {a, b, c, d}) {
        // Empty arguments are skipped and the rest move up: an empty first and third argument
        // leave the second and fourth at indexes 0 and 1.
        if (!v.isEmpty())
            m_streamToDiskVolumes.append(v);
    }
}

QString QTNApplication::streamToDiskVolume(int i) const
{
    // An index outside the list gives an empty string instead of an error.
    return m_streamToDiskVolumes.value(i);
}

int QTNApplication::hotKeyCode(int index)
{
    // 0 means no hot key; index 0 stands for that, and indexes outside the list are treated the
    // same.
    if (index <= 0 || index >= kHotKeyCount)
        return 0;
    if (index == 1)
        return Qt::Key_Space;
    // Counts on Qt numbering the function keys in sequence: index 2 is F1 and index 13 is F12.
    if (index <= 13)
        return Qt::Key_F1 + (index - 2);
    // The letters follow on directly: index 14 is A, index 39 is Z.
    return Qt::Key_A + (index - 14);
}

int QTNApplication::triggerHotKey() const
{
    return hotKeyCode(m_hotKeyIndex);
}

QString QTNApplication::panelStyleSheet() const
{
    // Any setting other than 1 takes the second colour. With the default settings and a font size
    // of 10 the result reads: font: normal 10pt "Helvetica"; background-color: #201F1F.
    const char* background = m_appBackground == 1 ? "#100F0F" : "#201F1F";
    return QStringLiteral("font: normal %1pt \"Helvetica\"; background-color: %2")
        .arg(m_fontSize)
        .arg(QLatin1String(background));
}

void QTNApplication::setScaleFactor(double factor)
{
    // Kept here as well as in the table, and the two must change together. The table is the
    // installed one, so the shared widgets measure by the new factor too.
    m_scaleFactor = factor;
    m_sizes.setScaleFactor(factor);
}

QSize QTNApplication::widgetSize(int kind) const
{
    // This and the following methods pass straight through to the installed table, so callers get
    // the same measures as the shared widgets.
    return m_sizes.widgetSize(kind);
}

int QTNApplication::margin() const
{
    return m_sizes.margin();
}

int QTNApplication::scaled(int length) const
{
    return m_sizes.scaled(length);
}

void QTNApplication::scaleDialog(QWidget* dialog) const
{
    m_sizes.scaleDialog(dialog);
}
