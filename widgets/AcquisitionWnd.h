#pragma once

#include <QLabel>
#include <QList>

class QPushButton;

// One recorded acquisition in the strip: a framed thumbnail with its number.
class AcquisitionThumbnail : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(AcquisitionThumbnail)
public:
    AcquisitionThumbnail(int index, const QSize& size, QWidget* parent = nullptr);

    int state() const { return m_state; }
    void setState(int state);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QLabel* numberLabel() const { return m_number; }

private:
    void restyle();

    int m_state = 0; // 1 downloaded
    bool m_selected = false;
    QLabel* m_number = nullptr;
};

// The strip of recorded acquisitions in camera memory, with scroll arrows and
// a line on the memory and disk space left.
class AcquisitionWnd : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(AcquisitionWnd)
public:
    explicit AcquisitionWnd(QWidget* parent = nullptr);

    void addThumbnail();
    void removeThumbnail(int index);
    void clearThumbnails();
    void selectThumbnail(int index);
    int selectedIndex() const;
    void ensureSelectedVisible();
    void setThumbnailPixmap(int index, const QPixmap& pixmap);
    void setThumbnailState(int index, int state);
    void setThumbnailToolTip(int index, const QString& text);
    void setStorageInfo(bool sdCard, int storage, qint64 freeBytes, qint64 totalBytes,
                        qint64 segmentBytes, const QString& localFolder);

    int thumbnailCount() const { return m_thumbnails.size(); }
    AcquisitionThumbnail* thumbnail(int index) const;
    int firstShown() const { return m_firstShown; }
    QSize thumbnailSize() const { return m_thumbSize; }
    QPushButton* leftArrow() const { return m_left; }
    QPushButton* rightArrow() const { return m_right; }
    QLabel* storageLabel() const { return m_storage; }

    // The storage line for the given numbers; the local disk's free space is
    // passed in so the text does not depend on the machine.
    static QString storageText(bool sdCard, int storage, qint64 freeBytes, qint64 totalBytes,
                               qint64 segmentBytes, double localFreeGB);

signals:
    void acquisitionPressed(int index, int x, int y);

public slots:
    void AcquisitionInfo();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutStrip();
    void scrollLeft();
    void scrollRight();
    bool validIndex(int index) const { return index >= 0 && index < m_thumbnails.size(); }

    QPushButton* m_left = nullptr;
    QPushButton* m_right = nullptr;
    QList<AcquisitionThumbnail*> m_thumbnails;
    QLabel* m_storage = nullptr;
    bool m_storageFilled = false;
    int m_firstShown = 0;
    QSize m_thumbSize;
};
