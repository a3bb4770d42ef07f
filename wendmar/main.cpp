#include "KxvResources.h"
#include "MainWindow.h"
#include "QWMApplication.h"
#include "UdpNetConfig.h"

#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);

    QWMApplication app(argc, argv);
    // A malformed variable stops here rather than sending to the real
    // network the user meant to avoid.
    UdpNetConfig config;
    QString error;
    if (!UdpNetConfig::fromEnvironment(&config, &error)) {
        std::fprintf(stderr, "Wendmar: %s\n", qPrintable(error));
        return 2;
    }
    UdpNetConfig::install(config);
    app.init();

    // The splash is up and painted before the window is built: the user
    // sees the program start at once, not after the whole window.
    const QPixmap pixmap = kxvSplashPixmap();
    auto splash = std::make_unique<QSplashScreen>(pixmap.scaled(
        app.scaled(pixmap.width()), app.scaled(pixmap.height()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    splash->show();
    app.processEvents();

    MainWindow window;
    kxvShowBehindSplash(window, splash.get());
    app.processEvents();

    // The splash goes first: the window, and any network warning held for
    // it, come up only once nothing covers them.
    QTimer::singleShot(2000, &window, [&] {
        splash->close();
        window.ShowMainWindow();
    });
    const int result = app.exec();
    splash.reset();
    return result;
}
