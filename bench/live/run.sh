#!/usr/bin/env bash
# The live bridge: a conditions request with a warm cache against the same request to the
# sample service, and the bridge's memory, in the same run. Prints rows:
# figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
exec python3 "$(dirname "$0")/measure.py" "$build"
