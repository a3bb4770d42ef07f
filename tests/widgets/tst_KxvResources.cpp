// The shared pictures read without loading Qt's image plug-ins: the
// programs' reader, the pictures buttons' style sheets name and icons, all
// through the built-in PNG plug-in. Whether a plug-in was loaded is read
// from the process's own library map, so the order of the cases matters: the
// last one reads a picture with no suffix, which makes Qt search them.

#include "KxvResources.h"

#include <QFile>
#include <QBuffer>
#include <QImageReader>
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
    void otherFormatsStillRead();
};

void TestKxvResources::initTestCase()
{
    kxvInitResources();
    if (imagePluginLoaded()) QSKIP("an image plug-in was loaded before the first case");
}

void TestKxvResources::readerNeedsNoPlugin()
{
    // The plain ways the programs open a picture by name, and the reader of
    // the shared pictures.
    QVERIFY(!QPixmap(QStringLiteral(":/res/camera.png")).isNull());
    QVERIFY(!QImage(QStringLiteral(":/res/back.png")).isNull());
    QImageReader byName(QStringLiteral(":/res/ae.png"));
    QVERIFY(!byName.read().isNull());
    QVERIFY(!kxvResourcePixmap(QStringLiteral(":/res/camera.png")).isNull());
    QVERIFY(kxvResourcePixmap(QStringLiteral(":/res/no-such-picture.png")).isNull());
    QVERIFY(!imagePluginLoaded());
}

void TestKxvResources::styleSheetPicturesNeedNoPlugin()
{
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
    stack->addWidget(page);
    layout->addWidget(stack);
    window.setWindowIcon(QIcon(QStringLiteral(":/res/camera.png")));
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
    QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
    QVERIFY(!imagePluginLoaded());
}

void TestKxvResources::picturesAreQtsOwn_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("button picture") << QStringLiteral(":/res/ae_chk.png");
    QTest::newRow("splash") << QStringLiteral(":/res/splash.png");
}

void TestKxvResources::picturesAreQtsOwn()
{
    QFETCH(QString, path);
    // What the plug-in gives is what Qt's own PNG reader reads, pixel for
    // pixel, and the reader tells the size and format before reading.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QBuffer plain;
    plain.setData(bytes);
    QImageReader qts(&plain, "png");
    qts.setAutoDetectImageFormat(false);
    const QImage expected = qts.read();
    QVERIFY(!expected.isNull());

    QImageReader viaPlugin(path);
    QCOMPARE(viaPlugin.format(), QByteArray("png"));
    QCOMPARE(viaPlugin.size(), expected.size());
    QCOMPARE(viaPlugin.imageFormat(), expected.format());
    QCOMPARE(viaPlugin.read(), expected);
    QVERIFY(viaPlugin.read().isNull()); // one picture per file
    QCOMPARE(QPixmap(path).toImage(), QPixmap::fromImage(expected).toImage());
    QCOMPARE(kxvResourcePixmap(path).toImage(), QPixmap::fromImage(expected).toImage());
    QVERIFY(kxvResourcePixmap(QStringLiteral(":/res/no-such-picture.png")).isNull());
    QVERIFY(!imagePluginLoaded());
}

void TestKxvResources::otherFormatsStillRead()
{
    // A file not in PNG under a ".png" name, and another format by content:
    // the plug-in only stands in for PNG, the rest still reaches Qt's
    // plug-ins.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bmp;
    QBuffer out(&bmp);
    QVERIFY(out.open(QIODevice::WriteOnly) && picture.save(&out, "BMP"));
    QBuffer in(&bmp);
    QImageReader byContent(&in);
    QCOMPARE(byContent.read().size(), picture.size());
    QByteArray notPng = bmp;
    QBuffer wrong(&notPng);
    QImageReader misnamed(&wrong, "png");
    misnamed.setAutoDetectImageFormat(false);
    QVERIFY(misnamed.read().isNull());
}

QTEST_MAIN(TestKxvResources)
#include "tst_KxvResources.moc"
