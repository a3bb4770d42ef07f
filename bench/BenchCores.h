#pragma once
// The cores a benchmark case runs on, for the project and its anchor alike:
// one core (the first the process may use) or every core the process found
// at start. Every thread of the process is moved, those of thread pools
// included; threads started later inherit the affinity of the thread that
// starts them. Libraries that size their pools by the cores they may use
// (av_cpu_count, QThread::idealThreadCount) see one core when pinned.

#include <dirent.h>
#include <sched.h>

#include <cstdlib>

namespace kxvbench {

class Cores
{
public:
    enum Use { One, All };

    // Call once at start, before any case moves the process.
    static void remember()
    {
        if (sched_getaffinity(0, sizeof(all()), &all()) != 0) {
            CPU_ZERO(&all());
            CPU_SET(0, &all());
        }
    }

    static void use(Use cores)
    {
        if (cores == All) {
            set(all());
            return;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all())) {
                CPU_SET(cpu, &one);
                break;
            }
        set(one);
    }

private:
    static cpu_set_t& all()
    {
        static cpu_set_t cores;
        return cores;
    }

    static void set(const cpu_set_t& cores)
    {
        if (DIR* tasks = opendir("/proc/self/task")) {
            while (dirent* e = readdir(tasks))
                if (e->d_name[0] != '.')
                    sched_setaffinity(pid_t(std::atoi(e->d_name)), sizeof(cores), &cores);
            closedir(tasks);
        }
    }
};

} // namespace kxvbench
