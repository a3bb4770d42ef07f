#pragma once

#include <QLabel>

// A framed warning centred over its parent as it was when the label was made.
class QWarningLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QWarningLabel)
public:
    QWarningLabel(const QString& text, QWidget* parent = nullptr);
};
