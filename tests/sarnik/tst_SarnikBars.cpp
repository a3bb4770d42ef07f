// Sarnik's bars and its thumbnail view on their own: which buttons each page
// and source offers, the progress row, the loop setting, the tiles' pictures
// and what tapping a tile reports.

#include "QPlaybackSlider.h"
#include "QSKApplication.h"
#include "SarnikBars.h"
#include "SarnikThumbView.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using sarnik::QSysBtnToolbar;

// The widgets are built alone, without Sarnik's main window, and driven through their public
// setters and button clicks. Signal spies catch what they report. The state the tests share is the
// application object made in main(), whose loop flag one of them changes and puts back.
class TestSarnikBars : public QObject
{
    Q_OBJECT

private slots:
    void buttonsPerPage_data();
    void buttonsPerPage();
    void pageButtons();
    void loopFollowsSetting();
    void progressRow();
    void playbackDirection();
    void bottomBarHeight();
    void warningCentred();
    void tilePicture_data();
    void tilePicture();
    void tapReportsSourceIndex();
    void optionButtons();
};

void TestSarnikBars::buttonsPerPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<bool>("cardDuplicate");
    QTest::addColumn<QList<int>>("shown"); // command ids shown; playback only on page 1
    QTest::newRow("raw list") << 0 << 0 << false << QList<int>{0, 1, 2, 3};
    QTest::newRow("images list") << 0 << 1 << false << QList<int>{0, 1, 2};
    QTest::newRow("raw list with SD card") << 0 << 0 << true << QList<int>{0, 1, 2, 3, 8};
    QTest::newRow("raw open") << 1 << 0 << false << QList<int>{0, 4, 5, 6, 7, 9, 10};
    QTest::newRow("card open") << 1 << 2 << false << QList<int>{0, 4, 5, 6, 7, 9, 10};
    QTest::newRow("images open") << 1 << 1 << false << QList<int>{0, 4, 5, 7, 9};
}

void TestSarnikBars::buttonsPerPage()
{
    QFETCH(int, page);
    QFETCH(int, viewMode);
    QFETCH(bool, cardDuplicate);
    QFETCH(QList<int>, shown);
    sarnik::QBottomBar bar;
    bar.show();
    bar.setPage(page, viewMode, cardDuplicate);
    QSysBtnToolbar* sys = bar.systemBar();
    // The loop walks the whole id range and not just the expected list, so a button that should be
    // hidden and is not fails too, with its id in the message.
    for (int id = 0; id < QSysBtnToolbar::CommandCount; ++id)
        QVERIFY2(sys->commandButton(id)->isVisible() == shown.contains(id),
                 qPrintable(QString("id %1").arg(id)));
    for (int id = 0; id < QSysBtnToolbar::PlaybackCount; ++id)
        QCOMPARE(sys->playbackButton(id)->isVisible(), page == 1);
    QCOMPARE(sys->loopButton()->isVisible(), page == 1);
    QCOMPARE(bar.slider()->isVisible(), page == 1);

    // Each shown command reports its own id.
    QSignalSpy clicked(sys, &QSysBtnToolbar::buttonClicked);
    for (int id : shown)
        sys->commandButton(id)->click();
    // Comparing the count first catches a button that reports twice or not at all, and keeps the
    // indexing below within the spy's list.
    QCOMPARE(clicked.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(clicked[i][0].toInt(), shown[i]);
}

void TestSarnikBars::pageButtons()
{
    sarnik::QBottomBar bar;
    bar.show();
    bar.setPage(1, 0, false);
    QSysBtnToolbar* sys = bar.systemBar();
    // setPageButtons() works on top of what setPage() chose, so it is called after it. On page 1
    // button 1 stays hidden even with both flags true; on page 0 the flags true, false hide both
    // buttons and false, true show both.
    sys->setPageButtons(1, true, true);
    QVERIFY(sys->commandButton(0)->isVisible());
    QVERIFY(!sys->commandButton(1)->isVisible());
    bar.setPage(0, 0, false);
    sys->setPageButtons(0, true, false);
    QVERIFY(!sys->commandButton(0)->isVisible());
    QVERIFY(!sys->commandButton(1)->isVisible());
    sys->setPageButtons(0, false, true);
    QVERIFY(sys->commandButton(0)->isVisible() && sys->commandButton(1)->isVisible());
    sys->hidePageButtons();
    QVERIFY(!sys->commandButton(0)->isVisible() && !sys->commandButton(1)->isVisible());
}

void TestSarnikBars::loopFollowsSetting()
{
    auto* app = QSKApplication::instance();
    // The flag is set before the toolbar exists: a new toolbar has to come up showing the
    // application's value, with no call to tell it.
    app->playbackLoop = true;
    QSysBtnToolbar sys;
    QVERIFY(sys.isLoop() && sys.loopButton()->isChecked());
    sys.loopButton()->click();
    // One click has to change three things together: the toolbar's answer, the button's check mark
    // and the application's flag.
    QVERIFY(!sys.isLoop() && !sys.loopButton()->isChecked() && !app->playbackLoop);
    sys.loopButton()->click();
    QVERIFY(sys.isLoop() && sys.loopButton()->isChecked() && app->playbackLoop);
    // The application object outlives this test, so the flag is put back for the tests that
    // follow.
    app->playbackLoop = false;
}

void TestSarnikBars::progressRow()
{
    sarnik::QTopBar top;
    top.show();
    top.setPage(1);
    top.setStatusText("status");
    // QProgressBar fills in the format itself: %v is the value, %m the maximum and %p the
    // percentage, so 4 in a range of 0 to 10 reads "4 of 10 (40%)". The last argument decides
    // whether the abort button is offered.
    top.startProgress(0, 10, "Saving image %v of %m (%p%)", false);
    QVERIFY(top.progressBar()->isVisible());
    QVERIFY(!top.abortButton()->isVisible());
    // A status text was set just before, so the empty answer shows that starting the progress row
    // clears it.
    QCOMPARE(top.statusText(), QString());
    top.setProgressValue(4);
    QCOMPARE(top.progressBar()->text(), QString("Saving image 4 of 10 (40%)"));
    top.endProgress();
    top.startProgress(0, 3, "x", true);
    QVERIFY(top.abortButton()->isVisible());
    QSignalSpy abort(&top, &sarnik::QTopBar::abortClicked);
    top.abortButton()->click();
    QCOMPARE(abort.size(), 1);
    top.endProgress();
    QVERIFY(!top.progressBar()->isVisible() && !top.abortButton()->isVisible());
    // Page 0 shows the folder and Browse, not the status line.
    top.setPage(0);
    QVERIFY(top.browseButton()->isVisible());
    QVERIFY(!top.progressBar()->isVisible());
}

void TestSarnikBars::playbackDirection()
{
    QSysBtnToolbar sys;
    // Direction 1 checks playback button 2, direction 2 checks button 4 and 0 clears both. The
    // calls run in this order so that a mark left over from the previous direction would be
    // caught.
    sys.setPlaybackDirection(1);
    QVERIFY(sys.playbackButton(2)->isChecked() && !sys.playbackButton(4)->isChecked());
    sys.setPlaybackDirection(2);
    QVERIFY(!sys.playbackButton(2)->isChecked() && sys.playbackButton(4)->isChecked());
    sys.setPlaybackDirection(0);
    QVERIFY(!sys.playbackButton(2)->isChecked() && !sys.playbackButton(4)->isChecked());
    sys.setSpeedText(250);
    QCOMPARE(sys.commandButton(QSysBtnToolbar::Speed)->text(), QString("250 fps"));
}

void TestSarnikBars::bottomBarHeight()
{
    sarnik::QBottomBar bar;
    QCOMPARE(bar.fullHeight(), 128);
    bar.setPage(1, 0, false);
    // The limit is a property of the widget, so the bar need not be shown: page 1 allows the full
    // 128 and page 0 holds it to 72.
    QCOMPARE(bar.maximumHeight(), 128);
    bar.setPage(0, 0, false);
    QCOMPARE(bar.maximumHeight(), 72);
}

void TestSarnikBars::warningCentred()
{
    QWidget parent;
    parent.resize(656, 496);
    sarnik::QWarningLabel label("wait", &parent);
    // Centred means half the space left over on either side: (656 - 256) / 2 = 200 across and (496
    // - 96) / 2 = 200 down.
    QCOMPARE(label.geometry(), QRect(200, 200, 256, 96));
}

void TestSarnikBars::tilePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // Pictures are fitted into 128 x 80 with their proportions kept. 1920 x 1080 is bound by its
    // width, 1080 * 128 / 1920 = 72; 480 x 640 by its height, 480 * 80 / 640 = 60; 256 x 160 fills
    // both.
    QTest::newRow("wide") << QSize(1920, 1080) << QSize(128, 72);
    QTest::newRow("tall") << QSize(480, 640) << QSize(60, 80);
    QTest::newRow("8:5") << QSize(256, 160) << QSize(128, 80);
}

void TestSarnikBars::tilePicture()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QPixmap pixmap(picture);
    pixmap.fill(Qt::red);
    sarnik::QCntThumbView view;
    // The tile starts with a small placeholder, so the size read back below must come from
    // setThumbnail().
    view.addItem(QPixmap(8, 8), "a", 0);
    view.setThumbnail(0, pixmap);
    QCOMPARE(view.picture(0).size(), shown);
    // A row past the end changes nothing.
    view.setThumbnail(1, QPixmap(16, 16));
    QCOMPARE(view.list()->count(), 1);
    QCOMPARE(view.picture(0).size(), shown);
}

void TestSarnikBars::tapReportsSourceIndex()
{
    sarnik::QCntThumbView view;
    view.resize(1300, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The source indices 70 and 71 are far from the rows 0 and 1, so a view that reported the row
    // would fail.
    view.addItem(QPixmap(64, 40), "first", 70);
    view.addItem(QPixmap(64, 40), "second", 71);
    QCOMPARE(view.caption(1), QString("second"));
    QCOMPARE(view.list()->item(1)->toolTip(), QString("second"));
    QSignalSpy selected(&view, &sarnik::QCntThumbView::selectItem);
    // A tap on the tile's picture is a tap on its item.
    QListWidget* list = view.list();
    const QRect cell = list->visualItemRect(list->item(1));
    // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and not
    // to the list around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0][0].toInt(), 71);
}

void TestSarnikBars::optionButtons()
{
    sarnik::QOptWidget options;
    options.show();
    QVERIFY(!options.button(2)->isVisible() && !options.button(3)->isVisible());
    options.setCardButton(true, true);
    QVERIFY(options.button(2)->isVisible());
    QCOMPARE(options.button(2)->toolTip(), QString("Removable SSD"));
    QVERIFY(options.button(2)->styleSheet().contains(":/res/ssd.png"));
    options.button(3)->show();
    QSignalSpy chosen(&options, &sarnik::QOptWidget::optionSelected);
    options.button(3)->click();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].toInt(), 3);
    // The first four buttons exclude one another: after the click on 3 the other three must be
    // unchecked. Button 4 is left out here and tested below just for the number it reports.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(options.button(i)->isChecked(), i == 3);
    options.button(4)->click();
    QCOMPARE(chosen.last()[0].toInt(), 4);
    options.setOption(0);
    QVERIFY(options.button(0)->isChecked() && !options.button(3)->isChecked());
}

int main(int argc, char** argv)
{
    // The application is told of one argument, the program's name, while qExec() gets the real
    // count. Options meant for QtTest, such as the name of a single test, therefore reach it and
    // not the application.
    int appArgc = 1;
    QSKApplication app(appArgc, argv);
    TestSarnikBars test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SarnikBars.moc"
