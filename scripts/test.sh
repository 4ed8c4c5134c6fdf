#!/usr/bin/env bash
# Builds everything and runs every test, then builds a second tree with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests again there, and runs the fuzzers; exits
# non-zero when a test fails or a sanitizer or a fuzzer reports anything.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=${JOBS:-2}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Every test once more where numbers are written with a decimal comma and the tools answer
# in German; the sweep only once: its numbers never become text, and it takes a minute.
# The screen reader's check runs in English whatever the language around it: once.
LC_ALL=de_DE.UTF-8 ctest --test-dir build --output-on-failure -j"$jobs" -E '^(sweep|screen_reader)$'

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKENTRIKH_SANITIZE=ON -DKENTRIKH_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# Every report ends its test program with a failure: the build makes undefined behaviour
# fatal, and leaks are reported when a program exits. The sweep over every setting runs in
# the first tree only: sanitized, it takes as long as all the other tests together. So do
# the desktop test and the screen reader's: they watch the windows on an X server, not the
# program's memory.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^(sweep|desktop|screen_reader)$'

# The libFuzzer targets, built with clang and the same sanitizers in build-fuzz, a minute each.
bash scripts/fuzz.sh 60

# The page's script checked (nothing used before it is declared, no undeclared name), then
# the page built with Emscripten, opened from disk in headless Chromium and driven by clicks
# and keys, against the desktop program of the first tree.
node_modules/.bin/eslint web/script web/site
bash scripts/web.sh --build-only
KENTRIKH_WEB_PAGE=build-web/web/kentrikh.html KENTRIKH_PROGRAM=build/src/app/kentrikh \
    node --test tests/web/web_test.mjs tests/web/compare_test.mjs
# The page as an application: quiet at rest, inside a host page, served as a site.
KENTRIKH_WEB_PAGE=build-web/web/kentrikh.html node --test tests/web/app_test.mjs
# Laid out between a phone and a wide screen, driven by the example host page, printed.
KENTRIKH_WEB_PAGE=build-web/web/kentrikh.html node --test tests/web/embed_test.mjs
# As a screen reader meets it: what the live region says, the focus, names and descriptions.
KENTRIKH_WEB_PAGE=build-web/web/kentrikh.html node --test tests/web/heard_test.mjs

# Installing and the Debian package: `cmake --install` into a temporary prefix, the .deb
# checked with dpkg-deb, desktop-file-validate, appstreamcli and lintian, and, as root (as
# CI runs), installed with apt, run through its menu entry's command and removed again.
bash scripts/check_install.sh build
