/*
 * Switches a region frame between four looks by replacing its whole style sheet; no state is kept
 * here, so the last setter called decides the look.
 */
#include "QMTFrame.h"

#include "QAEFrame.h"

QMTFrame::QMTFrame(QWidget* parent) : QRoiFrame(parent)
{
    setMinimumSize(32, 32);
    setStyleSheets(editableStyle(), editableStyle(), QAEFrame::labelStyle());
}

QString QMTFrame::editableStyle()
{
    // Alpha 32 of 255 tints at about 13%, so what lies beneath stays visible.
    return QAEFrame::frameStyle() + QStringLiteral("QLabel {background-color:rgba(0,240,0,32); }");
}

QString QMTFrame::conditionMetStyle()
{
    return QAEFrame::frameStyle() + QStringLiteral("QLabel {background-color:rgba(240,0,0,32); }");
}

QString QMTFrame::armedStyle()
{
    return QStringLiteral("QLabel {background: transparent; border: 1px solid; "
                          "border-color:rgb(0,240,0); border-radius: 2px; }");
}

QString QMTFrame::triggeredStyle()
{
    return QStringLiteral("QLabel {background: transparent; border: 1px solid; "
                          "border-color:rgb(240,0,0); border-radius: 2px; }");
}

void QMTFrame::setEditable(bool editable)
{
    setStyleSheet(editable ? editableStyle() : armedStyle());
    sizeLabel()->setVisible(editable);
}

// False gives the armed look even if the frame was editable before; the size label is left as it
// was.
void QMTFrame::setTriggered(bool triggered)
{
    setStyleSheet(triggered ? triggeredStyle() : armedStyle());
}

// False returns to the editable look, not the armed one.
void QMTFrame::setConditionMet(bool met)
{
    setStyleSheet(met ? conditionMetStyle() : editableStyle());
}
