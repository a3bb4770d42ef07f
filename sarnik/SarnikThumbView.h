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

class QCntThumbView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(QCntThumbView)
public:
    explicit QCntThumbView(QWidget* parent = nullptr);

    // Appends a tile: the picture fitted into the thumbnail box above its
    // caption. index (the item's place in its source) is the item's user
    // data and what selectItem reports. The caption is also the item's tool
    // tip. Tiles are painted by the list, not made of widgets, so a page
    // costs the same however many tiles it holds.
    void addItem(const QPixmap& thumbnail, const QString& caption, int index);
    // Replaces the picture of the tile in that row; other rows change nothing.
    void setThumbnail(int row, const QPixmap& thumbnail);
    // The picture as shown (fitted) and the caption of a row; empty past the end.
    QPixmap picture(int row) const;
    QString caption(int row) const;

    QOptWidget* options() const { return m_options; }
    QListWidget* list() const { return m_list; }
    QLabel* statusLabel() const { return m_status; }

signals:
    void selectItem(int index);

private:
    QPixmap fitted(const QPixmap& picture);

    QOptWidget* m_options = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
    // The last picture fitted: a page of placeholders is scaled once.
    qint64 m_fittedKey = 0;
    QPixmap m_fitted;
};

} // namespace sarnik
