// Preloaded (LD_PRELOAD) into Sarnik as bench_Listing starts it: tells the
// benchmark, through the descriptor named by KXV_STARTUP_PROBE_FD, when the
// main window has painted its first page of the list, then ends the program
// the ordinary way. The program itself is the shipped binary, unchanged.
//
// The splash keeps the main window hidden for two seconds before it lists
// anything; that wait is the same whatever the folder holds, so the probe
// has the window shown as soon as it is there (the window's own
// ShowMainWindow, queued when the window is first shown), and the time
// measured is the start's own work and the listing's.
//
// Line written: "page <ns> <cpu ns>": the CLOCK_MONOTONIC time and the
// processor time the process had used, in nanoseconds, once the window has
// painted with its list (an empty folder's page is painted beneath the
// message that says so).
#include "../ProbeSupport.h"

#include <QEvent>
#include <QWidget>

namespace {

class ListingProbe : public QObject
{
public:
    explicit ListingProbe(int fd) : m_fd(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_marked) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() ||
            qstrcmp(widget->metaObject()->className(), "MainWindow") != 0)
            return false;
        if (event->type() == QEvent::Show && !m_asked) {
            m_asked = true;
            QMetaObject::invokeMethod(widget, "ShowMainWindow", Qt::QueuedConnection);
            return false;
        }
        // The window paints what is due in one pass when it handles its
        // update request; the first one once it is shown for real is the page.
        if (event->type() != QEvent::UpdateRequest || !m_asked || widget->windowOpacity() <= 0.0)
            return false;
        watched->event(event);
        m_marked = true;
        kxvbench::writeMark(m_fd, "page");
        // An empty folder's message runs a loop of its own.
        kxvbench::quitSoon(this);
        return true;
    }

private:
    int m_fd;
    bool m_asked = false;
    bool m_marked = false;
};

void installProbe() { kxvbench::installProbe<ListingProbe>(); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
