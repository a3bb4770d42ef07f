#pragma once
// Sizes and the button look Sarnik's own widgets share. Sizes come from the
// application's table when Sarnik's application object runs, and are the
// table's values at scale 1.0 otherwise.

#include "QSKApplication.h"

#include <QSize>
#include <QString>

namespace sarnik {

inline QSKApplication* app()
{
    return QSKApplication::instance();
}

inline int scaled(int v)
{
    return app() ? app()->scaled(v) : v;
}

inline QSize sizeOf(int kind, QSize fallback)
{
    return app() ? app()->widgetSize(kind) : fallback;
}

inline int marginOf(int kind = 0)
{
    return app() ? app()->margin(kind) : (kind == 6 ? 6 : 4);
}

// The image buttons' look: the picture ":/res/<image>.png" as the border image.
inline QString imageButtonStyle(const QString& image)
{
    return QStringLiteral("QPushButton { border-image: url(:/res/%1.png); } QPushButton:hover { "
                          "background-color: #595959; } QPushButton:pressed { background-color: "
                          "#4A4949; }")
        .arg(image);
}

} // namespace sarnik
