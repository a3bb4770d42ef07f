/*
 * Checks the Wendmar application object and the widgets that take their sizes from it. main builds
 * one QWMApplication and calls its init() before handing over to Qt Test, and the test slots reach
 * that same object through instance(), so screen scale and settings are state shared between
 * tests. A slot ending in _data fills a table, and the slot of the same name without that ending
 * then runs once per row and fetches the columns by name.
 */
#include "QListItemLabel.h"
#include "QWMApplication.h"

#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

class TestQWMApplication : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sizesFollowScreen_data();
    void sizesFollowScreen();
    void dialogScaling();
    void listItemGeometry();
    void settingsRoundTrip();
    void styleSheetApplied();
    void translationsBuilt_data();
    void translationsBuilt();

private:
    QWMApplication* app() { return QWMApplication::instance(); }
};

// Qt Test calls this slot before each test function and each data row, so a scale of 120 or 144
// dpi set by one test does not leak into the next.
void TestQWMApplication::init()
{
    app()->applyScreenDpi(96);
}

void TestQWMApplication::sizesFollowScreen_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("font");
    QTest::addColumn<QSize>("row");
    QTest::addColumn<QSize>("info");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("splash");
    // Below 96 dpi nothing shrinks: 72 dpi expects the same sizes as 96.
    QTest::newRow("72 dpi") << 72.0 << 10 << QSize(44, 44) << QSize(96, 28) << QSize(80, 24) << 4 << 500;
    QTest::newRow("96 dpi") << 96.0 << 10 << QSize(44, 44) << QSize(96, 28) << QSize(80, 24) << 4 << 500;
    // The factor is 120 / 96 = 1.25, and results are cut down to an even number: 44 gives 55 and
    // then 54, 28 gives 35 and then 34, 500 gives 625 and then 624. The font goes the other way,
    // from 10 to 8, once the screen is above 96 dpi.
    QTest::newRow("120 dpi") << 120.0 << 8 << QSize(54, 54) << QSize(120, 34) << QSize(100, 30) << 4 << 624;
    QTest::newRow("144 dpi") << 144.0 << 8 << QSize(66, 66) << QSize(144, 42) << QSize(120, 36) << 6 << 750;
    QTest::newRow("192 dpi") << 192.0 << 8 << QSize(88, 88) << QSize(192, 56) << QSize(160, 48) << 8 << 1000;
}

void TestQWMApplication::sizesFollowScreen()
{
    QFETCH(double, dpi);
    QFETCH(int, font);
    QFETCH(QSize, row);
    QFETCH(QSize, info);
    QFETCH(QSize, button);
    QFETCH(int, margin);
    QFETCH(int, splash);
    app()->applyScreenDpi(dpi);
    QCOMPARE(app()->fontSize(), font);
    QCOMPARE(app()->widgetSize(0), row);
    QCOMPARE(app()->widgetSize(17), row); // unknown kinds use the row size
    QCOMPARE(app()->widgetSize(1), info);
    QCOMPARE(app()->widgetSize(2), button);
    QCOMPARE(app()->margin(), margin);
    QCOMPARE(app()->scaled(500), splash);
    // Shared widgets see the same table.
    QCOMPARE(WidgetSizeTable::current().widgetSize(1), info);
}

void TestQWMApplication::dialogScaling()
{
    QDialog dialog;
    dialog.resize(200, 100);
    auto* button = new QPushButton(&dialog);
    auto* inner = new QWidget(button);
    button->setGeometry(10, 20, 81, 25);
    inner->setGeometry(1, 1, 11, 11);
    // At the 96 dpi set by init() the factor is 1, so even the odd sizes must come through
    // untouched.
    app()->scaleDialog(&dialog);
    QCOMPARE(button->geometry(), QRect(10, 20, 81, 25));

    app()->applyScreenDpi(144);
    // The factor is now 144 / 96 = 1.5. Dialog geometry is rounded to the nearest whole number
    // rather than down to an even one: 81 gives 121.5 and then 122, 11 gives 16.5 and then 17.
    app()->scaleDialog(&dialog);
    QCOMPARE(dialog.size(), QSize(300, 150));
    QCOMPARE(button->geometry(), QRect(15, 30, 122, 38)); // rounded, odd kept
    QCOMPARE(inner->geometry(), QRect(2, 2, 17, 17));     // descendants too
}

void TestQWMApplication::listItemGeometry()
{
    app()->applyScreenDpi(120);
    // Four times as wide as high, so fitting it to a width of 15 gives a height of 3.75, which
    // rounds to 4.
    QPixmap wide(40, 10);
    wide.fill(Qt::green);
    QPixmap icon(64, 64);
    icon.fill(Qt::gray);
    QListItemLabel item(0, icon, QStringLiteral("<b>text</b>"), wide);
    // The expected numbers hang together: the row is 54 at 120 dpi, 162 is 3 x 54, the icon's 46
    // is 54 less a margin of 4 on both sides, the text's 138 is 3 x 46, and the light's 15 is 46 /
    // 3 without its fraction.
    QCOMPARE(item.minimumSize(), QSize(162, 54));
    QCOMPARE(item.iconLabel()->minimumSize(), QSize(46, 46));
    QCOMPARE(item.iconLabel()->maximumSize(), QSize(46, 46));
    QCOMPARE(item.textLabel()->minimumWidth(), 138);
    QCOMPARE(item.statusLabel()->minimumWidth(), 15);
    // A wide light keeps its aspect: scaled to the width, not stretched to the row.
    QCOMPARE(item.statusLabel()->pixmap(Qt::ReturnByValue).size(), QSize(15, 4));
    QCOMPARE(item.iconLabel()->pixmap(Qt::ReturnByValue).width(), 46);

    // Text and pixmaps are set separately: new text must leave both pictures at their scaled
    // sizes, and a new light must leave the text alone.
    item.setItemText(QStringLiteral("other"));
    QCOMPARE(item.statusLabel()->pixmap(Qt::ReturnByValue).size(), QSize(15, 4));
    QCOMPARE(item.iconLabel()->pixmap(Qt::ReturnByValue).width(), 46);
    QPixmap square(30, 30);
    square.fill(Qt::red);
    item.setStatusPixmap(square);
    QCOMPARE(item.textLabel()->text(), QStringLiteral("other"));
    QCOMPARE(item.statusLabel()->pixmap(Qt::ReturnByValue).size(), QSize(15, 15));
}

void TestQWMApplication::settingsRoundTrip()
{
    {
        // The block ends the life of this QSettings, which writes its values out, before
        // loadSettings() reads the store.
        QSettings settings(QStringLiteral("KXV"), QStringLiteral("TQ"));
        settings.setValue(QStringLiteral("Settings/Language"), 3);
        settings.setValue(QStringLiteral("Settings/NetAdapter"), QStringLiteral("enp3s0"));
        settings.setValue(QStringLiteral("Settings/JumboPacket"), QStringLiteral("lots"));
    }
    app()->loadSettings();
    QCOMPARE(app()->language(), 3);
    QCOMPARE(app()->netAdapter(), QStringLiteral("enp3s0"));
    QCOMPARE(app()->jumboPacket(), -1); // not a number: the default, "Optimal"
    app()->setJumboPacket(4);
    app()->saveSettings();
    QSettings settings(QStringLiteral("KXV"), QStringLiteral("TQ"));
    QCOMPARE(settings.value(QStringLiteral("Settings/Language")).toInt(), 3);
    QCOMPARE(settings.value(QStringLiteral("Settings/NetAdapter")).toString(), QStringLiteral("enp3s0"));
    QCOMPARE(settings.value(QStringLiteral("Settings/JumboPacket")).toInt(), 4);
    // The suite's shared store, not one of Wendmar's own.
    QVERIFY(settings.fileName().endsWith(QStringLiteral("KXV/TQ.conf")));
    // A language no program knows (a damaged store) reads as English.
    settings.setValue(QStringLiteral("Settings/Language"), 5);
    // Pushes the pending write to the store so that loadSettings() finds the 5.
    settings.sync();
    app()->loadSettings();
    QCOMPARE(app()->language(), 0);
}

void TestQWMApplication::styleSheetApplied()
{
    QVERIFY(app()->styleSheet().contains(QStringLiteral("#201F1F")));
    QVERIFY(app()->styleSheet().contains(QStringLiteral("QPushButton:checked { color: #FFAA34; font-weight:bold; }")));
    QCOMPARE(app()->organizationName(), QStringLiteral("KXV"));
    QCOMPARE(app()->applicationName(), QStringLiteral("Wendmar"));
    QCOMPARE(app()->applicationVersion(), QStringLiteral("1.06.02"));
    // A pixmap is null when its resource path cannot be loaded, so this checks that the pictures
    // are built into the program.
    QVERIFY(!QPixmap(QStringLiteral(":/res/splash.png")).isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/res/wendmar.png")).isNull());
}

void TestQWMApplication::translationsBuilt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::newRow("de window") << "Wendmar_de" << "MainWindow" << "Update List" << "Liste aktualisieren";
    QTest::newRow("it state") << "Wendmar_it" << "UdpCamManager" << "Waiting for trigger" << "In attesa del trigger";
    QTest::newRow("ja dialog") << "Wendmar_ja" << "IPEditDlg" << "Cancel" << QString::fromUtf8("キャンセル");
    QTest::newRow("de info") << "Wendmar_de" << "CamInfoDlg" << "Serial Number" << "Seriennummer";
}

void TestQWMApplication::translationsBuilt()
{
    // The build puts the translations beside the program; their contexts
    // must be the ones the code translates in.
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QTranslator translator;
    // KXV_BIN_DIR has to be a string literal macro, because it is joined to "/Languages" at
    // compile time.
    QVERIFY(translator.load(file, QStringLiteral(KXV_BIN_DIR "/Languages")));
    // The translator is asked directly and is not installed, so the running application's own
    // texts stay as they are. The temporary byte arrays live until the whole statement ends, which
    // keeps both pointers valid during the call.
    QCOMPARE(translator.translate(context.toLatin1().constData(), source.toLatin1().constData()), translation);
}

int main(int argc, char** argv)
{
    // QTEST_MAIN would create a plain Qt application object, but the tests need a QWMApplication
    // behind instance(), so main is written out.
    QWMApplication app(argc, argv);
    app.init();
    TestQWMApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QWMApplication.moc"
