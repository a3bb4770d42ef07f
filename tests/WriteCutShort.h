#pragma once

// Saves cut short. A row of a test runs its save in a child process, the
// test program run again for that one row, either on a volume that fills
// (a tmpfs of a chosen size over the save's folder, in a mount namespace of
// the child's own) or killed in the write that makes a file of the save
// reach a chosen size (FullDisk with Kill). Then every file in the folder is
// checked: whole, opening with what it holds, or not there.
//
// The parent:  writecut::runChild("function", tag, cut, volume size, folder)
// The child:   writecut::inChild() says it is one; writecut::cutHere(bytes)
//              just before the save arms the kill; a volume-full child checks
//              the folder itself (the volume goes with it), a killed one is
//              checked by the parent with writecut::problems().

#include "FullDisk.h"

#include "FenwarpDrv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace writecut {

enum Cut
{
    VolumeFull = 0,
    Killed = 1
};

constexpr char kEnv[] = "KXV_WRITE_CUT";

inline bool inChild()
{
    return qEnvironmentVariableIsSet(kEnv);
}

inline Cut childCut()
{
    return qgetenv(kEnv).split(':').value(0).toInt() == 1 ? Killed : VolumeFull;
}

inline qint64 childBytes()
{
    return qgetenv(kEnv).split(':').value(1).toLongLong();
}

// The folder the row saves into, the same in the parent and the child.
inline QString childFolder()
{
    return QString::fromLocal8Bit(qgetenv(kEnv)).section(QLatin1Char(':'), 2);
}

// In a killed child: from here on, the write that makes a file reach
// `bytes` ends the process.
inline void cutHere(qint64 bytes)
{
    static std::unique_ptr<FullDisk> limit;
    if (!inChild() || childCut() != Killed) return;
    // Killed, not a core dump beside the tests.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    limit = std::make_unique<FullDisk>(rlim_t(bytes), FullDisk::Kill);
}

struct ChildRun
{
    bool ran = false;     // the row ran (a volume could be made for it)
    bool crashed = false; // ended by a signal
    int exitCode = -1;
    QString output;
};

// Runs row `tag` of test function `function` of this program in a child.
inline ChildRun runChild(const char* function, const QString& tag, Cut cut, qint64 bytes,
                         const QString& folder)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString row = QString::fromLatin1(function) + QLatin1Char(':') + tag;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kEnv),
               QStringLiteral("%1:%2:%3").arg(int(cut)).arg(bytes).arg(folder));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (cut == VolumeFull) {
        QStringList args{QStringLiteral("-m"), QStringLiteral("--propagation"),
                         QStringLiteral("private")};
        if (geteuid() != 0) args << QStringLiteral("-r");
        args << QStringLiteral("sh") << QStringLiteral("-c")
             << QStringLiteral(
                    "mount -t tmpfs -o size=\"$1\" kxvcut \"$2\" || { echo WRITECUT-NO-VOLUME; "
                    "exit 77; }; shift 2; exec \"$@\"")
             << QStringLiteral("sh") << QString::number(bytes) << folder << self << row;
        child.start(QStringLiteral("unshare"), args);
    } else {
        child.start(self, {row});
    }
    ChildRun run;
    if (!child.waitForStarted(10000)) return run;
    child.waitForFinished(240000);
    run.output = QString::fromLocal8Bit(child.readAll());
    run.crashed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.ran =
        !run.output.contains(QStringLiteral("WRITECUT-NO-VOLUME")) &&
        !(cut == VolumeFull && run.exitCode == 77 && !run.output.contains(QStringLiteral("PASS")));
    return run;
}

// What a save left, by kind: whole frames found.
struct Found
{
    int rawFrames = 0;
    int jpegFiles = 0;
    int streamUnits = 0;
    int pictureFiles = 0;
};

// Every RawFile element's text of a rawfile.xml.
inline QString xmlElement(const QByteArray& xml, const char* tag)
{
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    return re.match(QString::fromLatin1(xml)).captured(1);
}

// The H.264 access units of a stream, cut where each begins with its
// sequence parameter set (every frame of the cameras is coded on its own).
inline QList<QByteArray> accessUnits(const QByteArray& stream)
{
    QList<int> starts;
    for (int i = stream.indexOf(QByteArray("\0\0\0\1\x67", 5)); i >= 0;
         i = stream.indexOf(QByteArray("\0\0\0\1\x67", 5), i + 5))
        starts << i;
    QList<QByteArray> units;
    if (starts.value(0, -1) != 0) return units;
    for (int k = 0; k < starts.size(); ++k)
        units << stream.mid(starts[k],
                            (k + 1 < starts.size() ? starts[k + 1] : stream.size()) - starts[k]);
    return units;
}

// Checks every file below `folder`. `units` are the frames the save writes,
// as the camera delivers them (JPEG pictures or H.264 access units, in
// order): a JPEG file or the stream must be made of them whole. Hidden
// files a save writes before they take their names may stay only after a
// kill. A raw recording must be described, say no more than it holds, and
// open through the camera SDK with the frames its description counts.
inline QStringList problems(const QString& folder, bool afterKill, const QList<QByteArray>& units,
                            Found* found = nullptr)
{
    QStringList out;
    Found f;
    // Recordings are opened through the camera SDK, which a parent that
    // made no window has not started.
    uint32_t none = 0;
    const bool startSdk =
        ZqEnumerate(nullptr, &none, 0) == ZQ_ERR_NOT_INITIALISED && ZqInit(0) == ZQ_OK;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = info.fileName();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            out << name + QStringLiteral(": cannot be read");
            continue;
        }
        const QByteArray bytes = file.readAll();
        const QString suffix = info.suffix().toLower();
        if (name.startsWith(QLatin1Char('.'))) {
            if (!afterKill || !name.contains(QStringLiteral(".part")))
                out << name + QStringLiteral(": a hidden file left behind");
        } else if (suffix == QLatin1String("jpg")) {
            const bool whole = bytes.startsWith("\xFF\xD8") && bytes.endsWith("\xFF\xD9") &&
                               !QImage::fromData(bytes).isNull();
            if (!whole)
                out << name + QStringLiteral(": not a whole JPEG (%1 bytes)").arg(bytes.size());
            else if (!units.isEmpty() && !units.contains(bytes))
                out << name + QStringLiteral(": not one of the camera's pictures");
            else
                ++f.jpegFiles;
        } else if (suffix == QLatin1String("264")) {
            const QList<QByteArray> got = accessUnits(bytes);
            bool whole = !got.isEmpty();
            for (int k = 0; whole && k < got.size(); ++k)
                whole = units.isEmpty() ? got[k].contains(QByteArray("\0\0\1\x65", 4))
                                        : k < units.size() && got[k] == units[k];
            if (!whole)
                out << name +
                           QStringLiteral(": not whole access units (%1 bytes)").arg(bytes.size());
            else
                f.streamUnits += got.size();
        } else if (suffix == QLatin1String("tif") || suffix == QLatin1String("png")) {
            const bool pngWhole =
                suffix != QLatin1String("png") || bytes.mid(bytes.size() - 8, 4) == "IEND";
            if (!pngWhole || QImage::fromData(bytes).isNull())
                out << name + QStringLiteral(": not a whole picture (%1 bytes)").arg(bytes.size());
            else
                ++f.pictureFiles;
        } else if (suffix == QLatin1String("raw")) {
            QFile xmlFile(info.dir().filePath(QStringLiteral("rawfile.xml")));
            const QByteArray xml =
                xmlFile.open(QIODevice::ReadOnly) ? xmlFile.readAll() : QByteArray();
            const qint64 frameBytes = xmlElement(xml, "FrameSize").toLongLong();
            const qint64 frames = xmlElement(xml, "FrameCount").toLongLong();
            const qint64 pre = xmlElement(xml, "PreTrigger").toLongLong();
            if (xmlElement(xml, "ImgFileName") != name || frameBytes <= 0 || frames <= 0) {
                out << name + QStringLiteral(": %1 bytes that no description counts")
                                  .arg(bytes.size());
                continue;
            }
            // A trigger beyond the last frame is a range saved before it.
            if (frames * frameBytes > bytes.size() || pre < 0)
                out << name +
                           QStringLiteral(
                               ": described as %1 frames (%2 before the trigger), holds %3 bytes")
                               .arg(frames)
                               .arg(pre)
                               .arg(bytes.size());
            // A process killed in a frame leaves that part frame past the
            // described ones; a save that ended leaves none.
            if (!afterKill && bytes.size() != frames * frameBytes)
                out << name + QStringLiteral(": %1 bytes past its %2 described frames")
                                  .arg(bytes.size() - frames * frameBytes)
                                  .arg(frames);
            // Opens through the camera SDK as a recording of those frames.
            const QByteArray data = QFile::encodeName(info.dir().absolutePath());
            ZqSetOption(0, 6, uint32_t(uintptr_t(data.constData())),
                        uint32_t(uint64_t(uintptr_t(data.constData())) >> 32));
            std::vector<ZqDescriptor> table(16);
            uint32_t count = 16;
            uint64_t handle = 0;
            uint32_t opened = 0;
            if (ZqEnumerate(table.data(), &count, ZQ_IF_RAW_FILES) == ZQ_OK && count == 1 &&
                ZqOpen(table[0].cameraId, &handle, 0) == ZQ_OK) {
                ZqSettings block;
                memset(&block, 0, sizeof block);
                const uint32_t size = sizeof block;
                memcpy(block.bytes, &size, 4);
                if (ZqReadSettings(handle, &block) == ZQ_OK)
                    ZqGetParameter(handle, &block, 38, &opened);
                ZqClose(handle);
            }
            if (qint64(opened) != frames)
                out << name + QStringLiteral(": opens with %1 frames, described as %2")
                                  .arg(opened)
                                  .arg(frames);
            else
                f.rawFrames += int(frames);
        } else if (name == QLatin1String("rawfile.xml") || suffix == QLatin1String("cal")) {
            // Checked with the frames they describe, which must be there.
            const QString frames = suffix == QLatin1String("cal")
                                       ? info.completeBaseName() + QStringLiteral(".raw")
                                       : xmlElement(bytes, "ImgFileName");
            if (frames.isEmpty() || !QFileInfo::exists(info.dir().filePath(frames)))
                out << name + QStringLiteral(": describes frames that are not there");
        } else {
            out << name + QStringLiteral(": not a file a save writes");
        }
    }
    if (startSdk) ZqDeinit();
    if (found) *found = f;
    return out;
}

// The camera's frames saved as files of their own: what the child reads
// before its save, for the parent to check the files against.
inline bool writeUnits(const QString& path, const QList<QByteArray>& units)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream s(&file);
    s << units;
    return file.flush();
}

inline QList<QByteArray> readUnits(const QString& path)
{
    QList<QByteArray> units;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream s(&file);
        s >> units;
    }
    return units;
}

} // namespace writecut
