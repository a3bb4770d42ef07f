#pragma once

#include <QLabel>

class QPushButton;

// Two rows of five buttons choosing the configuration page; exactly one is
// checked.
class QConfigSelToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QConfigSelToolbar)
public:
    static constexpr int kPageCount = 10;

    explicit QConfigSelToolbar(QWidget* parent = nullptr);

    static QString iconName(int page);
    // The checked page, -1 when none.
    int currentPage() const;

signals:
    void configPageSelected(int page);

private:
    void select(int page);

    QPushButton* m_buttons[kPageCount] = {};
};
