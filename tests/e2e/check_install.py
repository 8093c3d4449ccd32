#!/usr/bin/python3
"""Checks what a desktop gets from the build folder.

    check_install.py tree BUILD_DIR VERSION     cmake --install into a scratch DESTDIR
    check_install.py package BUILD_DIR VERSION  cpack -G DEB into a scratch folder

Both look at the same installed files: the program, the menu entry (checked
by desktop-file-validate), the AppStream metadata (appstreamcli validate
--no-net), the icon at every size, the changelog and the manual pages. The
package check adds the control fields, lintian (no error and no warning) and
what apt would do with the package on this machine."""

import gzip

import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from checks import check, finish

PROGRAM = "usr/bin/presidents-quiz"
DESKTOP_ENTRY = "usr/share/applications/presidents-quiz.desktop"
METAINFO_DIR = "usr/share/metainfo"
ICON_SIZES = (32, 48, 64, 128, 256)
ICON = "usr/share/icons/hicolor/{0}x{0}/apps/presidents-quiz.png"
COPYRIGHT = "usr/share/doc/presidents-quiz/copyright"
CHANGELOG = "usr/share/doc/presidents-quiz/changelog.gz"
MANUAL_PAGES = {"usr/share/man/man1/presidents-quiz.1.gz": "NAME", "usr/share/man/bg/man1/presidents-quiz.1.gz": "ИМЕ"}
# Anything else installed is a stray: a test program, a static library.
ALLOWED_PLACES = ("usr/bin/presidents-quiz", "usr/share/applications/", "usr/share/metainfo/",
                  "usr/share/icons/hicolor/", "usr/share/doc/presidents-quiz/", *MANUAL_PAGES)
# The one dependency no library reveals: the font the window asks for.
FONT_PACKAGE = "fonts-liberation2"
# Folders 0755, files 0644 or 0755 (dpkg-deb --contents).
STANDARD_MODES = re.compile(r"(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x) ")
UMASKS = (0o002, 0o022)


def run(*args, cwd=None, env=None, umask=None):
    result = subprocess.run(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            preexec_fn=None if umask is None else lambda: os.umask(umask))
    return result.returncode, result.stdout


def library_packages(program):
    """{library: package} for each library the program links, as this
    machine's package database has them: names differ between Debian
    releases (libqt6core6, libqt6core6t64), so none is written here."""
    _, dynamic = run("readelf", "-d", program)
    _, resolved = run("ldd", program)
    # "libc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (...)", or for the
    # dynamic loader "/lib64/ld-linux-x86-64.so.2 (...)".
    paths = {os.path.basename(path): path for path in re.findall(r"(/\S+) \(0x", resolved)}
    owners = {}
    for library in re.findall(r"\(NEEDED\).*\[(.+)\]", dynamic):
        owners[library] = None
        path = paths.get(library)
        if not path:
            continue
        # Merged /usr: the database may know the file under either name.
        for candidate in (path, "/usr" + path, path.removeprefix("/usr")):
            status, output = run("dpkg-query", "--search", candidate)
            if status == 0:
                owners[library] = output.split(":", 1)[0]
                break
    return owners


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_program(root):
    path = os.path.join(root, PROGRAM)
    if not check(os.path.isfile(path), f"{PROGRAM} is installed"):
        return
    check(os.stat(path).st_mode & 0o111 == 0o111, f"{PROGRAM} is executable by everyone")
    with open(path, "rb") as program:
        check(program.read(4) == b"\x7fELF", f"{PROGRAM} is an ELF program")
    _, dynamic = run("readelf", "-d", path)
    check("NEEDED" in dynamic, "readelf reads the program's dynamic section")
    check("RPATH" not in dynamic and "RUNPATH" not in dynamic,
          "the installed program has no run path: it uses the system's Qt")


def check_desktop_entry(root):
    path = os.path.join(root, DESKTOP_ENTRY)
    if not check(os.path.isfile(path), f"{DESKTOP_ENTRY} is installed"):
        return
    status, output = run("desktop-file-validate", path)
    check(status == 0 and not output.strip(), f"desktop-file-validate is content: status {status}\n{output}")
    with open(path, encoding="utf-8") as entry:
        keys = dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line and not line.startswith("#"))
    check(keys.get("Exec") == "presidents-quiz", "the entry starts presidents-quiz with no arguments")
    check(keys.get("Icon") == "presidents-quiz", "the entry names the themed icon")
    check(keys.get("Categories") == "Education;History;Qt;", f"categories: {keys.get('Categories')}")
    check(bool(keys.get("Name")) and bool(keys.get("Name[bg]")), "an English name and a Bulgarian one")
    check(bool(keys.get("Comment")) and bool(keys.get("Comment[bg]")), "an English comment and a Bulgarian one")


def check_metainfo(root, version):
    folder = os.path.join(root, METAINFO_DIR)
    found = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    if not check(len(found) == 1 and found[0].endswith(".metainfo.xml"), f"one metainfo file: {found}"):
        return
    path = os.path.join(folder, found[0])
    status, output = run("appstreamcli", "validate", "--no-net", path)
    check(status == 0 and not re.search(r"^[EW]:", output, re.M),
          f"appstreamcli validate is content: status {status}\n{output}")
    with open(path, encoding="utf-8") as metainfo:
        text = metainfo.read()
    check(not re.search(r"@[A-Z_]+@", text), "every @VARIABLE@ of the template was filled in")
    component = ElementTree.fromstring(text)
    check(component.findtext("id") + ".metainfo.xml" == found[0], "the file is named after the component id")
    launchable = component.findtext("launchable[@type='desktop-id']") or ""
    check(os.path.isfile(os.path.join(root, "usr/share/applications", launchable)),
          f"the launchable '{launchable}' is the installed menu entry")
    binary = component.findtext("provides/binary") or ""
    check(os.path.isfile(os.path.join(root, "usr/bin", binary)), f"the provided binary '{binary}' is installed")
    check(component.findtext("metadata_license") == "CC0-1.0", "metadata licence")
    check(bool(component.findtext("project_license")), "project licence")
    check(component.find("content_rating") is not None, "content rating")
    check(bool(component.findtext("screenshots/screenshot/image")), "a screenshot")
    releases = [release.get("version") for release in component.iterfind("releases/release")]
    check(version in releases, f"release {version} is listed: {releases}")


def check_icons(root):
    for size in ICON_SIZES:
        path = os.path.join(root, ICON.format(size))
        if check(os.path.isfile(path), f"icon {size}x{size} is installed"):
            check(png_size(path) == (size, size), f"icon {size}x{size} is a PNG of that size: {png_size(path)}")


def check_documents(root, version):
    """The changelog names this version first; each manual page has its
    section headings in its own language and is read by man without a
    warning."""
    path = os.path.join(root, CHANGELOG)
    if check(os.path.isfile(path), f"{CHANGELOG} is installed"):
        with gzip.open(path, "rt", encoding="utf-8") as changelog:
            first = changelog.readline()
        check(first.startswith(f"presidents-quiz ({version}) "), f"the changelog starts with {version}: {first!r}")
    for page, heading in MANUAL_PAGES.items():
        path = os.path.join(root, page)
        if not check(os.path.isfile(path), f"{page} is installed"):
            continue
        status, output = run("man", "--warnings", "-E", "UTF-8", "-l", path,
                             env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        check(status == 0 and heading in output and "presidents-quiz" in output and version in output,
              f"man reads {page}: status {status}\n{output[:400]}")
        check("warning" not in output.lower(), f"man has no warnings for {page}")


def check_tree(root, version, files):
    """files: every installed file, relative to root."""
    for name in files:
        check(name.startswith(ALLOWED_PLACES), f"nothing else is installed: {name}")
    check(COPYRIGHT in files, "the copyright file is installed")
    check_program(root)
    check_documents(root, version)
    check_desktop_entry(root)
    check_metainfo(root, version)
    check_icons(root)


def files_under(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


def install_tree(build, version):
    with tempfile.TemporaryDirectory(prefix="quiz-install-") as destdir:
        status, output = run("cmake", "--install", build, "--prefix", "/usr", env=dict(os.environ, DESTDIR=destdir))
        if not check(status == 0, f"cmake --install succeeds\n{output}"):
            return
        check_tree(destdir, version, files_under(destdir))


def make_package(build, folder, umask):
    """The package cpack makes under umask, or None."""
    status, output = run("cpack", "-G", "DEB", "-B", folder, cwd=build, umask=umask)
    if not check(status == 0, f"cpack -G DEB succeeds under umask {umask:03o}\n{output}"):
        return None
    debs = [name for name in os.listdir(folder) if name.endswith(".deb")]
    if not check(len(debs) == 1, f"one package under umask {umask:03o}: {debs}"):
        return None
    return os.path.join(folder, debs[0])


def debian_package(build, version):
    with tempfile.TemporaryDirectory(prefix="quiz-package-") as folder:
        packages = {umask: make_package(build, os.path.join(folder, f"umask-{umask:03o}"), umask)
                    for umask in UMASKS}
        if None in packages.values():
            return
        listings = {umask: run("dpkg-deb", "--contents", deb)[1].splitlines() for umask, deb in packages.items()}
        # The time stamps and sizes aside.
        entries = {umask: [(line.split()[0], line.split()[1], line.split()[-1]) for line in listing]
                   for umask, listing in listings.items()}
        check(entries[0o002] == entries[0o022], "the package's files and modes do not depend on the umask")
        deb = packages[0o002]
        listing = listings[0o002]
        debname = os.path.basename(deb)
        _, architecture = run("dpkg", "--print-architecture")
        check(debname == f"presidents-quiz_{version}_{architecture.strip()}.deb", f"package file name {debname}")

        def field(name):
            return run("dpkg-deb", "--field", deb, name)[1].strip()

        check(field("Package") == "presidents-quiz", "package name")
        check(field("Version") == version, f"package version {field('Version')}")
        check(field("Section") == "education", f"section {field('Section')}")
        check(re.fullmatch(r".+ <[^@\s]+@[^@\s]+>", field("Maintainer")) is not None,
              f"maintainer with an address: {field('Maintainer')}")
        description = field("Description").splitlines()
        check(len(description) > 1 and all(len(line) <= 80 for line in description),
              "a summary and a long description in lines of at most 80 characters")

        check(all(" root/root " in line for line in listing), "everything in the package belongs to root")
        odd_modes = [line for line in listing if not STANDARD_MODES.match(line)]
        check(not odd_modes, "folders 0755, files 0644 or 0755:\n" + "\n".join(odd_modes))
        check(any(line.startswith("-rwxr-xr-x") and line.endswith("./" + PROGRAM) for line in listing),
              "the program is packaged with mode 755")

        extracted = os.path.join(folder, "extracted")
        status, output = run("dpkg-deb", "--extract", deb, extracted)
        if check(status == 0, f"dpkg-deb --extract\n{output}"):
            check_tree(extracted, version, files_under(extracted))
        program = os.path.join(extracted, PROGRAM)
        _, sections = run("readelf", "--section-headers", program)
        check(".text" in sections and ".symtab" not in sections, "the packaged program is stripped")

        depends = {re.match(r"[\w.+-]+", part.strip()).group(0) for part in field("Depends").split(",")}
        owners = library_packages(program)
        check(len(owners) >= 4 and None not in owners.values(),
              f"every library the program links belongs to an installed package: {owners}")
        wanted = {package for package in owners.values() if package} | {FONT_PACKAGE}
        check(wanted <= depends, f"dependencies {sorted(depends)} hold {sorted(wanted)}")

        # lintian prints its findings on standard output, one tag a line.
        status, output = run("lintian", "--fail-on", "error,warning", deb)
        findings = [line for line in output.splitlines() if re.match(r"[EW]: ", line)]
        check(status == 0 and not findings, f"lintian finds no error or warning: status {status}\n{output}")

        # What apt would do with it here: every dependency must be resolvable.
        status, output = run("apt-get", "--simulate", "--quiet", "install", deb)
        check(status == 0 and ("Inst presidents-quiz" in output or "already the newest" in output),
              f"apt accepts the package\n{output}")


def main():
    mode, build, version = sys.argv[1:4]
    {"tree": install_tree, "package": debian_package}[mode](os.path.abspath(build), version)
    return finish(mode)


if __name__ == "__main__":
    sys.exit(main())
