#!/usr/bin/python3
"""Copies the page's script or style sheet into the site without what only a reader of the source
needs: the lines that are nothing but a comment (// in page.js, /* ... */ in style.css) and the
indentation of every line. The page works the same and loads some 14 kB less (the size test of
tests/web/web_test.py counts what the site holds).

    compact.py IN OUT"""
import re
import sys


def compact(text, script):
    if not script:
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    lines = []
    for line in text.splitlines():
        line = line.strip()
        if line == "" or (script and line.startswith("//")):
            continue
        lines.append(line)
    return "\n".join(lines) + "\n"


source, out = sys.argv[1:3]
with open(source, encoding="utf-8") as f:
    text = f.read()
with open(out, "w", encoding="utf-8") as f:
    f.write(compact(text, source.endswith(".js")))
