#pragma once

#include <QLayout>
#include <QStringList>
#include <QWidget>

// The bar's row as names: a widget by its object name, a stretch as "|"; with
// visibleOnly, hidden widgets are left out (they take no room in the row).
inline QStringList rowOf(const QWidget* bar, bool visibleOnly = false)
{
    QStringList names;
    const QLayout* row = bar->layout();
    if (!row) return names;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (!visibleOnly || !w->isHidden()) names << w->objectName();
        } else if (item->spacerItem()) {
            names << QStringLiteral("|");
        }
    }
    return names;
}

// Names of the child widgets of that class that are not hidden.
template <class T> QStringList shownChildren(const QWidget* bar)
{
    QStringList names;
    for (T* w : bar->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) names << w->objectName();
    names.sort();
    return names;
}
