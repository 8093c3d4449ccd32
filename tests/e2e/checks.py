"""Soft checks for the scripted tests: every failed check is printed and
counted, and the script ends with one summary line and its exit code."""

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def finish(name):
    print(f"{name}: {len(failures)} failures")
    return 1 if failures else 0
