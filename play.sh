#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and starts it on its bundled default game.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --play
# The game alone: the tests and benchmarks need libraries that --play does not install.
cmake -S . -B build -G Ninja -DMERRO_TESTS=OFF -DMERRO_BENCHMARKS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target merrozot merro_assets merro_help_file
exec build/bin/merrozot "$@"
