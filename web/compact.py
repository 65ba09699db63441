#!/usr/bin/python3
"""Copies the page's script or style sheet into the site without what only a reader of the source
needs: the lines that are nothing but a comment (// in page.js, /* ... */ in style.css), the
comments after code (page.js: "  // ..." after code with no quote but whole strings in double
quotes and no slash, so that the "//" can begin nothing else), the indentation of every line,
and in style.css the spaces around { } ; , > and after a colon and the semicolon before a },
outside strings. The page works the same and loads some 16 kB less (the size test of
tests/web/web_test.py counts what the site holds).

    compact.py IN OUT"""
import re
import sys


# Code, then a comment: the code holds no quote but strings in double quotes, and no slash.
CODE_THEN_COMMENT = re.compile(r'^((?:[^"\'`/]|"[^"\\]*")*?)\s+// .*$')


def tightened(css):
    """The style sheet without the spaces that separate nothing, strings left as they are."""
    parts = re.split(r'("[^"]*")', css)
    for k in range(0, len(parts), 2):
        parts[k] = re.sub(r"\s*([{};,>])\s*", r"\1", parts[k]).replace(": ", ":")
    return "".join(parts).replace(";}", "}")


def compact(text, script):
    if not script:
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    lines = []
    for line in text.splitlines():
        line = line.strip()
        if line == "" or (script and line.startswith("//")):
            continue
        if script:
            line = CODE_THEN_COMMENT.sub(r"\1", line)
        lines.append(line)
    text = "\n".join(lines) + "\n"
    return text if script else tightened(text)


source, out = sys.argv[1:3]
with open(source, encoding="utf-8") as f:
    text = f.read()
with open(out, "w", encoding="utf-8") as f:
    f.write(compact(text, source.endswith(".js")))
