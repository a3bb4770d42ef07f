#pragma once

#include <QSize>
#include <QString>

class QWidget;

// What the setting panels and option dialogs of subsystem 4 share that is not
// a widget: sizes by kind, the style sheets, the value captions and the
// number pad round trip with its clamping.
class PanelKit
{
public:
    static QSize widgetSize(int kind);
    static int margin();
    // Scales a dialog whose children sit at fixed positions.
    static void scaleDialog(QWidget* dialog);
    // The second font size of the application (button text).
    static int buttonFontSize();

    static QString panelStyle();
    static QString buttonStyle();
    static QString checkedStyle();
    // The arrow buttons of dialogs: the image named without ":/res/" and ".png".
    static QString imageButtonStyle(const QString& image);

    // "<title><br/><value>" in white over orange, or all grey when off.
    static QString valueCaption(const QString& title, const QString& value);
    static QString offCaption(const QString& title, const QString& value);

    // Runs the number pad modally; true with *result clamped into min..max
    // when accepted, false (result untouched) when cancelled.
    static bool askInt(const QString& title, int value, int min, int max, bool allowSign,
                       QWidget* parent, int* result);
    static bool askDouble(const QString& title, double value, double min, double max,
                          bool allowSign, QWidget* parent, double* result);
};
