#pragma once
// Every modal dialog Sarnik opens from its windows runs through here, so a
// test can fill the dialog in and answer it instead of racing its event
// loop. The program never sets a runner.

#include <functional>

class QDialog;

namespace SarnikDialogs {

// Returns the dialog's result (QDialog::Accepted or Rejected).
using Runner = std::function<int(QDialog& dialog)>;

void setRunner(Runner runner);
int exec(QDialog& dialog);

} // namespace SarnikDialogs
