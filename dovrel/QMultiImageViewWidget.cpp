/*
 * Shows one image view centred in the widget, or four in a two by two grid, scaled to fit while
 * keeping the image's proportions. A resize or a change of tile mode runs updateViewGeometry,
 * which sizes the views and hands over to layoutViews for their positions. When the first view is
 * larger than the widget, a left drag pans it, and two thin bars show the visible part until the
 * button is released.
 */
#include "QMultiImageViewWidget.h"

#include "QImageScrollbarWidget.h"

#include <QMouseEvent>

#include <algorithm>

QMultiImageViewWidget::QMultiImageViewWidget(QWidget* parent) : QWidget(parent)
{
    m_horizontalBar = new QImageScrollbarWidget(false, this);
    m_verticalBar = new QImageScrollbarWidget(true, this);
    m_horizontalBar->hide();
    m_verticalBar->hide();
}

void QMultiImageViewWidget::addView(QWidget* view)
{
    if (!view) return;
    // Only the first view shows until tile mode is on; position and size wait for the next
    // updateViewGeometry.
    m_views.append(view);
    view->setVisible(m_tileMode || m_views.size() == 1);
}

void QMultiImageViewWidget::setImageSize(const QSize& size)
{
    // Stored only: the views keep their size until updateViewGeometry next runs, as on a resize.
    m_imageSize = size;
}

void QMultiImageViewWidget::setTileMode(bool tile)
{
    // The grid needs exactly four views; with any other number the request falls back to the first
    // view alone.
    m_tileMode = tile && m_views.size() == 4;
    for (int i = 0; i < m_views.size(); ++i)
        m_views[i]->setVisible(m_tileMode || i == 0);
    updateViewGeometry();
}

int QMultiImageViewWidget::fitPercent(const QSize& area, const QSize& image, bool tile)
{
    if (image.width() < 1 || image.height() < 1) return 0;
    const int fitWidth = tile ? 2 * image.width() : image.width();
    const int fitHeight = tile ? 2 * image.height() : image.height();
    // 64-bit: a large area times 100 must not wrap.
    const qint64 fit =
        std::min(qint64(area.width()) * 100 / fitWidth, qint64(area.height()) * 100 / fitHeight);
    // Clearing the lowest bit rounds down to an even percentage, and 6 is the floor, so in a tiny
    // area the view can exceed the widget. Area 1000x700 with image 640x480 gives min(156, 145) =
    // 145, hence 144; tiled, min(78, 72) = 72.
    return std::max(int(fit & 0xFFFE), 6);
}

void QMultiImageViewWidget::updateViewGeometry()
{
    const int w = m_imageSize.width();
    const int h = m_imageSize.height();
    if (w < 1 || h < 1) return;
    const int fit = fitPercent(size(), m_imageSize, m_tileMode);
    const QSize viewSize(int(w * fit / 100.0 + 0.5), int(h * fit / 100.0 + 0.5));
    for (QWidget* view : qAsConst(m_views))
        view->resize(viewSize);
    layoutViews();
}

void QMultiImageViewWidget::layoutViews()
{
    if (!m_views.isEmpty()) {
        const QSize v = m_views.first()->size();
        if (!m_tileMode) {
            // A view larger than the widget gets a negative offset, so its middle shows first.
            m_views.first()->move((width() - v.width()) / 2, (height() - v.height()) / 2);
        } else {
            // Views 0 and 1 form the top row, 2 and 3 the bottom one.
            const QPoint origin((width() - 2 * v.width()) / 2, (height() - 2 * v.height()) / 2);
            for (int i = 0; i < m_views.size(); ++i)
                m_views[i]->move(origin + QPoint(i % 2 ? v.width() : 0, i >= 2 ? v.height() : 0));
        }
    }
    m_horizontalBar->hide();
    m_verticalBar->hide();
}

void QMultiImageViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateViewGeometry();
}

void QMultiImageViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_dragging && !m_views.isEmpty()) {
        QWidget* first = m_views.first();
        QWidget* under = childAt(event->pos());
        // A click on a child of the view (a label over the picture) is still on the view.
        const bool onFirst = under && (under == first || first->isAncestorOf(under));
        if (onFirst && (first->width() > width() || first->height() > height())) {
            m_dragging = true;
            m_dragAnchor = event->pos();
            updateBars();
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void QMultiImageViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || m_views.isEmpty()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint delta = event->pos() - m_dragAnchor;
    // Moving the anchor on each event makes delta a single step, so reversing at an edge responds
    // at once.
    m_dragAnchor = event->pos();
    QWidget* first = m_views.first();
    int x = first->x();
    int y = first->y();
    // Never beyond an edge: the view always covers the area it is larger than.
    if (width() < first->width())
        x = std::min(std::max(x + delta.x(), width() - first->width()), 0);
    if (height() < first->height())
        y = std::min(std::max(y + delta.y(), height() - first->height()), 0);
    first->move(x, y);
    updateBars();
    event->accept();
}

void QMultiImageViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    m_horizontalBar->hide();
    m_verticalBar->hide();
    QWidget::mouseReleaseEvent(event);
}

void QMultiImageViewWidget::updateBars()
{
    if (m_views.isEmpty()) return;
    const QWidget* first = m_views.first();
    const int W = width();
    const int H = height();
    // Bar length and start for one axis. Area 400 and view 600 give length 200, and pos 0 to -200
    // moves start from 0 to 200, ending flush. View 1000 would give -200, so length becomes 32 and
    // pos -600 scales to start 368.
    auto place = [](int area, int view, int pos, int& start, int& length) {
        length = 2 * area - view;
        int offset = pos;
        if (length < 32) {
            length = 32;
            // view > area here, so the divisor is positive.
            offset = int(qint64(area - 32) * pos / (view - area));
        }
        start = std::min(-offset, area - 32);
    };
    if (W < first->width()) {
        int left = 0, length = 0;
        place(W, first->width(), first->x(), left, length);
        m_horizontalBar->setGeometry(left, H - 9, length, 8);
        m_horizontalBar->show();
        // Views added after the bars were created would otherwise be stacked above them.
        m_horizontalBar->raise();
    }
    if (H < first->height()) {
        int top = 0, length = 0;
        place(H, first->height(), first->y(), top, length);
        m_verticalBar->setGeometry(W - 9, top, 8, length);
        m_verticalBar->show();
        m_verticalBar->raise();
    }
}
