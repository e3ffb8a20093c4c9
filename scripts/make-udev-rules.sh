#!/usr/bin/env bash
# Writes the udev rules of the maker's USB devices, filled with the USB vendor ids.
#   scripts/make-udev-rules.sh [--primary ID] [--secondary ID] [--settings FILE] [--output FILE]
# Ids not given are read from the application's settings (section [Usb], keys primary_vendor_id
# and secondary_vendor_id). An id is one to four hexadecimal digits, with or without "0x", and
# not 0. The rules go to standard output unless --output names a file.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
template="$here/udev/60-varkel-net.rules.in"
# Installed, the template lies beside the script.
[[ -f "$template" ]] || template="$here/60-varkel-net.rules.in"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Pellandro/Varkel Net.conf"
primary=""
secondary=""
output=""

while [[ $# -gt 0 ]]; do
  case "$1" in
    --primary) primary="${2-}"; shift 2 ;;
    --secondary) secondary="${2-}"; shift 2 ;;
    --settings) settings="${2-}"; shift 2 ;;
    --output) output="${2-}"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

# The value of key in section [Usb] of the settings file, or nothing.
setting() {
  [[ -r "$settings" ]] || return 0
  awk -F= -v key="$1" '
    /^\[/ { in_usb = ($0 == "[Usb]") ; next }
    in_usb && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$settings"
}

# Four lower-case hexadecimal digits, or nothing for an empty text; anything else is refused,
# since the text ends up in rules that run as root.
normalise() {
  local text="${1//[[:space:]]/}"
  text="${text#0x}"
  text="${text#0X}"
  [[ -z "$text" ]] && return 0
  if [[ ! "$text" =~ ^[0-9A-Fa-f]{1,4}$ ]] || ((16#$text == 0)); then
    echo "not a USB vendor id: $1" >&2
    return 1
  fi
  printf '%04x\n' "$((16#$text))"
}

[[ -n "$primary" ]] || primary="$(setting primary_vendor_id)"
[[ -n "$secondary" ]] || secondary="$(setting secondary_vendor_id)"
primary="$(normalise "$primary")" || exit 2
secondary="$(normalise "$secondary")" || exit 2
if [[ -z "$primary" && -z "$secondary" ]]; then
  echo "no USB vendor id configured: nothing to write" >&2
  exit 3
fi

rules="$(awk -v primary="$primary" -v secondary="$secondary" '
  /@PRIMARY_USB_VENDOR_ID@/ { if (primary == "") next; gsub(/@PRIMARY_USB_VENDOR_ID@/, primary) }
  /@SECONDARY_USB_VENDOR_ID@/ { if (secondary == "") next; gsub(/@SECONDARY_USB_VENDOR_ID@/, secondary) }
  { print }' "$template")"

if [[ -n "$output" ]]; then
  printf '%s\n' "$rules" > "$output.tmp"
  mv "$output.tmp" "$output"
else
  printf '%s\n' "$rules"
fi
