/*
 * Opens a loopback socket bound to port 0, so the kernel picks a free port, and listens with a
 * backlog of 16 without ever calling accept. On any failure the port stays 0; the destructor
 * closes the socket.
 */
#include "SilentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

SilentServer::SilentServer()
{
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && listen(m_socket, 16) == 0
        && getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    if (m_socket >= 0)
        close(m_socket);
}
