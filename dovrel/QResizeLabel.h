#pragma once

#include <QLabel>

// Corner grip of the video capture window: shows the resize cursor while the
// pointer is over it. The window does the resizing.
class QResizeLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QResizeLabel)
public:
    explicit QResizeLabel(QWidget* parent = nullptr);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Qt::CursorShape m_savedShape = Qt::ArrowCursor;
};
