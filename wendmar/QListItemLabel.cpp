/*
 * Builds a list row as one label holding three child labels side by side: a picture, a rich-text
 * description and a small status picture. Sizes come from the application object by the row's
 * kind, less a margin on each side. The constructor fixes the geometry and fills in the first
 * contents; afterwards the two setters replace the text or the status picture without touching the
 * layout.
 */
#include "QListItemLabel.h"

#include "QWMApplication.h"

#include <QHBoxLayout>
#include <QPixmap>

namespace {

const char* const kLabelStyle =
    "QLabel {background: transparent; border-style: none; border: none; text-align: left center; }";

struct RowGeometry
{
    int w, h, m;
};

RowGeometry rowGeometry(int kind)
{
    // With no application object, an unscaled row of 44 by 44 with a margin of 4 is used.
    const QWMApplication* app = QWMApplication::instance();
    const QSize size = app ? app->widgetSize(kind) : QSize(44, 44);
    return {size.width(), size.height(), app ? app->margin() : 4};
}

} // namespace

QListItemLabel::QListItemLabel(int kind, const QPixmap& icon, const QString& text, const QPixmap& statusIcon,
                               QWidget* parent)
    : QLabel(parent), m_icon(new QLabel(this)), m_text(new QLabel(this)), m_status(new QLabel(this)), m_kind(kind)
{
    const RowGeometry g = rowGeometry(kind);
    // Inner size without the margins: 44 by 44 with margin 4 leaves 36 by 36, and the status
    // picture gets a third of that width, 12.
    const int e = g.w - 2 * g.m;
    const int f = g.h - 2 * g.m;

    setMinimumSize(3 * g.w, g.h);
    setMaximumHeight(g.h);
    setStyleSheet(QLatin1String(kLabelStyle));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_icon->setMinimumSize(e, f);
    m_icon->setMaximumSize(e, f);
    m_icon->setContentsMargins(0, 0, 0, 0);

    m_text->setMinimumSize(3 * e, f);
    m_text->setMaximumHeight(f);
    m_text->setStyleSheet(QLatin1String(kLabelStyle));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_text->setTextFormat(Qt::RichText);

    m_status->setMinimumSize(e / 3, f);
    m_status->setMaximumHeight(f);
    m_status->setStyleSheet(QLatin1String(kLabelStyle));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(g.m, g.m, g.m, g.m);
    layout->setSpacing(2 * g.m);
    layout->addWidget(m_icon);
    layout->addWidget(m_text);
    layout->addWidget(m_status);

    if (!icon.isNull())
        m_icon->setPixmap(icon.scaledToWidth(e, Qt::SmoothTransformation));
    m_text->setText(text);
    if (!statusIcon.isNull())
        m_status->setPixmap(statusIcon.scaledToWidth(e / 3, Qt::SmoothTransformation));
}

void QListItemLabel::setItemText(const QString& text)
{
    m_text->setText(text);
}

void QListItemLabel::setStatusPixmap(const QPixmap& pixmap)
{
    const RowGeometry g = rowGeometry(m_kind);
    // A null pixmap has to clear the label, or the previous picture would stay.
    if (pixmap.isNull()) {
        m_status->clear();
        return;
    }
    m_status->setPixmap(pixmap.scaledToWidth((g.w - 2 * g.m) / 3, Qt::SmoothTransformation));
}
