#include "ImageSequence.h"

#include "Chartvel.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

QString g_sequenceRoot;

QString textOf(const char* field)
{
    return QFile::decodeName(QByteArray(field));
}

// A name that does not fit its field is refused, never cut: a cut path names another file.
template <std::size_t N> bool setText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = QFile::encodeName(text);
    if (std::size_t(bytes.size()) >= N) return false;
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

QStringList nameFilters()
{
    QStringList filters = {"*.tif", "*.bmp", "*.jpg", "*.png", "*.tp2", "*.fba", "*.dpx", "*.dng",
                           "*.gif", "*.tga", "*.sgi", "*.mpt", "*.vbr", "*.vbx", "*.mpg"};
    if (ChvGetFormatCaps(CHV_FMT_AVI, CHV_CAP_NOT_OFFERED) == 0) filters << "*.avi";
    if (ChvGetFormatCaps(CHV_FMT_MOV, CHV_CAP_NOT_OFFERED) == 0) filters << "*.mov";
    // Every movie the save dialog writes is listed again.
    if (ChvGetFormatCaps(CHV_FMT_MP4, CHV_CAP_NOT_OFFERED) == 0) filters << "*.mp4";
    if (ChvGetFormatCaps(CHV_FMT_WMV, CHV_CAP_NOT_OFFERED) == 0) filters << "*.wmv";
    // Matroska is read, never written: FFV1 and HEVC from other tools come in it.
    filters << "*.264" << "*.mkv";
    return filters;
}

// By name whatever the case (names that differ only in case, by case), each
// name lowered once rather than in every comparison.
void sortByName(QStringList& names)
{
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (QString& name : names)
        keyed.emplace_back(name.toLower(), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    for (int i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[std::size_t(i)].second);
}

// What a scan reads of a folder: the names of its image and movie files
// (hidden ones too) and of its folders (not hidden ones), links counting as
// what they lead to, each list sorted by name whatever the case. Read with
// readdir: a camera folder holds tens of thousands of frames, and
// QDir::entryList, which builds a file record for each entry and matches
// every pattern against every name, took several times as long as the rest
// of the scan.
struct FolderNames
{
    QStringList images;
    QStringList folders;
};

FolderNames readFolder(const QString& folder, bool withFolders)
{
    QSet<QString> extensions;
    for (const QString& filter : nameFilters())
        extensions.insert(filter.mid(2)); // "*.tif"
    FolderNames names;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = opendir(path.constData());
    if (!dir) return names;
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        bool file = e->d_type == DT_REG;
        bool subFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            // A broken link, a device or a pipe is neither.
            struct stat st;
            if (stat((path + '/' + e->d_name).constData(), &st) != 0) continue;
            file = S_ISREG(st.st_mode);
            subFolder = S_ISDIR(st.st_mode);
        }
        const QString name = QFile::decodeName(e->d_name);
        if (file) {
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0 && extensions.contains(name.mid(dot + 1).toLower())) names.images << name;
        } else if (subFolder && withFolders && !name.startsWith(QLatin1Char('.'))) {
            names.folders << name;
        }
    }
    closedir(dir);
    sortByName(names.images);
    sortByName(names.folders);
    return names;
}

int frameCountOf(const QString& path)
{
    uint32_t count = 0;
    if (ChvGetFrameCount(QFile::encodeName(path).constData(), &count) != 0) return 0;
    return int(std::min<uint32_t>(count, 0x7fffffff));
}

bool isMovieFormat(uint32_t format)
{
    return ChvGetFormatCaps(format, CHV_CAP_FILE_PER_FRAME) == 0;
}

struct Parsed
{
    QString name;
    QString base;
    QString extension;
    int number = 0;
    int digits = 0;
    uint32_t format = 0;
};

} // namespace

QString ImageSequence::folderPath() const
{
    return textOf(folder);
}
QString ImageSequence::labelText() const
{
    return textOf(label);
}
QString ImageSequence::baseNameText() const
{
    return textOf(baseName);
}
QString ImageSequence::extensionText() const
{
    return textOf(extension);
}

bool ImageSequence::isMovie() const
{
    return isMovieFormat(format);
}
bool ImageSequence::isSplitMovie() const
{
    return isMovie() && digits == 2 && framesPerFile > 0;
}
bool ImageSequence::isNumbered() const
{
    return !isMovie() && digits > 0;
}

bool ImageSequence::hasGaps() const
{
    if (!isNumbered()) return false;
    const int64_t grid = (int64_t(lastNumber) - firstNumber) / std::max(1, step) + 1;
    return grid != frameCount;
}

QString ImageSequence::frameFileName(int index, bool withFolder) const
{
    QString name;
    if (isSplitMovie()) {
        const int part = firstNumber + index / framesPerFile;
        name = QString("%1.%2.%3")
                   .arg(baseNameText())
                   .arg(part, 2, 10, QChar('0'))
                   .arg(extensionText());
    } else if (isNumbered()) {
        // Numbers sit on the grid the scan counted: first, first + step, ...
        const int number = firstNumber + index * std::max(1, step);
        const int width = number < 0 ? digits + 1 : digits;
        name = QString::asprintf("%s%0*d.%s", baseNameText().toUtf8().constData(), width, number,
                                 extensionText().toUtf8().constData());
    } else {
        name = QString("%1.%2").arg(baseNameText(), extensionText());
    }
    return withFolder ? QString("%1/%2").arg(folderPath(), name) : name;
}

void parseSequenceFileName(const QString& name, QString* base, QString* extension, int* number,
                           int* digits, uint32_t* format)
{
    QString b = name;
    QString ext;
    const int dot = b.lastIndexOf('.');
    if (dot >= 0) {
        ext = b.mid(dot + 1);
        b.truncate(dot);
    }
    const uint32_t type = ChvGetFileType(QFile::encodeName(name).constData());
    int n = 0;
    int count = 0;
    if (isMovieFormat(type) && type != CHV_FMT_UNKNOWN) {
        const int len = b.size();
        if (len > 3 && b[len - 3] == '.' && b[len - 2].isDigit() && b[len - 1].isDigit() &&
            b[len - 2].unicode() < 128 && b[len - 1].unicode() < 128) {
            n = b.right(2).toInt();
            count = 2;
            b.chop(3);
        }
    } else {
        int i = b.size();
        while (i > 0 && b[i - 1] >= '0' && b[i - 1] <= '9')
            --i;
        count = b.size() - i;
        if (count > 0) {
            // Long digit tails are names, not frame numbers: keep the value in range.
            const QString tail = b.mid(i);
            bool ok = false;
            n = tail.toInt(&ok);
            if (!ok) n = 0;
            if (i > 0 && b[i - 1] == '-') {
                n = -n;
                --i;
            }
            b.truncate(i);
        }
    }
    if (base) *base = b;
    if (extension) *extension = ext;
    if (number) *number = n;
    if (digits) *digits = count;
    if (format) *format = type;
}

std::vector<SequenceFile> listSequenceFiles(const ImageSequence& sequence)
{
    std::vector<SequenceFile> files;
    if (!sequence.isNumbered()) return files;
    const QString folder = sequence.folderPath();
    const QString base = sequence.baseNameText();
    const QString extension = sequence.extensionText();
    const int step = std::max(1, sequence.step);
    // The scan's rule for what belongs: its kin (the same base and extension
    // whatever the case), with its digit count, on its grid of numbers.
    for (const QString& name : readFolder(folder, false).images) {
        QString b, e;
        int number = 0, digits = 0;
        parseSequenceFileName(name, &b, &e, &number, &digits, nullptr);
        if (digits != sequence.digits || b.compare(base, Qt::CaseInsensitive) != 0 ||
            e.compare(extension, Qt::CaseInsensitive) != 0 ||
            (int64_t(number) - sequence.firstNumber) % step != 0 || number < sequence.firstNumber)
            continue;
        files.push_back({number, folder + QLatin1Char('/') + name});
    }
    std::stable_sort(files.begin(), files.end(), [](const SequenceFile& a, const SequenceFile& b) {
        return a.number < b.number;
    });
    return files;
}

void setSequenceRoot(const QString& folder)
{
    g_sequenceRoot = folder;
}

QString sequenceRoot()
{
    return g_sequenceRoot;
}

int scanSequenceRoot(ImageSequence* records, int capacity)
{
    return scanImageSequences(g_sequenceRoot, QString(), records, capacity, 1);
}

int scanImageSequences(const QString& folder, const QString& label, ImageSequence* records,
                       int capacity, int depth)
{
    if (!records || capacity <= 0 || folder.isEmpty()) return 0;
    QDir dir(folder);
    if (!dir.exists()) return 0;
    const FolderNames listed = readFolder(folder, depth > 0);
    const QStringList& names = listed.images;
    std::vector<Parsed> remaining;
    remaining.reserve(std::size_t(names.size()));
    for (const QString& n : names) {
        Parsed p;
        p.name = n;
        parseSequenceFileName(n, &p.base, &p.extension, &p.number, &p.digits, &p.format);
        remaining.push_back(p);
    }

    // Kin grouped once: a camera folder can hold a hundred thousand frames.
    QHash<QString, std::vector<std::size_t>> kinOf;
    const auto kinKey = [](const Parsed& p) {
        return p.base.toLower() + QChar(0) + p.extension.toLower();
    };
    for (std::size_t i = 0; i < remaining.size(); ++i)
        kinOf[kinKey(remaining[i])].push_back(i);

    int filled = 0;
    std::size_t next = 0;
    std::vector<bool> used(remaining.size(), false);
    while (filled < capacity) {
        while (next < remaining.size() && used[next])
            ++next;
        if (next >= remaining.size()) break;
        const Parsed& f = remaining[next];
        ImageSequence& rec = records[filled];
        std::memset(&rec, 0, sizeof rec);
        rec.format = f.format;
        if (!setText(rec.folder, folder) || !setText(rec.label, label) ||
            !setText(rec.baseName, f.base) || !setText(rec.extension, f.extension)) {
            used[next] = true; // no room for its name: not listed
            continue;
        }
        std::vector<std::size_t> kin;
        for (std::size_t i : kinOf.value(kinKey(f)))
            if (!used[i]) kin.push_back(i);
        const bool movie = isMovieFormat(f.format);
        if (movie && f.digits == 2) {
            int total = 0, first = INT32_MAX, last = INT32_MIN, firstCount = 0;
            for (std::size_t i : kin) {
                const Parsed& k = remaining[i];
                if (k.digits != 2) continue;
                const int count = frameCountOf(dir.filePath(k.name));
                total += count;
                if (k.number < first) {
                    first = k.number;
                    firstCount = count;
                }
                last = std::max(last, k.number);
            }
            rec.frameCount = total;
            rec.framesPerFile = firstCount;
            rec.firstNumber = first;
            rec.lastNumber = last;
            rec.digits = 2;
            rec.step = 1;
            for (std::size_t i : kin)
                used[i] = true;
        } else if (!movie && f.digits > 0) {
            std::set<int> numbers;
            for (std::size_t i : kin)
                if (remaining[i].digits > 0) numbers.insert(remaining[i].number);
            const int first = *numbers.begin();
            int step = numbers.size() > 1 ? *std::next(numbers.begin()) - first : 1;
            if (step < 2) step = 1;
            int count = 0;
            for (std::size_t i : kin) {
                const Parsed& k = remaining[i];
                if (k.digits == f.digits && (qint64(k.number) - first) % step == 0) ++count;
            }
            rec.framesPerFile = 1;
            rec.firstNumber = first;
            rec.lastNumber = *numbers.rbegin();
            rec.step = step;
            rec.digits = f.digits;
            rec.frameCount = count;
            for (std::size_t i : kin)
                used[i] = true;
        } else {
            rec.frameCount = movie ? frameCountOf(dir.filePath(f.name)) : 1;
            rec.framesPerFile = rec.frameCount;
            rec.firstNumber = 0;
            rec.lastNumber = rec.frameCount - 1;
            rec.step = 1;
            rec.digits = 0;
            used[next] = true;
        }
        ++filled;
    }

    if (depth > 0 && filled < capacity) {
        for (const QString& sub : listed.folders) {
            if (filled >= capacity) break;
            const QString subLabel = label.isEmpty() ? sub : label + "/" + sub;
            filled += scanImageSequences(folder + "/" + sub, subLabel, records + filled,
                                         capacity - filled, depth - 1);
        }
    }
    return filled;
}
