/*
 * Gives the region frame its smallest size and its look, handing the base class style sheets built
 * here as strings.
 */
#include "QAEFrame.h"

QAEFrame::QAEFrame(QWidget* parent) : QRoiFrame(parent)
{
    setMinimumSize(32, 32);
    setStyleSheets(frameStyle(), frameStyle(), labelStyle());
}

QString QAEFrame::frameStyle()
{
    // Both QLabel rules apply together: the second adds a picture in the bottom right corner to
    // the border of the first.
    return QStringLiteral("QLabel {background: transparent; border: 1px solid; border-color:#bbb; "
                          "border-radius: 2px; }QLabel {background-image: url(:/res/handle.png); "
                          "background-position: bottom right; background-repeat:no-repeat; }");
}

QString QAEFrame::labelStyle()
{
    return QStringLiteral("QLabel { color:#eee; border: none; background:transparent; "
                          "text-align: center center; } QLabel:disabled { color:#444; "
                          "background: transparent; }");
}
