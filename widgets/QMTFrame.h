#pragma once

#include "QRoiFrame.h"

// The motion-trigger region over the picture; its border and fill show
// whether it is being edited, armed, or sees motion.
class QMTFrame : public QRoiFrame
{
    Q_OBJECT
public:
    explicit QMTFrame(QWidget* parent = nullptr);

    void setEditable(bool editable);
    void setTriggered(bool triggered);
    void setConditionMet(bool met);

    static QString editableStyle();
    static QString conditionMetStyle();
    static QString armedStyle();
    static QString triggeredStyle();
};
