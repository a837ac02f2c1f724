#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; skips what is already there.
# Several scripts may start at once (scripts/play beside scripts/test on a fresh machine), and the
# system may be installing updates of its own: this waits for the package manager instead of
# failing on its lock.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev libopenal-dev libcurl4-openssl-dev nlohmann-json3-dev libcairo2-dev libstb-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev lld-14
  fonts-dejavu-core fonts-wqy-microhei
)
# How long to wait for another program's use of the package manager, in seconds.
wait_seconds="${GUTSHOT_APT_WAIT:-900}"

missing=()
find_missing() {
  missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
}
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0

# One of our scripts installs at a time; the others wait here, then find the packages there.
lock_file="${TMPDIR:-/tmp}/gutshot-deps.lock"
{ : >>"$lock_file" && chmod a+rw "$lock_file"; } 2>/dev/null || true
exec 9<"$lock_file"
if ! flock -n 9; then
  echo "Waiting for another Gutshot script that is installing packages..."
  flock -w "$wait_seconds" 9 || { echo "Gave up waiting for $lock_file after ${wait_seconds} s" >&2; exit 1; }
  find_missing
  [ ${#missing[@]} -eq 0 ] && exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); else
    echo "These Debian packages are missing and there is no sudo: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
# apt waits for dpkg's locks by itself when told to; the package lists' lock taken by
# `apt-get update` it cannot wait for, so that one is retried while someone else holds it.
apt_wait=(-o "DPkg::Lock::Timeout=$wait_seconds")
deadline=$((SECONDS + wait_seconds))
until out="$("${sudo_cmd[@]}" apt-get "${apt_wait[@]}" update -qq 2>&1)"; do
  if ! grep -q "Could not get lock" <<<"$out" || [ $SECONDS -ge $deadline ]; then
    echo "$out" >&2
    exit 1
  fi
  [ -n "${said_waiting:-}" ] || echo "Waiting for the package manager, which another program is using..."
  said_waiting=1
  sleep 3
done
"${sudo_cmd[@]}" apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
