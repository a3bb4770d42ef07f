#pragma once

#include <QObject>
#include <QSplashScreen>

#include <memory>

class MainWindow;
class QSKApplication;

// Sarnik's start-up once the application object is up. The splash is the
// first window and goes up before anything else is built, so the user sees
// the program at once; the main window is then built behind it and takes
// over when the splash time is over. A recording named on the command line
// is opened straight away, without a splash.
class SarnikStart
{
public:
    explicit SarnikStart(QSKApplication& app);
    ~SarnikStart();

    // The splash, shown and painted (nothing with a recording to open).
    void showFirstWindow();
    // The main window, built and shown see-through; it turns opaque on its
    // own once the splash is gone or the recording is open.
    MainWindow& showMainWindow();

    const QSplashScreen* splash() const { return m_splash.get(); }

private:
    QSKApplication& m_app;
    std::unique_ptr<QSplashScreen> m_splash;
    std::unique_ptr<MainWindow> m_window;
};
