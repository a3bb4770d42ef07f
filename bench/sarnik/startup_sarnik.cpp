// Sarnik's own start-up up to its first window (application object, settings,
// language, main window shown), then gone.
#include "MainWindow.h"
#include "QSKApplication.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QSKApplication app(argc, argv);
    app.loadSettings();
    app.loadLanguage();
    MainWindow window;
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
