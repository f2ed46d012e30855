#!/usr/bin/env bash
# Installs the Debian packages needed only to regenerate committed assets: sox and lame for
# the sounds (scripts/make-sounds.sh). Building, testing and playing need none of them.
set -euo pipefail

packages=(sox lame)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo DEBIAN_FRONTEND=noninteractive)
export DEBIAN_FRONTEND=noninteractive
echo "install-asset-tools: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -q --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}" |
  grep --line-buffered -E '^(Unpacking|Setting up) ' || true
