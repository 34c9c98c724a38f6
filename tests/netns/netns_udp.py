#!/usr/bin/python3
"""UDP helpers of the internet test bed (standard library only):

  netns_udp.py stun PORT
      a minimal RFC 5389 binding responder: the router learns its public address from it
  netns_udp.py forge FROM_IP FROM_PORT MASTER_IP MASTER_PORT NAME
      a forger's announcement: it asks the master for a challenge of its own, then sends an
      announcement with that challenge, and one with a guessed one, as if from FROM_IP:FROM_PORT
      (a raw socket that writes its own source address)
"""
import socket
import struct
import sys


def out(*a):
    print(*a, flush=True)


def stun(port):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("0.0.0.0", port))
    out("LISTEN %d" % port)
    while True:
        data, (ip, sport) = s.recvfrom(2048)
        if len(data) < 20 or data[0:2] != b"\x00\x01":
            continue
        cookie, tid = data[4:8], data[8:20]
        xaddr = struct.unpack("!I", socket.inet_aton(ip))[0] ^ 0x2112A442
        attr = struct.pack("!HHBBHI", 0x0020, 8, 0, 1, sport ^ 0x2112, xaddr)
        attr += struct.pack("!HHBBH4s", 0x0001, 8, 0, 1, sport, socket.inet_aton(ip))
        s.sendto(struct.pack("!HH4s12s", 0x0101, len(attr), cookie, tid) + attr, (ip, sport))


def announcement(challenge, name):
    # "CVMA", version 1, the challenge, build, port, rules, people, free, the name.
    body = struct.pack("<QQHBBBB", challenge, 0x0123456789ABCDEF, 28420, 1, 1, 7, len(name)) + name.encode()
    return b"CVMA\x01" + body


def forge(from_ip, from_port, master_ip, master_port, name):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.settimeout(2.0)
    s.sendto(b"CVMH\x01" + bytes(19), (master_ip, master_port))
    data, _ = s.recvfrom(2048)
    if data[:5] != b"CVMC\x01":
        out("NO-CHALLENGE")
        return 1
    own = struct.unpack("<Q", data[5:13])[0]
    raw = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_RAW)
    for challenge in (own, 0x1122334455667788):
        payload = announcement(challenge, name)
        udp = struct.pack("!HHHH", from_port, master_port, 8 + len(payload), 0) + payload
        ip = struct.pack("!BBHHHBBH4s4s", 0x45, 0, 20 + len(udp), 0, 0, 64, socket.IPPROTO_UDP, 0,
                         socket.inet_aton(from_ip), socket.inet_aton(master_ip))
        raw.sendto(ip + udp, (master_ip, 0))
    out("FORGED %s:%d" % (from_ip, from_port))
    return 0


if __name__ == "__main__":
    a = sys.argv[1:]
    if a and a[0] == "stun":
        stun(int(a[1]))
    elif a and a[0] == "forge":
        sys.exit(forge(a[1], int(a[2]), a[3], int(a[4]), a[5]))
    else:
        out(__doc__)
        sys.exit(2)
