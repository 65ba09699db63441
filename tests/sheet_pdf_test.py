#!/usr/bin/env python3
"""windschief-blatt on paper: the LaTeX sheet compiles with pdflatex without errors or warnings,
the HTML sheet prints to PDF with headless Chromium, and both PDFs hold the first exercise's
numbers on the first page and its solution, with its picture, from the second page on. A
sheet of two groups gives four pages in both: the sheet of group A, that of group B, then the
solutions of A and of B. A sheet of all four kinds of line pairs names each kind and its result
in the solutions alone.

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
GROUPS = ["-u", "-2", "-o", "2", "-n", "1", "-s", "1", "-g", "2"]
KINDS = ["-u", "-2", "-o", "2", "-n", "8", "-s", "4", "--lage", "alle"]
# Wider bounds: long counts in the head, fractions and roots of parallel lines.
WIDE_KINDS = ["-u", "-9", "-o", "9", "-n", "30", "-s", "11", "--lage", "alle"]
TOOLS = {"pdflatex": "texlive-latex-base", "tikz.sty": "texlive-pictures", "chromium": "chromium",
         "pdftotext": "poppler-utils", "pdfinfo": "poppler-utils"}


def kpsewhich(name):
    """The path of a TeX file, or None."""
    if shutil.which("kpsewhich") is None:
        return None
    found = subprocess.run(["kpsewhich", name], capture_output=True, text=True).stdout.strip()
    return found or None


def sheet(fmt, args=ARGS):
    return subprocess.run([PROGRAM, *args, "-f", fmt], check=True, capture_output=True,
                          text=True).stdout


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def page_text(pdf, page):
    out = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"], check=True,
                         capture_output=True, text=True).stdout
    return unicodedata.normalize("NFC", out).replace("\u2212", "-").replace("\u202f", " ")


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
    # The picture of the solution: the names of its axes, each a word of its own.
    for axis in ["x1", "x2", "x3"]:
        if not re.search(rf"(^|\s){axis}(\s|$)", rest):
            failures.append(f"{name}: the solution pages lack the picture's axis {axis}")


def check_groups(name, pdf, exercises, failures):
    """Four pages: the sheets of groups A and B, then the solutions of A and of B."""
    pages = page_count(pdf)
    if pages != 4:
        failures.append(f"{name}: the sheet of two groups has {pages} pages, not 4")
        return
    texts = [page_text(pdf, k) for k in range(1, 5)]
    for k, (group, other) in enumerate([("A", "B"), ("B", "A")]):
        exercise = exercises[k]
        number = f"Nr. {exercise['nummer']:,}".replace(",", " ")
        distance = exercise["abstand"].replace(".", ",")
        sheet_page, solution_page = texts[k], texts[k + 2]
        if f"Gruppe {group}" not in sheet_page or f"Gruppe {other}" in sheet_page:
            failures.append(f"{name}: page {k + 1} is not the sheet of group {group} alone")
        if number not in sheet_page or distance in sheet_page:
            failures.append(f"{name}: page {k + 1} lacks {number} or shows its distance")
        for wanted in [f"Lösungen Gruppe {group}", number, f"r = {exercise['r']}",
                       f"s = {exercise['s']}", distance]:
            if wanted not in solution_page:
                failures.append(f"{name}: page {k + 3} lacks {wanted!r}")
        if f"Gruppe {other}" in solution_page:
            failures.append(f"{name}: page {k + 3} holds group {other}")


def check_kinds(name, pdf, exercises, failures):
    """A sheet of all four kinds: the task asks for the position of the lines; each solution
    names its kind and ends in its result, the point S, "identisch", or the distance."""
    first, rest = page_texts(pdf)
    first, rest = " ".join(first.split()), " ".join(rest.split())
    if "Untersuchen Sie die gegenseitige Lage" not in first or "Zeigen Sie" in first:
        failures.append(f"{name}: page 1 lacks the task of several kinds")
    kinds = [e["lage"] for e in exercises]
    if sorted(set(kinds)) != ["identisch", "parallel", "schneidend", "windschief"]:
        failures.append(f"{name}: the sheet does not hold all four kinds: {kinds}")
    for k, e in enumerate(exercises):
        number = f"{e['nummer']:,}".replace(",", " ")
        # The title's parts may be read apart from each other, around a fraction's digits.
        if f"Aufgabe {k + 1} " not in rest or f"{e['lage']}, Nr. {number}" not in rest:
            failures.append(f"{name}: the solutions lack Aufgabe {k + 1} ({e['lage']}, {number})")
        if "abstand" in e and e["abstand"].replace(".", ",") not in rest:
            failures.append(f"{name}: the solutions lack the distance {e['abstand']}")
    for phrase, kind in [("schneiden sich im Punkt", "schneidend"),
                         ("sind identisch", "identisch"), ("echt parallel", "parallel"),
                         ("wie oben", "windschief")]:
        if rest.count(phrase) != kinds.count(kind):
            failures.append(f"{name}: {rest.count(phrase)} times {phrase!r}, "
                            f"not {kinds.count(kind)}")


def latex_pdf(work, stem, text, failures):
    """Compiles text with pdflatex; the PDF's path, or None when it fails or warns."""
    with open(os.path.join(work, stem + ".tex"), "w", encoding="utf-8") as f:
        f.write(text)
    latex = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                            stem + ".tex"], cwd=work, capture_output=True, text=True)
    if latex.returncode != 0:
        failures.append(f"pdflatex failed on {stem}:\n" + latex.stdout[-3000:])
        return None
    with open(os.path.join(work, stem + ".log"), encoding="latin-1") as f:
        log = f.read()
    complaints = [line for line in log.splitlines()
                  if re.search(r"Warning|Overfull|Underfull|Missing character", line)]
    if complaints:
        failures.append(f"pdflatex warns on {stem}:\n" + "\n".join(complaints))
    return os.path.join(work, stem + ".pdf")


def html_pdf(work, stem, text, failures):
    """Prints text with headless Chromium; the PDF's path, or None when that fails."""
    with open(os.path.join(work, stem + ".html"), "w", encoding="utf-8") as f:
        f.write(text)
    pdf = os.path.join(work, stem + "-html.pdf")
    chromium = subprocess.run(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
         f"--user-data-dir={os.path.join(work, 'profile')}", f"--print-to-pdf={pdf}",
         "file://" + os.path.join(work, stem + ".html")],
        capture_output=True, text=True, timeout=180)
    if chromium.returncode != 0 or not os.path.exists(pdf):
        failures.append(f"chromium did not print {stem}:\n" + chromium.stderr[-3000:])
        return None
    return pdf


def main():
    missing = [f"{tool} (Debian: {package})" for tool, package in TOOLS.items()
               if (shutil.which(tool) if "." not in tool else kpsewhich(tool)) is None]
    if missing:
        message = "needs " + ", ".join(missing)
        if os.environ.get("WINDSCHIEF_REQUIRE_PDF") == "1":
            print("FAILED: " + message)
            return 1
        print("SKIPPED: " + message)
        return SKIP
    exercise = json.loads(sheet("json").splitlines()[0])
    grouped = [json.loads(line) for line in sheet("json", GROUPS).splitlines()]
    mixed = [json.loads(line) for line in sheet("json", KINDS).splitlines()]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        pdf = latex_pdf(work, "blatt", sheet("latex"), failures)
        if pdf:
            check_pdf("latex", pdf, exercise, failures)
        pdf = html_pdf(work, "blatt", sheet("html"), failures)
        if pdf:
            check_pdf("html", pdf, exercise, failures)
        pdf = latex_pdf(work, "gruppen", sheet("latex", GROUPS), failures)
        if pdf:
            check_groups("latex groups", pdf, grouped, failures)
        pdf = html_pdf(work, "gruppen", sheet("html", GROUPS), failures)
        if pdf:
            check_groups("html groups", pdf, grouped, failures)
        pdf = latex_pdf(work, "lage", sheet("latex", KINDS), failures)
        if pdf:
            check_kinds("latex kinds", pdf, mixed, failures)
        latex_pdf(work, "lage-weit", sheet("latex", WIDE_KINDS), failures)
        pdf = html_pdf(work, "lage", sheet("html", KINDS), failures)
        if pdf:
            check_kinds("html kinds", pdf, mixed, failures)
    for failure in failures:
        print("FAILED:", failure)
    print(f"{'no' if not failures else len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
