#!/usr/bin/env bash
# Installs the Debian 12 packages Lumenta needs to build, test and run, and the comma-decimal
# locale the number tests run under.
# Idempotent: installs only what is missing, and updates the package lists only then.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev
    libsqlcipher-dev libcurl4-openssl-dev libzip-dev libsodium-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-pyftpdlib poppler-utils fonts-dejavu-core xvfb xauth sqlite3 locales
    eatmydata
)
LOCALE=de_DE.UTF-8

missing=()
for p in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done
have_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }

if [[ ${#missing[@]} -eq 0 ]] && have_locale; then
    echo "install-deps: all ${#PACKAGES[@]} packages and the locale $LOCALE are installed."
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO=sudo
    else
        echo "install-deps: missing: ${missing[*]} ${LOCALE}" >&2
        echo "install-deps: run this script as root to install them." >&2
        exit 1
    fi
else
    SUDO=
fi

if [[ ${#missing[@]} -gt 0 ]]; then
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! have_locale; then
    echo "install-deps: generating the locale $LOCALE"
    $SUDO localedef -i de_DE -f UTF-8 "$LOCALE"
fi
