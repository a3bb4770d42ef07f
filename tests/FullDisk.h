#pragma once

// A disk that fills up after a few bytes, for the length of a scope: every
// file of the process stops growing at the given size (writes beyond it fail
// as they would on a full disk). Lowers the soft file-size limit and ignores
// the signal that limit would otherwise raise; both come back afterwards.
// With Kill the signal keeps its default instead: the process dies in the
// write that reaches the limit, the file cut there, as a process killed in
// the middle of a save.

#include <csignal>
#include <sys/resource.h>

class FullDisk
{
public:
    enum AtLimit { Fail, Kill };
    explicit FullDisk(rlim_t bytesLeft, AtLimit atLimit = Fail)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, atLimit == Kill ? SIG_DFL : SIG_IGN);
        rlimit r = m_old;
        r.rlim_cur = bytesLeft;
        m_active = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};
