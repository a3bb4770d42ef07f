#pragma once

#include <QLabel>

class QPushButton;

// The column of zoom buttons: fit to the view and fixed percentages.
class QZoomControl : public QLabel
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 8; // one per entry of ZoomLevels

    QZoomControl(const QSize& buttonSize, int spacing, QWidget* parent = nullptr);

    void setZoomIndex(int index);
    int zoomIndex() const { return m_selected; }
    void setButtonsStyleSheet(const QString& styleSheet);
    QPushButton* button(int index) const;

    // Percent of zoom entry index (-1 = fit); out-of-range indices take the
    // nearest entry.
    static int zoomPercent(int index);
    static QString zoomCaption(int index);

signals:
    void imageZoom(int percent);

private:
    void select(int index);

    int m_selected = 0;
    QPushButton* m_buttons[ButtonCount] = {};
};
