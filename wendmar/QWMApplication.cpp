/*
 * Holds the process-wide settings, scale factor and translation, and hands out scaled pixel sizes.
 * init has to follow construction: it registers the resources before reading the style sheet from
 * them, and loads the settings before choosing a translation by language. Scaling goes through a
 * size table that is a member of this object and is also installed for use elsewhere.
 */
#include "QWMApplication.h"

#include "KxvResources.h"
#include "SettingsValue.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {
QWMApplication* g_instance = nullptr;
constexpr int kBaseMargin = 4;
} // namespace

QWMApplication::QWMApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      m_sizes({{0, 44, 44}, {1, 96, 28}, {2, 80, 24}}, QSize(44, 44), {}, kBaseMargin)
{
    g_instance = this;
}

QWMApplication::~QWMApplication()
{
    // The installed table is a member of this object, so it is withdrawn before the member is
    // destroyed.
    WidgetSizeTable::install(nullptr);
    g_instance = nullptr;
}

QWMApplication* QWMApplication::instance()
{
    return g_instance;
}

void QWMApplication::init()
{
    kxvInitResources();
    setOrganizationName(QStringLiteral("KXV"));
    setApplicationName(QStringLiteral("Wendmar"));
    setApplicationVersion(QStringLiteral("1.06.02"));

    QFile style(QStringLiteral(":/res/csstyle.qss"));
    if (style.open(QIODevice::ReadOnly)) {
        QByteArray bytes = style.readAll();
        // The style text ends at the first zero byte, if there is one; nothing after it reaches
        // the style sheet parser.
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        setStyleSheet(QString::fromLatin1(bytes));
    }

    loadSettings();
    if (QScreen* screen = primaryScreen())
        applyScreenDpi(screen->logicalDotsPerInch());
    installTranslation();
}

void QWMApplication::applyScreenDpi(double logicalDpi)
{
    // 96 DPI counts as factor 1. A 144 DPI screen gives 1.5 with font size 8, while screens below
    // 96 are not scaled down.
    if (logicalDpi > 96.0) {
        m_scaleFactor = logicalDpi / 96.0;
        m_fontSize = 8;
    } else {
        m_scaleFactor = 1.0;
        m_fontSize = 10;
    }
    m_sizes.setScaleFactor(m_scaleFactor);
    WidgetSizeTable::install(&m_sizes);
}

void QWMApplication::installTranslation()
{
    static const char* const kFiles[] = {nullptr, "Wendmar_de", "Wendmar_it", "Wendmar_ja"};
    // Language 0 has no file, and the check also keeps the index inside kFiles.
    if (m_language < 1 || m_language > 3)
        return;
    // Next to the program, not in whatever folder it was started from.
    const QString folder = QDir(applicationDirPath()).filePath(QStringLiteral("Languages"));
    m_translator.load(QLatin1String(kFiles[m_language]), folder);
    installTranslator(&m_translator);
}

void QWMApplication::loadSettings()
{
    QSettings settings(QStringLiteral("KXV"), QStringLiteral("TQ"));
    m_language = settingInRange(settings, QStringLiteral("Settings/Language"), 0, 0, 3);
    m_netAdapter = settings.value(QStringLiteral("Settings/NetAdapter"), QStringLiteral("*ALL*")).toString();
    m_jumboPacket = settingInRange(settings, QStringLiteral("Settings/JumboPacket"), -1, -1, 5);
}

void QWMApplication::saveSettings()
{
    QSettings settings(QStringLiteral("KXV"), QStringLiteral("TQ"));
    settings.setValue(QStringLiteral("Settings/Language"), m_language);
    settings.setValue(QStringLiteral("Settings/NetAdapter"), m_netAdapter);
    settings.setValue(QStringLiteral("Settings/JumboPacket"), m_jumboPacket);
}

int QWMApplication::scaled(int value) const
{
    // Rounds to the nearest integer, then clears the lowest bit so that the result is even: at
    // factor 1.25, 44 gives 55 and then 54.
    return int(value * m_scaleFactor + 0.5) & ~1;
}

int QWMApplication::margin() const
{
    return scaled(kBaseMargin);
}

QSize QWMApplication::widgetSize(int kind) const
{
    // The base sizes are even, so the table's rounding is ours at any factor.
    return m_sizes.widgetSize(kind);
}

void QWMApplication::scaleDialog(QWidget* dialog) const
{
    m_sizes.scaleDialog(dialog);
}
