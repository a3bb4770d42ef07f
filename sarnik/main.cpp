// Sarnik, the viewer and converter of recordings.

#include "QSKApplication.h"
#include "SarnikStart.h"

int main(int argc, char* argv[])
{
    // Qt applies high-DPI scaling while the application object is being constructed, so this
    // attribute has to be set before app exists.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QSKApplication app(argc, argv);
    app.loadSettings();
    app.loadLanguage();

    SarnikStart start(app);
    start.showFirstWindow();
    start.showMainWindow();
    return app.exec();
}
