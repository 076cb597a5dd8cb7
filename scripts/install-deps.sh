#!/usr/bin/env bash
# Installs the Debian packages a make target needs, only when some are missing.
# Usage: scripts/install-deps.sh build|test|play
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config ccache libbullet-dev nlohmann-json3-dev libsdl2-dev libepoxy-dev libstb-dev
            libfreetype-dev libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev libcgal-dev xvfb xauth libgl1-mesa-dri)
play_pkgs=()

case "${1:-build}" in
  build) wanted=("${build_pkgs[@]}") ;;
  test)  wanted=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
  play)  wanted=("${build_pkgs[@]}" "${play_pkgs[@]}") ;;
  *) echo "install-deps: unknown target '$1' (build, test or play)" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
