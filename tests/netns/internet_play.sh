#!/usr/bin/env bash
# Internet play in network namespaces that this test makes and removes itself (root needed,
# as CI runs; skipped with status 77 otherwise). A public network of documentation addresses
# holds the master server, a STUN server and a dedicated host; two home networks sit behind
# routers that masquerade with nftables, r1 running miniupnpd (UPnP IGD and NAT-PMP), r2 not:
#
#   srv 203.0.113.10 --- wan (203.0.113.1 | bridge 198.51.100.254) --- r1 198.51.100.1 [miniupnpd] --- h1 192.168.1.10
#                                                                  `-- r2 198.51.100.2 [plain NAT] --- h2 192.168.2.10
#
# Shown: a host behind each router is listed by the master at its router's public address
# and game port (its announcements leave from the game port), r1 forwards h1's port while h1
# hosts and no longer once it stops, r2 forwards nothing, a forged announcement is not
# listed, and a home machine reaches the dedicated host. Nothing has a route out of the
# namespaces; every wait is bounded; every process is stopped by its PID and every namespace
# deleted at the end, whatever happens.
#   internet_play.sh MASTER NETNS_PEER [CORVELANE_DIR]
set -u
master_bin=$1
peer_bin=$2
game_dir=${3:+$(cd "$3" 2>/dev/null && pwd)}
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "making network namespaces needs root"
ip netns list >/dev/null 2>&1 || skip "'ip netns' is not available here"
for tool in nft miniupnpd python3; do
  command -v $tool >/dev/null || [ -x /usr/sbin/$tool ] || skip "$tool is not installed (tools/deps.sh installs it)"
done
miniupnpd=$(command -v miniupnpd || echo /usr/sbin/miniupnpd)

P=${NS_PREFIX:-cvi$$}
RUN=$(mktemp -d)
NSS="wan srv r1 r2 h1 h2"
T0=$(date +%s.%N)
passed=0
failed=0

el() { awk -v a="$T0" -v b="$(date +%s.%N)" 'BEGIN{printf "%6.2f", b-a}'; }
log() { echo "[$(el)s] $*"; }
pass() { log "PASS: $*"; passed=$((passed + 1)); }
fail() { log "FAIL: $*"; failed=$((failed + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
nsx() { local n=$1; shift; ip netns exec "$P-$n" "$@"; }
# A program in the background in a namespace, its output in $RUN/NAME.log, its PID kept.
bg() { local n=$1 name=$2; shift 2; ip netns exec "$P-$n" "$@" >"$RUN/$name.log" 2>&1 & echo $! >>"$RUN/pids"; echo $! >"$RUN/$name.pid"; }
waitfor() { local i; for ((i = 0; i < $3 * 10; i++)); do grep -qE "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done; return 1; }
# Signals a PID of ours only while it still lives in one of our namespaces.
ours() { case "$(ip netns identify "$1" 2>/dev/null)" in "$P"-*) return 0 ;; esac; return 1; }
stop() {
  local pid i
  pid=$(cat "$RUN/$1.pid")
  ours "$pid" && kill "$pid"
  for ((i = 0; i < 50; i++)); do ours "$pid" || return 0; sleep 0.1; done
  ours "$pid" && kill -9 "$pid"
  return 1
}
teardown() {
  local pid
  if [ -f "$RUN/pids" ]; then
    while read -r pid; do ours "$pid" && kill "$pid"; done <"$RUN/pids"
    sleep 0.5
    while read -r pid; do ours "$pid" && kill -9 "$pid"; done <"$RUN/pids"
  fi
  for n in $NSS; do ip netns del "$P-$n" 2>/dev/null; done
  rm -rf "$RUN"
}
trap teardown EXIT
: >"$RUN/pids"

# --- the namespaces, as in a home: routers that drop what nobody asked for ---------------
for n in $NSS; do
  ip netns add "$P-$n" || { fail "namespace $n"; exit 1; }
  ip -n "$P-$n" link set lo up
  nsx "$n" sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1
done
ip -n "$P-wan" link add br0 type bridge
ip -n "$P-wan" addr add 198.51.100.254/24 dev br0
ip -n "$P-wan" link set br0 up
ip -n "$P-wan" link add srv type veth peer name eth0 netns "$P-srv"
ip -n "$P-wan" addr add 203.0.113.1/24 dev srv
ip -n "$P-wan" link set srv up
nsx wan sysctl -qw net.ipv4.ip_forward=1
ip -n "$P-srv" addr add 203.0.113.10/24 dev eth0
ip -n "$P-srv" link set eth0 up
ip -n "$P-srv" route add default via 203.0.113.1
for i in 1 2; do
  ip -n "$P-r$i" link add wan0 type veth peer name r$i netns "$P-wan"
  ip -n "$P-wan" link set r$i master br0 up
  ip -n "$P-r$i" addr add 198.51.100.$i/24 dev wan0
  ip -n "$P-r$i" link set wan0 up
  ip -n "$P-r$i" route add default via 198.51.100.254
  ip -n "$P-r$i" link add lan0 type veth peer name eth0 netns "$P-h$i"
  ip -n "$P-r$i" addr add 192.168.$i.1/24 dev lan0
  ip -n "$P-r$i" link set lan0 up
  nsx r$i sysctl -qw net.ipv4.ip_forward=1
  ip -n "$P-h$i" addr add 192.168.$i.10/24 dev eth0
  ip -n "$P-h$i" link set eth0 up
  ip -n "$P-h$i" route add default via 192.168.$i.1
  # miniupnpd's chains are made here: it does not make them itself.
  nsx r$i nft -f - <<NFT || { fail "nftables in r$i"; exit 1; }
table inet filter {
  chain input { type filter hook input priority filter; policy drop;
    ct state established,related accept; iifname "lo" accept; iifname "lan0" accept; }
  chain forward { type filter hook forward priority filter; policy drop;
    ct state established,related accept; iifname "lan0" oifname "wan0" accept; jump miniupnpd; }
  chain miniupnpd { }
  chain prerouting { type nat hook prerouting priority dstnat; policy accept; jump prerouting_miniupnpd; }
  chain postrouting { type nat hook postrouting priority srcnat; policy accept;
    jump postrouting_miniupnpd; oifname "wan0" ip saddr 192.168.$i.0/24 masquerade; }
  chain prerouting_miniupnpd { }
  chain postrouting_miniupnpd { }
}
NFT
done
log "namespaces ready"

# --- the public servers, then miniupnpd, which learns its public address by STUN (it counts
# the documentation addresses as reserved, and forwards nothing without STUN) -------------
bg srv stun python3 "$here/netns_udp.py" stun 3478
bg srv master "$master_bin" --port 28900
waitfor "$RUN/stun.log" LISTEN 5 || fail "STUN server"
check "the master says its port" waitfor "$RUN/master.log" '^Master listening on port 28900$' 5
cat >"$RUN/miniupnpd.conf" <<CONF
ext_ifname=wan0
listening_ip=lan0
http_port=5000
enable_upnp=yes
enable_natpmp=yes
secure_mode=yes
ipv6_disable=yes
system_uptime=yes
ext_perform_stun=yes
ext_stun_host=203.0.113.10
ext_stun_port=3478
upnp_table_name=filter
upnp_nat_table_name=filter
upnp_forward_chain=miniupnpd
upnp_nat_chain=prerouting_miniupnpd
upnp_nat_postrouting_chain=postrouting_miniupnpd
uuid=3d3cec3a-8cf0-11e0-98ee-001a6b5ce7a1
allow 1024-65535 192.168.1.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
CONF
bg r1 miniupnpd "$miniupnpd" -d -f "$RUN/miniupnpd.conf" -P "$RUN/miniupnpd.pidfile"
waitfor "$RUN/miniupnpd.log" 'HTTP listening' 15 && waitfor "$RUN/miniupnpd.log" 'Port forwarding is now enabled' 5 ||
  { fail "miniupnpd did not come up: $(tail -5 "$RUN/miniupnpd.log")"; exit 1; }
if [ -n "$game_dir" ] && [ -x "$game_dir/Corvelane" ]; then
  mkdir "$RUN/dedicated"
  ln -s "$game_dir/Corvelane" "$game_dir/libravik.so" "$game_dir/BORG9.ttf" "$game_dir/ResourceART" "$RUN/dedicated/"
  (cd "$RUN/dedicated" && bg srv dedicated ./Corvelane --dedicated --host 28420 --name Public)
fi
log "servers up"

# --- a host behind each router, each asking its router to forward its port ---------------
mapped() { nsx r1 nft list chain inet filter prerouting_miniupnpd >"$RUN/nft.txt"; grep -q 'dport 28420 .*dnat' "$RUN/nft.txt"; }
! mapped || fail "r1 forwards 28420 before anyone asked"
bg h1 host1 "$peer_bin" host --master 203.0.113.10:28900 --name "Home one" --forward
bg h2 host2 "$peer_bin" host --master 203.0.113.10:28900 --name "Home two" --forward
check "r1 forwards h1's game port by UPnP" waitfor "$RUN/host1.log" \
  '^The router forwards UDP 28420 to this machine \(UPnP\); its public address is 198.51.100.1$' 10
check "r1 holds the mapping" mapped
cat "$RUN/nft.txt"
check "r2 forwards nothing, and h2 says why" waitfor "$RUN/host2.log" '^The router does not forward UDP 28420: .+' 10
check "h1 is listed at r1's public address and its game port" waitfor "$RUN/host1.log" '^Listed as 198.51.100.1:28420$' 10
check "h2 is listed at r2's public address and its game port" waitfor "$RUN/host2.log" '^Listed as 198.51.100.2:28420$' 10

# --- a forger in the internet's core claims a game at r2's address -----------------------
nsx wan python3 "$here/netns_udp.py" forge 198.51.100.2 28499 203.0.113.10 28900 Forged >"$RUN/forge.log" 2>&1
check "the forger got its own challenge and sent the forgeries" grep -q '^FORGED' "$RUN/forge.log"
nsx srv "$peer_bin" list --master 203.0.113.10:28900 >"$RUN/list.log" 2>&1
cat "$RUN/list.log"
check "the master lists h1's game" grep -qx '198.51.100.1:28420 Home one' "$RUN/list.log"
check "the master lists h2's game" grep -qx '198.51.100.2:28420 Home two' "$RUN/list.log"
check "the master lists no forged game" bash -c "! grep -q 'Forged\|28499' '$RUN/list.log'"

# --- who can be reached from where --------------------------------------------------------
check "the public network reaches h1 through r1's mapping" \
  nsx srv "$peer_bin" query 198.51.100.1:28420 --seconds 3
check "the public network cannot reach h2 behind the plain router" \
  bash -c "! ip netns exec $P-srv '$peer_bin' query 198.51.100.2:28420 --seconds 2 >/dev/null"
if [ -f "$RUN/dedicated.pid" ]; then
  check "the dedicated host says its port" waitfor "$RUN/dedicated.log" '^Hosting on port 28420' 30
  check "a home machine reaches the dedicated host" nsx h2 "$peer_bin" query 203.0.113.10:28420 --seconds 3
fi

# --- h1 stops: the mapping goes with it ----------------------------------------------------
check "h1 stops on SIGTERM" stop host1
check "h1 said it stopped" grep -q '^Stopped$' "$RUN/host1.log"
check "r1 no longer forwards 28420" bash -c "! { $(declare -f nsx mapped); P=$P RUN=$RUN mapped; }"
# A fresh source port: a flow answered before the removal would still pass.
check "the public network no longer reaches h1" \
  bash -c "! ip netns exec $P-srv '$peer_bin' query 198.51.100.1:28420 --seconds 2 >/dev/null"

check "the master stops on SIGTERM" stop master
check "the master took both forgeries and refused their challenges" \
  grep -qE ' 2 announcements with a wrong challenge$' "$RUN/master.log"

for f in "$RUN"/*.log; do echo "--- $(basename "$f")"; tail -n 8 "$f"; done
log "$passed passed, $failed failed"
[ $failed = 0 ]
