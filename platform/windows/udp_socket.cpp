/*
 * Wraps Winsock UDP for the game's network code: OpenUdpSocket makes a non-blocking IPv4 socket
 * bound to every local address, and the other functions send on it, receive from it and wait on
 * it. Addresses and ports cross this interface in host byte order and are turned to network order
 * only inside sockaddr_in. Each opened socket holds one WSAStartup reference, which CloseUdpSocket
 * or a failed open gives back.
 */
#include "platform/windows/win32.h"

#include <mswsock.h>
#include <ws2tcpip.h>

#include <string>

#include "platform/udp_socket.h"

namespace {

sockaddr_in SocketAddress(std::uint32_t ipv4, std::uint16_t port) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_addr.s_addr = htonl(ipv4);
    s.sin_port = htons(port);
    return s;
}

std::string SocketError(int code) {
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(code), 0, text,
                   sizeof text, nullptr);
    std::string reason(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    // The line breaks the system puts at the end of its messages are cut; a code with no message
    // at all gives "socket error N".
    return reason.empty() ? "socket error " + std::to_string(code) : reason;
}

// Winsock counts its users: each socket's opening adds one and its closing takes it away.
bool StartWinsock() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

}  // namespace

UdpSocket OpenUdpSocket(bool broadcast, std::uint16_t* port, std::string& error) {
    if (!StartWinsock()) {
        error = "Winsock cannot be started";
        return NoUdpSocket;
    }
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET) {
        error = SocketError(WSAGetLastError());
        // Every failure after a successful start calls WSACleanup, so the start count stays
        // balanced.
        WSACleanup();
        return NoUdpSocket;
    }
    u_long nonBlocking = 1;
    const BOOL allowed = broadcast ? TRUE : FALSE;
    // A query to a port where nothing listens would make the next read fail: not here.
    BOOL reportUnreachable = FALSE;
    DWORD returned = 0;
    // A null `port` binds port 0, which lets the system choose a free one, and reports nothing
    // back.
    sockaddr_in any = SocketAddress(INADDR_ANY, port ? *port : 0);
    int length = sizeof any;
    // The steps short-circuit, so the first one to fail gives the error; getsockname then reads
    // back the port the system actually bound, which differs from the request when 0 was asked.
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0 ||
        WSAIoctl(s, SIO_UDP_CONNRESET, &reportUnreachable, sizeof reportUnreachable, nullptr, 0, &returned,
                 nullptr, nullptr) != 0 ||
        ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&allowed), sizeof allowed) != 0 ||
        ::bind(s, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&any), &length) != 0) {
        error = SocketError(WSAGetLastError());
        ::closesocket(s);
        WSACleanup();
        return NoUdpSocket;
    }
    if (port) *port = ntohs(any.sin_port);
    return UdpSocket(s);
}

void CloseUdpSocket(UdpSocket socket) {
    // NoUdpSocket is ignored, so a failed open is never cleaned up a second time.
    if (socket == NoUdpSocket) return;
    ::closesocket(SOCKET(socket));
    WSACleanup();
}

void SendDatagram(UdpSocket socket, std::uint32_t ipv4, std::uint16_t port, const void* bytes,
                  std::size_t size) {
    const sockaddr_in to = SocketAddress(ipv4, port);
    ::sendto(SOCKET(socket), static_cast<const char*>(bytes), int(size), 0, reinterpret_cast<const sockaddr*>(&to),
             sizeof to);
}

long ReceiveDatagram(UdpSocket socket, void* buffer, std::size_t size, std::uint32_t* ipv4,
                     std::uint16_t* port) {
    sockaddr_in from{};
    int length = sizeof from;
    const int n = ::recvfrom(SOCKET(socket), static_cast<char*>(buffer), int(size), 0,
                             reinterpret_cast<sockaddr*>(&from), &length);
    // The outputs are written only for a real datagram; a read that would block answers
    // NothingWaiting, while any other error (a datagram larger than `size`, for one) or a sender
    // that is not IPv4 answers DatagramRefused.
    if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) return NothingWaiting;
    if (n == SOCKET_ERROR || from.sin_family != AF_INET) return DatagramRefused;
    if (ipv4) *ipv4 = ntohl(from.sin_addr.s_addr);
    if (port) *port = ntohs(from.sin_port);
    return long(n);
}

bool WaitForDatagram(UdpSocket socket, int timeoutMs) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(SOCKET(socket), &readable);
    // Example: 1500 ms becomes 1 s and 500000 µs. Winsock ignores select's first argument, and
    // false covers both the timeout and an error.
    timeval wait{timeoutMs / 1000, timeoutMs % 1000 * 1000};
    return ::select(0, &readable, nullptr, nullptr, &wait) > 0;
}

bool ParseIpv4(const char* text, std::uint32_t* ipv4) {
    in_addr address{};
    // Only dotted-decimal IPv4 text is accepted; with a null `ipv4` the call just tests the text.
    if (!text || inet_pton(AF_INET, text, &address) != 1) return false;
    if (ipv4) *ipv4 = ntohl(address.s_addr);
    return true;
}
