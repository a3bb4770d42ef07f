/*
 * Gives panels their sizes, captions and ready-made keys. Measures come from the running
 * QTNApplication if there is one, otherwise from the current WidgetSizeTable or a fixed font size,
 * so panels can be laid out without the application object.
 */
#include "PanelStyle.h"

#include "ButtonHtmlText.h"

#include "QPushButtonNF.h"
#include "QTNApplication.h"
#include "WidgetSizeTable.h"

#include <cmath>

namespace PanelStyle {

const char* const kPanel = "QLabel { color: #fff; font-weight:bold; "
                           "background-color:rgba(32,31,31,192); border:none; }";
const char* const kChecked = "QPushButton:checked { color: #FFAA34; font-weight:bold; }";

QSize size(int kind)
{
    if (const QTNApplication* app = QTNApplication::instance())
        return app->widgetSize(kind);
    return WidgetSizeTable::current().widgetSize(kind);
}

int margin()
{
    if (const QTNApplication* app = QTNApplication::instance())
        return app->margin();
    return WidgetSizeTable::current().margin();
}

int panelWidth(int key, int caption)
{
    // A caption of 100, keys of 50 and a margin of 5 give 210; without the two outer margins
    // exactly the caption and two keys remain.
    return size(caption).width() + 2 * (size(key).width() + margin());
}

int buttonFontSize()
{
    if (const QTNApplication* app = QTNApplication::instance())
        return app->m_buttonFontSize;
    return 11;
}

QString valueCaption(const QString& title, const QString& value)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the title is not taken
    // for a placeholder.
    return QStringLiteral("<p align=center><font color=#fff><b>%1</b></font><br/>"
                          "<font color=#FFAA34><b>%2</b></font></p>")
        .arg(title, value);
}

QString offCaption(const QString& title, const QString& value)
{
    return QStringLiteral("<p align=center><font color=#444><b>%1<br/>%2</b></font></p>")
        .arg(title, value);
}

QPushButton* key(QWidget* parent, const QString& text, const QRect& geometry, bool checkable)
{
    auto* b = new QPushButtonNF(text, parent);
    b->setGeometry(geometry);
    if (checkable) {
        b->setCheckable(true);
        b->setStyleSheet(QLatin1String(kChecked));
    } else {
        b->setStyleSheet(QStringLiteral("QPushButton { font-size:%1pt; }").arg(buttonFontSize()));
    }
    // Comes last, when the button has its text, geometry and font.
    fitButtonText(b);
    return b;
}

QString minusText()
{
    return QStringLiteral("\u2013");
}

int truncated(double value)
{
    // The tiny step away from zero rescues products such as 1.15 * 100, which is stored just below
    // 115 and would otherwise give 114; -2.5 still gives -2. The value must fit an int.
    return int(std::trunc(value + std::copysign(1e-9, value)));
}

} // namespace PanelStyle
