/*
 * Replaces libtiff's warning and error handlers with ones that format each message and pass it to
 * a Qt logging category at info level.
 */
#include "TiffMessages.h"

#include <QLoggingCategory>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <tiffio.h>

namespace {

Q_LOGGING_CATEGORY(lcTiff, "dovrel.tiff", QtWarningMsg)

void report(const char* kind, const char* module, const char* format, va_list args)
{
    char text[512];
    // Longer messages are cut to 511 characters and stay terminated.
    vsnprintf(text, sizeof text, format, args);
    qCInfo(lcTiff, "%s %s: %s", kind, module ? module : "", text);
}

void onWarning(const char* module, const char* format, va_list args) { report("warning", module, format, args); }
void onError(const char* module, const char* format, va_list args) { report("error", module, format, args); }

} // namespace

void routeTiffMessages()
{
    static std::once_flag once;
    // The handlers are global to libtiff, so one installation serves all callers.
    std::call_once(once, [] {
        TIFFSetWarningHandler(onWarning);
        TIFFSetErrorHandler(onError);
    });
}
