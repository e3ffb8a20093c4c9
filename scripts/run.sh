#!/usr/bin/env bash
# Installs what is missing, builds a release tree and starts Varkel Net.
#   scripts/run.sh                    start the application
#   scripts/run.sh --demo             also simulated control units on loopback, with a private home
#                                     folder whose settings point discovery at them (README)
#   scripts/run.sh --run-for SECONDS  end the application after that time (CI)
# Without a display the application runs under xvfb-run, and a capture of its screen after
# start-up goes to build/run/screenshot.png; without xvfb it runs on the offscreen platform.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

demo=0
run_for=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --demo) demo=1; shift ;;
    --run-for) run_for="${2-}"; shift 2
               [[ "$run_for" =~ ^[0-9]+$ ]] || { echo "--run-for needs a number of seconds" >&2; exit 2; } ;;
    *) echo "unknown argument: $1 (see the head of $0)" >&2; exit 2 ;;
  esac
done

build="$VK_ROOT/build/release"
run_dir="$VK_ROOT/build/run"
# The demo runs the demo build (the test loudspeaker model stands in for the simulated products).
program="${VK_RUN_PROGRAM:-$build/main/src/varkel-net}"
capture="$build/main/src/vk-screen-capture"
sim_unit="$build/sim/vk-sim-unit"

# Inside xvfb-run: start, capture once started, wait for the end.
if [[ "${VK_RUN_INNER:-0}" == 1 ]]; then
  log="${XDG_DATA_HOME:-$HOME/.local/share}/Pellandro/Varkel Net/log/log.txt"
  before=$(grep -c "Start-up finished" "$log" 2>/dev/null || true)
  "$program" &
  app=$!
  started=0
  for _ in $(seq 1 600); do  # at most 60 s
    now=$(grep -c "Start-up finished" "$log" 2>/dev/null || true)
    if (( ${now:-0} > ${before:-0} )); then started=1; break; fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if (( started )); then
    # The knob toolbar slides in after start-up: let it arrive.
    sleep 1
    "$capture" "$run_dir/screenshot.png" && echo "Screen capture: $run_dir/screenshot.png"
  else
    echo "The application did not finish starting; no screen capture" >&2
  fi
  if [[ -n "${VK_RUN_FOR:-}" ]]; then
    sleep "$VK_RUN_FOR"
    kill "$app" 2>/dev/null || true
  fi
  wait "$app" || true
  exit 0
fi

with_run=0
[[ -z "${DISPLAY:-}" ]] && with_run=1
VK_WITH_RUN=$with_run "$VK_ROOT/scripts/install-deps.sh" || echo "Could not install every package; going on" >&2

cmake -S "$VK_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_BUILD_TESTS=OFF >/dev/null
targets=(varkel-net vk-screen-capture)
if (( demo )); then
  targets+=(vk-sim-unit varkel-net-demo)
  program="$build/sim/models/varkel-net-demo"
  export VK_RUN_PROGRAM="$program"
fi
cmake --build "$build" -j "$VK_JOBS" --target "${targets[@]}"
mkdir -p "$run_dir"

sim=""
cleanup() { [[ -n "$sim" ]] && kill "$sim" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT

if (( demo )); then
  # A private home: the application's settings, log and projects stay under build/run/.
  home="$run_dir/demo-home"
  rm -rf "$home"
  mkdir -p "$home/config/Pellandro" "$home/data" "$home/cache" "$home/tmp"
  export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
  export TMPDIR="$home/tmp"
  cat > "$home/config/Pellandro/Varkel Net.conf" <<'SETTINGS'
[Developer]
discovery_destination=127.0.0.254:30303
discovery_local_address=127.0.0.1
SETTINGS
  # The last project: the unit's four loudspeakers, written by the application's project writer.
  QT_QPA_PLATFORM=offscreen "$program" --write-demo-project "$home/data/Demo.kvx" 4
  "$sim_unit" --unit 127.0.0.2 --name DEMO-UNIT --subnets 1 --devices 4 \
              --discovery-address 127.0.0.254 --discovery-port 30303 --reply-port 1027 > "$run_dir/sim-unit.log" &
  sim=$!
  for _ in $(seq 1 100); do grep -q '^ready' "$run_dir/sim-unit.log" 2>/dev/null && break; sleep 0.1; done
  echo "Simulated control unit: $(head -1 "$run_dir/sim-unit.log")"
fi

export VK_RUN_FOR="$run_for"
if [[ -n "${DISPLAY:-}" ]]; then
  if [[ -n "$run_for" ]]; then
    "$program" & app=$!; sleep "$run_for"; kill "$app" 2>/dev/null || true; wait "$app" || true
  else
    "$program" || true
  fi
elif command -v xvfb-run >/dev/null; then
  rm -f "$run_dir/screenshot.png"
  VK_RUN_INNER=1 xvfb-run -a -s "-screen 0 1600x900x24" "$0"
else
  echo "No display and no xvfb: running on the offscreen platform (no screen capture)" >&2
  export QT_QPA_PLATFORM=offscreen
  if [[ -n "$run_for" ]]; then
    "$program" & app=$!; sleep "$run_for"; kill "$app" 2>/dev/null || true; wait "$app" || true
  else
    "$program" || true
  fi
fi
