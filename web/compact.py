#!/usr/bin/python3
"""Copies the page's script or style sheet into the site without what only a reader of the source
needs: the lines that are nothing but a comment (// in page.js, /* ... */ in style.css), the
comments after code (page.js: "  // ..." after code with no quote but whole strings in double
quotes and no slash, so that the "//" can begin nothing else), the indentation of every line,
and in style.css the spaces around { } ; , > and after a colon and the semicolon before a },
outside strings. The page works the same and loads some 16 kB less (the size test of
tests/web/web_test.py counts what the site holds).

With --pack the script is then compressed as bundle.py compresses the engine (gzip, by zopfli
where given, seven bits to a character of a template literal), inside a few lines that unpack it
with the browser's DecompressionStream and run it as a script of the page (from a Blob, so that
its names are the page's globals, as they were): a third of its size. The page's markup shows at
once; its script runs a moment later, before anything could be clicked that needs it.

    compact.py [--pack [--zopfli PROGRAM]] IN OUT"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bundle  # noqa: E402  (compressed, text7)

# Unpacks T (bundle.text7 of the gzip stream) and runs it as a script of the page.
UNPACK = (
    '"use strict";\n'
    "{const t=`@PACKED@`;\n"
    'if(typeof DecompressionStream!=="function"){document.body.prepend("Dieser Browser ist zu '
    'alt für die Seite (ihm fehlt DecompressionStream).");}else{\n'
    "const b=new Uint8Array(Math.floor(t.length*7/8));let a=0,n=0,k=0;\n"
    "for(let i=0;i<t.length;i++){a=((a<<7)|t.charCodeAt(i))&0x3FFF;n+=7;"
    "if(n>=8){n-=8;b[k++]=(a>>n)&0xFF;}}\n"
    'new Response(new Blob([b]).stream().pipeThrough(new DecompressionStream("gzip"))).text()'
    '.then((c)=>{const s=document.createElement("script");'
    's.src=URL.createObjectURL(new Blob([c],{type:"text/javascript"}));'
    "document.head.append(s);});}}\n")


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


args = sys.argv[1:]
pack = args[:1] == ["--pack"]
zopfli = None
if pack:
    args = args[1:]
    if args[:1] == ["--zopfli"]:
        zopfli, args = args[1], args[2:]
source, out = args
with open(source, encoding="utf-8") as f:
    text = compact(f.read(), source.endswith(".js"))
if pack:
    text = UNPACK.replace("@PACKED@", bundle.text7(bundle.compressed(text.encode("utf-8"), zopfli)))
with open(out, "w", encoding="utf-8", newline="\n") as f:
    f.write(text)
