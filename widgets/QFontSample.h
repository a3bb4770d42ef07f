#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// Preview of a text style: the text centred in a box of its own size.
class QFontSample : public QWidget
{
    Q_OBJECT
public:
    explicit QFontSample(QWidget* parent = nullptr);

    void setSample(const QFont& font, const QColor& textColor, const QColor& backgroundColor,
                   const QString& text);

    QFont sampleFont() const { return m_font; }
    QString sampleText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    QColor m_textColor{Qt::white};
    QFont m_font{QStringLiteral("Courier New"), 20};
    QString m_text;
};
