# Waiting for what a program under test prints. Sourced by the play scripts.

# Waits up to $3 seconds for a line matching $2 in file $1.
wait_for() {
  local i
  for ((i = 0; i < $3 * 5; i++)); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
