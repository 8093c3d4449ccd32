#!/bin/bash
# Runs the README's two commands on a freshly installed Debian, in a chroot:
#
#     tools/test-in-fresh-debian.sh SUITE [root|user] [run|test|both]
#
# SUITE is bookworm (Debian 12) or trixie (Debian 13). The machine is
# debootstrap's minbase with git and sudo added, as the README assumes; the
# repository (this checkout's HEAD, committed work only) is cloned into it and
# both commands run from the clone, as root or as "pupil", a user with sudo
# rights. The run command's window opens in a private Xvfb of this machine
# and is closed once it has painted; a screenshot of it is kept.
#
# The minbase system is made once and kept as a tarball in
# $QUIZ_CHROOT_CACHE (default /var/cache/presidents-quiz-chroots); every run
# unpacks a pristine copy of it and deletes that copy afterwards. Logs,
# timings and the screenshot go to $QUIZ_FRESH_RESULTS (default
# build-fresh-debian/SUITE-MODE in this checkout). Needs root, debootstrap,
# Xvfb and python3-xlib on this machine, and Debian's archive.
set -euo pipefail

# One compound command, read whole before it runs: a run takes half an hour,
# and bash would otherwise read on in this file as it was edited meanwhile.
{

usage() {
    echo "usage: $0 bookworm|trixie [root|user] [run|test|both]" >&2
    exit 2
}
suite=${1:-}
mode=${2:-root}
commands=${3:-both}
case $suite in bookworm | trixie) ;; *) usage ;; esac
case $mode in root | user) ;; *) usage ;; esac
case $commands in run | test | both) ;; *) usage ;; esac
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, chroot, mount)" >&2; exit 1; }

repo=$(cd "$(dirname "$0")/.." && pwd)
mirror=http://deb.debian.org/debian
cache=${QUIZ_CHROOT_CACHE:-/var/cache/presidents-quiz-chroots}
tarball=$cache/$suite-minbase-git-sudo.tar.gz
results=${QUIZ_FRESH_RESULTS:-$repo/build-fresh-debian/$suite-$mode}
user=pupil
mkdir -p "$cache" "$results"
results=$(cd "$results" && pwd)
timings=$results/timings.txt
: >"$timings"

# timed LABEL COMMAND...: runs COMMAND, adds its duration to the timings.
timed() {
    local label=$1 start status=0
    shift
    start=$(date +%s)
    "$@" || status=$?
    printf '%-40s %5d s  exit status %d\n' "$label" "$(($(date +%s) - start))" "$status" | tee -a "$timings"
    return "$status"
}

# The machine the README starts from, as a tarball: minbase, the archive's
# security and update suites as an installer would list them, git and sudo.
make_tarball() {
    local build
    build=$(mktemp -d "$cache/build-$suite.XXXXXX")
    debootstrap --variant=minbase "$suite" "$build" "$mirror" >"$results/debootstrap.log" 2>&1 ||
        { echo "debootstrap failed; see $results/debootstrap.log" >&2; return 1; }
    cat >"$build/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
EOF
    cp /etc/resolv.conf "$build/etc/resolv.conf"
    mount -t proc proc "$build/proc"
    local status=0
    chroot "$build" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        sh -c 'apt-get update -q && apt-get install -y -q git sudo && apt-get clean && rm -rf /var/lib/apt/lists/*' \
        >>"$results/debootstrap.log" 2>&1 || status=$?
    umount "$build/proc"
    [ "$status" -eq 0 ] || { echo "installing git and sudo failed; see $results/debootstrap.log" >&2; return 1; }
    tar -C "$build" --numeric-owner -czf "$tarball.part" .
    mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$build"
}

if [ ! -f "$tarball" ]; then
    timed "debootstrap $suite (made once, cached)" make_tarball
fi

root=$(mktemp -d /var/tmp/presidents-quiz-$suite.XXXXXX)
xvfb_pid=""
mounted=()
cleanup() {
    # Whatever the commands left running in the chroot (a D-Bus daemon, a
    # speech server) ends with it; the processes are found by their root.
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount "${mounted[index]}" 2>/dev/null || umount -l "${mounted[index]}"
    done
    # Never delete through a mount that is still there (/dev above all).
    if grep -q " $root/" /proc/mounts; then
        echo "$0: mounts left under $root; not deleting it" >&2
    else
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT

mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
    local target=$root/$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

unpack() {
    tar -C "$root" --numeric-owner -xzf "$tarball"
    # mktemp made the directory (and debootstrap's, stored in the tarball)
    # private; a system's root must be open to its users.
    chmod 755 "$root"
    mount_in proc -t proc proc
    mount_in sys -t sysfs sysfs
    mount_in dev --bind /dev
    mount_in dev/pts --bind /dev/pts
    mount_in dev/shm -t tmpfs -o mode=1777 tmpfs
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # No daemon that a package installs may start: nothing of the chroot
    # would be left running after it.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    if [ "$mode" = user ]; then
        # The installer's first user: a group of its own and sudo rights
        # (without a password, as nobody is there to type it).
        chroot "$root" useradd --create-home --user-group --groups sudo --shell /bin/bash "$user"
        echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
        chmod 440 "$root/etc/sudoers.d/$user"
    fi
}
timed "unpack a pristine $suite" unpack

account=root
[ "$mode" = user ] && account=$user
uid=$(chroot "$root" id -u "$account")
home=$(chroot "$root" sh -c "getent passwd $account | cut -d: -f6")
# What a desktop log-in gives: a private runtime folder.
install -d -m 700 -o "$(chroot "$root" id -u "$account")" -g "$(chroot "$root" id -g "$account")" \
    "$root/run/user/$uid"

# in_chroot COMMAND: COMMAND in a log-in shell of the account, which sets its
# umask and environment as a log-in would.
in_chroot() {
    chroot "$root" su --login "$account" --command \
        "export XDG_RUNTIME_DIR=/run/user/$uid ${DISPLAY_FOR_CHROOT:+DISPLAY=$DISPLAY_FOR_CHROOT}; $1"
}

clone() {
    # HEAD and its branch, so that the clone is on that branch.
    local branch
    branch=$(git -C "$repo" symbolic-ref --quiet --short HEAD || true)
    git -C "$repo" bundle create "$root/tmp/presidents-quiz.bundle" HEAD $branch 2>/dev/null
    chmod 644 "$root/tmp/presidents-quiz.bundle"
    in_chroot "git clone --quiet /tmp/presidents-quiz.bundle presidents-quiz && umask && git -C presidents-quiz log --oneline -1"
}
timed "git clone ($(git -C "$repo" rev-parse --short HEAD))" clone | tee "$results/clone.log"

readme_run_command() {
    sed -n 's/^    \(tools\/install-deps.sh run && .*\)$/\1/p' "$repo/README.md"
}

run_command() {
    local command window_log=$results/window.txt
    command=$(readme_run_command)
    [ -n "$command" ] || { echo "no run command found in README.md" >&2; return 1; }
    # A private display of this machine; the chroot reaches its socket
    # through the abstract socket name, which a chroot does not hide.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -auth /dev/null 3>"$results/display" 2>/dev/null &
    xvfb_pid=$!
    local waited=0
    until [ -s "$results/display" ]; do
        sleep 0.2
        waited=$((waited + 1))
        [ "$waited" -lt 100 ] || { echo "Xvfb did not start" >&2; return 1; }
    done
    DISPLAY_FOR_CHROOT=:$(head -1 "$results/display")
    echo "\$ $command" >"$results/run-command.log"
    in_chroot "cd presidents-quiz && $command" >>"$results/run-command.log" 2>&1 &
    local chain=$!
    # Waits for the window to be painted, keeps its picture, then closes it
    # as a window manager's close button would.
    DISPLAY=$DISPLAY_FOR_CHROOT /usr/bin/python3 - "$results/run-command.png" >"$window_log" 2>&1 <<'EOF' &
import subprocess, sys, time
from Xlib import X, display, protocol
screen = display.Display()
root = screen.screen().root
deadline = time.monotonic() + 3600
def quiz_window():
    for window in root.query_tree().children:
        name = window.get_full_text_property(screen.intern_atom("_NET_WM_NAME")) or window.get_wm_name() or ""
        attributes = window.get_attributes()
        if "президенти" in name and attributes.map_state == X.IsViewable:
            return window, name
    return None
found = None
while not found and time.monotonic() < deadline:
    found = quiz_window()
    time.sleep(0.5)
if not found:
    sys.exit("no window")
window, name = found
time.sleep(3)  # the first frame and the pictures settle
geometry = window.get_geometry()
print(f"window '{name}' {geometry.width}x{geometry.height}")
subprocess.run(["import", "-window", "root", sys.argv[1]], check=True)
protocols = screen.intern_atom("WM_PROTOCOLS")
delete = screen.intern_atom("WM_DELETE_WINDOW")
window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0])))
screen.flush()
print("asked the window to close")
EOF
    local closer=$! status=0
    wait "$chain" || status=$?
    kill "$closer" 2>/dev/null || true
    cat "$window_log"
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    return "$status"
}

test_command() {
    echo "\$ tools/run-all-tests.sh" >"$results/test-command.log"
    in_chroot "cd presidents-quiz && tools/run-all-tests.sh" >>"$results/test-command.log" 2>&1
}

status=0
if [ "$commands" != test ]; then
    timed "run command (README), as $account" run_command || status=1
    # What CMake, the build and the program printed beyond progress lines.
    {
        grep -A3 'CMake Warning' "$results/run-command.log" || true
        sed -n '/^-- Build files have been written/,$p' "$results/run-command.log" | grep -v '^\[[0-9]*/[0-9]*\] ' |
            tail -n +2
    } >"$results/run-command-messages.txt"
    echo "run command: $(wc -l <"$results/run-command-messages.txt") lines of messages from CMake, the build" \
        "and the program; see $results/run-command-messages.txt"
fi
if [ "$commands" != run ]; then
    timed "test command (README), as $account" test_command || status=1
    grep -E 'tests passed|tests failed|\*\*\*Failed|Not Run|Timeout' "$results/test-command.log" || true
fi
clone_dir=$root$home/presidents-quiz
for folder in build build-tests build-asan; do
    if [ -d "$clone_dir/$folder" ]; then
        echo "disk used by $folder: $(du -sh "$clone_dir/$folder" | cut -f1)" | tee -a "$timings"
    fi
done
echo "disk used by the chroot: $(du -sh --one-file-system "$root" | cut -f1)" | tee -a "$timings"
echo "logs in $results"
exit "$status"
}
