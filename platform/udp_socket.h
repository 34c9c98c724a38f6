#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A non-blocking IPv4 UDP socket of its own: for finding games beside the game's network
// link, and for a master server's one socket. Addresses are a.b.c.d in one number,
// (a << 24) | (b << 16) | (c << 8) | d; ports are in the machine's order.
// The system's own handle; NoUdpSocket is the value of none.
using UdpSocket = std::intptr_t;
constexpr UdpSocket NoUdpSocket = -1;

// Opens `socket` bound to every local address at `*port`, or at a port the system chooses
// when it is 0 (written back to `*port`), and allowed to send to broadcast addresses when
// `broadcast` is set. False, with `error` saying why and `socket` untouched, when it cannot
// be opened.
bool OpenUdpSocket(bool broadcast, std::uint16_t* port, UdpSocket& socket, std::string& error);
void CloseUdpSocket(UdpSocket socket);

// Sends one datagram. A destination that cannot be reached now is not an error: the
// caller asks again later.
void SendDatagram(UdpSocket socket, std::uint32_t ipv4, std::uint16_t port, const void* bytes,
                  std::size_t size);

// What came of taking the next datagram.
enum class Received { Datagram, Nothing, Refused };
// Takes the next waiting datagram into `buffer`: Datagram, with its length in `length` and
// its sender's address and port; Nothing when none is there; Refused for one that could
// not be read whole (longer than `size`, or a failed read), which the caller skips.
Received ReceiveDatagram(UdpSocket socket, void* buffer, std::size_t size, std::size_t& length, std::uint32_t* ipv4,
                         std::uint16_t* port);

// Waits until a datagram is there to take, at most `timeoutMs`; false when none came.
bool WaitForDatagram(UdpSocket socket, int timeoutMs);

// "a.b.c.d" in decimal; false for anything else (names are not looked up).
bool ParseIpv4(const char* text, std::uint32_t* ipv4);
