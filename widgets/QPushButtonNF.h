#pragma once

#include <QPushButton>

// A push button that never takes the keyboard focus, so touching it leaves
// the hot keys with the main window.
class QPushButtonNF : public QPushButton
{
    Q_OBJECT
public:
    explicit QPushButtonNF(QWidget* parent = nullptr);
    QPushButtonNF(const QString& text, QWidget* parent = nullptr);
};
