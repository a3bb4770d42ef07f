#pragma once

// Trelvan's application object: the one holder of the program's settings,
// its translation and style sheet, and the sizes every widget lays itself
// out with.

#include "TimeStampSettings.h"
#include "WidgetSizeTable.h"

#include <QApplication>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QWidget;

class QTNApplication : public QApplication
{
    Q_OBJECT
public:
    static constexpr int kHotKeyCount = 40;
    static constexpr int kMaxStreamVolumes = 4;

    QTNApplication(int& argc, char** argv);
    ~QTNApplication() override;

    // The running application object; null when the process runs another one.
    static QTNApplication* instance();

    void loadSettings();
    void saveSettings();

    QString downloadFolder() const { return m_downloadFolder; }
    QString appDataFolder() const { return m_appDataFolder; }
    QString dailyFolder() const { return m_dailyFolder; }
    QString netAdapter() const { return m_netAdapter; }
    QString manualFile() const { return m_manualFile; }
    QString streamToDiskFolder() const { return m_streamToDiskFolder; }
    TimeStampSettings timeStampSettings() const { return m_timeStampSettings; }
    void setTimeStampSettings(const TimeStampSettings& settings) { m_timeStampSettings = settings; }
    // Root paths of the mounted volumes that can take a stream to disk, in
    // the system's order. TRELVAN_VOLUMES (folders separated by ":") stands
    // in for the system's list when set: tests and trials give their own
    // volumes with it. Read by loadSettings and findUsableVolumes.
    QStringList usableVolumes() const { return m_usableVolumes; }
    void findUsableVolumes();

    void setDownloadFolder(const QString& folder) { m_downloadFolder = folder; }
    void setNetAdapter(const QString& adapter) { m_netAdapter = adapter; }
    void setDailyFolder(const QString& folder) { m_dailyFolder = folder; }
    void setStreamToDiskFolder(const QString& folder) { m_streamToDiskFolder = folder; }
    void setStreamToDiskVolumes(const QString& a, const QString& b, const QString& c,
                                const QString& d);
    QString streamToDiskVolume(int i) const;
    int triggerHotKey() const;
    static int hotKeyCode(int index);
    QString panelStyleSheet() const;

    QSize widgetSize(int kind) const;
    int margin() const;
    int scaled(int length) const;
    void scaleDialog(QWidget* dialog) const;
    // Nothing in the program changes the factor; tests use it to check that
    // sizes follow the table.
    void setScaleFactor(double factor);
    double scaleFactor() const { return m_scaleFactor; }

    // The live values: the main window, its bars and panels read and write
    // them in place; they reach the store through saveSettings().
    int m_fontSize = 10;
    int m_buttonFontSize = 11;
    double m_devicePixelRatio = 1.0;
    int m_language = 0;
    int m_viewOption = 1;
    int m_jumboPacket = -1;
    int m_networkPerformance = 2500;
    int m_exposureUnits = 0;
    int m_acqNameOption = 0;
    int m_appBackground = 0;
    int m_autoDownloadOption = 0;
    int m_trace = 0;
    int m_save3DOption = 1;
    int m_optimizeForTablet = 1;
    int m_viewMode = 0;
    int m_pcieBufferSize = 1;
    int m_cameraFilter = 7;
    int m_hotKeyIndex = 0;
    int m_ddrSegments = 1;
    int m_playbackSpeed = 0;
    bool m_playbackLoop = false;
    int m_streamToDiskSize = 0;

private:
    void loadStyleSheet();
    void applyScreen();
    void loadStreamVolumes(const QStringList& stored);
    void installTranslation();

    QString m_downloadFolder;
    QString m_appDataFolder;
    QString m_dailyFolder;
    QString m_netAdapter = QStringLiteral("*ALL*");
    QString m_manualFile;
    TimeStampSettings m_timeStampSettings;
    QStringList m_usableVolumes;
    double m_scaleFactor = 1.0;
    QStringList m_streamToDiskVolumes;
    QString m_streamToDiskFolder = QStringLiteral("S2DImages");
    QTranslator m_translator;
    WidgetSizeTable m_sizes;
};
