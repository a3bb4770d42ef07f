#pragma once
// The widget-building pieces the save dialog and the batch conversion window
// share: named widgets (style sheets and tests find them by object name),
// rows with the forms' spacing, the option buttons two by two, and the
// styles of option buttons and captions.

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <initializer_list>

namespace ExportForm {

// A checked option button shows its text bold and in the accent colour.
inline constexpr const char* kOptionStyle =
    "QPushButton:checked { color: #FFAA34; font-weight:bold; }";
// Captions in front of the fields.
inline constexpr const char* kLabelStyle = "color: rgba(255,170,52,192);";

// Makes the widgets of one dialog's form.
class Builder
{
public:
    explicit Builder(QDialog* dialog) : m_dialog(dialog) {}

    template <class W>
    W* named(W* widget, const char* name) const
    {
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    QLabel* label(const char* name, const QString& text) const
    {
        return named(new QLabel(text, m_dialog), name);
    }
    QPushButton* button(const char* name, const QString& text, bool checkable) const
    {
        auto* b = named(new QPushButton(text, m_dialog), name);
        b->setCheckable(checkable);
        return b;
    }
    QLineEdit* edit(const char* name, bool readOnly) const
    {
        auto* e = named(new QLineEdit(m_dialog), name);
        e->setReadOnly(readOnly);
        return e;
    }
    QComboBox* combo(const char* name) const { return named(new QComboBox(m_dialog), name); }
    QSlider* slider(const char* name) const
    {
        return named(new QSlider(Qt::Horizontal, m_dialog), name);
    }

private:
    QDialog* m_dialog;
};

// A row of widgets, with a stretch before the last one when asked.
inline QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchBeforeLast = false)
{
    auto* h = new QHBoxLayout;
    h->setSpacing(5);
    int i = 0;
    for (QWidget* w : widgets) {
        if (stretchBeforeLast && ++i == int(widgets.size())) h->addStretch();
        h->addWidget(w);
    }
    return h;
}

// The four option buttons two by two, in reading order, in the option style.
inline QGridLayout* optionGrid(QPushButton* a, QPushButton* b, QPushButton* c, QPushButton* d)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(5);
    int i = 0;
    for (QPushButton* button : {a, b, c, d}) {
        button->setStyleSheet(QLatin1String(kOptionStyle));
        grid->addWidget(button, i / 2, i % 2);
        ++i;
    }
    return grid;
}

inline void styleCaptions(std::initializer_list<QLabel*> labels)
{
    for (QLabel* l : labels)
        l->setStyleSheet(QLatin1String(kLabelStyle));
}

} // namespace ExportForm
