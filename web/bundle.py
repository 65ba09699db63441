#!/usr/bin/python3
"""Puts the engine into one script for the page, windschief.js: the object windschiefPacked with
the engine's WebAssembly (wasm) and the text of the script around it (script: the Emscripten
module and the worker's code, the body of a function (post, code)), each compressed with gzip
and written in base64. One file, so that a page opened as a file needs no second request; both
compressed, so that the page loads a third of their size and parses neither: the browser
unpacks them (DecompressionStream), the worker runs the script and compiles nothing twice.

    bundle.py ENGINE_JS ENGINE_WASM WORKER_JS OUT_JS"""
import base64
import gzip
import sys


def packed(data):
    # No time and no name in the header: the same engine gives the same bytes.
    return base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")


engine_js, engine_wasm, worker_js, out = sys.argv[1:5]
with open(engine_wasm, "rb") as f:
    wasm = f.read()
with open(engine_js, "rb") as f:
    engine = f.read()
with open(worker_js, "rb") as f:
    worker = f.read()
script = engine + b"\n" + worker
with open(out, "w", encoding="ascii") as f:
    f.write("// windschief: the engine of the web page, built from the project's C++ code.\n"
            "const windschiefPacked = {\n"
            f'    wasm: "{packed(wasm)}",\n'
            f'    script: "{packed(script)}",\n'
            "};\n")
