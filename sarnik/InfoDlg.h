#pragma once

// What the item information shows of one recording, segment or sequence.

#include <QDialog>

#include <cstdint>

class QTableWidget;

struct ItemInfo
{
    uint8_t cameraItem = 0; // raw recordings and card segments; clear for sequences
    QString name;
    QString model; // the format name for a sequence
    int32_t frames = 0;
    int32_t preTrigger = 0;
    int32_t frameRate = 0;
    int32_t fileFrameRate = 0; // not shown
    int32_t exposure = 0;      // microseconds
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t threeD = 0;
};

class InfoDlg : public QDialog
{
    Q_OBJECT
public:
    explicit InfoDlg(const ItemInfo& info, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QString cellText(int row, int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidget* m_table = nullptr;
};
