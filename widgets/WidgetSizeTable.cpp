/*
 * Looks up a widget's base size by its kind and scales it by the table's factor. Callers reach the
 * table in use through current(), which is the installed one or else the built-in one.
 */
#include "WidgetSizeTable.h"

#include <QWidget>

#include <atomic>

namespace {
// Not owned: an installed table must outlive its use here.
std::atomic<const WidgetSizeTable*> g_installed{nullptr};
}

WidgetSizeTable::WidgetSizeTable(std::initializer_list<Entry> entries, QSize fallback,
                                 std::initializer_list<int> unscaledKinds, int baseMargin)
    : m_fallback(fallback), m_unscaled(unscaledKinds), m_baseMargin(baseMargin)
{
    for (const Entry& e : entries)
        m_base.insert(e.kind, QSize(e.width, e.height));
}

int WidgetSizeTable::scaled(int length) const
{
    // Exactly 1.0 keeps odd base values; any other factor lands on even pixels
    // so that halves used for centring stay whole.
    if (m_factor == 1.0)
        return length;
    // 45 at 1.5 gives 68, and 41 at 1.25 rounds to 51, then drops to 50.
    return int(length * m_factor + 0.5) & ~1;
}

QSize WidgetSizeTable::widgetSize(int kind) const
{
    // An unknown kind gets the fallback size, which is scaled like the others.
    const QSize base = m_base.value(kind, m_fallback);
    if (m_unscaled.contains(kind))
        return base;
    return QSize(scaled(base.width()), scaled(base.height()));
}

void WidgetSizeTable::scaleDialog(QWidget* dialog) const
{
    if (!dialog || m_factor == 1.0)
        return;
    // Works on the current geometry, so a second call on the same dialog would scale it again.
    // Lengths are rounded but not made even.
    auto scale = [this](int v) { return int(v * m_factor + 0.5); };
    dialog->resize(scale(dialog->width()), scale(dialog->height()));
    const auto children = dialog->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QRect g = child->geometry();
        child->setGeometry(scale(g.x()), scale(g.y()), scale(g.width()), scale(g.height()));
    }
}

const WidgetSizeTable& WidgetSizeTable::trelvan()
{
    static const WidgetSizeTable table(
        {
            {1, 128, 52},   {2, 80, 20},    {3, 1168, 544}, {4, 72, 48},    {5, 48, 40},
            {6, 176, 48},   {7, 272, 48},   {8, 90, 48},    {9, 156, 48},   {10, 108, 48},
            {11, 128, 48},  {12, 1280, 720}, {13, 64, 64},  {14, 112, 112}, {15, 220, 140},
            {16, 48, 48},   {17, 256, 48},  {18, 12, 44},   {19, 296, 192}, {20, 256, 128},
            {21, 320, 320}, {22, 52, 28},   {23, 148, 40},  {24, 96, 32},   {25, 96, 24},
            {26, 44, 44},   {27, 108, 44},  {28, 56, 20},   {29, 88, 40},   {30, 40, 40},
        },
        QSize(1176, 800), {12});
    return table;
}

const WidgetSizeTable& WidgetSizeTable::current()
{
    // Read once, so an install() from another thread cannot change the pointer between the test
    // and its use.
    const WidgetSizeTable* t = g_installed.load();
    return t ? *t : trelvan();
}

void WidgetSizeTable::install(const WidgetSizeTable* table)
{
    // Null brings the built-in table back.
    g_installed.store(table);
}
