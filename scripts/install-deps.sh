#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, and the two decimal-comma
# locales of the program's other languages, which the file and number tests
# also run under. Idempotent: packages that are already installed are skipped,
# apt is not touched when nothing is missing, and locales already there are
# not generated again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  nlohmann-json3-dev libfmt-dev libtbb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev qtkeychain-qt6-dev qt6-translations-l10n
  libgl-dev libqt6opengl6-dev
  clang libclang-rt-14-dev
  libpoppler-qt6-dev poppler-utils
  libhyphen-dev hyphen-de hyphen-ru hyphen-en-us
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra fonts-symbola
  locales
)

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# German and Russian write a decimal comma; a desktop in either must read and
# write every number as it does in the C locale.
LOCALES=(de_DE.UTF-8 ru_RU.UTF-8)
generate=()
for l in "${LOCALES[@]}"; do
  # `locale -a` lists them normalised: de_DE.utf8.
  if ! locale -a 2>/dev/null | grep -qx "${l%.UTF-8}.utf8"; then generate+=("$l"); fi
done
if ((${#generate[@]})); then
  for l in "${generate[@]}"; do
    # Listed in locale.gen, so a later locale-gen (a glibc upgrade) keeps them.
    if grep -qE "^#? *${l//./\\.} UTF-8" /etc/locale.gen; then
      $SUDO sed -i -E "s/^# *(${l//./\\.} UTF-8)/\\1/" /etc/locale.gen
    else
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  echo "Generating locales: ${generate[*]}"
  $SUDO locale-gen >/dev/null
fi
