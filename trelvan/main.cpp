// Trelvan's entry: settings first, then the window (laid out but invisible
// behind the splash), the camera tiles, and the window shown two seconds on.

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

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Trelvan"));

    const QPixmap picture(QStringLiteral(":/res/splash.png"));
    QSplashScreen splash{QPixmap(), Qt::WindowFlags()};
    window.setWindowOpacity(0.0);
    window.show();
    splash.setPixmap(picture.scaled(app.scaled(picture.width()), app.scaled(picture.height()),
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    splash.show();

    window.EnumerateCameras();

    QTimer::singleShot(2000, &splash, &QSplashScreen::close);
    QTimer::singleShot(2000, &window, &MainWindow::ShowMainWindow);
    return app.exec();
}
