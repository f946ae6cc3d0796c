#pragma once

#include <QByteArray>
#include <chrono>
#include <memory>

// A loopback TCP server that misbehaves in one way, on a thread of its own, toward every
// connection it accepts. It keeps what the clients send. Destroying it closes every
// connection, which ends client attempts still waiting on it.
class HostileServer
{
public:
    enum class Behaviour {
        // Accepts, reads and never answers.
        AcceptThenSilent,
        // Sends the Firebird keep-alive packet (op_dummy) every second, forever.
        FirebirdKeepAlive,
        // Sends a valid MySQL greeting one byte every two seconds.
        MySqlDrippingGreeting,
        // Greets naming mysql_native_password, then asks to switch to mysql_clear_password.
        MySqlClearTextSwitch,
        // Greets naming mysql_clear_password.
        MySqlClearTextGreeting,
        // Greets offering TLS, then waits.
        MySqlOffersTls,
        // Forwards to `forwardPort` on loopback, holding each answer of that server for `hold`.
        SlowForward,
    };

    explicit HostileServer(Behaviour behaviour, int forwardPort = 0,
                           std::chrono::milliseconds hold = std::chrono::milliseconds(0));
    ~HostileServer();

    HostileServer(const HostileServer &) = delete;
    HostileServer &operator=(const HostileServer &) = delete;

    bool listening() const;
    int port() const;
    // Everything the clients have sent so far.
    QByteArray received() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};
