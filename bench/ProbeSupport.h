#pragma once
// What a probe preloaded (LD_PRELOAD) into a shipped program shares with the
// others: it is installed as an application-wide event filter when the
// benchmark that started the program names a descriptor
// (KXV_STARTUP_PROBE_FD), writes its marks there ("<mark> <ns> <cpu ns>":
// the CLOCK_MONOTONIC time and the processor time the process had used, in
// nanoseconds) and ends the program the ordinary way.

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace kxvbench {

// The process's own processor time, all its threads, is read here at the
// mark: read from outside a moment later, it would take in what the program
// does after painting. A mark that cannot be written ends the program.
inline void writeMark(int fd, const char* what)
{
    timespec now{};
    timespec used{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%s %lld %lld\n", what,
                                (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                                (long long)used.tv_sec * 1000000000LL + used.tv_nsec);
    if (n > 0 && ::write(fd, line, size_t(n)) < 0) QCoreApplication::quit();
}

// The marks may come while the program still sets up (in a processEvents()
// before its main loop runs) or inside a loop of its own (a message box),
// where a quit would be lost: it is asked for again until every loop has
// taken it.
inline void quitSoon(QObject* owner)
{
    auto* again = new QTimer(owner);
    QObject::connect(again, &QTimer::timeout, &QCoreApplication::quit);
    again->start(20);
    QCoreApplication::quit();
}

// Installs a Probe (constructed with the descriptor) as the application's
// event filter, when a benchmark started this widgets program.
template <typename Probe> void installProbe()
{
    const char* fd = std::getenv("KXV_STARTUP_PROBE_FD");
    if (!fd || !*fd || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* probe = new Probe(std::atoi(fd));
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace kxvbench
