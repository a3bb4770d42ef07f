#pragma once

#include <QLabel>

namespace dovrel {

// A framed notice centred over its parent as the parent was when the label
// was made. Dovrel's own, sized from Dovrel's table; kept in the program's
// namespace because the shared widgets have a namesake laid out for Trelvan.
class QWarningLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QWarningLabel)
public:
    explicit QWarningLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace dovrel
