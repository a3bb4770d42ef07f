#pragma once

#include <QHash>
#include <QSize>

#include <initializer_list>

class QWidget;

// One program's widget sizes: a base size per widget kind at scale 1.0,
// scaled by the program's factor and rounded down to an even number of
// pixels. Shared widgets ask the table the running program installed.
class WidgetSizeTable
{
public:
    struct Entry
    {
        int kind;
        int width;
        int height;
    };

    WidgetSizeTable(std::initializer_list<Entry> entries, QSize fallback,
                    std::initializer_list<int> unscaledKinds = {}, int baseMargin = 4);

    void setScaleFactor(double factor) { m_factor = factor; }
    double scaleFactor() const { return m_factor; }

    QSize widgetSize(int kind) const;
    int margin() const { return scaled(m_baseMargin); }
    int scaled(int length) const;
    // Scales a dialog whose children sit at fixed positions (no even rounding).
    void scaleDialog(QWidget* dialog) const;

    // Trelvan's table; the shared widgets are laid out against it unless the
    // running program installs its own.
    static const WidgetSizeTable& trelvan();
    static const WidgetSizeTable& current();
    // The table must outlive every widget that asks for sizes; null restores
    // the default.
    static void install(const WidgetSizeTable* table);

private:
    QHash<int, QSize> m_base;
    QSize m_fallback;
    QList<int> m_unscaled;
    int m_baseMargin;
    double m_factor = 1.0;
};
