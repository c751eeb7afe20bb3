#!/usr/bin/env python3
"""What `cmake --install` and the Debian package put on a system, checked as a desktop needs it.

  install_check.py layout   BUILD VERSION   the files and how they refer to each other
  install_check.py desktop  BUILD           desktop-file-validate on the installed entry
  install_check.py metainfo BUILD           appstreamcli on the metainfo and the whole tree
  install_check.py package  BUILD VERSION   the .deb: fields, dependencies, contents, install
"""
import configparser
import gzip
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# The sizes panels, menus and software centres ask the hicolor theme for.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(command, **kwargs):
    print("+ " + " ".join(command), flush=True)
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, **kwargs)
    print(result.stdout, end="", flush=True)
    return result


def install(build, prefix):
    if run(["cmake", "--install", build, "--prefix", prefix]).returncode != 0:
        fail("cmake --install failed")


def only_file(directory, suffix):
    names = [n for n in os.listdir(directory) if n.endswith(suffix)] if os.path.isdir(directory) else []
    if len(names) != 1:
        fail("expected one *%s in %s, found %s" % (suffix, directory, names))
    return os.path.join(directory, names[0])


def desktop_entry(prefix):
    path = only_file(os.path.join(prefix, "share", "applications"), ".desktop")
    parser = configparser.RawConfigParser(strict=True, interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return path, parser["Desktop Entry"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(path + " is not a PNG file")
    return struct.unpack(">II", head[16:24])


def check_layout(build, version):
    with tempfile.TemporaryDirectory() as prefix:
        install(build, prefix)
        path, entry = desktop_entry(prefix)
        for key, value in (("Type", "Application"), ("Name", "Ld & Fo"), ("Terminal", "false")):
            if entry.get(key) != value:
                fail("%s: %s=%r, expected %r" % (path, key, entry.get(key), value))
        # The entry starts the installed program, without arguments: it takes none.
        program = entry.get("Exec", "")
        if " " in program or "%" in program:
            fail("Exec passes arguments: " + program)
        binary = os.path.join(prefix, "bin", program)
        if not os.access(binary, os.X_OK):
            fail("Exec=%s is not an installed program" % program)
        if entry.get("TryExec") != program:
            fail("TryExec differs from Exec")
        # The taskbar matches the window to the entry through StartupWMClass; the window's
        # class is the program's application name, checked against the running program by the
        # end-to-end test.
        if not entry.get("StartupWMClass"):
            fail("no StartupWMClass")
        icon = entry.get("Icon", "")
        for size in ICON_SIZES:
            png = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size),
                               "apps", icon + ".png")
            if not os.path.isfile(png):
                fail("no %dx%d icon %s" % (size, size, png))
            if png_size(png) != (size, size):
                fail("%s is %dx%d" % (png, *png_size(png)))
        svg = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", icon + ".svg")
        if not os.path.isfile(svg):
            fail("no scalable icon " + svg)
        # The command-line companion beside the program, and a manual page for each.
        if not os.access(os.path.join(prefix, "bin", "ldfo-batch"), os.X_OK):
            fail("ldfo-batch is not installed")
        for page in (program, "ldfo-batch"):
            check_man_page(os.path.join(prefix, "share", "man", "man1", page + ".1.gz"), page)

        metainfo = only_file(os.path.join(prefix, "share", "metainfo"), ".metainfo.xml")
        component = ElementTree.parse(metainfo).getroot()
        if os.path.basename(metainfo) != component.findtext("id") + ".metainfo.xml":
            fail("metainfo file name does not follow its component id")
        if component.findtext("launchable") != os.path.basename(path):
            fail("metainfo launches %r, the entry is %r"
                 % (component.findtext("launchable"), os.path.basename(path)))
        if component.findtext("provides/binary") != program:
            fail("metainfo provides %r" % component.findtext("provides/binary"))
        if component.findtext("name") != entry.get("Name"):
            fail("metainfo names the program %r" % component.findtext("name"))
        releases = [r.get("version") for r in component.iter("release")]
        if releases[:1] != [version]:
            fail("latest release %r, expected %r" % (releases[:1], version))
    print("install layout ok")


def check_man_page(path, name):
    """A compressed roff page that man renders with its name in the title."""
    if not os.path.isfile(path):
        fail("no manual page " + path)
    with gzip.open(path, "rt", encoding="utf-8") as f:
        roff = f.read()
    if not roff.startswith(".") or ('.TH "%s" "1"' % name) not in roff:
        fail("%s is not the roff page of %s" % (path, name))
    result = subprocess.run(["man", "-l", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING=""))
    if result.returncode != 0 or result.stderr.strip() or "NAME" not in result.stdout:
        fail("man cannot render %s: %s" % (path, result.stderr))


def check_desktop(build):
    with tempfile.TemporaryDirectory() as prefix:
        install(build, prefix)
        path, _ = desktop_entry(prefix)
        if run(["desktop-file-validate", path]).returncode != 0:
            fail("desktop-file-validate")
    print("desktop entry ok")


def check_metainfo(build):
    with tempfile.TemporaryDirectory() as prefix:
        install(build, prefix)
        metainfo = only_file(os.path.join(prefix, "share", "metainfo"), ".metainfo.xml")
        if run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo]).returncode != 0:
            fail("appstreamcli validate")
        # The metainfo, the desktop entry it launches and the icons, as a software centre
        # reads them together.
        if run(["appstreamcli", "validate-tree", "--no-net", prefix]).returncode != 0:
            fail("appstreamcli validate-tree")
    print("metainfo ok")


def check_package(build, version):
    with tempfile.TemporaryDirectory() as out:
        config = os.path.join(build, "CPackConfig.cmake")
        if run(["cpack", "--config", config, "-B", out]).returncode != 0:
            fail("cpack")
        deb = only_file(out, ".deb")
        fields = {}
        for field in ("Package", "Version", "Architecture", "Depends", "Recommends", "Section",
                      "Maintainer", "Description"):
            fields[field] = subprocess.run(["dpkg-deb", "-f", deb, field], check=True,
                                           stdout=subprocess.PIPE, text=True).stdout.strip()
        print(fields)
        if fields["Package"] != "ldfo" or fields["Version"] != version:
            fail("package %s %s" % (fields["Package"], fields["Version"]))
        depends = [d.strip().split(" ")[0] for alt in fields["Depends"].split(",")
                   for d in alt.split("|")]
        for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libstdc++6", "libc6",
                       "fonts-liberation2"):
            if needed not in depends:
                fail("Depends lacks %s: %s" % (needed, fields["Depends"]))
        # Qt's translations of its context menus: wanted, not needed to run.
        if "qt6-translations-l10n" not in fields["Recommends"].split(", "):
            fail("Recommends lacks qt6-translations-l10n: %s" % fields["Recommends"])
        contents = subprocess.run(["dpkg-deb", "-c", deb], check=True, stdout=subprocess.PIPE,
                                  text=True).stdout
        for path in ("./usr/bin/ldfo", "./usr/bin/ldfo-batch",
                     "./usr/share/man/man1/ldfo.1.gz", "./usr/share/man/man1/ldfo-batch.1.gz",
                     "./usr/share/applications/ldfo.desktop",
                     "./usr/share/icons/hicolor/48x48/apps/ldfo.png",
                     "./usr/share/icons/hicolor/scalable/apps/ldfo.svg"):
            if path not in contents:
                fail("the package lacks " + path)
        if "./usr/share/metainfo/" not in contents or ".metainfo.xml" not in contents:
            fail("the package lacks its metainfo")
        # Shipped stripped, as Debian programs are.
        unpacked = os.path.join(out, "root")
        subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
        sections = subprocess.run(["objdump", "-h", os.path.join(unpacked, "usr", "bin", "ldfo")],
                                  check=True, stdout=subprocess.PIPE, text=True).stdout
        if ".debug_info" in sections:
            fail("the program in the package is not stripped")
        # Whether Debian 12 can install it: apt resolves its dependencies without installing.
        result = run(["apt-get", "install", "--simulate", "--no-install-recommends", deb])
        if result.returncode != 0 or "Inst ldfo" not in result.stdout:
            fail("apt-get cannot install the package")
    print("package ok")


def main():
    if len(sys.argv) < 3:
        fail(__doc__)
    what, build = sys.argv[1], sys.argv[2]
    if what == "layout":
        check_layout(build, sys.argv[3])
    elif what == "desktop":
        check_desktop(build)
    elif what == "metainfo":
        check_metainfo(build)
    elif what == "package":
        check_package(build, sys.argv[3])
    else:
        fail("unknown check " + what)


if __name__ == "__main__":
    main()
