// The settings store the programs share (TQ.conf, an INI file anyone can edit
// or damage) as Trelvan reads it at start: every whole number it takes must
// lie in the range the program works with, whatever the file holds.

#include "FuzzSupport.h"

#include "QTNApplication.h"
#include "RecordLen.h"

#include <QDir>

#include <cstdlib>

namespace {

std::string g_store;

bool within(int v, int lowest, int highest)
{
    return v >= lowest && v <= highest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A home of its own: the store and the folders the program makes stay in
    // the scratch folder, never the user's.
    const std::string home = fuzz::scratch();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QDir().mkpath(QString::fromStdString(home + "/.config/KXV"));
    g_store = home + "/.config/KXV/TQ.conf";
    fuzz::application<QTNApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384 || !fuzz::writeFile(g_store, data, size))
        return 0;
    QTNApplication* a = QTNApplication::instance();
    a->loadSettings();
    const TimeStampSettings& ts = a->timeStampSettings();
    const bool sound = within(a->m_language, 0, 3) && within(a->m_viewOption, 0, 1) &&
                       within(a->m_optimizeForTablet, 0, 1) && within(a->m_hotKeyIndex, 0, 39) &&
                       within(a->m_jumboPacket, -1, 5) && within(a->m_networkPerformance, 100, 15000) &&
                       within(a->m_exposureUnits, 0, 1) && within(a->m_acqNameOption, 0, 1) &&
                       within(a->m_autoDownloadOption, 0, 2) && within(a->m_save3DOption, 0, 1) &&
                       within(a->m_cameraFilter, 1, 7) && within(a->m_viewMode, 0, 9) &&
                       within(a->m_ddrSegments, 0, 1) && within(a->m_playbackSpeed, 0, 15) &&
                       within(a->m_appBackground, 0, 1) &&
                       within(a->m_streamToDiskSize, 0, RecordLen::MaxStreamPosition) &&
                       within(ts.fontSize(), 8, 72) &&
                       within(ts.textColorIndex(), 1, TimeStampSettings::ColorCount - 1) &&
                       within(ts.backgroundColorIndex(), 0, TimeStampSettings::ColorCount - 1);
    if (!sound)
        std::abort();
    return 0;
}
