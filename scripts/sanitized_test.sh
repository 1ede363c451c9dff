#!/usr/bin/env bash
# Builds into build-asan/ (or $KV5_ASAN_BUILD_DIR) with AddressSanitizer and
# UBSan (undefined behaviour is fatal) and runs the tests there, except those
# labelled "readers": they read back with outside readers the files that the
# plain build's run checks, and the golden outputs, which do run here, show
# those files to be the same byte for byte. KV5_ASAN_CTEST_ARGS replaces the
# ctest selection (e.g. "" runs every test). The solid models are left out
# (KV5_ASAN_SOLIDS=ON builds them): their work is done inside Open CASCADE,
# which is not instrumented, and the plain run checks every file they write;
# with them the run takes about three minutes more on two cores (their
# tests without the leak check, and solid_leaks_of_kv5solid, which checks
# kv5solid's runs with full stacks, about half a minute alone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV5_ASAN_BUILD_DIR:-$root/build-asan}
KV5_BUILD_DIR=$build "$root/scripts/build.sh" -DKV5_SANITIZE=ON -DKV5_BUILD_BENCH=OFF \
  -DKV5_SOLIDS=${KV5_ASAN_SOLIDS:-OFF} "$@"
cd "$build"
# shellcheck disable=SC2086
ctest --output-on-failure -j "$(nproc)" ${KV5_ASAN_CTEST_ARGS--LE readers}
