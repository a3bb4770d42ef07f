/*
 * Builds a selection page: a column of option buttons beside an icon-mode list of captioned
 * pictures, with a status label beneath the list. addItem() stores a caption, a picture scaled to
 * the thumbnail box and the caller's index in the item's roles; TileDelegate paints from the first
 * two, and a click emits the stored index through selectItem. The delegate does no scaling, so
 * pictures have to pass through fitted() before they reach the decoration role. The button column
 * keeps its first four buttons exclusive by hand and reports clicks through optionSelected.
 */
#include "SarnikThumbView.h"

#include "SarnikSizes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace sarnik {

namespace {

QString optionStyle(const QString& image)
{
    // The chosen source stays marked, so the page says what it lists. The
    // pictures leave their lower band free: the caption goes there rather
    // than over the picture.
    return imageButtonStyle(image) +
           QStringLiteral(" QPushButton:checked { background-color: #4A4949; color: #FFAA34; }"
                          " QPushButton { padding-top: 44px; }");
}

constexpr int kTileMargin = 4;

// The box a tile's picture is fitted into.
QSize thumbnailBox() { return sizeOf(15, QSize(128, 80)); }

// Paints a tile (its size is the item's size hint): the item's panel (hover
// from the view's style sheet, selection from the style), the fitted
// picture centred in the thumbnail box at the top, the caption centred
// under it.
class TileDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem panel = option;
        panel.features = QStyleOptionViewItem::None;
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, view);

        const QSize box = thumbnailBox();
        const QRect inner = option.rect.adjusted(kTileMargin, kTileMargin, -kTileMargin,
                                                 -kTileMargin);
        // At the default sizes a 136x124 tile leaves an inner 128x116, and the picture box takes
        // the top 128x80 of it.
        const QRect pictureBox(inner.left() + (inner.width() - box.width()) / 2, inner.top(),
                               box.width(), box.height());
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!picture.isNull()) {
            // Pixmap sizes are in device pixels while the painter works in logical ones, so a
            // 256x160 picture at ratio 2 is drawn 128x80.
            const QSize size = picture.size() / picture.devicePixelRatio();
            painter->drawPixmap(QRect(QPoint(pictureBox.left() + (box.width() - size.width()) / 2,
                                             pictureBox.top() + (box.height() - size.height()) / 2),
                                      size),
                                picture);
        }
        // QRect::bottom() is the last row inside, hence the + 1: with inner rows 4 to 119 the
        // picture box ends at 83, and the caption gets rows 84 to 119, 36 high.
        const QRect captionBox(inner.left(), pictureBox.bottom() + 1, inner.width(),
                               inner.bottom() - pictureBox.bottom());
        // The view paints its items with one painter, so the font and pen must not leak into the
        // next tile.
        painter->save();
        painter->setFont(option.font);
        painter->setPen(QColor(0xee, 0xee, 0xee));
        painter->drawText(captionBox, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

} // namespace

QOptWidget::QOptWidget(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Main"));
    setStyleSheet(QStringLiteral("border-right: 1px solid #444;"));
    resize(scaled(100), scaled(640));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->setContentsMargins(10, 10, 10, 10);
    const QString texts[5] = {tr("RAW Files"), tr("Images / Clips"), tr("SSD/SD-Card"),
                              tr("Camera"), tr("Preferences")};
    const char* const images[5] = {"raw", "image", "sd", "cam", "sys"};
    const char* const names[5] = {"rawButton", "imagesButton", "cardButton", "cameraButton",
                                  "preferencesButton"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(texts[i], this);
        b->setObjectName(QLatin1String(names[i]));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(scaled(80), scaled(80));
        // The fifth button only reports its click; it can't stay checked as the four before it do.
        b->setCheckable(i < 4);
        b->setStyleSheet(optionStyle(QLatin1String(images[i])));
        m_buttons[i] = b;
        if (i == 4)
            column->addSpacerItem(
                new QSpacerItem(20, 257, QSizePolicy::Minimum, QSizePolicy::Expanding));
        column->addWidget(b);
        // The click has already toggled a checkable button, so clicking the chosen one would
        // uncheck it; setOption() marks it again before the signal goes out.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i < 4) setOption(i);
            emit optionSelected(i);
        });
    }
    m_buttons[3]->hide();
    // Stays hidden until setCardButton() shows it.
    m_buttons[2]->hide();
}

QPushButton* QOptWidget::button(int option) const
{
    return option >= 0 && option < 5 ? m_buttons[option] : nullptr;
}

// Values outside 0 to 3 leave no button checked. setChecked() doesn't emit clicked, so calling
// this from code raises no optionSelected.
void QOptWidget::setOption(int option)
{
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setChecked(i == option);
}

void QOptWidget::setCardButton(bool visible, bool removableSsd)
{
    QPushButton* card = m_buttons[2];
    card->setVisible(visible);
    card->setStyleSheet(optionStyle(removableSsd ? QStringLiteral("ssd") : QStringLiteral("sd")));
    card->setText(removableSsd ? tr("SSD") : tr("SSD/SD-Card"));
    card->setToolTip(removableSsd ? tr("Removable SSD") : tr("SD-Card"));
}

// A QWidget subclass doesn't get its style sheet's background and border drawn unless it paints
// PE_Widget itself.
void QOptWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// ---------------------------------------------------------------------------

QCntThumbView::QCntThumbView(QWidget* parent) : QWidget(parent)
{
    const QSize minimum = sizeOf(3, QSize(1168, 592));
    setStyleSheet(QStringLiteral("QListWidget  {border:none; } QListWidget::item:hover { "
                                 "background-color: #302F2F; border: 1px solid #403F3F; "
                                 "border-radius:2px; }"));
    setMinimumSize(minimum);
    m_options = new QOptWidget(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("itemList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setMovement(QListView::Static);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_list->setResizeMode(QListView::Adjust);
    // Holds because addItem() gives its items the same size hint; the view may then measure one
    // item for all.
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new TileDelegate(m_list));
    // At the default sizes the column takes 128 + 2 * 6 = 140, which leaves the list at least 1028
    // by 572.
    const int optionsWidth = sizeOf(14, QSize(128, 128)).width() + 2 * marginOf(6);
    m_list->setMinimumSize(minimum.width() - optionsWidth,
                           minimum.height() - sizeOf(2, QSize(80, 20)).height());
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("listLabel"));
    m_status->setStyleSheet(
        QStringLiteral("background: transparent; color: #fff; font-weight: bold; border: none;"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumSize(scaled(128), sizeOf(2, QSize(80, 20)).height());
    m_status->setMaximumHeight(sizeOf(2, QSize(80, 20)).height());
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(m_list, 1);
    right->addWidget(m_status);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_options);
    row->addLayout(right, 1);
    // Passes on the caller's index from UserRole, not the row; the two can differ.
    connect(m_list, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        emit selectItem(index.data(Qt::UserRole).toInt());
    });
}

// Scales to fit inside the box with the aspect ratio kept. For a 128x80 box, a 1920x1080 picture
// has ratios 0.074 for height and 0.067 for width, so the width decides and it becomes 128x72;
// 640x480 has 0.167 against 0.2 and is scaled to height 80. The last result is kept under the
// source's cacheKey(), so the same picture given to several items in a row is scaled once.
QPixmap QCntThumbView::fitted(const QPixmap& picture)
{
    if (picture.isNull()) return QPixmap();
    if (picture.cacheKey() == m_fittedKey) return m_fitted;
    const QSize box = thumbnailBox();
    // Whichever side meets the box first decides the scale.
    m_fitted = double(box.height()) / picture.height() >= double(box.width()) / picture.width()
                   ? picture.scaledToWidth(box.width(), Qt::SmoothTransformation)
                   : picture.scaledToHeight(box.height(), Qt::SmoothTransformation);
    m_fittedKey = picture.cacheKey();
    return m_fitted;
}

void QCntThumbView::addItem(const QPixmap& thumbnail, const QString& caption, int index)
{
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, index);
    item->setData(Qt::DisplayRole, caption);
    item->setData(Qt::DecorationRole, fitted(thumbnail));
    item->setToolTip(caption);
    item->setSizeHint(sizeOf(16, QSize(136, 124)));
    m_list->addItem(item);
}

// A row outside the list has no item and is ignored.
void QCntThumbView::setThumbnail(int row, const QPixmap& thumbnail)
{
    if (QListWidgetItem* item = m_list->item(row))
        item->setData(Qt::DecorationRole, fitted(thumbnail));
}

// Returns the fitted picture as stored, not the original; null for a row without an item.
QPixmap QCntThumbView::picture(int row) const
{
    const QListWidgetItem* item = m_list->item(row);
    return item ? item->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

QString QCntThumbView::caption(int row) const
{
    const QListWidgetItem* item = m_list->item(row);
    return item ? item->data(Qt::DisplayRole).toString() : QString();
}

} // namespace sarnik
