#pragma once
// Sarnik's own bars around its two pages. Trelvan keeps bars of the same
// names in the shared widgets library; Sarnik's live in the namespace
// sarnik, so the two never meet as one symbol in a binary.

#include <QLabel>

class QPlaybackSlider;
class QProgressBar;
class QPushButton;

namespace sarnik {

// Folder and Browse on page 0; the status line with the progress row and
// Abort on page 1.
class QTopBar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QTopBar)
public:
    explicit QTopBar(QWidget* parent = nullptr);

    void setPage(int page);
    void setFolderText(const QString& text);
    void setStatusText(const QString& text);
    QString folderText() const;
    QString statusText() const;
    void startProgress(int minimum, int maximum, const QString& format, bool abortVisible);
    void setProgressValue(int value);
    void endProgress();

    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* abortButton() const { return m_abort; }
    QPushButton* browseButton() const { return m_browse; }

signals:
    void browseClicked();
    void abortClicked();

private:
    QLabel* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_abort = nullptr;
};

// The image buttons under the pages: commands as buttonClicked(id), playback
// steps as playbackEvent(id).
class QSysBtnToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QSysBtnToolbar)
public:
    enum Command
    {
        Left,
        Right,
        Refresh,
        Batch,
        Save,
        Zoom,
        Config,
        TimeStamp,
        CardDuplicate,
        Speed,
        Zero,
        CommandCount
    };
    static constexpr int PlaybackCount = 7;

    explicit QSysBtnToolbar(QWidget* parent = nullptr);

    void setMode(int page, int viewMode, bool cardDuplicate);
    void setPageButtons(int page, bool firstPage, bool hasNextPage);
    void hidePageButtons();
    // 1 rewind pressed, 2 forward pressed, anything else neither.
    void setPlaybackDirection(int direction);
    void setSpeedText(int fps);
    void setToolTips();
    bool isLoop() const { return m_loop; }
    void setLoop(bool on);

    QPushButton* commandButton(int id) const;
    QPushButton* playbackButton(int id) const;
    QPushButton* loopButton() const { return m_loopButton; }

signals:
    void buttonClicked(int id);
    void playbackEvent(int id);
    void loopChanged(bool on);

private:
    QPushButton* m_commands[CommandCount] = {};
    QPushButton* m_playback[PlaybackCount] = {};
    QPushButton* m_loopButton = nullptr;
    bool m_loop = false;
};

// The playback slider (page 1) above the system bar.
class QBottomBar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QBottomBar)
public:
    explicit QBottomBar(QWidget* parent = nullptr);

    void setPage(int page, int viewMode, bool cardDuplicate);
    int fullHeight() const;
    QPlaybackSlider* slider() const { return m_slider; }
    QSysBtnToolbar* systemBar() const { return m_bar; }

private:
    QPlaybackSlider* m_slider = nullptr;
    QSysBtnToolbar* m_bar = nullptr;
};

// A framed notice centred over its parent as it was when the label was made.
class QWarningLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QWarningLabel)
public:
    explicit QWarningLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace sarnik
