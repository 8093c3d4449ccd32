#!/usr/bin/python3
"""Instructions the program executes from launch to its first full frame,
counted by callgrind, against a budget over the same-widgets window (the
quiz's widgets without pictures and icon, bench/same_widgets) counted in the
same run. What Qt itself costs to start differs between Qt releases (Debian
12's 6.4 and Debian 13's 6.8 differ by some 10 M); the budget is what the
quiz may add to it. Builds both programs in their own tree with
QUIZ_FIRST_FRAME_EXIT, so that they quit after that frame, and runs them on
Qt's offscreen platform in a fixed environment, with fontconfig limited to
the Liberation fonts that the program's font resolves to: the counts then
come out the same from run to run (within about 0.2 %), whatever other
fonts the machine has.

    startup_instructions.py SOURCE_DIR BUILD_DIR GENERATOR BUDGET_OVER_SAME_WIDGETS"""

import os
import re
import subprocess
import sys
import tempfile


def build(source, tree, generator):
    """The quiz and the same-widgets window, each quitting after its first frame."""
    subprocess.run(["cmake", "-S", source, "-B", tree, "-G", generator, "-DCMAKE_BUILD_TYPE=Release",
                    "-DQUIZ_FIRST_FRAME_EXIT=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", tree, "--parallel", "2", "--target", "presidents-quiz", "bench-same-widgets"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(tree, "app", "presidents-quiz"), os.path.join(tree, "bench", "bench-same-widgets")


# The system's rules and caches, but only the one font folder the program
# needs: the font list fontconfig builds depends on what else is installed.
FONTS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>{font_dir}</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
"""
# Where Debian keeps Liberation 2, the metric twin of Times New Roman: Debian
# 12 in liberation2 (liberation holds the older 1.07 there), Debian 13 in
# liberation.
LIBERATION_DIRS = ("/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation")


def liberation_dir():
    for folder in LIBERATION_DIRS:
        if os.path.isfile(os.path.join(folder, "LiberationSerif-Regular.ttf")):
            return folder
    sys.exit(f"no Liberation Serif in {LIBERATION_DIRS}")


def instructions(program):
    """All threads together, as callgrind counts them."""
    with tempfile.TemporaryDirectory(prefix="quiz-callgrind-") as workdir:
        fonts_conf = os.path.join(workdir, "fonts.conf")
        with open(fonts_conf, "w", encoding="utf-8") as conf:
            conf.write(FONTS_CONF.format(font_dir=liberation_dir()))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": workdir, "FONTCONFIG_FILE": fonts_conf,
               "LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": workdir}
        result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(workdir, "out"),
                                 program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                timeout=600)
    found = re.search(r"Collected : (\d+)", result.stderr)
    if result.returncode != 0 or not found:
        sys.exit(f"callgrind run failed ({result.returncode}):\n{result.stderr}")
    return int(found.group(1))


def main():
    source, tree, generator, budget = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    quiz, same_widgets = (instructions(program) for program in build(source, tree, generator))
    print(f"instructions to the first frame: quiz {quiz / 1e6:.1f} M, same widgets {same_widgets / 1e6:.1f} M; "
          f"the quiz adds {(quiz - same_widgets) / 1e6:.1f} M, budget {budget / 1e6:.1f} M")
    return 0 if quiz - same_widgets <= budget else 1


if __name__ == "__main__":
    sys.exit(main())
