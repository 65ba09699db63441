#!/usr/bin/env python3
"""The documentation against the repository and the program.

1. Every repository path that README.md, docs/*.md and the manual pages name exists. A path is a
   word that begins with one of the repository's top folders (src/, tests/, web/, bench/, doc/,
   docs/, tools/, cmake/, .ci/) and is not part of a longer path or an address; `*` in it is a
   pattern that must match at least one file (src/sheet/writers/*.cpp, kind_steps.*). Links of the Markdown files
   are read relative to their file.
2. Every long option of `windschief-blatt --help` starts an entry of its own in the OPTIONEN
   section of doc/windschief-blatt.1: the tag line after a .TP, and, where groff is installed,
   a line of its own as groff renders the page (not a word inside another option's paragraph).

Usage: docs_test.py SOURCE_DIR WINDSCHIEF_BLATT
"""

import glob
import os
import re
import shutil
import subprocess
import sys

TOP_FOLDERS = ("src", "tests", "web", "bench", "doc", "docs", "tools", "cmake", ".ci")
PATH = re.compile(r"(?<![\w/.:~$-])((?:%s)/[\w./*+-]*)" % "|".join(re.escape(f) for f in TOP_FOLDERS))
LINK = re.compile(r"\]\(([^)\s#]+)(?:#[^)]*)?\)")


def documents(root):
    files = [os.path.join(root, "README.md")]
    files += sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    files += sorted(glob.glob(os.path.join(root, "doc", "*.1")))
    return files


def exists(root, path):
    path = path.rstrip(".,;:")
    full = os.path.join(root, path)
    if "*" in path:
        return bool(glob.glob(full))
    return os.path.exists(full)


def missing_paths(root):
    problems = []
    for doc in documents(root):
        with open(doc, encoding="utf-8") as f:
            text = f.read()
        name = os.path.relpath(doc, root)
        if doc.endswith(".1"):
            text = text.replace("\\-", "-").replace("\\&", "")
        for match in PATH.finditer(text):
            path = match.group(1)
            if not exists(root, path):
                problems.append(f"{name}: names {path}, which does not exist")
        if doc.endswith(".md"):
            for match in LINK.finditer(text):
                target = match.group(1)
                if re.match(r"^[a-z]+:", target):
                    continue  # an address, not a file
                full = os.path.normpath(os.path.join(os.path.dirname(doc), target))
                if not os.path.exists(full):
                    problems.append(f"{name}: links {target}, which does not exist")
    return problems


def help_long_options(blatt):
    out = subprocess.run([blatt, "--help"], capture_output=True, text=True, check=True).stdout
    options = []
    for line in out.splitlines():
        m = re.match(r"^\s+(?:-\w, )?(--[a-z][a-z-]*)", line)
        if m:
            options.append(m.group(1))
    return options


def options_section(lines):
    start = next(i for i, l in enumerate(lines) if l.startswith(".SH OPTIONEN"))
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith((".SH", ".SS")))
    return lines[start:end]


def manual_problems(root, blatt):
    page = os.path.join(root, "doc", "windschief-blatt.1")
    with open(page, encoding="utf-8") as f:
        section = options_section(f.read().splitlines())
    tags = set()
    for i, line in enumerate(section[:-1]):
        if line.strip() == ".TP":
            tags.update(re.findall(r"--[a-z][a-z-]*", section[i + 1].replace("\\-", "-")))
    options = help_long_options(blatt)
    problems = []
    if len(options) < 10:
        problems.append(f"windschief-blatt --help: only {options} read as long options")
    for option in options:
        if option not in tags:
            problems.append(f"doc/windschief-blatt.1: no .TP entry tagged {option}")

    groff = shutil.which("groff")
    if groff:
        text = subprocess.run([groff, "-man", "-Tutf8", "-P-c", "-P-b", "-P-u", page],
                              capture_output=True, text=True, check=True).stdout
        lines = text.splitlines()
        start = lines.index("OPTIONEN")
        end = next(i for i in range(start + 1, len(lines))
                   if lines[i] and not lines[i].startswith(" "))
        rendered = set()
        for line in lines[start:end]:
            # A tag stands at the section's indent; the paragraphs are indented further.
            m = re.match(r"^ {7}(?:-\w, )?(--[a-z][a-z-]*)", line)
            if m:
                rendered.add(m.group(1))
        for option in options:
            if option not in rendered:
                problems.append(f"doc/windschief-blatt.1 as groff renders it: {option} is no tag")
    else:
        print("groff missing (Debian: groff-base): the rendered page is not checked")
    return problems


def main():
    root, blatt = sys.argv[1], sys.argv[2]
    problems = missing_paths(root) + manual_problems(root, blatt)
    for p in problems:
        print(p)
    if not problems:
        print("every named path exists; every long option has its entry")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
