// Trelvan's entry: settings first, then the splash, the window (laid out but
// invisible behind the splash), the camera tiles, and the window shown two
// seconds on.

#include "CamDevice.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "QTNApplication.h"
#include "SharedWidgetSettings.h"

#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>



int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);

    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();

    // The shared bars and tiles read these; they must be set before the
    // window builds them.
    auto& shared = SharedWidgetSettings::current();
    shared.buttonFontSize = app.m_buttonFontSize;
    shared.playbackLoop = &app.m_playbackLoop;
    shared.modelName = &CamDevice::cameraModelName;

    // The splash is up and painted before the window is built: the user
    // sees the program start at once, not after the whole window.
    const QPixmap picture = kxvSplashPixmap();
    QSplashScreen splash{QPixmap(), Qt::WindowFlags()};
    splash.setPixmap(picture.scaled(app.scaled(picture.width()), app.scaled(picture.height()),
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    splash.show();
    QCoreApplication::processEvents();

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Trelvan"));
    kxvShowBehindSplash(window, &splash);

    window.EnumerateCameras();

    QTimer::singleShot(2000, &splash, &QSplashScreen::close);
    QTimer::singleShot(2000, &window, &MainWindow::ShowMainWindow);
    return app.exec();
}
