/*
 * Wraps non-blocking IPv4 UDP sockets. OpenUdpSocket binds on all interfaces and reports the port
 * it got; ReceiveDatagram never blocks, so callers wait with WaitForDatagram first. Addresses and
 * ports cross this interface in host byte order, and SocketAddress and ntohl/ntohs convert them.
 */
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
sockaddr_in SocketAddress(std::uint32_t ipv4, std::uint16_t port) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    // The socket calls want network byte order.
    s.sin_addr.s_addr = htonl(ipv4);
    s.sin_port = htons(port);
    return s;
}
}  // namespace

UdpSocket OpenUdpSocket(bool broadcast, std::uint16_t* port, std::string& error) {
    // Non-blocking so recvfrom returns at once; close-on-exec keeps the socket out of child
    // processes.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        error = std::strerror(errno);
        return NoUdpSocket;
    }
    const int allowed = broadcast ? 1 : 0;
    // A null port or port 0 lets the system choose one.
    sockaddr_in any = SocketAddress(INADDR_ANY, port ? *port : 0);
    socklen_t length = sizeof any;
    // SO_BROADCAST is set either way; any failing step closes the socket and reports errno's
    // reason.
    if (::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &allowed, sizeof allowed) != 0 ||
        ::bind(s, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&any), &length) != 0) {
        error = std::strerror(errno);
        ::close(s);
        return NoUdpSocket;
    }
    // getsockname gives the port actually bound, such as the one the system chose for 0.
    if (port) *port = ntohs(any.sin_port);
    return s;
}

void CloseUdpSocket(UdpSocket socket) {
    if (socket != NoUdpSocket) ::close(int(socket));
}

void SendDatagram(UdpSocket socket, std::uint32_t ipv4, std::uint16_t port, const void* bytes,
                  std::size_t size) {
    const sockaddr_in to = SocketAddress(ipv4, port);
    ::sendto(int(socket), bytes, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

long ReceiveDatagram(UdpSocket socket, void* buffer, std::size_t size, std::uint32_t* ipv4,
                     std::uint16_t* port) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(int(socket), buffer, size, 0, reinterpret_cast<sockaddr*>(&from), &length);
    // An empty queue gives NothingWaiting, which is kept apart from DatagramRefused for real
    // errors or a non-IPv4 sender.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return NothingWaiting;
    if (n < 0 || from.sin_family != AF_INET) return DatagramRefused;
    if (ipv4) *ipv4 = ntohl(from.sin_addr.s_addr);
    if (port) *port = ntohs(from.sin_port);
    return long(n);
}

bool WaitForDatagram(UdpSocket socket, int timeoutMs) {
    pollfd p{int(socket), POLLIN, 0};
    // False on timeout or poll error; a timeout of 0 returns at once and a negative one waits
    // indefinitely.
    return ::poll(&p, 1, timeoutMs) > 0;
}

bool ParseIpv4(const char* text, std::uint32_t* ipv4) {
    in_addr address{};
    // Only dotted-quad text is accepted; ipv4 may be null to check the text alone.
    if (!text || inet_pton(AF_INET, text, &address) != 1) return false;
    if (ipv4) *ipv4 = ntohl(address.s_addr);
    return true;
}
