#include "SarnikThumbView.h"

#include "SarnikSizes.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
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
        b->setCheckable(i < 4);
        b->setStyleSheet(optionStyle(QLatin1String(images[i])));
        m_buttons[i] = b;
        if (i == 4)
            column->addSpacerItem(
                new QSpacerItem(20, 257, QSizePolicy::Minimum, QSizePolicy::Expanding));
        column->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i < 4) setOption(i);
            emit optionSelected(i);
        });
    }
    m_buttons[3]->hide();
    m_buttons[2]->hide();
}

QPushButton* QOptWidget::button(int option) const
{
    return option >= 0 && option < 5 ? m_buttons[option] : nullptr;
}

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

void QOptWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// ---------------------------------------------------------------------------

QListItemLabel::QListItemLabel(const QPixmap& thumbnail, const QString& caption, QWidget* parent)
    : QLabel(parent)
{
    const QSize tile = sizeOf(16, QSize(136, 124));
    const QSize box = sizeOf(15, QSize(128, 80));
    // The tile's look comes from the thumb view's style sheet: a sheet of
    // its own per tile would be parsed and polished 64 times a page.
    setAlignment(Qt::AlignCenter);
    setMinimumSize(tile);
    setMaximumHeight(tile.height());
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    const int captionHeight = tile.height() - 2 * 4 - box.height();
    m_caption->setMinimumSize(box.width(), captionHeight);
    m_caption->setMaximumHeight(captionHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(m_caption);
    setPixmap(thumbnail);
}

void QListItemLabel::setPixmap(const QPixmap& picture)
{
    const QSize box = sizeOf(15, QSize(128, 80));
    QPixmap fitted;
    if (!picture.isNull()) {
        // Whichever side meets the box first decides the scale.
        if (double(box.height()) / picture.height() >= double(box.width()) / picture.width())
            fitted = picture.scaledToWidth(box.width(), Qt::SmoothTransformation);
        else
            fitted = picture.scaledToHeight(box.height(), Qt::SmoothTransformation);
    }
    m_picture->setPixmap(fitted);
    m_picture->resize(fitted.size());
    m_picture->setFixedSize(fitted.size());
}

QPixmap QListItemLabel::picture() const
{
    return m_picture->pixmap(Qt::ReturnByValue);
}

QString QListItemLabel::caption() const
{
    return m_caption->text();
}

// ---------------------------------------------------------------------------

QCntThumbView::QCntThumbView(QWidget* parent) : QWidget(parent)
{
    const QSize minimum = sizeOf(3, QSize(1168, 592));
    setStyleSheet(QStringLiteral("QListWidget  {border:none; } QListWidget::item:hover { "
                                 "background-color: #302F2F; border: 1px solid #403F3F; "
                                 "border-radius:2px; }"
                                 "sarnik--QListItemLabel, sarnik--QListItemLabel QLabel { "
                                 "background: transparent; border-style: none; border: none; } "
                                 "sarnik--QListItemLabel QLabel#caption { font-family: bold; "
                                 "color:#eee; }"));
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
    m_list->setUniformItemSizes(true);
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
    connect(m_list, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        emit selectItem(index.data(Qt::UserRole).toInt());
    });
}

void QCntThumbView::addItem(const QPixmap& thumbnail, const QString& caption, int index)
{
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, index);
    item->setToolTip(caption);
    auto* tile = new QListItemLabel(thumbnail, caption, this);
    item->setSizeHint(sizeOf(16, QSize(136, 124)));
    m_list->addItem(item);
    m_list->setItemWidget(item, tile);
}

QListItemLabel* QCntThumbView::tile(int row) const
{
    QListWidgetItem* item = m_list->item(row);
    return item ? qobject_cast<QListItemLabel*>(m_list->itemWidget(item)) : nullptr;
}

void QCntThumbView::setThumbnail(int row, const QPixmap& thumbnail)
{
    if (QListItemLabel* t = tile(row)) t->setPixmap(thumbnail);
}

} // namespace sarnik
