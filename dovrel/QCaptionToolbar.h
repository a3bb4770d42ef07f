#pragma once

#include <QLabel>

// Dovrel's title strip: logo, the program's name, and a filler that keeps the
// name centred.
class QCaptionToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QCaptionToolbar)
public:
    explicit QCaptionToolbar(QWidget* parent = nullptr);
};
