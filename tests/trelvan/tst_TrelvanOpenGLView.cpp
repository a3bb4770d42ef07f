// Trelvan's main window with the OpenGL image view (the default view
// option): the start page sets up no OpenGL at all, the view joins the window
// when a camera opens and shows its live pictures there, and a window closed
// without a camera leaves no view behind.

#include "TrelvanTestApp.h"
#include "CamLabel.h"
#include "KxvResources.h"
#include "MainWindow.h"
#include "MessageDlg.h"
#include "QGlImageWidget.h"
#include "QImageViewWidget.h"

#include <QOpenGLContext>
#include <QPointer>
#include <QSet>
#include <QtTest>

namespace {

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

class TestTrelvanOpenGLView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { MessageDlg::setAnswerer(nullptr); }
    void viewJoinsWhenACameraOpens();
    void unusedViewGoesWithTheWindow();
};

void TestTrelvanOpenGLView::initTestCase()
{
    auto* app = prepareTrelvanWindowTests();
    app->m_autoDownloadOption = 0;
    app->m_viewOption = 1;
    if (!isOpenGLAvailable()) QSKIP("no OpenGL on this display");
}

void TestTrelvanOpenGLView::viewJoinsWhenACameraOpens()
{
    MessageDlg::setAnswerer([](const MessageRequest&) { return int(QMessageBox::Yes); });
    MainWindow w;
    w.resize(1400, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.isRasterView());
    auto* gl = dynamic_cast<QGlImageWidget*>(w.sink());
    QVERIFY(gl);
    QCOMPARE(w.view()->imageWidget(), static_cast<QWidget*>(gl));
    // The start page shows tiles, no picture: nothing of OpenGL is set up.
    QVERIFY(!w.isAncestorOf(gl));
    QVERIFY(!gl->context());

    w.EnumerateCameras();
    QVERIFY(w.tile(0));
    emit w.tile(0)->clicked();
    QCOMPARE(w.mode(), 1);
    QCOMPARE(gl->parentWidget(), static_cast<QWidget*>(w.view()));
    uint32_t dw = 0, dh = 0;
    w.manager().displaySize(dw, dh);
    QVERIFY(dw > 0 && dh > 0);
    QTRY_VERIFY_WITH_TIMEOUT(gl->isVisible() && gl->imageWidth() == int(dw) &&
                                 gl->imageHeight() == int(dh),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(gl->context() && gl->context()->isValid(), 10000);
    // Fitted into the view, and the camera's picture drawn, not a blank.
    QVERIFY(w.view()->rect().contains(gl->geometry()));
    QVERIFY(gl->width() > 100 && gl->height() > 100);
    QTRY_VERIFY_WITH_TIMEOUT(distinctColours(gl->grabFramebuffer()) > 8, 10000);
    QVERIFY(w.close());
}

void TestTrelvanOpenGLView::unusedViewGoesWithTheWindow()
{
    QPointer<QWidget> view;
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        view = w.view()->imageWidget();
        QVERIFY(view);
        QVERIFY(!w.isAncestorOf(view));
        QVERIFY(w.close());
    }
    QVERIFY(view.isNull());
}

int main(int argc, char** argv)
{
    QTNApplication app(argc, argv);
    kxvInitResources();
    app.loadSettings();
    TestTrelvanOpenGLView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrelvanOpenGLView.moc"
