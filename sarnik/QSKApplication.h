#pragma once

// Sarnik's application object: the program's options from the shared
// settings store, its translation and style sheet, the recording named on
// the command line and the sizes every Sarnik widget lays itself out with.

#include "OverlayMacroList.h"
#include "TimeStampSettings.h"
#include "WidgetSizeTable.h"

#include <QApplication>
#include <QSize>
#include <QString>
#include <QTranslator>

class QWidget;

class QSKApplication : public QApplication
{
    Q_OBJECT
public:
    QSKApplication(int& argc, char** argv);
    ~QSKApplication() override;

    // The running application object; null when the process runs another one.
    static QSKApplication* instance();

    void loadSettings();
    // The one positional argument: the recording to open. Only the first counts.
    void parseCommandLine(const QStringList& arguments);
    void loadLanguage();
    void saveSettings();

    QString downloadFolder() const { return m_downloadFolder; }
    QString batchFolder() const { return m_batchFolder; }
    QString imagePrefix() const { return m_imagePrefix; }
    QString saveFolder() const { return m_saveFolder; }
    QString commandLineFile() const { return m_commandLineFile; }
    void setDownloadFolder(const QString& folder) { m_downloadFolder = folder; }
    void setSaveFolder(const QString& folder) { m_saveFolder = folder; }
    void setBatchFolder(const QString& folder) { m_batchFolder = folder; }
    void setImagePrefix(const QString& prefix) { m_imagePrefix = prefix; }

    int scaled(int v) const;
    int margin(int kind = 0) const;
    QSize widgetSize(int kind) const;
    void scaleDialog(QWidget* dialog) const;

    int fontSize = 10;
    int barFontSize = 11;
    int fileType = 1;
    int language = 0;
    int viewOption = 0;
    double outputFps = 24.0;
    double scaleFactor = 1.0;
    int playbackSpeed = 0;
    bool playbackLoop = false;
    double pixelRatio = 1.0;
    TimeStampSettings timeStamp;
    OverlayMacroList overlayMacros;

private:
    QString m_downloadFolder;
    QString m_batchFolder;
    QString m_saveFolder;
    QString m_imagePrefix = QStringLiteral("Image");
    QString m_commandLineFile;
    QTranslator m_translator;
    WidgetSizeTable m_sizes;
};
