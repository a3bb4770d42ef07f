/*
 * Shows a grid of checkable buttons, one for each entry of a fixed table, and reports the number
 * of the page whose button was clicked. The table index serves as page number, grid position and
 * signal argument alike. A click first passes through select, which leaves one button checked, and
 * then the signal goes out, so a receiver that asks for currentPage already gets the new page.
 */
#include "QConfigSelToolbar.h"

#include "DovrelWidgetSizes.h"
#include "StyleSheetWhenShown.h"

#include <QGridLayout>
#include <QPushButton>

using namespace DovrelWidgetSizes;

namespace {
struct PageButton
{
    const char* icon;
    const char* tip;
};
// The order fixes the page numbers sent out by configPageSelected, so moving a row renumbers pages
// for the receivers. The tips are only marked for translation here and are translated by tr when
// the buttons are made.
const PageButton kPages[QConfigSelToolbar::kPageCount] = {
    {"cfg_cam", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Record parameters")},
    {"cfg_paint", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Paint 1")},
    {"cfg_paint2", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Paint 2")},
    {"cfg_color", QT_TRANSLATE_NOOP("QConfigSelToolbar", "White Balance/Gain/Pedestal")},
    {"cfg_lut", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Look Up Table")},
    {"cfg_mt", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Motion Trigger")},
    {"cfg_ae", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Auto Exposure")},
    {"cfg_sync", QT_TRANSLATE_NOOP("QConfigSelToolbar", "ROI/Synchronization")},
    {"cfg_options", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Options")},
    {"cfg_lens", QT_TRANSLATE_NOOP("QConfigSelToolbar", "Lens control")},
};
} // namespace

QConfigSelToolbar::QConfigSelToolbar(QWidget* parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("QLabel { border-bottom: 1px solid #555; border-radius:0px; }"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin(),
                             DovrelWidgetSizes::margin(), DovrelWidgetSizes::margin());
    grid->setSpacing(DovrelWidgetSizes::margin());
    for (int i = 0; i < kPageCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(kPages[i].icon));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(widgetSize(14));
        button->setMaximumHeight(widgetSize(14).height());
        setStyleSheetWhenShown(button, buttonStyle(threeStateStyle(), QString::fromLatin1(kPages[i].icon)));
        button->setToolTip(tr(kPages[i].tip));
        // A checkable button toggles itself before clicked arrives, so clicking the checked one
        // would leave none checked; select checks it again. setChecked does not emit clicked, so
        // this does not call itself.
        connect(button, &QPushButton::clicked, this, [this, i] {
            select(i);
            emit configPageSelected(i);
        });
        // Five to a row: page 7 lands in row 1, column 2.
        grid->addWidget(button, i / 5, i % 5);
        m_buttons[i] = button;
    }
    // Page 0 starts out checked without configPageSelected being emitted.
    m_buttons[0]->setChecked(true);
}

QString QConfigSelToolbar::iconName(int page)
{
    if (page < 0 || page >= kPageCount) return QString();
    return QString::fromLatin1(kPages[page].icon);
}

int QConfigSelToolbar::currentPage() const
{
    for (int i = 0; i < kPageCount; ++i)
        if (m_buttons[i]->isChecked()) return i;
    return -1;
}

void QConfigSelToolbar::select(int page)
{
    for (int i = 0; i < kPageCount; ++i)
        m_buttons[i]->setChecked(i == page);
}
