#pragma once

#include <QtGlobal>

#include <ctime>

// Processor time of this process since construction: what the program's own
// work costs, whatever else the machine is busy with at the time.
class CpuClock
{
public:
    CpuClock() : m_start(now()) {}

    qint64 elapsedMs() const { return (now() - m_start) / 1000000; }

private:
    static qint64 now()
    {
        timespec time {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
    }

    qint64 m_start;
};
