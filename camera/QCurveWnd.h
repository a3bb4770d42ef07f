#pragma once

// A transfer curve over a grid, with up to six control points the user can
// drag. The widget only reports drags; its owner recomputes the curve and
// hands it back with setCurve.

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <cstdint>

class QCurveWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxPoints = 6;
    static constexpr int kMaxEntries = 256;

    explicit QCurveWnd(QWidget* parent = nullptr);

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setColors(const QColor& background, const QColor& grid, const QColor& curve);
    void setCurve(const int32_t* pointX, const int32_t* pointY, int points, const uint16_t* table,
                  int entries);
    void setTable(const uint16_t* table, int entries);

    int pointCount() const { return m_pointCount; }
    int tableCount() const { return m_tableCount; }
    QPoint point(int index) const { return {m_pointX[index], m_pointY[index]}; }
    int tableValue(int index) const { return m_table[index]; }
    bool isDragging() const { return m_dragging; }

    // Widget position of a point value in percent.
    QPoint pointPosition(int xPercent, int yPercent) const;

signals:
    void pointChanged(int index, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int plotWidth() const;  // W - 32, at least 1
    int plotHeight() const; // H - 32, at least 1

    bool m_editable = true;
    bool m_showDiagonal = true;
    int m_columns = 5;
    int m_rows = 5;
    QColor m_gridColor{240, 240, 240, 128};
    QColor m_backgroundColor{48, 48, 48};
    QColor m_curveColor{255, 128, 0};
    int m_pointX[kMaxPoints] = {};
    int m_pointY[kMaxPoints] = {};
    int m_pointCount = 0;
    int m_tableCount = 0;
    int m_table[kMaxEntries] = {};
    bool m_dragging = false;
    int m_dragIndex = 0;
    QPoint m_lastPos;
};
