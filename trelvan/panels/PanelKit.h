#pragma once

#include <QString>

class QWidget;

// What the record-length, trigger and sync panels and the option dialogs add
// to the panel look (PanelStyle): the key font sheet, the arrow images of the
// dialogs, dialog scaling and the number pad round trip with its clamping.
class PanelKit
{
public:
    // "QPushButton { font-size:..pt; }" with the application's key font.
    static QString buttonStyle();
    // The arrow buttons of dialogs: the image named without ":/res/" and ".png".
    static QString imageButtonStyle(const QString& image);
    // Scales a dialog whose children sit at fixed positions.
    static void scaleDialog(QWidget* dialog);

    // Runs the number pad modally; true with *result clamped into min..max
    // when accepted, false (result untouched) when cancelled.
    static bool askInt(const QString& title, int value, int min, int max, bool allowSign,
                       QWidget* parent, int* result);
    static bool askDouble(const QString& title, double value, double min, double max,
                          bool allowSign, QWidget* parent, double* result);
};
