#pragma once

// A disk that fills up after a few bytes, for the length of a scope: every
// file of the process stops growing at the given size (writes beyond it fail
// as they would on a full disk). Lowers the soft file-size limit and ignores
// the signal that limit would otherwise raise; both come back afterwards.

#include <csignal>
#include <sys/resource.h>

class FullDisk
{
public:
    explicit FullDisk(rlim_t bytesLeft)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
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
