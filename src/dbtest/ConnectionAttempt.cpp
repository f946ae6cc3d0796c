#include "ConnectionAttempt.h"

#include "ConnectionError.h"
#include "OpenConnection.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

struct AttemptState
{
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    bool abandoned = false;
    bool taken = false;
    std::unique_ptr<OpenConnection> connection;
    std::exception_ptr failure;
    std::function<void()> notice;
};

namespace {

// The attempts' threads. They are joined, never detached, so that the end of the process
// can know that none is left inside a client library.
struct AttemptThread
{
    std::thread thread;
    // Set under the mutex as the thread's last step: joining it then takes no time.
    std::shared_ptr<bool> ended;
};

// At the end of a process that did not wait for them (see ClientShutdown.h), threads still
// running are let go rather than ending the process with std::terminate.
struct AttemptThreads : std::vector<AttemptThread>
{
    ~AttemptThreads()
    {
        for (AttemptThread &thread : *this) {
            if (*thread.ended)
                thread.thread.join();
            else
                thread.thread.detach();
        }
    }
};

std::mutex threadsMutex;
std::condition_variable threadsChanged;
AttemptThreads threads;
int runningThreads = 0;

// Joins the threads that have ended; the caller holds the mutex.
void joinEnded()
{
    for (auto thread = threads.begin(); thread != threads.end();) {
        if (*thread->ended) {
            thread->thread.join();
            thread = threads.erase(thread);
        } else {
            ++thread;
        }
    }
}

void finish(AttemptState &shared, std::unique_ptr<OpenConnection> connection,
            std::exception_ptr failure)
{
    std::unique_ptr<OpenConnection> late;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.finished = true;
        if (shared.abandoned) {
            late = std::move(connection);
        } else {
            shared.connection = std::move(connection);
            shared.failure = failure;
            if (shared.notice)
                shared.notice();
        }
        shared.changed.notify_all();
    }
    // Nobody waits for this connection any more.
    if (late) {
        try {
            late->close();
        } catch (const EConnectionError &) {
        }
    }
}

void run(std::shared_ptr<AttemptState> shared, const ConnectionParameters &parameters)
{
    std::unique_ptr<OpenConnection> connection;
    std::exception_ptr failure;
    try {
        connection = openConnection(parameters);
    } catch (...) {
        failure = std::current_exception();
    }
    finish(*shared, std::move(connection), failure);
}

void start(std::shared_ptr<AttemptState> shared, const ConnectionParameters &parameters)
{
    const std::lock_guard<std::mutex> lock(threadsMutex);
    joinEnded();
    auto ended = std::make_shared<bool>(false);
    std::thread thread([shared, parameters, ended]() mutable {
        run(std::move(shared), parameters);
        const std::lock_guard<std::mutex> lock(threadsMutex);
        *ended = true;
        --runningThreads;
        threadsChanged.notify_all();
    });
    threads.push_back({std::move(thread), std::move(ended)});
    ++runningThreads;
}

} // namespace

ConnectionAttempt::ConnectionAttempt(const ConnectionParameters &parameters)
    : m_shared(std::make_shared<AttemptState>())
{
    try {
        start(m_shared, parameters);
    } catch (const std::system_error &error) {
        throw EConnectionError(FailureCause::Other,
                               QStringLiteral("No thread for the attempt: %1").arg(error.what()));
    }
}

ConnectionAttempt::~ConnectionAttempt()
{
    giveUp();
}

bool ConnectionAttempt::finished() const
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->finished;
}

bool ConnectionAttempt::waitUntil(AttemptClock::time_point deadline) const
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    return m_shared->changed.wait_until(lock, deadline, [this] { return m_shared->finished; });
}

void ConnectionAttempt::onFinished(std::function<void()> notice)
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->abandoned)
        return;
    // An empty notice withdraws the earlier one.
    if (!m_shared->finished)
        m_shared->notice = std::move(notice);
    else if (notice)
        notice();
}

std::unique_ptr<OpenConnection> ConnectionAttempt::take()
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (!m_shared->finished || m_shared->abandoned)
        throw EConnectionError(FailureCause::TimedOut, QStringLiteral("No answer in time"));
    m_shared->taken = true;
    if (m_shared->failure)
        std::rethrow_exception(m_shared->failure);
    return std::move(m_shared->connection);
}

void ConnectionAttempt::giveUp()
{
    std::unique_ptr<OpenConnection> untaken;
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (m_shared->taken || m_shared->abandoned)
            return;
        m_shared->abandoned = true;
        m_shared->notice = nullptr;
        // Finished but never taken: nobody will report it, so it is closed as well.
        untaken = std::move(m_shared->connection);
    }
    if (untaken) {
        try {
            untaken->close();
        } catch (const EConnectionError &) {
        }
    }
}

int ConnectionAttempt::running()
{
    const std::lock_guard<std::mutex> lock(threadsMutex);
    return runningThreads;
}

bool ConnectionAttempt::waitForAllToEnd(AttemptClock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(threadsMutex);
    if (!threadsChanged.wait_until(lock, deadline, [] { return runningThreads == 0; }))
        return false;
    joinEnded();
    return true;
}
