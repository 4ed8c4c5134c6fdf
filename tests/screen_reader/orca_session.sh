#!/usr/bin/env bash
# Runs a command beside Orca, the screen reader, on the X display in DISPLAY:
#
#     orca_session.sh COMMAND [ARGUMENTS...]
#
# Everything lives in a scratch home that is removed afterwards: a session bus, the
# accessibility bus, speech-dispatcher with espeak-ng whose audio goes to a file (with no
# sound device speech hangs and Orca gives up on it), and Orca writing its debug log line by
# line to $ORCA_LOG (lines with "SPEECH OUTPUT" are what it says). The command runs once
# Orca has spoken its greeting and has ORCA_LOG in its environment; its exit status is the
# script's.
set -euo pipefail

if [ -z "${ORCA_SESSION_INSIDE:-}" ]; then
    command -v orca >/dev/null || { echo "Orca is not installed: skipped" >&2; exit 77; }
    scratch="$(mktemp -d /tmp/orca-session-XXXXXX)"
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/config/speech-dispatcher" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    cat >"$scratch/.asoundrc" <<ASOUND
pcm.!default {
    type file
    slave.pcm "null"
    file "$scratch/speech.raw"
    format "raw"
}
ASOUND
    { cat /etc/speech-dispatcher/speechd.conf
      echo 'AudioOutputMethod "alsa"'
      echo 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"'
      echo 'DefaultModule espeak-ng'
    } >"$scratch/config/speech-dispatcher/speechd.conf"
    ln -s /etc/speech-dispatcher/modules "$scratch/config/speech-dispatcher/modules"
    ln -s /etc/speech-dispatcher/clients "$scratch/config/speech-dispatcher/clients"
    export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
    export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
    export ORCA_LOG="$scratch/orca.log" ORCA_SESSION_INSIDE=1
    # Orca's own words (roles, keys) in English whatever the caller's language.
    export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=
    status=0
    dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # Orca started speech-dispatcher, which outlives it: stopped by the number it wrote.
    local speech="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
    [ ! -s "$speech" ] || kill "$(cat "$speech")" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
gsettings set org.gnome.desktop.interface toolkit-accessibility true
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

: >"$ORCA_LOG"
# Orca will not start beside another Orca of the same user anywhere on the machine, even on
# another display with buses of its own (two test runs at once, say): this one skips that
# look round, and is otherwise Debian's Orca as it is.
cat >"$HOME/orca_here.py" <<'PYTHON'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
command = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(command)
command.otherOrcas = lambda: []
sys.exit(command.main())
PYTHON
script -q -f -c "/usr/bin/python3 $HOME/orca_here.py --debug-file=/dev/stdout" "$ORCA_LOG" \
    >/dev/null 2>&1 </dev/null &
pids+=($!)
# Orca is listening once it has said its first words.
for _ in $(seq 300); do grep -q "SPEECH OUTPUT" "$ORCA_LOG" && break; sleep 0.1; done
grep -q "SPEECH OUTPUT" "$ORCA_LOG" || { echo "Orca said nothing in 30 s" >&2; tail -n 40 "$ORCA_LOG" >&2; exit 1; }
"$@"
