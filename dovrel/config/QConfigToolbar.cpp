/*
 * Creates the configuration pages on first need and keeps at most one in the layout. Showing the
 * host, setPage and pageWidget all pass through makePages, which builds the pages once, puts up
 * the one for m_page, emits pagesMade and then sets the motion trigger from the options page.
 */
#include "QConfigToolbar.h"

#include "CfgPage.h"
#include "DovrelWidgetSizes.h"
#include "QCfgColorWidget.h"
#include "QCfgLensWidget.h"
#include "QCfgLutWidget.h"
#include "QCfgMTAEWidget.h"
#include "QCfgOptWidget.h"
#include "QCfgPnt2Widget.h"
#include "QCfgPntWidget.h"
#include "QCfgRecWidget.h"
#include "QCfgSInWidget.h"

#include <QPushButton>
#include <QVBoxLayout>

QConfigToolbar::QConfigToolbar(QWidget* parent) : QLabel(parent)
{
}

void QConfigToolbar::showEvent(QShowEvent* event)
{
    makePages();
    QLabel::showEvent(event);
}

void QConfigToolbar::makePages()
{
    if (hasPages())
        return;
    const int m = DovrelWidgetSizes::margin();
    const QSize minimum = DovrelWidgetSizes::widgetSize(8) - QSize(2 * m, 2 * m);
    auto prepare = [&](QWidget* page) {
        page->setMinimumSize(minimum);
        // Buttons still without text are skipped, such as the sync page's region buttons, which
        // loadFromCamera labels later.
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (!button->text().isEmpty())
                cfgpage::fitButtonText(button);
        page->hide();
    };
    prepare(m_record = new QCfgRecWidget(this));
    prepare(m_paint = new QCfgPntWidget(this));
    prepare(m_mtae = new QCfgMTAEWidget(this));
    prepare(m_color = new QCfgColorWidget(this));
    prepare(m_lens = new QCfgLensWidget(this));
    prepare(m_options = new QCfgOptWidget(this));
    prepare(m_lut = new QCfgLutWidget(this));
    prepare(m_paint2 = new QCfgPnt2Widget(this));
    prepare(m_syncIn = new QCfgSInWidget(this));
    // Has to follow the last page, since setPage uses all the pointers. Its own call to makePages
    // returns at once because m_record is already set.
    setPage(m_page);
    emit pagesMade();
    updateMotionTrigger();
}

QWidget* QConfigToolbar::pageWidget(int number)
{
    makePages();
    switch (number) {
    case 0: return m_record;
    case 1: return m_paint;
    case 2: return m_paint2;
    case 3: return m_color;
    case 4: return m_lut;
    case 5:
    case 6: return m_mtae;
    case 7: return m_syncIn;
    case 8: return m_options;
    case 9: return m_lens;
    default: return nullptr;
    }
}

void QConfigToolbar::setPage(int number)
{
    makePages();
    // setLayout does not replace an existing layout, so the old one goes first. The pages survive
    // this, being children of the toolbar.
    delete layout();
    auto* v = new QVBoxLayout;
    const int m = DovrelWidgetSizes::margin();
    v->setContentsMargins(m, m, m, m);
    v->setSpacing(m);
    QWidget* shown = pageWidget(number);
    if (shown)
        v->addWidget(shown);
    // Going from 5 to 6 keeps the same page and changes only its mode, from 0 to 1.
    if (number == 5 || number == 6)
        m_mtae->setMode(number == 6 ? 1 : 0);
    setLayout(v);
    m_page = number;
    for (QWidget* page : std::initializer_list<QWidget*>{m_record, m_paint, m_paint2, m_color, m_lut, m_mtae,
                                                          m_syncIn, m_options, m_lens})
        if (page != shown)
            page->hide();
    if (shown)
        shown->show();
}

void QConfigToolbar::updateMotionTrigger()
{
    if (!hasPages())
        return; // made in step with the options page
    m_mtae->setMotionTriggerEnabled(m_options->afterAcquisitionAction() != 1);
}
