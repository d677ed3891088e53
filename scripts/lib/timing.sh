# Sourced by the scripts that report how long their steps take.
# timed NAME COMMAND...: runs COMMAND and prints "NAME took W s (CPU C s)": wall time and the
# CPU time of every process it ran (user and system, read from this shell's count of its
# waited-for children), so that other work on the machine does not count. Returns COMMAND's
# status.
cpu_ticks() { awk '{ print $16 + $17 }' "/proc/$$/stat"; }
clock_ticks() { getconf CLK_TCK 2>/dev/null || echo 100; }
timed() {
  local name=$1 start=$SECONDS ticks rc=0
  shift
  ticks=$(cpu_ticks)
  "$@" || rc=$?
  echo "$name took $((SECONDS - start)) s (CPU $((($(cpu_ticks) - ticks) / $(clock_ticks))) s)"
  return $rc
}
