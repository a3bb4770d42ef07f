// Preloaded (LD_PRELOAD) into a program bench_StartUp starts: tells the
// benchmark, through the descriptor named by KXV_STARTUP_PROBE_FD, when the
// program's first window the user can see and its main window have been
// painted, then ends the program the ordinary way. The program itself is the
// shipped binary, unchanged; the probe only watches its events.
//
// Lines written: "first <ns> <cpu ns>" and "main <ns> <cpu ns>": the
// CLOCK_MONOTONIC time and the processor time the process had used, in
// nanoseconds.
// A main window shown see-through behind a splash counts as shown (it is
// built and painted; only the splash's time keeps it hidden); it is the
// first window only when nothing else was painted before it.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

class StartupProbe : public QObject
{
public:
    explicit StartupProbe(int fd) : m_fd(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || (m_first && m_main)) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed()) return false;
        QWidget* widget = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window) widget = w;
        if (!widget) return false;
        // The programs' main windows are all classes named MainWindow (not
        // all of them a QMainWindow); the yardstick's is a QMainWindow.
        const bool isMain = widget->inherits("QMainWindow") ||
                            qstrcmp(widget->metaObject()->className(), "MainWindow") == 0;
        const bool seen = widget->windowOpacity() > 0.0;
        // The window is handed its expose here, where it paints and puts the
        // picture on the screen, so the mark is the end of that painting and
        // not the next pass of the event loop, which comes only after
        // whatever else the program does first. The probe is the first
        // filter installed, so it is the last to see the event: only the
        // window itself is left to deliver it to.
        watched->event(event);
        if (seen && !m_first) mark("first", m_first);
        if (isMain && !m_main) mark("main", m_main);
        if (m_first && m_main) quitSoon();
        return true;
    }

private:
    // The marks may come while the program still sets up (in a
    // processEvents() before its main loop runs), where a quit would be
    // lost: it is asked for again until the main loop has taken it.
    void quitSoon()
    {
        auto* again = new QTimer(this);
        connect(again, &QTimer::timeout, &QCoreApplication::quit);
        again->start(20);
        QCoreApplication::quit();
    }

    // The process's own processor time, all its threads, is read here at
    // the mark: read from outside a moment later, it would take in what the
    // program does after painting.
    void mark(const char* what, bool& done)
    {
        done = true;
        timespec now{};
        timespec used{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%s %lld %lld\n", what,
                                    (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                                    (long long)used.tv_sec * 1000000000LL + used.tv_nsec);
        if (n > 0 && ::write(m_fd, line, size_t(n)) < 0) QCoreApplication::quit();
    }

    int m_fd;
    bool m_first = false;
    bool m_main = false;
};

void installProbe()
{
    const char* fd = std::getenv("KXV_STARTUP_PROBE_FD");
    if (!fd || !*fd || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* probe = new StartupProbe(std::atoi(fd));
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
