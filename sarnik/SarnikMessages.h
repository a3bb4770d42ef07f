#pragma once

// Sarnik's numbered messages: every message to the user goes through here,
// so a number names one situation program-wide. The export and batch
// windows call it too.

#include "MessageDlg.h"

#include <QString>

class QWidget;

namespace SarnikMessages {

constexpr int kCount = 25;

// The translated text of entry index (indexes outside the table take the
// nearest entry, never a read past it).
QString text(int index);

// Sets up what showMessage would show, without showing it.
MessageRequest request(QWidget* parent, int index, int kind, const QString& argument);

// Tests answer messages here instead of racing a modal box; the answerer
// returns the button code. The program never sets one.
void setAnswerer(MessageDlg::Answerer answerer);

} // namespace SarnikMessages

// Shows message index modally and returns the pressed standard button.
int showMessage(QWidget* parent, int index, int kind, const QString& argument = QString());
