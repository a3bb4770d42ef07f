#pragma once

// One row of the camera list: family icon, rich-text description, status light.

#include <QLabel>

class QPixmap;
class QString;

class QListItemLabel : public QLabel
{
public:
    QListItemLabel(int kind, const QPixmap& icon, const QString& text, const QPixmap& statusIcon,
                   QWidget* parent = nullptr);

    void setItemText(const QString& text);
    void setStatusPixmap(const QPixmap& pixmap);

    QLabel* iconLabel() const { return m_icon; }
    QLabel* textLabel() const { return m_text; }
    QLabel* statusLabel() const { return m_status; }

private:
    QLabel* m_icon;
    QLabel* m_text;
    QLabel* m_status;
    int m_kind;
};
