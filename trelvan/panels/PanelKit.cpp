#include "PanelKit.h"

#include "QTNApplication.h"
#include "TouchPad.h"
#include "WidgetSizeTable.h"


#include <algorithm>

QSize PanelKit::widgetSize(int kind)
{
    return WidgetSizeTable::current().widgetSize(kind);
}

int PanelKit::margin()
{
    return WidgetSizeTable::current().margin();
}

void PanelKit::scaleDialog(QWidget* dialog)
{
    WidgetSizeTable::current().scaleDialog(dialog);
}

int PanelKit::buttonFontSize()
{
    // Panels also live in tests and tools without Trelvan's application
    // object; they then take the application's initial size.
    if (QTNApplication* app = QTNApplication::instance())
        return app->m_buttonFontSize;
    return 11;
}

QString PanelKit::panelStyle()
{
    return QStringLiteral("QLabel { color: #fff; font-weight:bold; "
                          "background-color:rgba(32,31,31,192); border:none; }");
}

QString PanelKit::buttonStyle()
{
    return QStringLiteral("QPushButton { font-size:%1pt; }").arg(buttonFontSize());
}

QString PanelKit::checkedStyle()
{
    return QStringLiteral("QPushButton:checked { color: #FFAA34; font-weight:bold; }");
}

QString PanelKit::imageButtonStyle(const QString& image)
{
    return QStringLiteral("QPushButton { border-image: url(:/res/%1.png); } "
                          "QPushButton:hover { background-color: #595959; } "
                          "QPushButton:pressed { background-color: #4A4949; }")
        .arg(image);
}

QString PanelKit::valueCaption(const QString& title, const QString& value)
{
    return QStringLiteral("<p align=center><font color=#fff><b>%1</b></font><br/>"
                          "<font color=#FFAA34><b>%2</b></font></p>")
        .arg(title, value);
}

QString PanelKit::offCaption(const QString& title, const QString& value)
{
    return QStringLiteral("<p align=center><font color=#444><b>%1<br/>%2</b></font></p>")
        .arg(title, value);
}

bool PanelKit::askInt(const QString& title, int value, int min, int max, bool allowSign,
                      QWidget* parent, int* result)
{
    TouchPad pad(title, value, min, max, allowSign, parent);
    if (pad.exec() != QDialog::Accepted)
        return false;
    *result = std::clamp(pad.intValue(), min, std::max(min, max));
    return true;
}

bool PanelKit::askDouble(const QString& title, double value, double min, double max,
                         bool allowSign, QWidget* parent, double* result)
{
    TouchPad pad(title, value, min, max, allowSign, parent);
    if (pad.exec() != QDialog::Accepted)
        return false;
    *result = std::clamp(pad.doubleValue(), min, std::max(min, max));
    return true;
}
