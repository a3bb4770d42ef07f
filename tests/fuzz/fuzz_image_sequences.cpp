// Image-sequence scanning: a folder whose files are named by the input's
// lines (a name the file system refuses is left out), scanned as Sarnik's
// image list does, and every line split as a sequence file name.

#include "FuzzSupport.h"

#include "ImageSequence.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString root = QFile::decodeName(fuzz::scratch().c_str()) + "/seq";
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/sub");
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\n');
    int made = 0;
    for (const QByteArray& line : lines) {
        QString base, extension;
        int number = 0, digits = 0;
        uint32_t format = 0;
        const QString name = QString::fromUtf8(line);
        parseSequenceFileName(name, &base, &extension, &number, &digits, &format);
        if (made < 64 && !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
            name != QLatin1String(".") && name != QLatin1String("..")) {
            QFile f((made % 2 ? root + "/sub/" : root + "/") + name);
            if (f.open(QIODevice::WriteOnly))
                ++made;
        }
    }
    std::vector<ImageSequence> records(16);
    scanImageSequences(root, QString(), records.data(), int(records.size()), 1);
    return 0;
}
