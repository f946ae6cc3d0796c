/*
 * Runs a loopback TCP server whose single worker thread polls a stop pipe, the listening socket
 * and every accepted connection, and acts out the chosen Behaviour on each connection. The
 * constructor binds to a port the kernel picks and starts the thread only when every setup step
 * succeeds. The destructor writes one byte to the stop pipe, joins the thread, then closes what is
 * left. Each turn of run() accepts new clients and reads client bytes into the shared received
 * buffer under the mutex. In SlowForward it also forwards those bytes upstream and queues upstream
 * answers with a release time. It then lets tick() send whatever is due. Only received is shared
 * between threads; the client list belongs to the worker until it is joined.
 */
#include "HostileServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kFirebirdOpDummy[] = {0, 0, 0, 71};
// Gap between two keep-alive packets, and below it the gap between two bytes of a dripped
// greeting. run() wakes at least every 50 ms, so each send lands shortly after its due time.
constexpr milliseconds kKeepAliveInterval(1000);
constexpr milliseconds kDripInterval(2000);

// MySQL capability flags of the greeting.
constexpr quint32 kClientMysql = 0x1, kClientConnectWithDb = 0x8, kClientProtocol41 = 0x200,
                  kClientSsl = 0x800, kClientTransactions = 0x2000,
                  kClientSecureConnection = 0x8000, kClientPluginAuth = 0x80000;

// Frames a payload as one MySQL packet: the size in three little-endian bytes, then the sequence
// byte. The 22-byte clear-text switch payload with sequence 2 gets the header 16 00 00 02 (hex).
QByteArray packet(quint8 sequence, const QByteArray &payload)
{
    QByteArray bytes;
    for (int shift = 0; shift < 24; shift += 8)
        bytes.append(char((payload.size() >> shift) & 0xFF));
    bytes.append(char(sequence));
    return bytes + payload;
}

// Writes the lowest byte first, size bytes in all: littleEndian(7, 4) is 07 00 00 00. Bits above
// size * 8 are dropped.
QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// The protocol-10 greeting of a MySQL 5.7 server.
QByteArray mysqlGreeting(const QByteArray &plugin, bool offerTls)
{
    // The capability word is sent split: its low 16 bits first, its high 16 bits later in the
    // greeting. kClientSsl is set only when offerTls is true.
    const quint32 capabilities = kClientMysql | kClientConnectWithDb | kClientProtocol41
                                 | kClientTransactions | kClientSecureConnection
                                 | kClientPluginAuth | (offerTls ? kClientSsl : 0);
    QByteArray payload;
    payload.append(char(10));
    payload.append("5.7.99-hostil");
    payload.append('\0');
    payload.append(littleEndian(7, 4));
    payload.append("abcdefgh");
    payload.append('\0');
    payload.append(littleEndian(capabilities & 0xFFFF, 2));
    payload.append(char(33));
    payload.append(littleEndian(2, 2));
    payload.append(littleEndian(capabilities >> 16, 2));
    payload.append(char(21));
    payload.append(QByteArray(10, '\0'));
    payload.append("ijklmnopqrst");
    payload.append('\0');
    payload.append(plugin);
    payload.append('\0');
    // The greeting is the server's first packet, hence sequence 0.
    return packet(0, payload);
}

QByteArray clearTextSwitch()
{
    QByteArray payload;
    payload.append(char(0xFE));
    payload.append("mysql_clear_password");
    payload.append('\0');
    // Sequence 2 follows the greeting (0) and the client's reply (1), the one packet that readFrom
    // answers with this.
    return packet(2, payload);
}

// Bytes from the upstream server, waiting for their release time.
struct Pending
{
    Clock::time_point at;
    QByteArray bytes;
};

// Per-connection state. upstream stays -1 unless SlowForward connected to forwardPort, and drip
// holds the greeting bytes not yet sent.
struct Client
{
    int fd = -1;
    int upstream = -1;
    bool answeredFirstPacket = false;
    Clock::time_point nextTick;
    QByteArray drip;
    std::vector<Pending> held;
};

// MSG_NOSIGNAL keeps a peer that has closed from raising SIGPIPE. The loop stops at the first
// error or zero-byte send, leaving the rest unsent.
void sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

// Returns a connected descriptor or -1; a created socket that fails to connect is closed first.
int connectLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

struct HostileServer::State
{
    Behaviour behaviour;
    int forwardPort;
    milliseconds hold;
    int listenFd = -1;
    int port = 0;
    int stopPipe[2] = {-1, -1};
    std::thread thread;
    // Guards received only, which the worker appends to while received() copies it from another
    // thread.
    mutable std::mutex mutex;
    QByteArray received;
    std::vector<Client> clients;

    void run();
    void accept();
    void greet(Client &client);
    void tick(Client &client, Clock::time_point now);
    bool readFrom(Client &client);
    bool readUpstream(Client &client);
    void record(const QByteArray &bytes)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        received.append(bytes);
    }
};

void HostileServer::State::accept()
{
    // A failed accept is ignored, and the listening socket is polled again next turn.
    const int fd = ::accept(listenFd, nullptr, nullptr);
    if (fd < 0)
        return;
    Client client;
    client.fd = fd;
    // Due at once, so a keep-alive client gets its first packet, and a dripping one its first
    // byte, on the first turn it is polled.
    client.nextTick = Clock::now();
    if (behaviour == Behaviour::SlowForward)
        client.upstream = connectLoopback(forwardPort);
    greet(client);
    clients.push_back(std::move(client));
}

void HostileServer::State::greet(Client &client)
{
    switch (behaviour) {
    case Behaviour::MySqlDrippingGreeting:
        client.drip = mysqlGreeting("mysql_native_password", false);
        break;
    case Behaviour::MySqlClearTextSwitch:
        sendAll(client.fd, mysqlGreeting("mysql_native_password", false));
        break;
    case Behaviour::MySqlClearTextGreeting:
        sendAll(client.fd, mysqlGreeting("mysql_clear_password", false));
        break;
    case Behaviour::MySqlOffersTls:
        sendAll(client.fd, mysqlGreeting("mysql_native_password", true));
        break;
    case Behaviour::AcceptThenSilent:
    case Behaviour::FirebirdKeepAlive:
    case Behaviour::SlowForward:
        break;
    }
}

void HostileServer::State::tick(Client &client, Clock::time_point now)
{
    // For SlowForward, nextTick never moves from the accept time, so this check never holds back
    // the release of held answers below.
    if (now < client.nextTick)
        return;
    if (behaviour == Behaviour::FirebirdKeepAlive) {
        sendAll(client.fd, QByteArray(kFirebirdOpDummy, sizeof kFirebirdOpDummy));
        client.nextTick = now + kKeepAliveInterval;
    } else if (behaviour == Behaviour::MySqlDrippingGreeting && !client.drip.isEmpty()) {
        // Sends one byte per due tick; once drip is empty, the client just waits.
        sendAll(client.fd, client.drip.left(1));
        client.drip.remove(0, 1);
        client.nextTick = now + kDripInterval;
    }
    // Answers are queued with a fixed hold in arrival order, so their release times rise, and
    // taking from the front keeps the stream in order.
    while (!client.held.empty() && client.held.front().at <= now) {
        sendAll(client.fd, client.held.front().bytes);
        client.held.erase(client.held.begin());
    }
}

bool HostileServer::State::readFrom(Client &client)
{
    char buffer[4096];
    const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
    // Zero (the peer closed) or an error makes run() close this client.
    if (n <= 0)
        return false;
    const QByteArray bytes(buffer, n);
    record(bytes);
    if (client.upstream >= 0)
        sendAll(client.upstream, bytes);
    // Only the first read after the greeting is answered, whatever it holds; later bytes are
    // recorded and otherwise ignored.
    if (behaviour == Behaviour::MySqlClearTextSwitch && !client.answeredFirstPacket) {
        client.answeredFirstPacket = true;
        sendAll(client.fd, clearTextSwitch());
    }
    return true;
}

bool HostileServer::State::readUpstream(Client &client)
{
    char buffer[4096];
    const ssize_t n = ::recv(client.upstream, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    // Held, not sent: tick() writes it to the client once hold has passed.
    client.held.push_back({Clock::now() + hold, QByteArray(buffer, n)});
    return true;
}

void HostileServer::State::run()
{
    for (;;) {
        // Rebuilt every turn. Index 0 is the stop pipe and 1 the listener, then come two entries
        // per client: its socket at 2 + 2i and its upstream at 3 + 2i. A missing upstream goes in
        // as -1, which poll skips.
        std::vector<pollfd> fds{{stopPipe[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
        for (const Client &client : clients) {
            fds.push_back({client.fd, POLLIN, 0});
            fds.push_back({client.upstream, short(client.upstream >= 0 ? POLLIN : 0), 0});
        }
        ::poll(fds.data(), fds.size(), 50);
        // Any event on the stop pipe ends the thread, leaving open sockets for the destructor.
        if (fds[0].revents)
            return;
        // Clients accepted now are polled from the next turn on.
        const std::size_t polled = clients.size();
        if (fds[1].revents & POLLIN)
            accept();
        const Clock::time_point now = Clock::now();
        // With three polled clients, client 1 reads fds[4] and fds[5].
        for (std::size_t i = 0; i < polled; ++i) {
            Client &client = clients[i];
            // POLLHUP and POLLERR also go through recv, whose 0 or -1 marks that side as ended. An
            // upstream that ended with answers still held keeps reporting so each turn, until
            // tick() has sent them all.
            const bool clientOk = !(fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))
                                  || readFrom(client);
            const bool upstreamOk = !(fds[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))
                                    || readUpstream(client);
            tick(client, now);
            // A client that hung up is kept (closed) only as long as its answers are pending.
            if (!clientOk || (!upstreamOk && client.held.empty())) {
                ::close(client.fd);
                if (client.upstream >= 0)
                    ::close(client.upstream);
                // Marked closed here and removed after the loop, so indexes into fds stay aligned
                // while the loop runs.
                client.fd = client.upstream = -1;
            }
        }
        clients.erase(std::remove_if(clients.begin(), clients.end(),
                                     [](const Client &client) { return client.fd < 0; }),
                      clients.end());
    }
}

HostileServer::HostileServer(Behaviour behaviour, int forwardPort, milliseconds hold)
    : m_state(std::make_unique<State>())
{
    m_state->behaviour = behaviour;
    m_state->forwardPort = forwardPort;
    m_state->hold = hold;
    // sin_port stays 0 from value-initialisation, so bind takes a free port, which getsockname
    // then reports.
    m_state->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // On any failure the thread is not started and port stays 0, which is what listening()
    // reports.
    if (m_state->listenFd < 0 || ::pipe(m_state->stopPipe) != 0
        || ::bind(m_state->listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_state->listenFd, 16) != 0
        || ::getsockname(m_state->listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_state->port = ntohs(address.sin_port);
    // The thread gets the raw State pointer; the destructor joins it before m_state is freed.
    m_state->thread = std::thread([state = m_state.get()] { state->run(); });
}

HostileServer::~HostileServer()
{
    // Only a started thread needs waking: the byte makes poll return on stopPipe[0].
    if (m_state->thread.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_state->stopPipe[1], &byte, 1);
        m_state->thread.join();
    }
    for (const Client &client : m_state->clients) {
        ::close(client.fd);
        if (client.upstream >= 0)
            ::close(client.upstream);
    }
    for (const int fd : {m_state->listenFd, m_state->stopPipe[0], m_state->stopPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool HostileServer::listening() const
{
    return m_state->port != 0;
}

int HostileServer::port() const
{
    return m_state->port;
}

QByteArray HostileServer::received() const
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    // Returns a copy taken under the lock, since the worker may append at the same time.
    return m_state->received;
}
