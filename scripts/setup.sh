#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libbox2d-dev
  fonts-dejavu-core fonts-wqy-microhei ca-certificates clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# Another install may be running (unattended upgrades, a second shell): wait for
# its lock, up to ten minutes, instead of failing.
apt_wait() {
  local waited=0 out
  while :; do
    if out="$("$@" 2>&1)"; then
      [ -n "$out" ] && printf '%s\n' "$out"
      return 0
    fi
    if [ "$waited" -lt 600 ] && grep -qiE 'could not get lock|unable to lock|another process' <<<"$out"; then
      [ "$waited" -eq 0 ] && echo "Waiting for another package install to finish..."
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    printf '%s\n' "$out" >&2
    return 1
  done
}

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
lock=(-o DPkg::Lock::Timeout=600)
apt_wait $SUDO apt-get "${lock[@]}" update -qq
apt_wait $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
