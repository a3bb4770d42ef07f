// Dovrel: the multi-camera control pad.

#include "KxvResources.h"
#include "MainWindow.h"
#include "QDVApplication.h"

#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);

    QDVApplication app(argc, argv);
    app.init();
    app.loadLanguage();

    // The splash is up and painted before the window is built: the user
    // sees the program start at once, not after the whole window.
    const QPixmap image = kxvSplashPixmap();
    QSplashScreen splash(image.scaled(app.scaled(image.width()), app.scaled(image.height()), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
    splash.show();
    QCoreApplication::processEvents();

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Dovrel"));
    kxvShowBehindSplash(window, &splash);

    window.OnEnumerateCameras();

    QTimer::singleShot(2000, &splash, &QWidget::close);
    QTimer::singleShot(2000, &window, &MainWindow::ShowMainWindow);
    return app.exec();
}
