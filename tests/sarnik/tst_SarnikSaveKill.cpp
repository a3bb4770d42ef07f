// A save that replaces a user's files, killed part way: the test program runs
// the save of a 100-frame recording through Sarnik's window in a child process
// of its own (the program started again with --child-save) and the child is
// killed with SIGKILL at a chosen step: after a chosen frame was written (the
// progress the window shows), or before a chosen rename into the folder (the
// child's own rename, counted). Then every name of the folder must hold the
// user's old file or the run's whole new one, and after the next start of
// Sarnik nothing of the run is left over: each name holds one whole set.

#include "MainWindow.h"
#include "QSKApplication.h"
#include "SarnikBars.h"
#include "SarnikDialogs.h"
#include "SarnikMessages.h"

#include "../fenwarp/SimSession.h"
#include "Chartvel.h"
#include "SarnikRecordings.h"

#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr int kFrames = 100;

// The folder whose renames the child counts, and the rename it dies before
// (-1: none).
char g_watched[4096];
int g_killAtRename = -1;
int g_renames = 0;

QString imageName(int n)
{
    return QString::asprintf("Image%06d.tif", n);
}

QByteArray oldContent(int n)
{
    return "the user's own frame " + QByteArray::number(n) + QByteArray(3000 + n, 'o');
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

void configure(QSKApplication& app, const QString& root, const QString& chosen)
{
    app.setDownloadFolder(root);
    CamDevice::setDataFolder(root);
    app.setSaveFolder(chosen);
    app.setImagePrefix("Image");
    app.fileType = CHV_FMT_TIF;
    app.outputFps = 24.0;
    app.timeStamp.setEnabled(false);
}

// The child: opens the recording "rec" of root and saves all of it as TIF
// into chosen, dying at the step given (or not at all: the reference run).
int childSave(int argc, char** argv)
{
    if (argc < 6) return 2;
    const QString root = QString::fromLocal8Bit(argv[2]);
    const QString chosen = QString::fromLocal8Bit(argv[3]);
    const QByteArray step = argv[4];
    const int at = atoi(argv[5]);
    int appArgc = 1;
    QSKApplication app(appArgc, argv);
    app.loadSettings();
    configure(app, root, chosen);
    SarnikMessages::setAnswerer([](const MessageRequest& r) { return int(r.defaultButton); });
    SarnikDialogs::setRunner([](QDialog& d) {
        auto* types = d.findChild<QComboBox*>("FTypeList");
        types->setCurrentIndex(types->findData(int(CHV_FMT_TIF)));
        d.findChild<QPushButton*>("btnSave")->click();
        return d.result();
    });
    MainWindow w;
    w.show();
    w.ShowMainWindow();
    for (int i = 0; i < w.itemList()->count(); ++i)
        if (w.itemList()->item(i)->toolTip().startsWith("rec"))
            w.OnOpenFile(w.itemList()->item(i)->data(Qt::UserRole).toInt());
    if (w.page() != 1 || w.frameCount() != kFrames) return 4;
    if (step == "frame")
        QObject::connect(w.topBar()->progressBar(), &QProgressBar::valueChanged, [at](int v) {
            if (v == at) raise(SIGKILL);
        });
    if (step == "rename") {
        snprintf(g_watched, sizeof g_watched, "%s/", QFile::encodeName(chosen).constData());
        g_killAtRename = at;
    }
    w.OnSaveDialog();
    return step == "none" ? 0 : 3; // a child meant to die that lived
}

} // namespace

// Counts the child's renames into the watched folder and dies before the
// chosen one; every other rename goes straight to the system's.
extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const Rename system = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (g_killAtRename >= 0 && to && strncmp(to, g_watched, strlen(g_watched)) == 0 &&
        g_renames++ == g_killAtRename)
        raise(SIGKILL);
    return system(from, to);
}

class TestSarnikSaveKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedSave_data();
    void killedSave();

private:
    bool runChild(const QString& chosen, const QString& step, int at,
                  QProcess::ExitStatus expected);

    QTemporaryDir m_root;
    QTemporaryDir m_reference;
    QHash<QString, QByteArray> m_new; // what a save that ends writes, by name
};

bool TestSarnikSaveKill::runChild(const QString& chosen, const QString& step, int at,
                                  QProcess::ExitStatus expected)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--child-save", m_root.path(), chosen, step, QString::number(at)});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    if (child.exitStatus() != expected)
        qWarning("child: exit status %d, code %d", int(child.exitStatus()), child.exitCode());
    return child.exitStatus() == expected &&
           (expected == QProcess::CrashExit || child.exitCode() == 0);
}

void TestSarnikSaveKill::initTestCase()
{
    QVERIFY(m_root.isValid() && m_reference.isValid());
    // Kept on request, to run the child by hand (on a small volume, say).
    if (!qEnvironmentVariableIsEmpty("SARNIK_TEST_KEEP")) {
        m_root.setAutoRemove(false);
        qInfo("recording kept in %s/rec", qPrintable(m_root.path()));
    }
    {
        SimSession sim("[Camera1]\nModel=27\nColor=0\nWidth=256\nHeight=64\nDepth=8\n"
                       "MaxFps=100000\nMemoryMB=64\nSerial=501\n");
        recordRawRecording(m_root.path() + "/rec/ImgA", kFrames);
    }
    // What the save writes when nothing stops it.
    QVERIFY(runChild(m_reference.path(), "none", -1, QProcess::NormalExit));
    for (const QString& name : entries(m_reference.path()))
        m_new[name] = readAll(m_reference.path() + "/" + name);
    QCOMPARE(m_new.size(), kFrames + 1); // the frames and the side file Image.xml
    QVERIFY(m_new.contains("Image.xml"));
}

void TestSarnikSaveKill::killedSave_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("placed");  // names holding the new file when the run died, -1: any
    QTest::addColumn<bool>("newSet"); // which set every name holds after the next start
    QTest::newRow("killed after frame 35 was written") << "frame" << 35 << -1 << false;
    QTest::newRow("killed after the last frame") << "frame" << kFrames << -1 << false;
    // The side file takes its name first, then the frames in order.
    QTest::newRow("killed before the first file took its name") << "rename" << 0 << 0 << true;
    QTest::newRow("killed with 35 files in place") << "rename" << 35 << 34 << true;
}

void TestSarnikSaveKill::killedSave()
{
    QFETCH(QString, step);
    QFETCH(int, at);
    QFETCH(int, placed);
    QFETCH(bool, newSet);
    QTemporaryDir chosen;
    const QString folder = chosen.path();
    QHash<QString, QByteArray> old;
    for (int n = 0; n < kFrames; ++n)
        old[imageName(n)] = oldContent(n);
    old["notes.txt"] = "not the run's";
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        QFile f(folder + "/" + it.key());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(it.value()), qint64(it.value().size()));
    }

    QVERIFY(runChild(folder, step, at, QProcess::CrashExit));

    // Whatever the moment: each of the user's names holds its old file or
    // the run's whole new one, and no name of theirs is missing.
    int holdingNew = 0;
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        const QByteArray now = readAll(folder + "/" + it.key());
        QVERIFY2(now == it.value() || now == m_new.value(it.key()),
                 qPrintable(it.key() + " holds neither its old file nor the new one"));
        holdingNew += now == m_new.value(it.key()) ? 1 : 0;
    }
    if (placed >= 0) QCOMPARE(holdingNew, placed);

    // The next start puts right what the run left.
    {
        MainWindow next;
    }
    QStringList expected = old.keys();
    if (newSet) expected << "Image.xml";
    expected.sort();
    QCOMPARE(entries(folder), expected);
    for (const QString& name : expected) {
        const QByteArray want = newSet && m_new.contains(name) ? m_new[name] : old[name];
        QVERIFY2(readAll(folder + "/" + name) == want,
                 qPrintable(name + (newSet ? " is not the new file" : " is not the user's file")));
    }
    // A second start finds nothing more to do.
    {
        MainWindow again;
    }
    QCOMPARE(entries(folder), expected);
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--child-save") == 0) return childSave(argc, argv);
    int appArgc = 1;
    QSKApplication app(appArgc, argv);
    app.loadSettings();
    TestSarnikSaveKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SarnikSaveKill.moc"
