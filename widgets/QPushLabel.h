#pragma once

#include <QLabel>

// A label that answers the left mouse button like a button.
class QPushLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QPushLabel(QWidget* parent = nullptr);

signals:
    void clicked();
    void pressed(QPoint pos);

public slots:
    virtual void slotClicked();
    virtual void slotPressed(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
