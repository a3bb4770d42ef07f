/*
 * Builds the list of simulated cameras from a text file named by an environment variable, or from
 * two built-in cameras. loadConfig reads the file into memory up to a size cap and hands the text
 * to parseConfig, which fills one CameraConfig per section and then checks them together. Whatever
 * identity values are still empty are filled in by completeCamera, for parsed and built-in cameras
 * alike. When the file cannot be opened, is too large or does not parse, a message goes to stderr
 * and the built-in cameras are used, so a bad file does not stop the caller.
 */
#include "SimConfig.h"

#include "RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace fenwarp {

namespace {

// The carriage return counts as blank, so files with Windows line ends parse the same way. Text of
// blanks alone gives an empty string.
std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(tolower(static_cast<unsigned char>(c)));
    return s;
}

// Base 0 lets the prefix choose the base: 0x10 is 16 and 010 is 8. A leading minus is refused
// because strtoull would wrap it, turning -1 into the largest value. On failure out is left alone.
bool parseNumber(const std::string& text, uint64_t& out)
{
    if (text.empty() || text[0] == '-')
        return false;
    // strtoull reports overflow through errno but does not clear it on success, so an old error
    // would otherwise be taken for a new one.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = strtoull(text.c_str(), &end, 0);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    out = v;
    return true;
}

bool parseIpv4(const std::string& text, uint32_t& out)
{
    unsigned a, b, c, d;
    char tail;
    if (sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4)
        return false;
    if (a > 255 || b > 255 || c > 255 || d > 255)
        return false;
    out = (a << 24) | (b << 16) | (c << 8) | d;
    return true;
}

// Keys that take a plain 32-bit number, by lower-case name.
std::map<std::string, uint32_t CameraConfig::*> numberKeys()
{
    // Names must be in lower case here, since parseConfig lowers the key before the lookup. A new
    // 32-bit setting needs only a line in this table, as the pointer to member tells the parser
    // where to store it.
    return {
        {"model", &CameraConfig::model},
        {"submodel", &CameraConfig::subModel},
        {"color", &CameraConfig::color},
        {"sensorcode", &CameraConfig::sensorCode},
        {"serial", &CameraConfig::serial},
        {"interface", &CameraConfig::interfaceType},
        {"firmware", &CameraConfig::firmware1},
        {"firmware2", &CameraConfig::firmware2},
        {"firmwaredate", &CameraConfig::firmwareDate},
        {"options", &CameraConfig::optionBits},
        {"filterphase", &CameraConfig::cfaPhase},
        {"linktype", &CameraConfig::linkType},
        {"linkword", &CameraConfig::linkWord},
        {"maxpayload", &CameraConfig::maxPayload},
        {"width", &CameraConfig::width},
        {"height", &CameraConfig::height},
        {"depth", &CameraConfig::depth},
        {"maxfps", &CameraConfig::maxFps},
        {"videooutput", &CameraConfig::videoOutput},
        {"videoplayback", &CameraConfig::videoPlayback},
        {"motiontrigger", &CameraConfig::motionTrigger},
        {"autoexposure", &CameraConfig::autoExposure},
        {"timesync", &CameraConfig::timeSync},
        {"temperature", &CameraConfig::temperature},
        {"cfafilter", &CameraConfig::cfaFilter},
        {"paint", &CameraConfig::paint},
        {"lens", &CameraConfig::lens},
        {"configured", &CameraConfig::configured},
        {"syncsource", &CameraConfig::syncSource},
        {"cardinreader", &CameraConfig::cardInReader},
        {"openfailure", &CameraConfig::openFailure},
        {"failingreads", &CameraConfig::failingReads},
        {"neveridle", &CameraConfig::neverIdle},
        {"badwhitebalance", &CameraConfig::badWhiteBalance},
        {"streamstatus", &CameraConfig::streamStatus},
        {"memoryoverflow", &CameraConfig::memoryOverflow},
    };
}

// Compared exactly and with case, because parseConfig lowers keys but not values.
const char* const kEventTags[] = {"DISCONNE", "DETACHED", "RESTORED", "REBOOTED", "PRE_TRIG",
                                  "POSTTRIG", "DISKSAVE", "IDLEMODE", "PLAYBACK"};

bool validEvent(const std::string& e)
{
    // Without an @ the position is npos and the tag is the whole text. PLAYBACK and PLAYBACK@500
    // pass; PLAYBACK@ fails, as parseNumber refuses empty text.
    size_t at = e.find('@');
    std::string tag = e.substr(0, at);
    bool known = false;
    for (const char* t : kEventTags)
        known = known || tag == t;
    if (!known)
        return false;
    uint64_t ms;
    return at == std::string::npos || parseNumber(e.substr(at + 1), ms);
}

// Hands each non-empty, trimmed item of a comma-separated list to take; the
// first item it refuses ends the walk and is left in bad.
template <typename Take>
bool forEachListItem(const std::string& value, std::string& bad, Take take)
{
    // Blank items are skipped, so "1,,2," yields 1 and 2. Items accepted before a refused one have
    // already been handed over.
    std::istringstream list(value);
    std::string e;
    while (std::getline(list, e, ',')) {
        e = trim(e);
        if (e.empty())
            continue;
        if (!take(e)) {
            bad = e;
            return false;
        }
    }
    return true;
}

// Fills in what a camera's identity implies unless the file said otherwise.
void completeCamera(CameraConfig& cam, size_t index)
{
    // An empty name or a zero counts as not given, so a file cannot ask for an address of 0.0.0.0.
    if (cam.name.empty())
        cam.name = "Camera " + std::to_string(index + 1);
    if (cam.ipv4 == 0)
        cam.ipv4 = 0xC0A80064u + uint32_t(index); // 192.168.0.100 + index
    if (cam.hostIpv4 == 0)
        cam.hostIpv4 = (cam.ipv4 & cam.hostMask) | 1u;
    // No key sets this address, so cameras that rely on it need different serial numbers to get
    // different ones.
    if (cam.mac == 0)
        cam.mac = 0x10000000u | cam.serial;
}

} // namespace

SimConfig defaultConfig()
{
    SimConfig config;
    CameraConfig colour;
    colour.model = 30;
    colour.subModel = 1;
    colour.color = 1;
    colour.serial = 1203450001;
    colour.name = "KXV Colour A";
    colour.width = 1920;
    colour.height = 1080;
    colour.maxFps = 2000;
    colour.videoOutput = 1;
    colour.videoPlayback = 1;
    colour.cfaFilter = 1;
    colour.paint = 1;
    CameraConfig mono;
    mono.model = 27;
    mono.color = 0;
    mono.serial = 1203450002;
    mono.name = "KXV Mono B";
    mono.width = 1280;
    mono.height = 1024;
    mono.maxFps = 4000;
    mono.syncSource = 1; // wired as camera A's slave
    config.cameras = {colour, mono};
    for (size_t i = 0; i < config.cameras.size(); ++i)
        completeCamera(config.cameras[i], i);
    return config;
}

// Stops at the first error and returns false with the reason in error. The checks after the last
// line may fail when some cameras are already in config, so on false the caller has to discard it.
bool parseConfig(const std::string& text, SimConfig& config, std::string& error)
{
    // Camera sections are kept in the order of their numbers, not of the file.
    std::map<uint64_t, CameraConfig> cameras;
    // Points into the map while further sections are added. That holds because inserting into a
    // std::map does not move its elements.
    CameraConfig* current = nullptr;
    const auto keys = numberKeys();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Returns false so that a caller can set the message and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        // Comment signs count only at the start of a line; later in the line they are part of the
        // value.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            // Also turns away a line that is just an opening bracket, so the substr below has at
            // least two characters to work with.
            if (line.back() != ']')
                return fail("unterminated section header");
            std::string section = lower(trim(line.substr(1, line.size() - 2)));
            uint64_t n = 0;
            // The prefix is compared first because substr(6) would throw on a shorter name.
            // [Camera2] gives 2, and [Camera] fails on the empty number.
            if (section.compare(0, 6, "camera") != 0 || !parseNumber(section.substr(6), n) ||
                n < 1 || n > 256)
                return fail("unknown section \"" + line + "\" (expected [Camera1] ... [Camera256])");
            // Must be asked before the lookup by index below, which creates a missing entry.
            if (cameras.count(n))
                return fail("section \"" + line + "\" appears twice");
            current = &cameras[n];
            continue;
        }
        // The line is split at the first equals sign, so a value may contain more of them.
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            return fail("expected key=value");
        if (!current)
            return fail("key outside a [CameraN] section");
        std::string key = lower(trim(line.substr(0, eq)));
        std::string value = trim(line.substr(eq + 1));
        auto it = keys.find(key);
        if (it != keys.end()) {
            uint64_t v;
            // The upper bound refuses values that the cast to 32 bits would cut off.
            if (!parseNumber(value, v) || v > 0xFFFFFFFFull)
                return fail("\"" + value + "\" is not a number for " + key);
            current->*(it->second) = uint32_t(v);
        } else if (key == "name") {
            if (value.size() >= 128)
                return fail("name longer than 127 bytes");
            current->name = value;
        } else if (key == "ip" || key == "mask" || key == "hostip" || key == "hostmask") {
            uint32_t a;
            if (!parseIpv4(value, a))
                return fail("\"" + value + "\" is not an IPv4 address for " + key);
            (key == "ip" ? current->ipv4
             : key == "mask" ? current->mask
             : key == "hostip" ? current->hostIpv4
                               : current->hostMask) = a;
        } else if (key == "memorymb" || key == "ssdmb") {
            uint64_t v;
            // The cap of 2^24 MiB keeps the shift far from overflow: the largest result is 2^44
            // bytes. A value of 64 is stored as 67108864.
            if (!parseNumber(value, v) || v > (1ull << 24))
                return fail("\"" + value + "\" is not a size in MiB for " + key);
            (key == "memorymb" ? current->memoryBytes : current->ssdBytes) = v << 20;
        } else if (key == "events") {
            // A repeated key replaces the earlier list instead of adding to it.
            current->events.clear();
            std::string bad;
            if (!forEachListItem(value, bad, [&](const std::string& e) {
                    if (!validEvent(e))
                        return false;
                    current->events.push_back(e);
                    return true;
                }))
                return fail("\"" + bad + "\" is not an event (TAG or TAG@ms)");
        } else if (key == "refusedparameters") {
            current->refusedParameters.clear();
            std::string bad;
            if (!forEachListItem(value, bad, [&](const std::string& e) {
                    uint64_t id;
                    if (!parseNumber(e, id) || id > 0xFFFFFFFFull)
                        return false;
                    current->refusedParameters.push_back(uint32_t(id));
                    return true;
                }))
                return fail("\"" + bad + "\" is not a parameter id");
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    // From here on the input is used up, so a message carries the number of the last line; the
    // checks below therefore name the camera's section as well.
    if (cameras.empty())
        return fail("no [CameraN] section");
    config.cameras.clear();
    // SyncSource counts cameras as their ids do (in section order), whatever
    // the section numbers.
    uint32_t id = 0;
    // The map yields sections by rising number. Sections 3 and 7 get ids 1 and 2, so SyncSource=2
    // under [Camera3] means the camera of [Camera7].
    for (auto& [n, cam] : cameras) {
        ++id;
        if (cam.width < 64 || cam.height < 16 || cam.width > 16384 || cam.height > 16384)
            return fail("camera " + std::to_string(n) + ": sensor size out of range");
        if (cam.depth < 8 || cam.depth > 16)
            return fail("camera " + std::to_string(n) + ": depth must be 8..16");
        if (cam.maxFps == 0)
            return fail("camera " + std::to_string(n) + ": MaxFps must be above 0");
        if (cam.memoryBytes < (64ull << 20))
            return fail("camera " + std::to_string(n) + ": MemoryMB must be at least 64");
        // Zero passes both tests and names no source. The highest valid id is the number of
        // cameras, and a camera may not name itself.
        if (cam.syncSource > cameras.size() || cam.syncSource == id)
            return fail("camera " + std::to_string(n) + ": SyncSource names no other camera");
        config.cameras.push_back(cam);
    }
    for (size_t i = 0; i < config.cameras.size(); ++i)
        completeCamera(config.cameras[i], i);
    return true;
}

// An unset or empty variable selects the built-in cameras without a message.
SimConfig loadConfig()
{
    const char* path = getenv("FENWARP_SIM_CONFIG");
    if (!path || !*path)
        return defaultConfig();
    // Only a plain file is read: a FIFO or a device would block the caller
    // (every program, at start) until some writer turned up, or never end.
    const int fd = kxv::openRegularFile(path, O_RDONLY);
    if (fd < 0 && (errno == EINVAL || errno == EISDIR)) {
        fprintf(stderr, "FenwarpDrv: the camera file \"%s\" is not a regular file; using the built-in cameras\n",
                path);
        return defaultConfig();
    }
    if (fd < 0) {
        fprintf(stderr, "FenwarpDrv: cannot read the camera file \"%s\": %s; using the built-in cameras\n",
                path, strerror(errno));
        return defaultConfig();
    }
    // A camera file is a few kilobytes; anything beyond the cap is not one.
    std::string text(kMaxConfigBytes + 1, '\0');
    // The buffer is one byte larger than the cap. A file of exactly the cap fits and is accepted,
    // while one more byte shows that it is too large without reading the rest.
    size_t got = 0;
    while (got < text.size()) {
        // A single read may return less than asked for, so reading goes on at the current offset;
        // a call interrupted by a signal is repeated.
        const ssize_t n = read(fd, &text[got], text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(fd);
    // Drops the unread zero bytes, which would otherwise reach the parser as part of the last
    // line.
    text.resize(got);
    if (text.size() > kMaxConfigBytes) {
        fprintf(stderr, "FenwarpDrv: the camera file \"%s\" is larger than %zu bytes; using the built-in cameras\n",
                path, kMaxConfigBytes);
        return defaultConfig();
    }
    // A fresh object, so whatever a failed parse leaves in it is thrown away with it.
    SimConfig config;
    std::string error;
    if (!parseConfig(text, config, error)) {
        fprintf(stderr, "FenwarpDrv: bad camera file \"%s\", %s; using the built-in cameras\n",
                path, error.c_str());
        return defaultConfig();
    }
    // Set only when the file was accepted; the built-in cameras leave source at its default.
    config.source = path;
    return config;
}

} // namespace fenwarp
