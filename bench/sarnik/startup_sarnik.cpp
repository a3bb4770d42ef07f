// Sarnik's own start-up (application object, settings, language) up to its
// first window, then gone. With the argument "main" it goes on until the main
// window is built and shown as well.
#include "QSKApplication.h"
#include "SarnikStart.h"

#include <QTimer>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool mainWindow = argc > 1 && std::strcmp(argv[1], "main") == 0;
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    int qtArgc = 1; // the argument is ours, not a recording to open
    QSKApplication app(qtArgc, argv);
    app.loadSettings();
    app.loadLanguage();
    SarnikStart start(app);
    start.showFirstWindow();
    if (mainWindow) start.showMainWindow();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
