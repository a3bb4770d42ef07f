#pragma once
// The folder a benchmark writes in: made under TMPDIR (or /tmp) as
// "<name>-XXXXXX" and removed with everything in it when the benchmark ends,
// so a run leaves nothing behind in the temporary folder.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kxvbench {

class TempDir
{
public:
    explicit TempDir(const std::string& name)
    {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/" + name + "-XXXXXX";
        if (mkdtemp(templ.data())) m_path = templ;
    }
    ~TempDir()
    {
        if (!m_path.empty()) removeTree(m_path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool isValid() const { return !m_path.empty(); }

    // Qt wants a private runtime folder; without XDG_RUNTIME_DIR it makes
    // "runtime-<user>" in the temporary folder and leaves it there. A
    // benchmark that starts a Qt application calls this first, so Qt's
    // folder is made inside this one and goes with it.
    void holdQtRuntimeFolder() const
    {
        const char* set = std::getenv("XDG_RUNTIME_DIR");
        if (m_path.empty() || (set && *set)) return;
        const std::string runtime = m_path + "/run";
        if (mkdir(runtime.c_str(), 0700) == 0) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    const std::string& path() const { return m_path; }

    static void removeTree(const std::string& path)
    {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            if (DIR* dir = opendir(path.c_str())) {
                while (dirent* e = readdir(dir)) {
                    const std::string n = e->d_name;
                    if (n != "." && n != "..") removeTree(path + "/" + n);
                }
                closedir(dir);
            }
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    }

private:
    std::string m_path;
};

} // namespace kxvbench
