#pragma once

// A loopback TCP port whose connections are accepted and never answered: the kernel
// completes each handshake into the listening backlog and nobody ever reads or writes.
class SilentServer
{
public:
    SilentServer();
    ~SilentServer();

    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    bool listening() const { return m_port != 0; }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
