#include "ImageSequence.h"

#include "Chartvel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

bool isMovieFormat(uint32_t format)
{
    return ChvGetFormatCaps(format, CHV_CAP_FILE_PER_FRAME) == 0;
}

// One image or movie file of a folder as the scan reads it: its name as
// stored and what the scan sorts and groups it by, each worked out once on
// the name's bytes (the number, the dot and the extensions are ASCII, so the
// parts fall on the same bytes whatever the name's encoding). Kept small: a
// camera folder holds tens of thousands of frames.
struct FileName
{
    std::string bytes; // the name as stored
    uint32_t format = 0;
    int number = 0;
    uint32_t kin = 0;       // the sequence it belongs to: FolderNames::kins
    uint32_t lowered = 0;   // names beyond ASCII: 1 + their place in FolderNames::lowered
    uint16_t baseBytes = 0; // the base: the name without number and extension
    uint16_t extension = 0; // where the extension starts (after the dot)
    uint8_t digits = 0;
    std::string base() const { return bytes.substr(0, baseBytes); }
    std::string extensionText() const { return bytes.substr(extension); }
};

// What a scan reads of a folder: its image and movie files (hidden ones
// too) and its folders (not hidden ones), links counting as what they lead
// to, each list sorted by name whatever the case (folders reached through
// links after the others). Read with readdir, whose entry types spare a look
// at each file: a camera folder holds tens of thousands of frames, and
// QDir::entryList, which builds a file record for each entry and matches
// every pattern against every name, took several times as long as the rest
// of the scan.
struct FolderNames
{
    std::vector<FileName> images;
    QStringList folders;
    // Lowered base, '\0', lowered extension: one entry per sequence kin.
    std::unordered_map<std::string, uint32_t> kins;
    std::vector<std::string> lowered; // the lowered names beyond ASCII
    std::vector<uint32_t> order;      // the images in the scan's order
    std::size_t size() const { return order.size(); }
    const FileName& operator[](std::size_t i) const { return images[order[i]]; }
};

bool isAscii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string s)
{
    for (char& c : s)
        c = asciiLower(c);
    return s;
}

QString decoded(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The sequence a base and extension belong to, whatever their case.
std::string kinKey(const std::string& base, const std::string& extension)
{
    if (isAscii(base) && isAscii(extension))
        return asciiLower(base) + '\0' + asciiLower(extension);
    return (decoded(base).toLower() + QChar(0) + decoded(extension).toLower()).toUtf8().toStdString();
}

// Names in the scan's order: lowered, then as stored.
bool sortsBefore(const FileName& a, const FileName& b, const std::vector<std::string>& lowered)
{
    const bool la = a.lowered == 0, lb = b.lowered == 0;
    const std::string& x = la ? a.bytes : lowered[a.lowered - 1];
    const std::string& y = lb ? b.bytes : lowered[b.lowered - 1];
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char cx = la ? asciiLower(x[i]) : x[i];
        const char cy = lb ? asciiLower(y[i]) : y[i];
        if (cx != cy) return (unsigned char)cx < (unsigned char)cy;
    }
    if (x.size() != y.size()) return x.size() < y.size();
    return a.bytes < b.bytes;
}

// The library's type of the files with an extension (lowered), and whether
// it is a movie, asked once per extension rather than once per name: the
// library tells a name's type by its extension alone.
struct ExtensionTypes
{
    struct Type
    {
        uint32_t format;
        bool movie;
    };
    std::unordered_map<std::string, Type> known;
    const Type& of(const std::string& loweredExtension)
    {
        auto it = known.find(loweredExtension);
        if (it == known.end()) {
            const uint32_t format = ChvGetFileType(("x." + loweredExtension).c_str());
            it = known.emplace(loweredExtension, Type{format, isMovieFormat(format)}).first;
        }
        return it->second;
    }
};

// Splits a name of the scan (one with a listed extension) as
// parseSequenceFileName does.
void splitName(FileName& f, ExtensionTypes& types, FolderNames& names)
{
    const std::string& name = f.bytes;
    const std::size_t dot = name.rfind('.');
    const ExtensionTypes::Type& type = types.of(asciiLower(name.substr(dot + 1)));
    f.format = type.format;
    f.extension = uint16_t(dot + 1);
    std::size_t len = dot;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (type.movie && type.format != CHV_FMT_UNKNOWN) {
        if (len > 3 && name[len - 3] == '.' && digit(name[len - 2]) && digit(name[len - 1])) {
            f.number = (name[len - 2] - '0') * 10 + (name[len - 1] - '0');
            f.digits = 2;
            len -= 3;
        }
    } else {
        std::size_t i = len;
        while (i > 0 && digit(name[i - 1]))
            --i;
        f.digits = uint8_t(std::min<std::size_t>(len - i, 255));
        if (len > i) {
            // Long digit tails are names, not frame numbers: keep the value in range.
            int64_t n = 0;
            for (std::size_t k = i; k < len && n <= INT32_MAX; ++k)
                n = n * 10 + (name[k] - '0');
            f.number = n <= INT32_MAX ? int(n) : 0;
            if (i > 0 && name[i - 1] == '-') {
                f.number = -f.number;
                --i;
            }
            len = i;
        }
    }
    f.baseBytes = uint16_t(len);
    std::string kin;
    if (isAscii(name)) {
        kin.reserve(len + 1 + name.size() - dot - 1);
        for (std::size_t i = 0; i < len; ++i)
            kin += asciiLower(name[i]);
        kin += '\0';
        for (std::size_t i = dot + 1; i < name.size(); ++i)
            kin += asciiLower(name[i]);
    } else {
        names.lowered.push_back(decoded(name).toLower().toUtf8().toStdString());
        f.lowered = uint32_t(names.lowered.size());
        kin = kinKey(f.base(), f.extensionText());
    }
    f.kin = names.kins.emplace(std::move(kin), uint32_t(names.kins.size())).first->second;
}

FolderNames readFolder(const QString& folder, bool withFolders)
{
    static const QSet<QString> extensions = [] {
        QSet<QString> set;
        for (const QString& filter : nameFilters())
            set.insert(filter.mid(2)); // "*.tif"
        return set;
    }();
    static const std::unordered_set<std::string> asciiExtensions = [] {
        std::unordered_set<std::string> set;
        for (const QString& e : extensions)
            set.insert(e.toStdString());
        return set;
    }();
    FolderNames names;
    ExtensionTypes types;
    QStringList linkedFolders;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = opendir(path.constData());
    if (!dir) return names;
    // Room for every entry the folder's size allows for (an entry takes at
    // least 12 bytes of it on the common file systems), so the table is not
    // copied as it grows; what is not used is never touched.
    struct stat folderStat;
    if (fstat(dirfd(dir), &folderStat) == 0 && folderStat.st_size > 0)
        names.images.reserve(std::size_t(std::min<off_t>(folderStat.st_size / 12, 1 << 20)));
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        bool file = e->d_type == DT_REG;
        bool subFolder = e->d_type == DT_DIR;
        const bool link = e->d_type == DT_LNK;
        if (link || e->d_type == DT_UNKNOWN) {
            // A broken link, a device or a pipe is neither.
            struct stat st;
            if (stat((path + '/' + e->d_name).constData(), &st) != 0) continue;
            file = S_ISREG(st.st_mode);
            subFolder = S_ISDIR(st.st_mode);
        }
        if (file) {
            const char* dot = std::strrchr(e->d_name, '.');
            // Longer names than a record holds are not listed anyway.
            if (!dot || std::strlen(e->d_name) > 0xFFFF) continue;
            const std::string ext(dot + 1);
            const bool listed = isAscii(ext) ? asciiExtensions.count(asciiLower(ext)) != 0
                                             : extensions.contains(QFile::decodeName(dot + 1).toLower());
            if (!listed) continue;
            names.images.emplace_back();
            names.images.back().bytes = e->d_name;
            splitName(names.images.back(), types, names);
        } else if (subFolder && withFolders && e->d_name[0] != '.') {
            (link ? linkedFolders : names.folders) << QFile::decodeName(e->d_name);
        }
    }
    closedir(dir);
    names.order.resize(names.images.size());
    for (uint32_t i = 0; i < names.order.size(); ++i)
        names.order[i] = i;
    std::sort(names.order.begin(), names.order.end(), [&names](uint32_t a, uint32_t b) {
        return sortsBefore(names.images[a], names.images[b], names.lowered);
    });
    sortByName(names.folders);
    sortByName(linkedFolders);
    names.folders += linkedFolders;
    return names;
}

// Folders by device and inode: each is scanned once, however many links
// lead to it.
using Visited = std::set<std::pair<dev_t, ino_t>>;

// Whether folder is one not scanned yet; marks it.
bool firstVisit(const QByteArray& folder, Visited& visited)
{
    struct stat st;
    return stat(folder.constData(), &st) == 0 && visited.insert({st.st_dev, st.st_ino}).second;
}

// Marks folder and every folder above it as scanned: a link back into them
// (".", "..", a link to the root) would list the root again, or the tree
// above it.
void markFolderAndAbove(const QByteArray& folder, Visited& visited)
{
    int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0) {
        struct stat st;
        if (fstat(fd, &st) != 0 || !visited.insert({st.st_dev, st.st_ino}).second) break;
        const int up = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = up;
    }
    if (fd >= 0) close(fd);
}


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
    const FolderNames listed = readFolder(folder, false);
    const auto kin = listed.kins.find(kinKey(sequence.baseName, sequence.extension));
    if (kin == listed.kins.end()) return files;
    const int step = std::max(1, sequence.step);
    // The scan's rule for what belongs: its kin (the same base and extension
    // whatever the case), with its digit count, on its grid of numbers.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const FileName& f = listed[i];
        if (f.digits != sequence.digits || f.kin != kin->second ||
            (int64_t(f.number) - sequence.firstNumber) % step != 0 || f.number < sequence.firstNumber)
            continue;
        files.push_back({f.number, folder + QLatin1Char('/') + QFile::decodeName(f.bytes.c_str())});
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

namespace {

// A name's bytes into a record's field; a name that does not fit is refused.
template <std::size_t N> bool setBytes(char (&field)[N], const std::string& bytes)
{
    if (bytes.size() >= N) return false;
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), bytes.size());
    return true;
}

int scanFolder(const QString& folder, const QString& label, ImageSequence* records, int capacity,
               int depth, Visited& visited)
{
    const QByteArray folderBytes = QFile::encodeName(folder);
    const FolderNames listed = readFolder(folder, depth > 0);
    const FolderNames& names = listed;

    // Kin grouped once: a camera folder can hold a hundred thousand frames.
    std::vector<std::vector<std::size_t>> kinOf(listed.kins.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        kinOf[names[i].kin].push_back(i);
    const auto countFrames = [&folderBytes](const FileName& f) {
        uint32_t count = 0;
        if (ChvGetFrameCount((folderBytes + '/' + f.bytes.c_str()).constData(), &count) != 0) return 0;
        return int(std::min<uint32_t>(count, 0x7fffffff));
    };

    int filled = 0;
    std::size_t next = 0;
    std::vector<bool> used(names.size(), false);
    std::vector<int> numbers;
    while (filled < capacity) {
        while (next < names.size() && used[next])
            ++next;
        if (next >= names.size()) break;
        const FileName& f = names[next];
        ImageSequence& rec = records[filled];
        std::memset(&rec, 0, sizeof rec);
        rec.format = f.format;
        if (!setBytes(rec.folder, folderBytes.toStdString()) || !setText(rec.label, label) ||
            !setBytes(rec.baseName, f.base()) || !setBytes(rec.extension, f.extensionText())) {
            used[next] = true; // no room for its name: not listed
            continue;
        }
        std::vector<std::size_t> kin;
        for (std::size_t i : kinOf[f.kin])
            if (!used[i]) kin.push_back(i);
        const bool movie = isMovieFormat(f.format);
        if (movie && f.digits == 2) {
            int total = 0, first = INT32_MAX, last = INT32_MIN, firstCount = 0;
            for (std::size_t i : kin) {
                const FileName& k = names[i];
                if (k.digits != 2) continue;
                const int count = countFrames(k);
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
            numbers.clear();
            for (std::size_t i : kin)
                if (names[i].digits > 0) numbers.push_back(names[i].number);
            std::sort(numbers.begin(), numbers.end());
            numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
            const int first = numbers.front();
            int step = numbers.size() > 1 ? numbers[1] - first : 1;
            if (step < 2) step = 1;
            int count = 0;
            for (std::size_t i : kin) {
                const FileName& k = names[i];
                if (k.digits == f.digits && (qint64(k.number) - first) % step == 0) ++count;
            }
            rec.framesPerFile = 1;
            rec.firstNumber = first;
            rec.lastNumber = numbers.back();
            rec.step = step;
            rec.digits = f.digits;
            rec.frameCount = count;
            for (std::size_t i : kin)
                used[i] = true;
        } else {
            rec.frameCount = movie ? countFrames(f) : 1;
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
            const QString path = folder + "/" + sub;
            // A folder met again through a link adds nothing.
            if (!firstVisit(QFile::encodeName(path), visited)) continue;
            const QString subLabel = label.isEmpty() ? sub : label + "/" + sub;
            filled += scanFolder(path, subLabel, records + filled, capacity - filled, depth - 1,
                                 visited);
        }
    }
    return filled;
}

} // namespace

int scanImageSequences(const QString& folder, const QString& label, ImageSequence* records,
                       int capacity, int depth)
{
    if (!records || capacity <= 0 || folder.isEmpty()) return 0;
    if (!QFileInfo(folder).isDir()) return 0;
    Visited visited;
    markFolderAndAbove(QFile::encodeName(folder), visited);
    return scanFolder(folder, label, records, capacity, depth, visited);
}
