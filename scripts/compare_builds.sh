#!/usr/bin/env bash
# Compares what two builds of the desktop program do, to check that a refactoring changed
# nothing: run it with the program built before the change and the one built after it.
#
#   scripts/compare_builds.sh BEFORE_PROGRAM AFTER_PROGRAM
#
# Both programs run headless on every command line the tests and the documentation use (the
# command-line test, the web page's test, the desktop test, the install check, the examples of
# docs/guide.md, the bad arguments that exit with status 2 and the writes that fail with 1),
# each under LC_ALL=C.UTF-8 and LC_ALL=de_DE.UTF-8 and with no --language, --language en and
# --language el in front of its arguments. Each run starts in the same empty folder, so that
# the paths it prints are the same. Exit status, standard output, standard error and every
# file the run leaves in its folder are compared byte for byte; each difference is printed.
# Exits with 0 when there is none, 1 when there is one, 2 when it cannot compare.
# The runs follow one another; the whole takes a few minutes.
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BEFORE_PROGRAM AFTER_PROGRAM" >&2
    exit 2
fi
before=$(realpath "$1") && after=$(realpath "$2") || exit 2
for program in "$before" "$after"; do
    [ -x "$program" ] || { echo "compare_builds: $program is not a program" >&2; exit 2; }
done
# Without the locale both programs would fall back to C and agree on everything.
if ! locale -a | grep -qix 'de_DE.utf-\?8'; then
    echo "compare_builds: the de_DE.UTF-8 locale is missing; scripts/setup.sh generates it" >&2
    exit 2
fi

work=$(mktemp -d /tmp/compare-builds-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Each case is a line of bash run in an empty folder: K is the program with the language in
# front of the arguments, $RUN a whole default run.
# shellcheck disable=SC2016 # expanded where the case runs
cases=(
    # The command-line test.
    'K $RUN --save-csv run.csv --press graph --save-graph graph.png --print-state'
    'K --headless --set vx=40 --press start --run --save-csv run.csv --save-quantities q.csv --print-state'
    'K --headless --set field=20 --toggle foucault --press start --run --press graph --save-csv foucault.csv --print-state'
    'K --headless --toggle forces --save-png start.png --probe 10.3,69.2 --save-png early.png --press start --run --save-png run.png --probe 10.3,69.2 --save-png probe.png'
    'K --headless --print-state --press continue --tick 5 --print-state --press start --tick 3 --print-state --press step --tick 2 --print-state --press continue --tick 1 --print-state --press stop --print-state --toggle curvature --set spring=-50 --print-state --set field=-20 --print-state --toggle foucault --set vx=-35 --print-state --set timestep=1000 --set scale=3 --print-state --press start --print-state'
    'K $RUN --save-csv x.csv --save-png x.png --jump'
    'K $RUN --save-csv x.csv --save-png x.png --set gravity=2'
    'K $RUN --save-csv x.csv --save-png x.png --set field=101'
    'K $RUN --save-csv x.csv --save-png x.png --set vx=1.5'
    'K $RUN --save-csv x.csv --save-png x.png --tick'
    'K $RUN --save-csv x.csv --save-png x.png --save-graph g.png'
    'K $RUN --save-csv x.csv --save-png x.png --save-quantities'
    'K --headless --save-csv no-such-folder/x.csv --print-state'
    'K --headless --screen-height 600 --press graph --save-png main.png --save-graph graph.png'
    'K --help'
    'K --version'
    'K $RUN --press graph --save-csv - --save-csv file'
    'K $RUN --press graph --save-quantities - --save-quantities file'
    'K $RUN --press graph --save-png - --save-png file'
    'K $RUN --press graph --save-graph - --save-graph file'
    'mkfifo p; timeout 60 cat p > copy & K $RUN --save-csv p; status=$?; wait; exit $status'
    'mkfifo ready; timeout 60 perl -MIO::Socket::UNIX -e '\''$s = IO::Socket::UNIX->new(Local => "s", Listen => 1) or die; open R, ">ready"; close R; $c = $s->accept; open F, ">copy"; local $/; print F <$c>'\'' & timeout 60 cat ready; K $RUN --save-csv s; status=$?; wait; exit $status'
    '{ echo first; K $RUN --save-csv /dev/stdout; } >> out'
    'K $RUN --save-csv - | head -c 1 >/dev/null'
    'mknod full c 1 7 2>/dev/null || ln -s /dev/full full; K $RUN --save-png full'
    'mkdir d; K $RUN --save-csv d'
    'mkdir d; K $RUN --save-quantities d'
    'echo old > f; ln -s f l; ulimit -f 8; K $RUN --save-csv f'
    'echo old > f; ln -s f l; ulimit -f 8; K $RUN --save-csv l'
    'K $RUN --save-csv none/x.csv'
    # More bad arguments.
    'K --headless --language xx --print-state'
    'K --headless --screen-height 100 --print-state'
    'K --headless --screen-height=4321'
    'K --headless --run=1'
    'K --headless --probe 1'
    'K --headless --toggle lights'
    'K --headless --press pause'
    'K --headless --save-insight i.png'
    'K --headless --save-csv - --print-state'
    'K --help=1'
    # The web page's test: the desktop's pictures, messages and CSV at the page's screens.
    'K --headless --screen-height 600 --press start --run --save-png main.png --save-csv run.csv'
    'K --headless --screen-height 600 --toggle foucault --toggle forces --toggle curvature --press start --run --press graph --save-png main.png --save-csv run.csv --save-graph graph.png'
    'K --headless --screen-height 600 --toggle forces --press start --run --probe -35.5,20.25 --save-png main.png --save-csv run.csv'
    'K --headless --screen-height 600 --press start --tick 300 --set timestep=1200 --run --save-png main.png --save-csv run.csv'
    'K --headless --screen-height 600 --set spring=100 --set timestep=2000 --toggle forces --toggle curvature --press start --run --press graph --save-png main.png --save-csv run.csv --save-graph graph.png'
    'K --headless --screen-height 600 --set spring=10 --set field=20 --toggle foucault --toggle forces --toggle curvature --press start --run --press graph --save-png main.png --save-csv run.csv --save-graph graph.png'
    'K --headless --screen-height 600 --press start --run --save-png main.png --save-csv run.csv --save-quantities quantities.csv'
    'K --headless --screen-height 600 --press start --run --set spring=12 --set field=40 --save-png main.png --save-csv run.csv'
    'K --headless --screen-height 600 --set spring=-20 --set field=8 --set field=9 --set vx=60 --toggle foucault --press start --run --save-png main.png --save-csv run.csv'
    'K --headless --screen-height 600 --language el --set spring=-20 --press start --run --press graph --save-png main.png --save-csv run.csv --save-graph graph.png'
    'K --headless --screen-height 390 --toggle forces --press start --run --save-png main.png --save-csv run.csv'
    'K --headless --screen-height 368 --toggle forces --save-png main.png --save-csv run.csv'
    'K --headless --screen-height 820 --toggle forces --save-png main.png --save-csv run.csv'
    # The desktop test and the install check.
    'K $RUN --press graph'
    'K $RUN --save-csv -'
    'K $RUN --probe 0,70 --save-png probe.png'
    'K $RUN --save-png installed.png --save-csv installed.csv'
    # The examples of the user's guide and the performance figures.
    'K --headless --press start --tick 250 --save-png quarter.png'
    'K $RUN --save-png run.png'
    'K --headless --toggle forces --press start --run --probe 10,20 --save-png probe.png'
    'K --headless --insight --press start --run --save-insight insight.png'
    'K --headless --insight --toggle foucault --press start --run --probe 0,70 --save-insight insight.png --save-png main.png'
    'K --headless --insight --set spring=-20 --set field=8 --set vx=60 --press start --run --save-insight insight.png'
    'K --headless --set scale=2 --press start --run --save-png small.png'
    'K $RUN --press graph --save-graph graph.png'
    'K $RUN --save-csv run.csv'
    'K $RUN --save-quantities q.csv'
    'K --headless --press step --print-state'
    'K $RUN --save-csv - | cat > piped.csv'
    'K $RUN --press graph --save-png a.png --save-graph b.png --save-csv c.csv'
)
# Only without arguments: the headless demo a machine with no display runs.
plain_cases=(
    'K'
)

differences=0
runs=0

# run PROGRAM LANGUAGE LOCALE CASE RESULT: the case in the empty folder $work/run, then its
# output, status and folder kept under the name RESULT.
run() {
    rm -rf "$work/run" && mkdir "$work/run"
    (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL="$3" program="$1" language="$2" \
        timeout 300 bash -c 'set -o pipefail; K() { "$program" $language "$@"; }
RUN="--headless --press start --run"
'"$4") >"$5.out" 2>"$5.err"
    echo $? >"$5.status"
    mv "$work/run" "$5.files"
}

# What a folder holds: each entry's type and path, a link's target.
listing() {
    (cd "$1" && find . -mindepth 1 -printf '%y %P %l\n' | sort)
}

differ() {
    echo "$label: $*"
    differences=$((differences + 1))
}

# Text (no NUL byte) shows the first lines that differ; anything else the first byte.
is_text() {
    tr -d '\000' <"$1" | cmp -s - "$1"
}
show() {
    if is_text "$1" && is_text "$2"; then
        diff -a "$1" "$2" | head -n 12 | sed 's/^/    /'
    else
        cmp "$1" "$2" 2>&1 | sed "s|$work/||g; s/^/    /"
    fi
}

compare() {
    local a=$work/before b=$work/after name
    if ! cmp -s "$a.status" "$b.status"; then
        differ "exit status $(cat "$a.status") before, $(cat "$b.status") after"
    fi
    for name in out err; do
        if ! cmp -s "$a.$name" "$b.$name"; then
            differ "standard $([ $name = out ] && echo output || echo error) differs (< before, > after)"
            show "$a.$name" "$b.$name"
        fi
    done
    if ! diff <(listing "$a.files") <(listing "$b.files") >"$work/listing.diff"; then
        differ "the files written differ (< before, > after)"
        sed 's/^/    /' "$work/listing.diff"
    fi
    while read -r name; do
        if [ ! -f "$b.files/$name" ] || [ -L "$b.files/$name" ]; then
            continue
        fi
        if ! cmp -s "$a.files/$name" "$b.files/$name"; then
            differ "file $name differs (< before, > after)"
            show "$a.files/$name" "$b.files/$name"
        fi
    done < <(cd "$a.files" && find . -type f -printf '%P\n')
}

check() {
    local locale=$1 language=$2 case=$3
    label="[LC_ALL=$locale${language:+ $language}] $case"
    run "$before" "$language" "$locale" "$case" "$work/before"
    run "$after" "$language" "$locale" "$case" "$work/after"
    compare
    rm -rf "$work/before".* "$work/after".*
    runs=$((runs + 1))
}

for locale in C.UTF-8 de_DE.UTF-8; do
    for case in "${plain_cases[@]}"; do
        check "$locale" "" "$case"
    done
    for language in "" "--language en" "--language el"; do
        for case in "${cases[@]}"; do
            check "$locale" "$language" "$case"
        done
    done
done

echo "compare_builds: $runs command lines run by both programs, $differences differences"
[ "$differences" -eq 0 ]
