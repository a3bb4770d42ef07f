#include "LutTableFile.h"

#include "LutSet.h"
#include "RegularFile.h"
#include "Utilities.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstring>

namespace {

// Lines of the file are short; longer ones are read in pieces of this size.
constexpr qint64 kLineBytes = 512;

QByteArray itemLine(const LutSet& lut, int k)
{
    const uint32_t* c = lut.curve(LutSet::kUserSlot);
    return QStringLiteral("    <LutMatrixItem>%1,%2</LutMatrixItem>\n")
        .arg(int32_t(c[k]))
        .arg(int32_t(c[LutSet::kPoints + k]))
        .toLatin1();
}

bool lineHas(const QByteArray& line, const char* tag)
{
    return line.contains(tag);
}

bool serialOf(const QByteArray& line, uint32_t& serial)
{
    bool ok = false;
    serial = xmlLineValue(QString::fromLatin1(line)).trimmed().toUInt(&ok);
    return ok;
}

} // namespace

QString lutTableFilePath()
{
    return QStringLiteral("%1/%2").arg(QDir::homePath(), QStringLiteral("lut_tbl.xml"));
}

bool readLutTableFile(LutSet& lut, uint32_t serial)
{
    return readLutTableFile(lut, serial, lutTableFilePath());
}

bool readLutTableFile(LutSet& lut, uint32_t serial, const QString& path)
{
    QFile file(path);
    if (!kxv::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (!file.readLine(kLineBytes).contains("<LutTableFile>"))
        return false;

    uint32_t* user = lut.curve(LutSet::kUserSlot);
    // Items go into a copy first; it replaces the user curve only when the
    // whole table yields a curve the spline can take.
    uint32_t pending[LutSet::kWords];
    bool matching = false, bad = false;
    int item = 0;
    auto finish = [&] {
        if (matching && !bad && isValidLutCurve(pending))
            std::memcpy(user, pending, sizeof pending);
        matching = false;
    };

    while (!file.atEnd()) {
        const QByteArray line = file.readLine(kLineBytes);
        if (lineHas(line, "</LutTableFile>"))
            break;
        if (lineHas(line, "<LutTable>") || lineHas(line, "</LutTable>")) {
            finish();
        } else if (lineHas(line, "<LutSerialNumber>")) {
            uint32_t value = 0;
            if (serialOf(line, value) && value == serial) {
                finish();
                std::memcpy(pending, user, sizeof pending);
                matching = true;
                bad = false;
                item = 0;
            }
        } else if (lineHas(line, "<LutMatrixItem>") && matching) {
            if (item < LutSet::kPoints) {
                const QByteArray text = xmlLineValue(QString::fromLatin1(line)).toLatin1();
                int x = 0, y = 0;
                if (std::sscanf(text.constData(), "%d,%d", &x, &y) == 2) {
                    pending[item] = uint32_t(x);
                    pending[LutSet::kPoints + item] = uint32_t(y);
                } else {
                    bad = true;
                }
            }
            ++item;
        }
    }
    finish();
    return true;
}

void writeLutTable(const LutSet& lut, QIODevice& file, uint32_t serial)
{
    file.write("  <LutTable>\n");
    file.write(QStringLiteral("    <LutSerialNumber>%1</LutSerialNumber>\n").arg(serial).toLatin1());
    for (int k = 0; k < LutSet::kPoints; ++k)
        file.write(itemLine(lut, k));
    file.write("  </LutTable>\n");
}

bool writeLutTableFile(const LutSet& lut, uint32_t serial)
{
    return writeLutTableFile(lut, serial, lutTableFilePath());
}

bool writeLutTableFile(const LutSet& lut, uint32_t serial, const QString& path)
{
    QFile in(path);
    const bool haveOld = kxv::openRegularFile(in, QIODevice::ReadOnly | QIODevice::Text);
    if (!haveOld && in.exists())
        return false; // there, but not ours to read: not ours to replace either
    const QByteArray first = haveOld ? in.readLine(kLineBytes) : QByteArray();

    // Written beside the old file and renamed over it only when complete.
    // Unbuffered: a write the disk refuses must fail the commit, and a
    // buffered one would only fail in a flush the commit does not check.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered))
        return false;

    if (!first.contains("<LutTableFile>")) {
        // No file, or one no reader would accept: start a new one.
        out.write("<LutTableFile>\n");
        writeLutTable(lut, out, serial);
        out.write("</LutTableFile>\n");
        return out.commit();
    }

    out.write(first);
    bool met = false, inTable = false, closed = false;
    int replaced = LutSet::kPoints; // items of our table still to write
    QByteArray last = first;
    auto put = [&](const QByteArray& bytes) {
        out.write(bytes);
        last = bytes;
    };
    auto finishItems = [&] {
        for (; replaced < LutSet::kPoints; ++replaced)
            put(itemLine(lut, replaced));
    };

    while (!in.atEnd()) {
        const QByteArray line = in.readLine(kLineBytes);
        if (replaced < LutSet::kPoints) {
            // Our old points give way to the new ones; a short table gets the
            // missing items before whatever follows it, never over it.
            if (lineHas(line, "<LutMatrixItem>")) {
                put(itemLine(lut, replaced++));
                continue;
            }
            finishItems();
        }
        if (lineHas(line, "<LutSerialNumber>") && !met) {
            uint32_t value = 0;
            if (serialOf(line, value) && value == serial) {
                put(line);
                met = true;
                replaced = 0;
                continue;
            }
        }
        if (lineHas(line, "</LutTableFile>")) {
            if (!met)
                writeLutTable(lut, out, serial);
            put(line);
            closed = true;
            break;
        }
        if (lineHas(line, "</LutTable>"))
            inTable = false;
        else if (lineHas(line, "<LutTable>"))
            inTable = true;
        put(line);
    }

    if (!closed) {
        // The file ended early (a crash while it was written by an older
        // version, or a hand edit): keep every table it had and close it.
        if (!last.endsWith('\n'))
            out.write("\n");
        finishItems();
        if (inTable)
            out.write("  </LutTable>\n");
        if (!met)
            writeLutTable(lut, out, serial);
        out.write("</LutTableFile>\n");
    }
    in.close();
    return out.commit();
}
