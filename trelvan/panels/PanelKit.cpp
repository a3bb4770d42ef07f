/*
 * Static helpers for dialogs: style sheets built from text, dialog scaling, and a modal number pad
 * that writes its answer only when accepted.
 */
#include "PanelKit.h"

#include "PanelStyle.h"
#include "QTNApplication.h"
#include "TouchPad.h"
#include "WidgetSizeTable.h"

#include <algorithm>

QString PanelKit::buttonStyle()
{
    return QStringLiteral("QPushButton { font-size:%1pt; }").arg(PanelStyle::buttonFontSize());
}

QString PanelKit::imageButtonStyle(const QString& image)
{
    return QStringLiteral("QPushButton { border-image: url(:/res/%1.png); } "
                          "QPushButton:hover { background-color: #595959; } "
                          "QPushButton:pressed { background-color: #4A4949; }")
        .arg(image);
}

// Falls back to the current size table when no QTNApplication exists, so a dialog is scaled either
// way.
void PanelKit::scaleDialog(QWidget* dialog)
{
    if (const QTNApplication* app = QTNApplication::instance())
        app->scaleDialog(dialog);
    else
        WidgetSizeTable::current().scaleDialog(dialog);
}

bool PanelKit::askInt(const QString& title, int value, int min, int max, bool allowSign,
                      QWidget* parent, int* result)
{
    // std::clamp is undefined when the upper bound lies below the lower one, so the result line
    // first raises max to at least min: with min 10 and max 5 the answer is 10, whatever was
    // typed.
    TouchPad pad(title, value, min, max, allowSign, parent);
    if (pad.exec() != QDialog::Accepted) return false;
    *result = std::clamp(pad.intValue(), min, std::max(min, max));
    return true;
}

bool PanelKit::askDouble(const QString& title, double value, double min, double max, bool allowSign,
                         QWidget* parent, double* result)
{
    TouchPad pad(title, value, min, max, allowSign, parent);
    if (pad.exec() != QDialog::Accepted) return false;
    *result = std::clamp(pad.doubleValue(), min, std::max(min, max));
    return true;
}
