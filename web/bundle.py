#!/usr/bin/python3
"""Puts the engine into one script for the page, windschief.js: the object windschiefPacked with
the engine's WebAssembly (wasm) and the text of the script around it (script: the Emscripten
module and the worker's code, the body of a function (post, code)), each compressed with gzip
and written seven bits to a character. One file, so that a page opened as a file needs no
second request; both compressed, so that the page loads a third of their size and parses
neither: the browser unpacks them (DecompressionStream), the worker runs the script and
compiles nothing twice.

    bundle.py [--zopfli PROGRAM] ENGINE_JS ENGINE_WASM WORKER_JS OUT_JS

With --zopfli the gzip streams are made by zopfli, a twentieth smaller than gzip -9's."""
import gzip
import os
import subprocess
import sys
import tempfile

# The characters a template literal cannot hold as they are (a carriage return would be read as a
# line feed), and NUL, which some tools stumble over; every other character from 0 to 127 stands
# for itself, the line feed too. "${" would begin a substitution: its "$" is escaped. Each escape
# costs a byte more: a template literal needs one fewer than a string in quotes, whose line feed
# and quote need them too.
ESCAPES = {13: "\\r", 92: "\\\\", 96: "\\`"}


def compressed(data, zopfli):
    # No time and no name in the header: the same engine gives the same bytes.
    if zopfli is None:
        return gzip.compress(data, compresslevel=9, mtime=0)
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "data")
        with open(path, "wb") as f:
            f.write(data)
        return subprocess.run([zopfli, "-c", path], stdout=subprocess.PIPE, check=True).stdout


def text7(data):
    """The bytes as a string literal's characters, seven bits each, most significant first; the
    last character is padded with zero bits. A reader that takes whole bytes as long as seven
    bits per character give them gets the bytes back exactly: floor(7n / 8) of n characters."""
    out = []
    acc = 0
    bits = 0
    for byte in data:
        acc = (acc << 8) | byte
        bits += 8
        while bits >= 7:
            bits -= 7
            out.append((acc >> bits) & 0x7F)
        acc &= (1 << bits) - 1
    if bits:
        out.append((acc << (7 - bits)) & 0x7F)
    text = []
    for k, c in enumerate(out):
        following = out[k + 1] if k + 1 < len(out) else None
        if c == 0:
            # "\0" before a digit would be read as an octal escape, which a template forbids.
            text.append("\\x00" if following is not None and 48 <= following <= 57 else "\\0")
        elif c == 36 and following == 123:
            text.append("\\$")
        else:
            text.append(ESCAPES.get(c, chr(c)))
    return "".join(text)


def main(args):
    zopfli = None
    if args[:1] == ["--zopfli"]:
        zopfli, args = args[1], args[2:]
    engine_js, engine_wasm, worker_js, out = args
    with open(engine_wasm, "rb") as f:
        wasm = f.read()
    with open(engine_js, "rb") as f:
        engine = f.read()
    with open(worker_js, "rb") as f:
        worker = f.read()
    script = engine + b"\n" + worker
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("// windschief: the engine of the web page, built from the project's C++ code.\n"
                "const windschiefPacked = {\n"
                f'    wasm: `{text7(compressed(wasm, zopfli))}`,\n'
                f'    script: `{text7(compressed(script, zopfli))}`,\n'
                "};\n")


if __name__ == "__main__":
    main(sys.argv[1:])
