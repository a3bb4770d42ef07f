/*
 * Lays out one row in which the acquisition strip and the segment bar take turns between the two
 * delete buttons, with the info button choosing which is seen. The delete buttons do no deleting
 * here: their clicks are passed on as signals, and whoever handles them calls clearSegments when
 * the display should be emptied too.
 */
#include "QAcqToolbar.h"

#include "AcquisitionWnd.h"
#include "BarStyles.h"
#include "QPushButtonEx.h"
#include "QPushButtonNF.h"
#include "QSegmentInfo.h"
#include "StyleSheetWhenShown.h"
#include "WidgetSizeTable.h"

#include <QHBoxLayout>

QAcqToolbar::QAcqToolbar(QWidget* parent) : QLabel(parent)
{
    const WidgetSizeTable& sizes = WidgetSizeTable::current();
    const int m = sizes.margin();
    const int h4 = sizes.widgetSize(4).height();
    setStyleSheet(QStringLiteral("background: transparent"));
    setMinimumWidth(128);
    // Equal minimum and maximum fix the height and leave the width free. With h4 = 40 and m = 6
    // the bar is 52 high, and the layout margins below take 3 at the top and 3 at the bottom.
    setMinimumHeight(h4 + 2 * m);
    setMaximumHeight(h4 + 2 * m);

    m_strip = new AcquisitionWnd(this);
    m_segments = new QSegmentInfo(this);
    m_segments->setColors(0x605F5F, 0xFFAA34, 0x404040);
    // Matches the info button, which starts unchecked.
    m_segments->hide();

    // The bar shows only once a camera is open.
    m_trash = new QPushButtonNF(this);
    setStyleSheetWhenShown(m_trash, BarStyles::plainImage(QStringLiteral("trash")) + BarStyles::toolTip());
    m_info = new QPushButtonEx(this);
    m_info->setCheckable(true);
    setStyleSheetWhenShown(m_info, BarStyles::checkableImage(QStringLiteral("info")) +
                                       BarStyles::checkedBackground() + BarStyles::toolTip());
    m_trashRed = new QPushButtonEx(this);
    setStyleSheetWhenShown(m_trashRed, BarStyles::plainImage(QStringLiteral("trashred")) + BarStyles::toolTip());
    for (QPushButton* b : {m_trash, m_info, m_trashRed})
        b->setFixedSize(h4, h4);
    connect(m_trash, &QPushButton::clicked, this, &QAcqToolbar::deleteLatestSegment);
    connect(m_trashRed, &QPushButton::clicked, this, &QAcqToolbar::deleteAllImages);
    connect(m_info, &QPushButton::clicked, this, &QAcqToolbar::OnInfoClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(m / 2, m / 2, m / 2, m / 2);
    row->addWidget(m_trashRed);
    row->addWidget(m_strip);
    row->addWidget(m_segments);
    row->addWidget(m_info);
    row->addWidget(m_trash);
    retranslateToolTips();
}

// Runs on clicked, which setChecked does not emit: checking the button from code leaves the
// visible view as it was.
void QAcqToolbar::OnInfoClicked()
{
    const bool info = m_info->isChecked();
    m_strip->setVisible(!info);
    m_segments->setVisible(info);
}

void QAcqToolbar::clearSegments()
{
    m_strip->clearThumbnails();
    // The list is changed directly, so the repaint must be requested here.
    m_segments->segments.clear();
    m_segments->update();
}

void QAcqToolbar::retranslateToolTips()
{
    m_trash->setToolTip(tr("Delete latest segment"));
    m_trashRed->setToolTip(tr("Click to erase the full memory"));
    m_info->setToolTip(tr("Show segments info"));
}
