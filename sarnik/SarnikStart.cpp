#include "SarnikStart.h"

#include "KxvResources.h"
#include "MainWindow.h"
#include "QSKApplication.h"

#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <QTimer>

namespace {

// How long the splash stays up.
constexpr int kSplashMs = 2000;

// The splash from its ready-made pixels (see the resource's build rule), or
// from the shared PNG when they are missing or do not add up.
QPixmap splashPicture()
{
    const QResource raw(QStringLiteral(":/sarnik/splash.argb"));
    const uchar* data = raw.data();
    const qint64 size = raw.size();
    if (data && raw.compressionAlgorithm() == QResource::NoCompression && size >= 12) {
        const quint32 width = qFromLittleEndian<quint32>(data);
        const quint32 height = qFromLittleEndian<quint32>(data + 4);
        const quint32 flags = qFromLittleEndian<quint32>(data + 8);
        if (width > 0 && height > 0 && width <= 16384 && height <= 16384 &&
            size == 12 + qint64(width) * height * 4 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            // The words are in memory order already: shown straight from the
            // resource, copied once into the pixmap. An opaque picture's words
            // are its RGB32 words, which the pixmap takes without looking for
            // transparent pixels.
            const QImage image(data + 12, int(width), int(height), int(width) * 4,
                               (flags & 1) ? QImage::Format_RGB32
                                           : QImage::Format_ARGB32_Premultiplied);
            return QPixmap::fromImage(image);
        }
    }
    return kxvResourcePixmap(QStringLiteral(":/res/splash.png"));
}

} // namespace

static void initSplashResource()
{
    // Resources of a static library are not registered by themselves.
    Q_INIT_RESOURCE(sarnikstart);
}

SarnikStart::SarnikStart(QSKApplication& app) : m_app(app)
{
    initSplashResource();
}

SarnikStart::~SarnikStart() = default;

void SarnikStart::showFirstWindow()
{
    if (!m_app.commandLineFile().isEmpty() || m_splash) return;
    const QPixmap picture = splashPicture();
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
    // The splash's stays-on-top hint holds only where a window manager
    // honours it.
    kxvShowBehindSplash(*m_window, m_splash.get());
    if (m_splash) {
        QTimer::singleShot(kSplashMs, m_window.get(), &MainWindow::ShowMainWindow);
    } else {
        // A recording to open: straight to it.
        QTimer::singleShot(100, m_window.get(), &MainWindow::ShowMainWindow);
    }
    return *m_window;
}
