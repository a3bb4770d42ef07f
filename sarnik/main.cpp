// Sarnik, the viewer and converter of recordings.

#include "MainWindow.h"
#include "QSKApplication.h"

#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QSKApplication app(argc, argv);
    app.loadSettings();
    app.loadLanguage();

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Sarnik"));
    const QPixmap picture(QStringLiteral(":/res/splash.png"));
    QSplashScreen splash;

    window.setWindowOpacity(0.0);
    window.show();
    if (!app.commandLineFile().isEmpty()) {
        // A recording to open: straight to it, no splash.
        QTimer::singleShot(100, &window, &MainWindow::ShowMainWindow);
    } else {
        splash.setPixmap(picture.scaled(app.scaled(picture.width()), app.scaled(picture.height()),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        splash.show();
        QTimer::singleShot(2000, &splash, &QWidget::close);
        QTimer::singleShot(2000, &window, &MainWindow::ShowMainWindow);
    }
    return app.exec();
}
