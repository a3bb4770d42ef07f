#pragma once

// The on-screen number pad every value caption of Trelvan opens. It limits
// only the length of what is typed; each caller clamps the value it reads
// back into its own range.

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

class TouchPad : public QDialog
{
    Q_OBJECT
public:
    TouchPad(const QString& title, int value, int min, int max, bool allowSign,
             QWidget* parent = nullptr);
    TouchPad(const QString& title, double value, double min, double max, bool allowSign,
             QWidget* parent = nullptr);

    int intValue() const;
    double doubleValue() const;
    QString text() const;

    bool isDecimal() const { return m_decimal; }
    bool allowsSign() const { return m_allowSign; }
    int intMinimum() const { return m_intMin; }
    int intMaximum() const { return m_intMax; }
    double doubleMinimum() const { return m_doubleMin; }
    double doubleMaximum() const { return m_doubleMax; }

    // Runs the pad modally, or hands it to the test answerer when one is set.
    int exec() override;

    // Tests answer pads here instead of racing a modal dialog: the answerer
    // sees the pad as it opened and returns the typed text, or a null string
    // for a cancelled pad. Programs never set one.
    using Answerer = std::function<QString(const TouchPad&)>;
    static void setAnswerer(Answerer answerer);

public slots:
    void DigitClicked();
    void DigitDeleted();
    void SetPoint();
    void ClearAll();
    void ChangeSign();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build(const QString& title, const QString& start);
    void enterDigit(int digit);

    QLineEdit* m_value = nullptr;
    int m_intMin = 0;
    int m_intMax = 0;
    double m_doubleMin = 0.0;
    double m_doubleMax = 0.0;
    bool m_decimal = false;
    bool m_allowSign = false;
    bool m_pendingSign = false;
    bool m_replace = true;
};
