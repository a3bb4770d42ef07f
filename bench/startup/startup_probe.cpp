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
#include "../ProbeSupport.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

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
        if (m_first && m_main) kxvbench::quitSoon(this);
        return true;
    }

private:
    void mark(const char* what, bool& done)
    {
        done = true;
        kxvbench::writeMark(m_fd, what);
    }

    int m_fd;
    bool m_first = false;
    bool m_main = false;
};

void installProbe() { kxvbench::installProbe<StartupProbe>(); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
