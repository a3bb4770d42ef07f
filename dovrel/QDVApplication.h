#pragma once

// Dovrel's application object: the persistent options, the widget-size table
// every Dovrel widget is laid out against, and the capture devices that the
// first capture plug-in offers with their binding to camera serials.

#include <QApplication>
#include <QList>
#include <QSize>
#include <QTranslator>

class QLibPluginManager;
class QLibDevice;

class QDVApplication : public QApplication
{
    Q_OBJECT
public:
    QDVApplication(int& argc, char** argv);
    ~QDVApplication() override;

    static QDVApplication* instance();

    void init();
    // Tests load the capture plug-ins from the build's program folder
    // instead of their own; call before init(). Empty: the program's folder.
    static void setPluginFolder(const QString& folder);
    void loadLanguage();
    void loadSettings();
    void saveSettings();

    QString downloadFolder() const { return m_downloadFolder; }
    QString supportPath() const { return m_supportPath; }
    void setDownloadFolder(const QString& folder) { m_downloadFolder = folder; }

    int scaled(int value) const;
    int margin(int kind) const;
    QSize widgetSize(int kind) const;
    void scaleDialog(QWidget* dialog) const;

    QLibDevice* captureDevice(int index) const;
    QLibDevice* captureDeviceForCamera(unsigned serial) const;
    int captureDeviceIndex(unsigned serial) const;
    void assignCaptureDevice(unsigned serial, int index);
    int captureDeviceCount() const { return m_captureDevices.size(); }

    // The translation file of a language value; empty for English and for
    // values no translation exists for.
    static QString languageFile(int language);

    int language() const { return m_language; }
    void setLanguage(int value) { m_language = value; }
    bool showTemperature() const { return m_showTemperature; }
    void setShowTemperature(bool on) { m_showTemperature = on; }
    bool detectHub() const { return m_detectHub; }
    void setDetectHub(bool on) { m_detectHub = on; }
    int playbackSpeed() const { return m_playbackSpeed; }
    void setPlaybackSpeed(int index) { m_playbackSpeed = index; }
    int afterAcqOption() const { return m_afterAcqOption; }
    void setAfterAcqOption(int value) { m_afterAcqOption = value; }
    int videoServerControllerPort() const { return m_vscPort; }
    void setVideoServerControllerPort(int port) { m_vscPort = port; }
    int cyanViewControllerPort() const { return m_cvPort; }
    void setCyanViewControllerPort(int port) { m_cvPort = port; }
    int baseFontSize() const { return m_baseFontSize; }

private:
    double m_scale = 1.0;
    int m_baseFontSize = 10;
    int m_baseWidth = 378;
    QString m_downloadFolder;
    QString m_supportPath;
    int m_language = 0;
    bool m_showTemperature = false;
    bool m_detectHub = false;
    int m_playbackSpeed = 0;
    int m_afterAcqOption = 0;
    int m_vscPort = 45612;
    int m_cvPort = 22369;
    QTranslator m_translator;
    QLibPluginManager* m_pluginManager = nullptr;
    QList<QLibDevice*> m_captureDevices;
};

#define dvApp (QDVApplication::instance())
