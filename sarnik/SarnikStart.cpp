#include "SarnikStart.h"

#include "KxvResources.h"
#include "MainWindow.h"
#include "QSKApplication.h"

#include <QPixmap>
#include <QTimer>

namespace {

// How long the splash stays up.
constexpr int kSplashMs = 2000;

} // namespace

SarnikStart::SarnikStart(QSKApplication& app) : m_app(app) {}

SarnikStart::~SarnikStart() = default;

void SarnikStart::showFirstWindow()
{
    if (!m_app.commandLineFile().isEmpty() || m_splash) return;
    const QPixmap picture = kxvSplashPixmap();
    // Above the main window, which is shown after it.
    m_splash = std::make_unique<QSplashScreen>(
        picture.scaled(m_app.scaled(picture.width()), m_app.scaled(picture.height()),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        Qt::WindowStaysOnTopHint);
    // The picture covers the whole splash: nothing beneath it is painted first.
    m_splash->setAttribute(Qt::WA_OpaquePaintEvent);
    m_splash->show();
    // Painted now, not once the main window is built.
    QCoreApplication::processEvents();
    QTimer::singleShot(kSplashMs, m_splash.get(), &QWidget::close);
}

MainWindow& SarnikStart::showMainWindow()
{
    if (m_window) return *m_window;
    m_window = std::make_unique<MainWindow>();
    m_window->setWindowTitle(QStringLiteral("Sarnik"));
    // Behind the splash: its stays-on-top hint holds only where a window
    // manager honours it, so it is raised above the window as well.
    kxvShowBehindSplash(*m_window, m_splash.get());
    if (m_splash) {
        QTimer::singleShot(kSplashMs, m_window.get(), &MainWindow::ShowMainWindow);
    } else {
        // A recording to open: straight to it.
        QTimer::singleShot(100, m_window.get(), &MainWindow::ShowMainWindow);
    }
    return *m_window;
}
