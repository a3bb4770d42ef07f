// Preloaded (LD_PRELOAD) into a program bench_StartUp starts: tells the
// benchmark, through the descriptor named by KXV_STARTUP_PROBE_FD, when the
// program's first window the user can see and its main window have been
// painted, then ends the program the ordinary way. The program itself is the
// shipped binary, unchanged; the probe only watches its events.
//
// Lines written: "first <ns>" and "main <ns>", CLOCK_MONOTONIC nanoseconds.
// A main window shown see-through behind a splash counts as shown (it is
// built and painted; only the splash's time keeps it hidden); it is the
// first window only when nothing else was painted before it.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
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
        // The expose event paints the window before it returns; the mark is
        // taken right after, once control is back in the event loop.
        QPointer<QWidget> guard(widget);
        QTimer::singleShot(0, this, [this, guard, isMain, seen] {
            if (!guard) return;
            if (seen && !m_first) mark("first", m_first);
            if (isMain && !m_main) mark("main", m_main);
            if (m_first && m_main) quitSoon();
        });
        return false;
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

    void mark(const char* what, bool& done)
    {
        done = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%s %lld\n", what,
                                    (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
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
