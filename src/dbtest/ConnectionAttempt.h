#pragma once

#include "ConnectionParameters.h"

#include <chrono>
#include <functional>
#include <memory>

class OpenConnection;
struct AttemptState;

using AttemptClock = std::chrono::steady_clock;

// One opening of a connection, run on a thread of its own so that its caller can stop
// waiting: the client libraries wait on each read, and a server that keeps talking
// slowly would otherwise hold the caller for as long as it likes.
//
// An attempt that is given up (or destroyed unfinished) is left to end on its thread;
// a connection that opens after that is closed there at once and never handed out.
class ConnectionAttempt
{
public:
    explicit ConnectionAttempt(const ConnectionParameters &parameters);
    // Gives the attempt up when its outcome was not taken.
    ~ConnectionAttempt();

    ConnectionAttempt(const ConnectionAttempt &) = delete;
    ConnectionAttempt &operator=(const ConnectionAttempt &) = delete;

    bool finished() const;
    // Blocks the calling thread until the attempt has finished or `deadline` has passed;
    // true when it has finished.
    bool waitUntil(AttemptClock::time_point deadline) const;
    // `notice` is called once, on the attempt's thread, when it finishes; at once on this
    // thread when it already has. Never called after `giveUp`; an empty notice withdraws
    // the earlier one.
    void onFinished(std::function<void()> notice);

    // The opened connection of a finished attempt; throws the attempt's EConnectionError.
    std::unique_ptr<OpenConnection> take();
    void giveUp();

    // Attempts whose threads are still running, given up or not.
    static int running();
    // Blocks until no attempt is running or `deadline` has passed; true when none is.
    static bool waitForAllToEnd(AttemptClock::time_point deadline);

private:
    // Shared with the attempt's thread, which may outlive this object.
    std::shared_ptr<AttemptState> m_shared;
};
