// The shared pictures read without Qt's image plug-ins: the splash-style
// reader, and the pictures of buttons' style sheets once the programs'
// loader is installed. Whether a plug-in was loaded is read from the
// process's own library map, so the order of the cases matters: the last
// one lets Qt read pictures its own way.

#include "KxvResources.h"

#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return true;
    return maps.readAll().contains("/imageformats/");
}

QString buttonSheet(const QString& name)
{
    return QStringLiteral("QPushButton { border-image: url(:/res/%1.png); border:none; }"
                          "QPushButton:checked { border-image: url(\":/res/%1_chk.png\"); }"
                          "QPushButton:disabled { border-image: url(:/res/%1_dsb.png); }")
        .arg(name);
}

} // namespace

class TestKxvResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readerNeedsNoPlugin();
    void styleSheetPicturesNeedNoPlugin();
    void picturesAreQtsOwn_data();
    void picturesAreQtsOwn();
};

void TestKxvResources::initTestCase()
{
    kxvInitResources();
    if (imagePluginLoaded()) QSKIP("an image plug-in was loaded before the first case");
}

void TestKxvResources::readerNeedsNoPlugin()
{
    const QPixmap picture = kxvResourcePixmap(QStringLiteral(":/res/camera.png"));
    QVERIFY(!picture.isNull());
    QVERIFY(kxvResourcePixmap(QStringLiteral(":/res/no-such-picture.png")).isNull());
    QVERIFY(!imagePluginLoaded());
}

void TestKxvResources::styleSheetPicturesNeedNoPlugin()
{
    kxvInstallStyleSheetPictures();
    kxvInstallStyleSheetPictures(); // a second call changes nothing
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* own = new QPushButton(&window);
    own->setStyleSheet(buttonSheet(QStringLiteral("ae")));
    own->setCheckable(true);
    layout->addWidget(own);
    // A picture named by a parent's style sheet, in quotes.
    auto* panel = new QWidget(&window);
    panel->setStyleSheet(QStringLiteral("QPushButton { border-image: url(\":/res/back.png\"); }"));
    auto* inner = new QPushButton(panel);
    inner->setFixedSize(40, 40);
    layout->addWidget(panel);
    // A page built on its own and then moved into a parent with a sheet.
    auto* page = new QWidget;
    auto* onPage = new QPushButton(QStringLiteral("page"), page);
    page->setStyleSheet(QStringLiteral("border-right: 1px solid #444;"));
    onPage->setStyleSheet(buttonSheet(QStringLiteral("raw")));
    auto* stack = new QStackedWidget(&window);
    stack->setStyleSheet(QStringLiteral("background: transparent;"));
    kxvTakeStyleSheetPictures(page);
    stack->addWidget(page);
    layout->addWidget(stack);
    window.setWindowIcon(QIcon(kxvResourcePixmap(QStringLiteral(":/res/camera.png"))));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    own->setChecked(true);
    own->setEnabled(false);
    // Drawn with its pictures: not the blank of a button without one.
    for (QPushButton* button : {own, inner, onPage}) {
        const QImage drawn = button->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) colours.insert(drawn.pixel(x, y));
        QVERIFY2(colours.size() > 2, qPrintable(QString::number(colours.size())));
    }
    QVERIFY(!imagePluginLoaded());
}

void TestKxvResources::picturesAreQtsOwn_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("named by a button") << QStringLiteral(":/res/ae_chk.png");
    QTest::newRow("named by a parent") << QStringLiteral(":/res/back.png");
}

void TestKxvResources::picturesAreQtsOwn()
{
    QFETCH(QString, path);
    // What the loader put into the cache is what Qt reads from the file
    // itself, pixel for pixel.
    const QImage cached = QPixmap(path).toImage();
    QPixmapCache::clear();
    const QImage readByQt = QPixmap(path).toImage();
    QVERIFY(!readByQt.isNull());
    QCOMPARE(cached, readByQt);
}

QTEST_MAIN(TestKxvResources)
#include "tst_KxvResources.moc"
