// The raw recordings found under the data folder: the search, what each
// rawfile.xml says, and the cameras of those opened.

#include "SimFiles.h"

#include "RegularFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <set>
#include <unordered_map>
#include <utility>

namespace fenwarp {

namespace {

constexpr uint32_t kRawIdBase = 0x100000;
constexpr uint32_t kSecondCamera = 0x1000000;

// 100 ns units since 1601-01-01 of a file time.
uint64_t fileTime(time_t mtime)
{
    return (uint64_t(mtime) + 11644473600ull) * 10000000ull;
}

// The camera of a recording before its description is read.
std::unique_ptr<Device> listedRawDevice(const std::string& folder, const std::string& name,
                                        uint32_t id, uint64_t recordingTime)
{
    auto d = std::make_unique<Device>();
    d->isRaw = true;
    d->folder = folder;
    d->name = name;
    d->cameraId = id;
    d->recordingTime = recordingTime;
    return d;
}

// A rawfile.xml larger than this is read only this far.
constexpr size_t kMaxDescription = 1 << 20;

// A folder's rawfile.xml as read: whether it is a regular file, its time
// and its blocks.
struct Description
{
    bool regular = false;
    time_t mtime = 0;
    RawBlock blocks[2];
    bool sound[2] = {false, false};
};

// A block whose rawfile.xml does not name the camera, or names only some of
// its words, takes the others from the record its side file keeps (only
// that record is read); a side file that is not ours leaves them 0.
void describeFromSideFile(int dirFd, const std::string& folder, RawBlock& b)
{
    const std::string path = folder == "." ? b.cal : folder + "/" + b.cal;
    const int fd = kxv::openRegularFileAt(dirFd, path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    char head[sizeof CalFile::magic + sizeof(ZqDescriptor)];
    const bool ok = pread(fd, head, sizeof head, 0) == ssize_t(sizeof head) &&
                    memcmp(head, kCalMagic, sizeof kCalMagic) == 0;
    close(fd);
    if (!ok)
        return;
    ZqDescriptor camera;
    memcpy(&camera, head + sizeof CalFile::magic, sizeof camera);
    for (size_t k = 0; k < std::size(kCameraElements); ++k)
        if (!(b.cameraNamed & (1u << k)))
            b.*kCameraElements[k].word = camera.*kCameraElements[k].descriptorWord;
}

// Reads the rawfile.xml of the folder at dirFd/path (path relative to it,
// "." for itself), in one read where it can be, into text (kept from file
// to file, so that a listing does not take fresh memory for each).
void readDescription(int dirFd, const std::string& path, Description& out, std::string& text)
{
    const std::string xml = path == "." ? std::string("rawfile.xml") : path + "/rawfile.xml";
    // A FIFO of that name must not hold the listing up: it is no recording.
    struct stat st;
    const int fd = kxv::openRegularFileAt(dirFd, xml.c_str(), O_RDONLY, &st);
    if (fd < 0)
        return;
    out.regular = true;
    out.mtime = st.st_mtime;
    // One byte more than the file holds: a short read is its end, and only
    // a file that grew meanwhile takes another.
    text.resize(std::min(size_t(std::max<off_t>(st.st_size, 0)) + 1, kMaxDescription));
    size_t got = 0;
    for (;;) {
        const size_t want = text.size() - got;
        const ssize_t n = read(fd, &text[got], want);
        if (n <= 0)
            break;
        got += size_t(n);
        if (size_t(n) < want || text.size() == kMaxDescription)
            break;
        text.resize(std::min(text.size() * 2, kMaxDescription));
    }
    text.resize(got);
    close(fd);
    parseRawBlocks(text, out.blocks, out.sound);
    for (int i = 0; i < 2; ++i)
        if (out.sound[i] && out.blocks[i].cameraNamed != (1u << std::size(kCameraElements)) - 1)
            describeFromSideFile(dirFd, path, out.blocks[i]);
}

// Reads the rawfile.xml of each of the subfolders names of the folder open
// at dirFd. A folder of many is read on a few threads: each read waits on
// the file system far longer than it computes.
std::vector<Description> readDescriptions(int dirFd, const std::vector<std::string>& names)
{
    std::vector<Description> out(names.size());
    auto readRange = [&](size_t from, size_t to) {
        std::string text;
        for (size_t i = from; i < to; ++i)
            readDescription(dirFd, names[i], out[i], text);
    };
    const size_t threads =
        names.size() < 128 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    const size_t share = (names.size() + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(readRange, std::min(names.size(), t * share),
                             std::min(names.size(), (t + 1) * share));
    readRange(0, std::min(names.size(), share));
    for (std::thread& h : helpers)
        h.join();
    return out;
}

// Whether the folder d describes is a recording (its rawfile.xml is a
// regular file); out takes its time and blocks.
bool takeRecording(Description& d, ListedRecording& out)
{
    if (!d.regular)
        return false;
    out.recordingTime = fileTime(d.mtime);
    for (int i = 0; i < 2; ++i) {
        out.blocks[i] = std::move(d.blocks[i]);
        out.sound[i] = d.sound[i];
    }
    return true;
}

// Folders and recordings by device and inode: each is walked (or listed)
// once, however many links lead to it.
using Visited = std::set<std::pair<dev_t, ino_t>>;

// Marks the folder open at fd and every folder above it as walked: a link
// back into them (".", "..", a link to the data folder itself) would list
// the folder again or the whole tree above it.
void markFolderAndAbove(int fd, Visited& visited)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return;
    int current = -1;
    for (;;) {
        if (!visited.insert({st.st_dev, st.st_ino}).second)
            break; // the top of the tree is its own parent
        const int up = openat(current < 0 ? fd : current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (current >= 0)
            close(current);
        current = up;
        if (current < 0 || fstat(current, &st) != 0)
            break;
    }
    if (current >= 0)
        close(current);
}

// A link met by the walk, followed once the folders themselves are walked.
struct PendingLink
{
    std::string path; // below the data folder
    int depth;        // levels left below the folder it leads to, itself included
};

// Whether the folder at dirFd/path is one the walk has not met; marks it.
bool firstVisit(int dirFd, const std::string& path, Visited& visited)
{
    struct stat st;
    return fstatat(dirFd, path.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode) &&
           visited.insert({st.st_dev, st.st_ino}).second;
}

// The recordings in the folder open at dirFd and below it, depth levels
// deep. Each folder read costs one look per subfolder in it (for a
// rawfile.xml, which is read). A recording's folder is where the search
// ends: it is not searched for further recordings; any other subfolder is
// opened and read in turn until the depth runs out. Paths are taken relative
// to the open folder, which spares the walk from the root for every look.
// Links are left for afterwards (links): a folder reached through one may
// be one the walk meets under its own name. With checkRecordings, every
// recording is also looked up in visited (a walk through a link).
void scan(int dirFd, const std::string& root, const std::string& relative, int depth,
          std::vector<ListedRecording>& found, Visited& visited, std::vector<PendingLink>& links,
          bool checkRecordings)
{
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        // The entry's type spares a look at every file; only file systems
        // that do not say are asked.
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        }
        const std::string path = relative.empty() ? n : relative + "/" + n;
        if (type == DT_LNK)
            links.push_back({path, depth});
        else if (type == DT_DIR)
            names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    std::vector<Description> descriptions = readDescriptions(dirfd(dir), names);
    found.reserve(found.size() + names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        const std::string path = relative.empty() ? n : relative + "/" + n;
        ListedRecording f;
        if (takeRecording(descriptions[i], f)) {
            if (checkRecordings && !firstVisit(dirfd(dir), n, visited))
                continue;
            f.folder = root + "/" + path;
            f.name = path;
            found.push_back(std::move(f));
            continue;
        }
        if (depth <= 1)
            continue;
        const int sub = openat(dirfd(dir), n.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub < 0)
            continue;
        struct stat st;
        if (fstat(sub, &st) != 0 || !visited.insert({st.st_dev, st.st_ino}).second) {
            close(sub);
            continue;
        }
        scan(sub, root, path, depth - 1, found, visited, links, checkRecordings);
    }
    closedir(dir);
}

// The whole walk from the data folder open at rootFd: its folders first,
// then what the links met lead to, each folder and recording once (by
// device and inode). A tree without links costs no look beyond the
// folders' own.
void walk(int rootFd, const std::string& root, std::vector<ListedRecording>& found)
{
    Visited visited;
    markFolderAndAbove(rootFd, visited);
    std::vector<PendingLink> links;
    const int first = dup(rootFd);
    if (first < 0)
        return;
    scan(first, root, std::string(), 4, found, visited, links, false);
    if (links.empty())
        return;
    for (const ListedRecording& f : found)
        firstVisit(rootFd, f.name, visited);
    std::string text;
    for (size_t i = 0; i < links.size(); ++i) {
        const PendingLink link = links[i];
        if (!firstVisit(rootFd, link.path, visited))
            continue; // no folder, or one met already
        Description d;
        readDescription(rootFd, link.path, d, text);
        ListedRecording f;
        if (takeRecording(d, f)) {
            f.folder = root + "/" + link.path;
            f.name = link.path;
            found.push_back(std::move(f));
            continue;
        }
        if (link.depth <= 1)
            continue;
        const int sub = openat(rootFd, link.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub >= 0)
            scan(sub, root, link.path, link.depth - 1, found, visited, links, true);
    }
}

} // namespace

void listRawRecordings(Sdk& s, std::vector<Listing>& out)
{
    // Forget closed recordings; open ones stay valid for their handles.
    s.extra.erase(std::remove_if(s.extra.begin(), s.extra.end(),
                                 [](const std::unique_ptr<Device>& d) {
                                     return d->isRaw && !d->handle;
                                 }),
                  s.extra.end());
    s.listed.clear();
    if (s.dataFolder.empty())
        return;
    // What each recording is comes from its description, read by the
    // search; its side file waits until it is opened.
    std::vector<ListedRecording>& found = s.listed;
    const int rootFd = open(s.dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return;
    // The data folder may itself be one recording.
    ListedRecording root;
    Description rootDescription;
    std::string text;
    readDescription(rootFd, ".", rootDescription, text);
    if (takeRecording(rootDescription, root)) {
        root.folder = s.dataFolder;
        root.name = ".";
        found.push_back(std::move(root));
        close(rootFd);
    } else {
        walk(rootFd, s.dataFolder, found);
        close(rootFd);
    }
    // Recordings still open are listed as they are; names too long for a
    // descriptor are not listed. The others keep their places in the list,
    // moved up over those.
    std::unordered_map<std::string, Device*> opened;
    for (auto& d : s.extra)
        if (d->isRaw && !(d->cameraId & kSecondCamera))
            opened[d->folder] = d.get();
    std::vector<Device*> devices; // per entry of out: the open one, or null for the next listed
    devices.reserve(found.size());
    size_t kept = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        ListedRecording& f = found[i];
        if (f.name.size() >= ZQ_MAX_NAME)
            continue;
        if (auto it = opened.find(f.folder); it != opened.end()) {
            devices.push_back(it->second);
            continue;
        }
        f.cameraId = kRawIdBase + (s.nextExtraId++ & 0xFFFFF);
        if (kept != i)
            found[kept] = std::move(f);
        ++kept;
        devices.push_back(nullptr);
    }
    found.resize(kept);
    // The list no longer moves, so the pointers handed out stay valid.
    out.reserve(out.size() + devices.size());
    size_t next = 0;
    for (Device* d : devices)
        out.push_back(d ? Listing{d, nullptr} : Listing{nullptr, &found[next++]});
}

Device* rawRecording(Sdk& s, const ListedRecording& listed)
{
    for (auto& d : s.extra)
        if (d->cameraId == listed.cameraId)
            return d.get();
    // The description as the listing read it; the side file is read once,
    // here. A second camera is made when it is opened.
    auto d = listedRawDevice(listed.folder, listed.name, listed.cameraId, listed.recordingTime);
    if (!listed.sound[0] || !fillRawDevice(*d, listed.blocks[0]))
        return nullptr;
    d->twoCamera = listed.sound[1];
    d->secondBlock = listed.blocks[1];
    s.extra.push_back(std::move(d));
    return s.extra.back().get();
}

void fillListedDescriptor(const ListedRecording& listed, ZqDescriptor& out)
{
    memset(&out, 0, sizeof out);
    out.size = sizeof(ZqDescriptor);
    out.cameraId = listed.cameraId;
    out.interfaceType = 4;
    out.addressValid = 1;
    out.usbVendor = uint32_t(listed.recordingTime >> 32);
    out.usbProduct = uint32_t(listed.recordingTime);
    snprintf(out.name, sizeof out.name, "%s", listed.name.c_str());
    // A description that makes no recording says nothing of a camera; opening
    // it tells why.
    if (!listed.sound[0])
        return;
    for (const CameraElement& e : kCameraElements)
        out.*e.descriptorWord = listed.blocks[0].*e.word;
    out.twoCamera = listed.sound[1] ? 1 : 0;
}

Device* openSecondCamera(Sdk& s, uint32_t id)
{
    uint32_t base = id & ~kSecondCamera;
    for (auto& d : s.extra)
        if (d->cameraId == id)
            return d.get();
    // The first camera of a recording not read yet is read first.
    Device* first = nullptr;
    for (const ListedRecording& r : s.listed)
        if (r.cameraId == base) {
            first = rawRecording(s, r);
            if (!first)
                return nullptr;
            break;
        }
    if (!first)
        for (auto& d : s.extra)
            if (d->isRaw && d->cameraId == base) {
                first = d.get();
                break;
            }
    if (!first || !first->isRaw || !first->twoCamera)
        return nullptr;
    auto second = listedRawDevice(first->folder, first->name, id, first->recordingTime);
    if (!fillRawDevice(*second, first->secondBlock))
        return nullptr;
    Device* p = second.get();
    s.extra.push_back(std::move(second));
    return p;
}

} // namespace fenwarp
