// Dovrel: the multi-camera control pad.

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

    MainWindow window;
    window.setWindowTitle(QStringLiteral("Dovrel"));

    const QPixmap image(QStringLiteral(":/res/splash.png"));
    QSplashScreen splash(image.scaled(app.scaled(image.width()), app.scaled(image.height()), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
    window.setWindowOpacity(0.0);
    window.show();
    splash.show();

    window.OnEnumerateCameras();

    QTimer::singleShot(2000, &splash, &QWidget::close);
    QTimer::singleShot(2000, &window, &MainWindow::ShowMainWindow);
    return app.exec();
}
