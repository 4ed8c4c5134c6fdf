#!/bin/bash
# Runs a command with its whole process tree held to a share of one processor, as on a slower
# machine: every thread of the browser slowed alike. DevTools' CPU slowdown slows only the
# page's main thread and leaves the browser's own threads at full speed, among them the one
# that compiles the WebAssembly for speed. By hand, not a test; root and the cgroup (v1) cpu
# controller at /sys/fs/cgroup/cpu:
#
#   tests/web/slow_machine.sh PERCENT command...
#   tests/web/slow_machine.sh 25 node tests/web/realtime_bench.mjs --rate 1 --phone
set -euo pipefail
percent=$1
shift
group=/sys/fs/cgroup/cpu/kentrikh-slow
mkdir -p "$group"
# Short periods, so that the share is spread evenly over each display frame.
echo 10000 >"$group/cpu.cfs_period_us"
echo $((percent * 100)) >"$group/cpu.cfs_quota_us"
echo $$ >"$group/cgroup.procs"
exec "$@"
