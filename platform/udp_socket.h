#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A non-blocking IPv4 UDP socket of its own: for finding games beside the game's network
// link, and for a master server's one socket. Addresses are a.b.c.d in one number,
// (a << 24) | (b << 16) | (c << 8) | d; ports are in the machine's order.
using UdpSocket = std::intptr_t;
constexpr UdpSocket NoUdpSocket = -1;

// Bound to every local address at `*port`, or at a port the system chooses when it is 0
// (written back to `*port`), and allowed to send to broadcast addresses when `broadcast` is
// set. NoUdpSocket, with `error` saying why, when it cannot be opened.
UdpSocket OpenUdpSocket(bool broadcast, std::uint16_t* port, std::string& error);
void CloseUdpSocket(UdpSocket socket);

// Sends one datagram. A destination that cannot be reached now is not an error: the
// caller asks again later.
void SendDatagram(UdpSocket socket, std::uint32_t ipv4, std::uint16_t port, const void* bytes,
                  std::size_t size);

enum : long { NothingWaiting = -1, DatagramRefused = -2 };
// Takes the next waiting datagram into `buffer`: its length, with its sender's address and
// port; NothingWaiting when none is there; DatagramRefused for one that could not be read
// whole (longer than `size`, or a failed read), which the caller skips.
long ReceiveDatagram(UdpSocket socket, void* buffer, std::size_t size, std::uint32_t* ipv4,
                     std::uint16_t* port);

// Waits until a datagram is there to take, at most `timeoutMs`; false when none came.
bool WaitForDatagram(UdpSocket socket, int timeoutMs);

// "a.b.c.d" in decimal; false for anything else (names are not looked up).
bool ParseIpv4(const char* text, std::uint32_t* ipv4);
