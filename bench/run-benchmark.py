#!/usr/bin/python3
"""Start-up, memory and selection latency of presidents-quiz against two
baselines, all started the same way in one private Xvfb display: a bare Qt
Widgets window of the quiz's size, and the quiz's own widgets, texts, font
and style without its pictures and icon (bench/same_widgets).

    bench/run-benchmark.py BUILD_DIR [RUNS] [OTHER_QUIZ]

Per run and program: time from launch to the window being mapped; time to
the first frame that equals the settled first screen (the window is
sampled through libX11 about every millisecond, leaving out the task text
box's caret), and the processor time its main thread had used by then;
peak resident memory (VmHWM) three seconds after launch.
For the quiz also: time from a synthetic mouse click on a name (XTest) to
the settled status line and coin. Each run starts the programs in another
order. OTHER_QUIZ, another build of presidents-quiz, joins the runs for a
before-and-after comparison. Prints medians, min-max and the comparisons
with both baselines."""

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


def settled_index(samples):
    """Which sample first showed the final value for good."""
    final = samples[-1][1]
    settled = len(samples) - 1
    while settled > 0 and samples[settled - 1][1] == final:
        settled -= 1
    return settled


def settled_time(samples):
    """When the samples last changed to their final value."""
    return samples[settled_index(samples)][0]


def main_thread_cpu_ms(pid):
    """Processor time the program's main thread has had, from the
    scheduler's nanosecond count: a figure that other load on the machine
    barely moves, unlike the time on the clock."""
    try:
        with open(f"/proc/{pid}/schedstat") as stat:
            return int(stat.read().split()[0]) / 1e6
    except (OSError, ValueError, IndexError):
        return 0.0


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
    mapped, origin, samples, cpu = None, None, [], []
    while time.monotonic() - start < SETTLE:
        now = time.monotonic() - start
        if mapped is None:
            new = display.mapped_windows() - before
            if new:
                mapped = now
                origin = display.origin(new.pop())
        if origin is not None:
            samples.append((now, checksum(display, origin, REGIONS)))
            cpu.append(main_thread_cpu_ms(process.pid))
        time.sleep(0.0005)
    result = {"mapped": mapped * 1000, "painted": settled_time(samples) * 1000,
              "main thread": cpu[settled_index(samples)],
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
    programs = [("quiz", os.path.join(build, "app", "presidents-quiz"), 4),
                ("same widgets", os.path.join(build, "bench", "bench-same-widgets"), 0),
                ("bare window", os.path.join(build, "bench", "bench-baseline"), 0)]
    if len(sys.argv) > 3:
        programs.insert(1, ("other quiz", sys.argv[3], 4))
    server, name = start_xvfb()
    # No session bus: the programs fail to reach one at once and start none.
    env = dict(os.environ, DISPLAY=name, XDG_RUNTIME_DIR="/tmp", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
    env.pop("QT_QPA_PLATFORM", None)
    try:
        display = Display(name)
        results = {label: [] for label, _, _ in programs}
        for run in range(runs):
            shift = run % len(programs)
            for label, program, selections in programs[shift:] + programs[:shift]:
                results[label].append(measure(display, env, program, selections))
        display.close()
    finally:
        server.terminate()
        server.wait()

    def median(label, key):
        return statistics.median(r[key] for r in results[label])

    quizzes = [label for label, _, selections in programs if selections]
    print(f"{runs} runs in rotating order, {os.cpu_count()} cores, Xvfb 1024x768x24")
    for key, unit in (("mapped", "ms"), ("painted", "ms"), ("main thread", "ms"), ("memory", "MiB")):
        for label, _, _ in programs:
            print(f"{key:11} {label:12} {summary([r[key] for r in results[label]])} {unit}")
        for quiz in quizzes:
            for base in ("same widgets", "bare window"):
                if key == "memory":
                    target = "  (target at most +4.0)" if base == "same widgets" else ""
                    print(f"{'':11} {quiz} - {base}: {median(quiz, key) - median(base, key):+.1f} MiB{target}")
                else:
                    target = "  (target at most 1.20)" if key == "painted" and base == "same widgets" else ""
                    print(f"{'':11} {quiz} / {base}: {median(quiz, key) / median(base, key):.2f}{target}")
    for quiz in quizzes:
        print(f"selection   {quiz:12} {summary([r['selection'] for r in results[quiz]])} ms "
              "(target: median at most 16)")


if __name__ == "__main__":
    main()
