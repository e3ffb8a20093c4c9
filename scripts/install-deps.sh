#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; asks apt nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5svg5-dev
  libboost-dev libboost-thread-dev libboost-system-dev libboost-chrono-dev
  libquazip5-dev zlib1g-dev libsqlite3-dev
  sqlite3  # the telemetry buffer tests read and tamper with its files
  zip unzip  # archive interoperability tests
  libusb-1.0-0-dev liblo-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-roboto-unhinted iproute2
  libhidapi-dev libzip-dev libjsoncpp-dev libssl-dev  # the upgrade library
  lrzsz  # a real XMODEM sender for the log export tests
  qt5keychain-dev  # the credential store of the cloud session
  libcpprest-dev libssl-dev openssl python3  # cloud client library and its fake cloud
)
# Running the application without a screen (scripts/run.sh).
if [[ "${VK_WITH_RUN:-0}" == 1 ]]; then
  PACKAGES+=(xvfb xauth)
fi
# Benchmark-only comparison libraries.
if [[ "${VK_WITH_BENCH:-0}" == 1 ]]; then
  PACKAGES+=(libspdlog-dev libboost-dev)
fi
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
if [[ "${VK_WITH_FUZZ:-0}" == 1 ]]; then
  PACKAGES+=(clang libclang-rt-dev)
fi
# The checks of scripts/lint.sh: formatting, static analysis, shell scripts, the layer check.
if [[ "${VK_WITH_LINT:-0}" == 1 ]]; then
  PACKAGES+=(clang-format clang-tidy shellcheck python3)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
