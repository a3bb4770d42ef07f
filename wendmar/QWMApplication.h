#pragma once

// Wendmar's application object: names, style sheet, translation, the three
// settings it keeps and the screen scale for fixed pixel sizes.

#include "WidgetSizeTable.h"

#include <QApplication>
#include <QSize>
#include <QString>
#include <QTranslator>

class QWidget;

class QWMApplication : public QApplication
{
public:
    QWMApplication(int& argc, char** argv);
    ~QWMApplication() override;

    // The running application object; null when the process has another one.
    static QWMApplication* instance();

    void init();
    void loadSettings();
    void saveSettings();

    int scaled(int value) const;
    int margin() const;
    QSize widgetSize(int kind) const;
    void scaleDialog(QWidget* dialog) const;

    QString netAdapter() const { return m_netAdapter; }
    int fontSize() const { return m_fontSize; }
    int language() const { return m_language; }
    int jumboPacket() const { return m_jumboPacket; }
    void setJumboPacket(int value) { m_jumboPacket = value; }
    double scaleFactor() const { return m_scaleFactor; }

    // Scale factor and font size for a screen of this logical DPI.
    void applyScreenDpi(double logicalDpi);

private:
    void installTranslation();

    double m_scaleFactor = 1.0;
    int m_fontSize = 10;
    int m_language = 0;
    int m_jumboPacket = -1;
    QString m_netAdapter = QStringLiteral("*ALL*");
    QTranslator m_translator;
    WidgetSizeTable m_sizes;
};
