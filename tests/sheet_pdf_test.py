#!/usr/bin/env python3
"""windschief-blatt on paper: the LaTeX sheet compiles with pdflatex without errors or warnings,
the HTML sheet prints to PDF with headless Chromium, and both PDFs hold the first exercise's
numbers on the first page and its solution from the second page on.

Without pdflatex, chromium or pdftotext the test is skipped (status 77) with a message naming
what is missing; with WINDSCHIEF_REQUIRE_PDF=1 that is a failure instead."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

SKIP = 77
PROGRAM = sys.argv[1]
ARGS = ["-u", "-2", "-o", "2", "-n", "1", "-s", "1"]
TOOLS = {"pdflatex": "texlive-latex-base", "chromium": "chromium", "pdftotext": "poppler-utils"}


def sheet(fmt):
    return subprocess.run([PROGRAM, *ARGS, "-f", fmt], check=True, capture_output=True,
                          text=True).stdout


def page_texts(pdf):
    """The text of the first page and of all later pages, with a plain minus sign."""
    def text(*pages):
        out = subprocess.run(["pdftotext", *pages, pdf, "-"], check=True, capture_output=True,
                             text=True).stdout
        return unicodedata.normalize("NFC", out).replace("\u2212", "-").replace("\u202f", " ")
    first = text("-l", "1").rstrip().splitlines()
    if first and first[-1].strip() == "1":  # the page number
        first.pop()
    return "\n".join(first), text("-f", "2")


def check_pdf(name, pdf, exercise, failures):
    first, rest = page_texts(pdf)
    # Page 1: the exercise; its twelve numbers are all the whole numbers after the task text,
    # once "Aufgabe 1" and the exercise's number are taken out.
    after = first[first.find("Lots.") + len("Lots."):]
    number = f"{exercise['nummer']:,}".replace(",", " ")
    if "Aufgabe 1" not in after or f"Nr. {number}" not in after:
        failures.append(f"{name}: page 1 lacks 'Aufgabe 1' and 'Nr. {number}'")
    after = after.replace("Aufgabe 1", "").replace(f"Nr. {number}", "")
    shown = sorted(int(v) for v in re.findall(r"-?\d+", after))
    expected = sorted(exercise["a"] + exercise["u"] + exercise["b"] + exercise["w"])
    if shown != expected:
        failures.append(f"{name}: page 1 shows the numbers {shown}, not {expected}")
    if "Lösungen" in first:
        failures.append(f"{name}: the solutions begin on page 1")
    # The solutions: on a new page, with r, s and the distance of the first exercise.
    distance = exercise["abstand"].replace(".", ",")
    for wanted in ["Lösungen", "Aufgabe 1", f"r = {exercise['r']}", f"s = {exercise['s']}", distance,
                   "Probe zu Aufgabe 1 mit der Abstandsformel", "wie oben"]:
        if wanted not in rest:
            failures.append(f"{name}: the solution pages lack {wanted!r}")


def main():
    missing = [f"{tool} (Debian: {package})" for tool, package in TOOLS.items()
               if shutil.which(tool) is None]
    if missing:
        message = "needs " + ", ".join(missing)
        if os.environ.get("WINDSCHIEF_REQUIRE_PDF") == "1":
            print("FAILED: " + message)
            return 1
        print("SKIPPED: " + message)
        return SKIP
    exercise = json.loads(sheet("json").splitlines()[0])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "blatt.tex"), "w", encoding="utf-8") as f:
            f.write(sheet("latex"))
        latex = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                                "blatt.tex"], cwd=work, capture_output=True, text=True)
        with open(os.path.join(work, "blatt.log"), encoding="latin-1") as f:
            log = f.read()
        if latex.returncode != 0:
            failures.append("pdflatex failed:\n" + latex.stdout[-3000:])
        else:
            complaints = [line for line in log.splitlines()
                          if re.search(r"Warning|Overfull|Underfull|Missing character", line)]
            if complaints:
                failures.append("pdflatex warns:\n" + "\n".join(complaints))
            check_pdf("latex", os.path.join(work, "blatt.pdf"), exercise, failures)

        with open(os.path.join(work, "blatt.html"), "w", encoding="utf-8") as f:
            f.write(sheet("html"))
        html_pdf = os.path.join(work, "html.pdf")
        chromium = subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
             f"--user-data-dir={os.path.join(work, 'profile')}", f"--print-to-pdf={html_pdf}",
             "file://" + os.path.join(work, "blatt.html")],
            capture_output=True, text=True, timeout=180)
        if chromium.returncode != 0 or not os.path.exists(html_pdf):
            failures.append("chromium did not print the HTML sheet:\n" + chromium.stderr[-3000:])
        else:
            check_pdf("html", html_pdf, exercise, failures)
    for failure in failures:
        print("FAILED:", failure)
    print(f"{'no' if not failures else len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
