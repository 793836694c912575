#!/usr/bin/env bash
# Builds the release configuration and starts the editor; extra arguments go to the editor.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGYRELLE_TESTS=OFF
cmake --build "$root/build-release" --target gyrelle gyrelle-cli
exec "$root/build-release/src/gyrelle" "$@"
