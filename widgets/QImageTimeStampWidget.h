#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// One row of time-stamp texts (left, centre, right) laid over the picture.
class QImageTimeStampWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QImageTimeStampWidget(QWidget* parent = nullptr);

    // 0 top, 1 middle, 2 bottom: where the text band sits in the row.
    void setPosition(int position);
    int position() const { return m_position; }
    void setTextFont(const QFont& font);
    QFont textFont() const { return m_font; }
    // An invalid background colour draws no box.
    void setColors(const QColor& textColor, const QColor& backgroundColor);
    QColor textColor() const { return m_textColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setTexts(const QString& left, const QString& centre, const QString& right);
    QString leftText() const { return m_leftText; }
    QString centreText() const { return m_centreText; }
    QString rightText() const { return m_rightText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_margin = 4;
    int m_position = 0;
    QColor m_backgroundColor;
    QColor m_textColor = Qt::white;
    QString m_leftText;
    QString m_centreText;
    QString m_rightText;
    QFont m_font{QStringLiteral("Courier New"), 20};
};
