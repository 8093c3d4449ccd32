#!/bin/sh
# Writes the program's first screen, as a pupil sees it, to a PNG file.
#   tools/take-screenshot.sh [PROGRAM] [OUTPUT]
set -eu
program=${1:-build/app/presidents-quiz}
output=${2:-docs/first-screen.png}
export program output
# No session bus: the program fails to reach one at once and starts none.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
xvfb-run -a -s '-screen 0 1024x768x24' sh -c '
    "$program" &
    window=$(xdotool search --sync --onlyvisible --name "История")
    sleep 1
    import -window "$window" "$output"
    kill $!
'
echo "wrote $output"
