/*
 * Runs a modal dialog through the stored runner when one is set, otherwise through its own exec().
 */
#include "SarnikDialogs.h"

#include <QDialog>

namespace SarnikDialogs {

namespace {
Runner& runner()
{
    static Runner r;
    return r;
}
} // namespace

void setRunner(Runner r)
{
    runner() = std::move(r);
}

int exec(QDialog& dialog)
{
    if (runner()) return runner()(dialog);
    return dialog.exec();
}

} // namespace SarnikDialogs
