#pragma once

#include <QLabel>

class QPushButton;

// The save bar of the playback tab: compressed, raw, SDI and storage card.
class QSaveBtnToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QSaveBtnToolbar)
public:
    explicit QSaveBtnToolbar(QWidget* parent = nullptr);

    void setStorageIcons(bool jpegAndSsd);
    void setButtonsEnabled(bool raw, bool compressed, bool sdi, bool card);
    // Shown only while a save to the computer runs.
    void setAbortVisible(bool visible);
    QPushButton* abortButton() const { return m_abort; }

signals:
    // 0 raw, 100 compressed.
    void saveImgPressed(int kind);
    void saveSDIPressed();
    void saveSDCardPressed();
    void abortPressed();

private:
    QPushButton* m_raw = nullptr;
    QPushButton* m_compressed = nullptr;
    QPushButton* m_sdi = nullptr;
    QPushButton* m_card = nullptr;
    QPushButton* m_abort = nullptr;
};
