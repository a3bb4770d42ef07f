#pragma once

#include <QLabel>

class AcquisitionWnd;
class QPushButton;
class QSegmentInfo;

// The recorded-segments row of the top bar: the acquisition strip, or the
// segment bar while "info" is checked, and the two delete buttons.
class QAcqToolbar : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(QAcqToolbar)
public:
    explicit QAcqToolbar(QWidget* parent = nullptr);

    void clearSegments();
    void retranslateToolTips();

    AcquisitionWnd* acquisitionWnd() const { return m_strip; }
    QSegmentInfo* segmentInfo() const { return m_segments; }
    QPushButton* trashButton() const { return m_trash; }
    QPushButton* infoButton() const { return m_info; }
    QPushButton* trashRedButton() const { return m_trashRed; }

signals:
    void deleteAllImages();
    void deleteLatestSegment();

private:
    void OnInfoClicked();

    AcquisitionWnd* m_strip = nullptr;
    QSegmentInfo* m_segments = nullptr;
    QPushButton* m_trash = nullptr;
    QPushButton* m_info = nullptr;
    QPushButton* m_trashRed = nullptr;
};
