#pragma once

#include "QRoiFrame.h"

// The auto-exposure region over the picture.
class QAEFrame : public QRoiFrame
{
    Q_OBJECT
public:
    explicit QAEFrame(QWidget* parent = nullptr);

    static QString frameStyle();
    static QString labelStyle();
};
