/*
 * Holds the one settings object, built on first use, callers share.
 */
#include "SharedWidgetSettings.h"

SharedWidgetSettings& SharedWidgetSettings::current()
{
    static SharedWidgetSettings settings;
    return settings;
}
