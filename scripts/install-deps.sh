#!/usr/bin/env bash
# Installs the Debian packages the build, tests, benchmarks and the game need (the tools that
# only regenerate assets are in scripts/install-asset-tools.sh). Does nothing when every
# package is already present; never asks questions; says what it installs.
set -euo pipefail

packages=(
  cmake make g++ pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libutfcpp-dev
  libcurl4-openssl-dev libssl-dev libicu-dev
  libsqlite3-dev libcpp-httplib-dev libboost-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libasound2-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  # Fonts for every script of the interface texts: Latin, Cyrillic (Kazakh and Serbian
  # letters too), Greek, Hebrew and Arabic in DejaVu and Noto, Japanese and Korean in Noto CJK
  # (tavlo-text-fit reports a character no installed font draws).
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  libfontconfig-dev fontconfig
  wamerican scowl hunspell-ko wordnet-base
  wngerman wfrench witalian wspanish wportuguese wbrazilian wdutch wswedish wnorwegian wdanish
  wpolish wcatalan wukrainian wbulgarian
  hunspell-af hunspell-ar hunspell-cs hunspell-el hunspell-he hunspell-hr hunspell-hu hunspell-id
  hunspell-kk hunspell-lt hunspell-ro hunspell-ru hunspell-sk hunspell-sl hunspell-sr hunspell-tr myspell-tl
  myspell-sq
  xvfb xauth
  curl
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=()
# sudo resets the environment: pass DEBIAN_FRONTEND on, or debconf may ask questions.
[ "$(id -u)" -eq 0 ] || sudo=(sudo DEBIAN_FRONTEND=noninteractive)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${#missing[@]} missing Debian packages: ${missing[*]}"
  echo "install-deps: updating the package lists"
  "${sudo[@]}" apt-get update -qq
  # One line per package unpacked and set up, so a long first install shows its progress.
  "${sudo[@]}" apt-get install -y -q --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}" |
    grep --line-buffered -E '^(Unpacking|Setting up) ' || true
  still=()
  for p in "${missing[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || still+=("$p")
  done
  if [ ${#still[@]} -gt 0 ]; then
    echo "install-deps: could not install: ${still[*]}" >&2
    exit 1
  fi
  echo "install-deps: done"
fi

# A locale with a decimal comma, so tests can show numbers stay in the POSIX form.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "install-deps: generating the de_DE.UTF-8 locale"
  "${sudo[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
