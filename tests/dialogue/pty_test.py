#!/usr/bin/env python3
"""The program at a real terminal: prompts are visible before it waits, Enter alone brings
exactly one further exercise, and a line of k characters brings k + 1."""
import os
import select
import subprocess
import sys
import termios
import time

PROGRAM = sys.argv[1]
BLOCK_END = b"Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n"
QUIET = 0.5  # seconds of silence after which the program is taken to wait for input


def read_until_quiet(fd, deadline=20.0):
    """Everything the program writes until it has been silent for a while."""
    data = b""
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if not ready:
            return data
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return data
        if not chunk:
            return data
        data += chunk
    raise AssertionError("the program never stopped writing")


def main():
    master, slave = os.openpty()
    attrs = termios.tcgetattr(slave)
    attrs[3] &= ~termios.ECHO  # our typing is not part of the program's output
    attrs[1] &= ~termios.ONLCR  # keep line breaks as the program writes them
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    child = subprocess.Popen([PROGRAM], stdin=slave, stdout=slave, stderr=slave,
                             close_fds=True, start_new_session=True)
    os.close(slave)
    failures = []
    checks = []

    def check(name, condition, detail=""):
        checks.append(name)
        if not condition:
            failures.append(f"{name}: {detail}")

    try:
        text = read_until_quiet(master)
        check("question visible before the program waits",
              text.endswith(b"Wollen Sie die Grenzen aendern (j/n)?\n"), repr(text[-80:]))
        os.write(master, b"j\n")
        text = read_until_quiet(master)
        check("lower bound prompt", text == b"untere Grenze eingeben\n", repr(text))
        os.write(master, b"-1\n")
        text = read_until_quiet(master)
        check("upper bound prompt", text == b"obere Grenze eingeben\n", repr(text))
        os.write(master, b"2\n")
        text = read_until_quiet(master)
        check("first exercise, then a pause",
              text.startswith(b"Bitte warten ........\n") and text.count(BLOCK_END) == 1
              and text.endswith(BLOCK_END), repr(text))
        os.write(master, b"\n")
        text = read_until_quiet(master)
        check("Enter brings one exercise", text.count(BLOCK_END) == 1, repr(text))
        os.write(master, b"abc\n")
        text = read_until_quiet(master)
        check("a line of three characters brings four exercises",
              text.count(BLOCK_END) == 4 and text.endswith(BLOCK_END), repr(text))
        check("still running and waiting", child.poll() is None)
    finally:
        child.kill()
        child.wait()
        os.close(master)
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(checks) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
