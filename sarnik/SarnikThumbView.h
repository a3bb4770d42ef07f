#pragma once
// Page 0 of Sarnik's window: the source options at the side and the grid of
// item tiles with the status line under it. In the namespace sarnik beside
// the bars, clear of the other programs' widgets of the same names.

#include <QLabel>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace sarnik {

// The source buttons: raw recordings, images, card, camera (hidden), and the
// preferences. optionSelected(0..3) for the sources, (4) for the preferences.
class QOptWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QOptWidget)
public:
    explicit QOptWidget(QWidget* parent = nullptr);

    // Checks the button of a source (0-3) without a signal.
    void setOption(int option);
    void setCardButton(bool visible, bool removableSsd);
    QPushButton* button(int option) const;

signals:
    void optionSelected(int option);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_buttons[5] = {};
};

// One tile of the grid: the picture fitted into the thumbnail box above its caption.
class QListItemLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QListItemLabel)
public:
    QListItemLabel(const QPixmap& thumbnail, const QString& caption, QWidget* parent = nullptr);

    void setPixmap(const QPixmap& picture);
    QPixmap picture() const;
    QString caption() const;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_caption = nullptr;
};

class QCntThumbView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QCntThumbView)
public:
    explicit QCntThumbView(QWidget* parent = nullptr);

    // Appends a tile; index (the item's place in its source) is the item's
    // user data and what selectItem reports. The caption is also the item's
    // tool tip.
    void addItem(const QPixmap& thumbnail, const QString& caption, int index);
    // Replaces the picture of the tile in that row; other rows change nothing.
    void setThumbnail(int row, const QPixmap& thumbnail);
    QListItemLabel* tile(int row) const;

    QOptWidget* options() const { return m_options; }
    QListWidget* list() const { return m_list; }
    QLabel* statusLabel() const { return m_status; }

signals:
    void selectItem(int index);

private:
    QOptWidget* m_options = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace sarnik
