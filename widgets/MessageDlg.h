#pragma once

#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// What a message would put on screen: title, text, icon, buttons and the
// default button, worked out from the caller's kind bits.
struct MessageRequest
{
    QString title;
    QString text;
    int flags = 0;
    QString iconPath; // empty: no icon
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QWidget* parent = nullptr;
    QSize buttonMinimum{60, 25}; // each program sizes its buttons by its own table
};

// Trelvan's numbered message routine: every message to the user goes
// through here, so a message number names one situation program-wide.
// Its rule from kind bits to icon and buttons (request) is every program's:
// Dovrel, Sarnik and Wendmar build their boxes through it under their own
// titles.
class MessageDlg : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        Error = 0x1,
        Warning = 0x2,
        Information = 0x4,
        YesNo = 0x100,
        YesNoCancel = 0x200,
    };

    static constexpr int MessageCount = 36;

    static int show(const QString& text, int flags, QWidget* parent);
    static int showMessage(int id, int flags, QWidget* parent);
    static int showMessageArg(int id, const QString& arg, int flags, QWidget* parent);

    // The translated text of message id; ids outside the table take the
    // nearest entry.
    static QString messageText(int id);
    // The box a program titled title shows for text and the kind bits flags.
    static MessageRequest request(const QString& title, const QString& text, int flags,
                                  QWidget* parent);
    // The message box for a request, set up but not run; the caller owns it.
    static QMessageBox* createBox(const MessageRequest& request);

    // Tests answer messages here instead of racing a modal dialog; the
    // answerer returns the button code. Programs never set one.
    using Answerer = std::function<int(const MessageRequest&)>;
    static void setAnswerer(Answerer answerer);

private:
    MessageDlg() = default;
};
