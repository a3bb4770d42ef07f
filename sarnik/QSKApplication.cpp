/*
 * Sets up the application object and moves its options between the shared settings store, public
 * fields and the Chartvel codec state. loadSettings sets the application names, takes the file
 * from the command line, applies the style sheet, chooses font sizes, then reads the store and
 * hands folders and codecs on. saveSettings writes the same keys back, but asks the library for
 * the codecs instead of keeping its own copy. loadLanguage depends on the language field, so it
 * belongs after loadSettings. The size methods apply scaleFactor at the time of the call.
 */
#include "QSKApplication.h"

#include "CamDevice.h"
#include "Chartvel.h"
#include "ImageSequence.h"
#include "KxvResources.h"
#include "SettingsValue.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSettings>

namespace {

// The store every program of the suite shares.
const QString kOrganisation = QStringLiteral("KXV");
const QString kStore = QStringLiteral("TQ");

// Puts a name under the group used for reading and writing alike: "Language" becomes
// "Settings/Language".
QString key(const char* name)
{
    return QStringLiteral("Settings/") + QLatin1String(name);
}

// Reads the current codec record, replaces what the caller gives and writes it back, so the other
// fields survive. A codecId of 0 or less and a negative quality mean "leave as is"; a failed read
// changes nothing.
void setCodec(uint32_t format, int codecId, int quality)
{
    ChvCodecInfo info{};
    info.size = sizeof info;
    if (ChvGetCodec(format, &info) != 0) return;
    if (codecId > 0) info.codecId = uint32_t(codecId);
    if (quality >= 0) info.quality = uint32_t(quality);
    ChvSetCodec(format, &info);
}

} // namespace

QSKApplication::QSKApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_sizes({{1, 128, 52},
                                         {2, 80, 20},
                                         {3, 1168, 592},
                                         {4, 80, 28},
                                         {5, 64, 64},
                                         {6, 256, 44},
                                         {7, 12, 44},
                                         {8, 52, 28},
                                         {9, 148, 40},
                                         {10, 96, 32},
                                         {11, 96, 24},
                                         {12, 44, 44},
                                         {13, 108, 44},
                                         {14, 128, 128},
                                         {15, 128, 80},
                                         {16, 136, 124},
                                         {17, 24, 24},
                                         {18, 256, 96}},
                                        QSize(1176, 848))
{
    // The shared widgets lay themselves out against Sarnik's sizes.
    WidgetSizeTable::install(&m_sizes);
}

// The installed pointer refers to a member, so it is withdrawn before the members are destroyed.
QSKApplication::~QSKApplication()
{
    WidgetSizeTable::install(nullptr);
}

QSKApplication* QSKApplication::instance()
{
    // The cast gives null for a QCoreApplication of another class, so callers have to test the
    // result.
    return qobject_cast<QSKApplication*>(QCoreApplication::instance());
}

// Rounds to the nearest integer, then clears the lowest bit so that scaled sizes are even: 23 at
// 1.25 is 28.75, rounds to 29 and becomes 28. At exactly 1.0 the value passes through, odd or not.
int QSKApplication::scaled(int v) const
{
    if (scaleFactor == 1.0) return v;
    return int(v * scaleFactor + 0.5) & ~1;
}

// Kind 6 has a base of 6 and the other kinds 4; at 1.5 they become 8 and 6 after the rounding to
// even.
int QSKApplication::margin(int kind) const
{
    return scaled(kind == 6 ? 6 : 4);
}

QSize QSKApplication::widgetSize(int kind) const
{
    const QSize base = m_sizes.widgetSize(kind);
    // The table is built at 1.0; the factor is applied here so that a factor
    // set on the object takes effect without rebuilding the table.
    return QSize(scaled(base.width()), scaled(base.height()));
}

void QSKApplication::scaleDialog(QWidget* dialog) const
{
    // Works on a copy: setting the factor on the installed table would scale twice in widgetSize.
    WidgetSizeTable t(m_sizes);
    t.setScaleFactor(scaleFactor);
    t.scaleDialog(dialog);
}

void QSKApplication::parseCommandLine(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("main", "Enter raw file name"));
    // Parsed, not processed: an option we do not know must not end the program.
    parser.parse(args);
    // No positional argument clears a name left by an earlier call.
    const QStringList positional = parser.positionalArguments();
    m_commandLineFile = positional.isEmpty() ? QString() : positional.first();
}

void QSKApplication::loadSettings()
{
    kxvInitResources();
    setOrganizationName(kOrganisation);
    setApplicationName(QStringLiteral("Sarnik"));
    setApplicationVersion(QStringLiteral("1.06.02"));

    parseCommandLine(arguments());

    QFile css(QStringLiteral(":/res/csstyle.qss"));
    if (css.open(QIODevice::ReadOnly)) {
        QByteArray text = css.readAll();
        // Text from the first zero byte on is dropped before it is parsed as a style sheet.
        const int zero = text.indexOf('\0');
        if (zero >= 0) text.truncate(zero);
        setStyleSheet(QString::fromUtf8(text));
    }

    fontSize = 10;
    barFontSize = 11;
    if (const QScreen* screen = primaryScreen()) {
        pixelRatio = screen->devicePixelRatio();
        // A dense screen that also reports more than 72 dpi gets sizes 8 and 9. Other screens get
        // 10 for both, and with no screen at all 10 and 11 remain.
        if (screen->logicalDotsPerInch() > 72.0 && pixelRatio > 1.0) {
            fontSize -= 2;
            barFontSize -= 2;
        } else {
            barFontSize = fontSize;
        }
    }

    // Named explicitly: the organisation and application names set above are
    // Sarnik's, the store is the suite's.
    QSettings s(kOrganisation, kStore);
    m_downloadFolder = s.value(key("DownloadFolder"), QString()).toString();
    m_batchFolder = s.value(key("BatchFolder"), QString()).toString();
    fileType = s.value(key("FileType"), 1).toInt();
    outputFps = s.value(key("OutputFps"), 24.0).toDouble();
    m_imagePrefix = s.value(key("ImagePrefix"), QStringLiteral("Image")).toString();
    language = settingInRange(s, key("Language"), 0, 0, 3);
    viewOption = settingInRange(s, key("ViewOption"), 0, 0, 1);
    playbackSpeed = settingInRange(s, key("PlaybackSpeed"), 0, 0, 15);
    playbackLoop = s.value(key("PlaybackLoop"), false).toBool();
    const int aviCodec = s.value(key("AVICodecID"), 0).toInt();
    const int aviQuality = s.value(key("AVICodecQuality"), 10000).toInt();
    const int jpgQuality = s.value(key("JPGCodecQuality"), 10000).toInt();
    const int movCodec = s.value(key("MOVCodecID"), 1).toInt();

    // The stored array length is ignored: the loop runs over the fields the program has, and an
    // entry missing from the store takes the defaults.
    s.beginReadArray(key("TimeStamp"));
    for (int i = 0; i < TimeStampSettings::FieldCount; ++i) {
        s.setArrayIndex(i);
        TimeStampField* f = timeStamp.field(i);
        f->enabled = s.value(QStringLiteral("Enable"), false).toBool() ? 1 : 0;
        f->position = s.value(QStringLiteral("Position"), 0).toInt();
        for (int p = 0; p < 3; ++p)
            f->setOption(
                p, s.value(QStringLiteral("Position_%1").arg(p), f->defaultOption(p)).toInt());
    }
    s.endArray();
    // Read after endArray, because inside the array these full key names would be looked up below
    // its group.
    timeStamp.setEnabled(s.value(key("TimeStampEnabled"), true).toBool());
    timeStamp.setFontFace(
        s.value(key("TimeStampFontFace"), QStringLiteral("Courier New")).toString());
    timeStamp.setFontSize(settingInRange(s, key("TimeStampFontSize"), 20, 8, 72));
    timeStamp.setTextColorIndex(
        settingInRange(s, key("TimeStampFontColor"), 1, 1, TimeStampSettings::ColorCount - 1));
    timeStamp.setBackgroundColorIndex(
        settingInRange(s, key("TimeStampBkgColor"), 0, 0, TimeStampSettings::ColorCount - 1));

    // An unset folder falls back to KXV/Download in the home directory, which is created here.
    // This comes before the folder is passed on and before the batch folder borrows it.
    if (m_downloadFolder.isEmpty()) {
        m_downloadFolder = QDir::cleanPath(QDir::homePath() + QStringLiteral("/KXV/Download"));
        QDir().mkpath(m_downloadFolder);
    }
    // The save folder is not in the store, so a load starts with none.
    m_saveFolder.clear();
    CamDevice::setDataFolder(m_downloadFolder);
    setSequenceRoot(m_downloadFolder);
    if (m_batchFolder.isEmpty()) m_batchFolder = m_downloadFolder;

    // The stored choices become the library's codec state. JPG passes codec 0 and MOV quality -1,
    // the values setCodec leaves alone.
    setCodec(CHV_FMT_AVI, aviCodec, aviQuality);
    setCodec(CHV_FMT_JPG, 0, jpgQuality);
    setCodec(CHV_FMT_MOV, movCodec, -1);
}

void QSKApplication::loadLanguage()
{
    static const char* const kFiles[] = {nullptr, "Sarnik_de", "Sarnik_it", "Sarnik_ja"};
    // The old translation goes first, so language 0 ends with the built-in texts. The range test
    // also guards the index into kFiles.
    removeTranslator(&m_translator);
    if (language < 1 || language > 3) return;
    // Beside the program, never in whatever folder it was started from: a
    // translation planted in the working folder must not reach the screen.
    const QString folder = QDir(applicationDirPath()).filePath(QStringLiteral("Languages"));
    m_translator.load(QLatin1String(kFiles[language]), folder);
    installTranslator(&m_translator);
}

// Writes the keys loadSettings reads. The codecs come from the library, so a choice made through
// ChvSetCodec elsewhere is stored too; when the library cannot answer, the stored value stays.
void QSKApplication::saveSettings()
{
    QSettings s(kOrganisation, kStore);
    s.setValue(key("Language"), language);
    s.setValue(key("ViewOption"), viewOption);
    s.setValue(key("DownloadFolder"), m_downloadFolder);
    s.setValue(key("BatchFolder"), m_batchFolder);
    s.setValue(key("FileType"), fileType);
    s.setValue(key("OutputFps"), outputFps);
    s.setValue(key("ImagePrefix"), m_imagePrefix);
    s.setValue(key("PlaybackSpeed"), playbackSpeed);
    s.setValue(key("PlaybackLoop"), playbackLoop);
    ChvCodecInfo info{};
    info.size = sizeof info;
    if (ChvGetCodec(CHV_FMT_AVI, &info) == 0) {
        s.setValue(key("AVICodecID"), int(info.codecId));
        s.setValue(key("AVICodecQuality"), int(info.quality));
    }
    // Cleared and sized again before the next query, so no AVI value carries over into the JPG
    // one.
    info = ChvCodecInfo{};
    info.size = sizeof info;
    if (ChvGetCodec(CHV_FMT_JPG, &info) == 0) s.setValue(key("JPGCodecQuality"), int(info.quality));
    info = ChvCodecInfo{};
    info.size = sizeof info;
    if (ChvGetCodec(CHV_FMT_MOV, &info) == 0) s.setValue(key("MOVCodecID"), int(info.codecId));

    // The same layout as the reading loop: one array entry per field, with Position_0 to
    // Position_2 inside it.
    s.beginWriteArray(key("TimeStamp"), TimeStampSettings::FieldCount);
    for (int i = 0; i < TimeStampSettings::FieldCount; ++i) {
        s.setArrayIndex(i);
        const TimeStampField* f = timeStamp.field(i);
        s.setValue(QStringLiteral("Enable"), f->enabled != 0);
        s.setValue(QStringLiteral("Position"), f->position);
        for (int p = 0; p < 3; ++p)
            s.setValue(QStringLiteral("Position_%1").arg(p), f->option(p));
    }
    s.endArray();
    s.setValue(key("TimeStampEnabled"), timeStamp.enabled());
    s.setValue(key("TimeStampFontFace"), timeStamp.fontFace());
    s.setValue(key("TimeStampFontSize"), timeStamp.fontSize());
    s.setValue(key("TimeStampFontColor"), timeStamp.textColorIndex());
    s.setValue(key("TimeStampBkgColor"), timeStamp.backgroundColorIndex());
}
