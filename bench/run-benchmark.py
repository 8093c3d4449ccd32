#!/usr/bin/python3
"""Start-up, memory and selection latency of presidents-quiz against a bare
Qt Widgets window, both started the same way in one private Xvfb display.

    bench/run-benchmark.py BUILD_DIR [RUNS]

Per run and program: time from launch to the window being mapped; time to
the first frame that equals the settled first screen (the window is
sampled through libX11 about every millisecond, leaving out the task text
box's caret); peak resident memory (VmHWM) three seconds after launch.
For the quiz also: time from a synthetic mouse click on a name (XTest) to
the settled status line and coin. Runs alternate which program goes first.
Prints medians, min-max and the ratios to the baseline."""

import os
import statistics
import subprocess
import sys
import time

from xprobe import Display

SETTLE = 3.0
CLIENT = (481, 424)
# Everything but the strips of the task text box where its caret blinks.
REGIONS = [(0, 0, 481, 296), (80, 296, 304, 113)]
SELECTION_REGIONS = [(80, 136, 305, 25), (224, 32, 103, 103)]
NAME_ROWS_Y = [32 + 10, 32 + 48]  # two different items of the name list


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=[write_fd],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        return server, ":" + pipe.readline().strip()


def checksum(display, origin, regions):
    return tuple(display.checksum(origin[0] + x, origin[1] + y, w, h) for x, y, w, h in regions)


def settled_time(samples):
    """When the samples last changed to their final value."""
    final = samples[-1][1]
    settled = samples[-1][0]
    for moment, value in reversed(samples):
        if value != final:
            break
        settled = moment
    return settled


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(display, env, program, selections):
    before = display.mapped_windows()
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped, origin, samples = None, None, []
    while time.monotonic() - start < SETTLE:
        now = time.monotonic() - start
        if mapped is None:
            new = display.mapped_windows() - before
            if new:
                mapped = now
                origin = display.origin(new.pop())
        if origin is not None:
            samples.append((now, checksum(display, origin, REGIONS)))
        time.sleep(0.0005)
    result = {"mapped": mapped * 1000, "painted": settled_time(samples) * 1000,
              "memory": peak_memory_kib(process.pid) / 1024}
    latencies = []
    for i in range(selections):
        y = NAME_ROWS_Y[i % len(NAME_ROWS_Y)]
        display.click(origin[0] + 60, origin[1] + y)
        clicked = time.monotonic()
        samples = []
        while time.monotonic() - clicked < 0.5:
            samples.append((time.monotonic() - clicked, checksum(display, origin, SELECTION_REGIONS)))
            time.sleep(0.0002)
        latencies.append(settled_time(samples) * 1000)
    if latencies:
        result["selection"] = statistics.median(latencies)
    process.terminate()
    process.wait()
    return result


def summary(values):
    return f"median {statistics.median(values):7.1f}  min {min(values):7.1f}  max {max(values):7.1f}"


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    quiz = os.path.join(build, "app", "presidents-quiz")
    baseline = os.path.join(build, "bench", "bench-baseline")
    server, name = start_xvfb()
    # No session bus: the programs fail to reach one at once and start none.
    env = dict(os.environ, DISPLAY=name, XDG_RUNTIME_DIR="/tmp", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
    env.pop("QT_QPA_PLATFORM", None)
    try:
        display = Display(name)
        results = {"quiz": [], "baseline": []}
        for run in range(runs):
            order = [("quiz", quiz, 4), ("baseline", baseline, 0)]
            for label, program, selections in (order if run % 2 == 0 else order[::-1]):
                results[label].append(measure(display, env, program, selections))
        display.close()
    finally:
        server.terminate()
        server.wait()

    def column(label, key):
        return [r[key] for r in results[label]]

    print(f"{runs} alternating runs, {os.cpu_count()} cores, Xvfb 1024x768x24")
    for key, unit in (("mapped", "ms"), ("painted", "ms"), ("memory", "MiB")):
        quiz_values, base_values = column("quiz", key), column("baseline", key)
        print(f"{key:9} quiz     {summary(quiz_values)} {unit}")
        print(f"{'':9} baseline {summary(base_values)} {unit}")
        quiz_median, base_median = statistics.median(quiz_values), statistics.median(base_values)
        if key == "memory":
            print(f"{'':9} quiz - baseline: {quiz_median - base_median:+.1f} MiB (target at most +5.0)")
        else:
            target = "  (target at most 1.40)" if key == "painted" else ""
            print(f"{'':9} ratio quiz / baseline: {quiz_median / base_median:.2f}{target}")
    print(f"selection quiz     {summary(column('quiz', 'selection'))} ms (target: median at most 16)")


if __name__ == "__main__":
    main()
