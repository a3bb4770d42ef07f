/*
 * Shows a number pad and keeps the typed number as text in a read-only line edit, which intValue()
 * and doubleValue() parse on demand. Keys on the pad and on the keyboard end in the same editing
 * methods. Two flags steer them: m_replace makes the first digit overwrite the opening value, and
 * m_pendingSign remembers a sign pressed while the value is zero. The two constructors differ in
 * the number type, and build() does the rest.
 */
#include "TouchPad.h"

#include "QPushButtonNF.h"
#include "QTNApplication.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
TouchPad::Answerer g_answerer;
// Nine digits make at most 999999999, which fits a 32-bit int.
constexpr int kMaxDigits = 9;
} // namespace

TouchPad::TouchPad(const QString& title, int value, int min, int max, bool allowSign,
                   QWidget* parent)
    : QDialog(parent), m_intMin(min), m_intMax(max), m_allowSign(allowSign)
{
    build(title, QString::number(value));
}

TouchPad::TouchPad(const QString& title, double value, double min, double max, bool allowSign,
                   QWidget* parent)
    : QDialog(parent), m_doubleMin(min), m_doubleMax(max), m_decimal(true), m_allowSign(allowSign)
{
    // Six significant digits: 12.345678 opens as "12.3457", and doubleValue() reads that text back
    // if nothing is typed.
    build(title, QString::number(value, 'g', 6));
}

void TouchPad::build(const QString& title, const QString& start)
{
    setObjectName(QStringLiteral("TouchPad"));
    setWindowTitle(tr("Touch Pad"));
    resize(250, 430);

    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("LblValue"));
    m_value->setGeometry(10, 10, 230, 40);
    m_value->setReadOnly(true);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setFocusPolicy(Qt::NoFocus);
    m_value->setText(start);

    auto key = [this](const char* name, const QString& text, int x, int y, int w, int h) {
        auto* b = new QPushButtonNF(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, w, h);
        // Keeps these keys from taking over as default button, so Enter stays with OK.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* del = key("Btn_D", tr("<-"), 10, 60, 70, 50);
    QPushButton* sign = key("Btn_PM", QStringLiteral("\u00B1"), 90, 60, 70, 50);
    QPushButton* clear = key("Btn_C", tr("C"), 170, 60, 70, 50);
    for (int d = 1; d <= 9; ++d) {
        const QByteArray name = "Btn_" + QByteArray::number(d);
        QPushButton* b = key(name.constData(), QString::number(d), 10 + ((d - 1) % 3) * 80,
                             120 + ((d - 1) / 3) * 60, 70, 50);
        b->setStyleSheet(QStringLiteral("QPushButton { font-weight:bold; }"));
        connect(b, &QPushButton::clicked, this, &TouchPad::DigitClicked);
    }
    QPushButton* zero = key("Btn_0", QStringLiteral("0"), 10, 300, 150, 50);
    zero->setStyleSheet(QStringLiteral("QPushButton { font-weight:bold; }"));
    connect(zero, &QPushButton::clicked, this, &TouchPad::DigitClicked);
    QPushButton* point = key("Btn_PT", QStringLiteral("."), 170, 300, 70, 50);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    ok->setGeometry(10, 360, 230, 60);
    ok->setDefault(true);

    connect(clear, &QPushButton::clicked, this, &TouchPad::ClearAll);
    connect(del, &QPushButton::clicked, this, &TouchPad::DigitDeleted);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The point and sign keys stay on the pad for a steady layout, but do
    // nothing where the caller's value cannot take them.
    if (m_decimal)
        connect(point, &QPushButton::clicked, this, &TouchPad::SetPoint);
    if (m_allowSign)
        connect(sign, &QPushButton::clicked, this, &TouchPad::ChangeSign);

    m_pendingSign = false;
    // The opening value counts as a suggestion that the first digit replaces.
    m_replace = true;
    setWindowTitle(title);
    // Done last, when all the keys are in place; without an application object the pad keeps the
    // sizes set above.
    if (QTNApplication* app = QTNApplication::instance())
        app->scaleDialog(this);
}

void TouchPad::setAnswerer(Answerer answerer)
{
    g_answerer = std::move(answerer);
}

int TouchPad::exec()
{
    if (g_answerer) {
        const QString typed = g_answerer(*this);
        // Only a null string cancels. An empty one is accepted and reads as zero.
        if (typed.isNull()) {
            setResult(Rejected);
            return Rejected;
        }
        m_value->setText(typed);
        setResult(Accepted);
        return Accepted;
    }
    return QDialog::exec();
}

QString TouchPad::text() const
{
    return m_value->text();
}

// Text that is not a whole number in int range gives 0, so "1.5" reads as 0 here and needs
// doubleValue().
int TouchPad::intValue() const
{
    bool ok = false;
    const int v = m_value->text().toInt(&ok, 10);
    return ok ? v : 0;
}

double TouchPad::doubleValue() const
{
    bool ok = false;
    const double v = m_value->text().toDouble(&ok);
    return ok ? v : 0.0;
}

void TouchPad::DigitClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    bool ok = false;
    // The digit comes from the key's caption, so a digit key must show just its number.
    const int digit = button->text().toInt(&ok);
    if (ok && digit >= 0 && digit <= 9)
        enterDigit(digit);
}

void TouchPad::enterDigit(int digit)
{
    QString text = m_value->text();
    // A lone zero is replaced, so no leading zeros build up. With a sign waiting, 5 gives "-5";
    // another 0 leaves "0" and drops the sign.
    if (text == QLatin1String("0")) {
        if (digit != 0) {
            text = (m_pendingSign ? QStringLiteral("-") : QString()) + QString::number(digit);
            m_replace = false;
        }
        m_pendingSign = false;
    } else {
        // On a pad opened with 42, typing 7 and then 5 gives "7" and then "75". The limit counts
        // characters, so a decimal point uses up a place, and digits beyond it are ignored.
        if (m_replace)
            text = QString::number(digit);
        else if (text.size() < (m_pendingSign ? kMaxDigits + 1 : kMaxDigits))
            text += QString::number(digit);
        m_replace = false;
    }
    m_value->setText(text);
}

void TouchPad::DigitDeleted()
{
    QString text = m_value->text();
    text.chop(1);
    // Deleting the last character leaves "0", which enterDigit() treats as a fresh start.
    m_value->setText(text.isEmpty() ? QStringLiteral("0") : text);
    // Once edited, the opening value is kept: 42 becomes "4", and the next digit is added to it.
    m_replace = false;
}

void TouchPad::ClearAll()
{
    m_value->setText(QStringLiteral("0"));
    m_pendingSign = false;
}

void TouchPad::SetPoint()
{
    const QString text = m_value->text();
    if (text.isEmpty())
        m_value->setText(QStringLiteral("0."));
    else if (!text.contains(QLatin1Char('.')))
        m_value->setText(text + QLatin1Char('.'));
}

void TouchPad::ChangeSign()
{
    const QString text = m_value->text();
    // A decimal pad must parse as double, since "1.5" would fail as an int and pass for zero.
    const double v = m_decimal ? doubleValue() : double(intValue());
    if (v == 0.0) {
        // A sign on zero waits for the first digit.
        m_pendingSign = !m_pendingSign;
        return;
    }
    // A positive text gains a minus and a negative one loses its first character: "12" becomes
    // "-12" and then "12" again.
    if (v > 0)
        m_value->setText(tr("-") + text);
    else
        m_value->setText(text.mid(1));
    m_pendingSign = false;
}

void TouchPad::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete)
        DigitDeleted();
    else if (k == Qt::Key_Period && m_decimal)
        SetPoint();
    else if (k >= Qt::Key_0 && k <= Qt::Key_9)
        enterDigit(k - Qt::Key_0);
    else if (k == Qt::Key_C)
        ClearAll();
    // Passed on in every case, so that QDialog still lets Enter press OK and Escape cancel.
    QDialog::keyPressEvent(event);
}
