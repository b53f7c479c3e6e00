#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and starts it on its bundled default game.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" --target merrozot merro_assets
exec build/bin/merrozot "$@"
