#!/usr/bin/env python3
"""windschief-blatt on paper: the LaTeX sheet compiles with pdflatex without errors or warnings,
the HTML sheet prints to PDF with headless Chromium, and both PDFs hold the first exercise's
numbers on the first page and its solution, with its picture, from the second page on. A
sheet of two groups gives five pages in both: the sheet of group A, that of group B, the
overview of the solutions of both, then the solutions of A and of B; likewise the sheets of
three names, with the names in their heads and the overview's blocks. A sheet of ten exercises
with pictures takes at most 7 pages, its overview at the head of the solutions, each check by
the distance formula on the page of its distance. A sheet of all four kinds of line pairs names
each kind and its result in the solutions and their overview alone, also on the sheets of names;
one of wide bounds compiles without a warning. Files of names with a byte-order mark, composed
and decomposed accents are read as one list and compiled; names pdflatex cannot set are refused.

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
TEN = ["-n", "10", "-s", "13"]  # the default bounds
NAMES = ["Anna Schmidt", "Çağla Yılmaz", "Jörg Weiß"]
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
    for wanted in ["Lösungen", "Aufgabe 1", f"r = {exercise['r']}", f"s = {exercise['s']}",
                   solution_distance(exercise), "Probe mit der Abstandsformel", "wie oben"]:
        if wanted not in rest:
            failures.append(f"{name}: the solution pages lack {wanted!r}")
    # The picture of the solution: the names of its axes, each a word of its own.
    for axis in ["x1", "x2", "x3"]:
        if not re.search(rf"(^|\s){axis}(\s|$)", rest):
            failures.append(f"{name}: the solution pages lack the picture's axis {axis}")


def short_distance(exercise):
    """The distance as the overview shows it: three decimals, a decimal comma."""
    return f"{exercise['abstand_quadrat'] ** 0.5:.3f}".replace(".", ",")


def layout_lines(pdf, page):
    """The lines of a page as pdftotext -layout keeps them, each without any white space."""
    out = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                         check=True, capture_output=True, text=True).stdout
    out = unicodedata.normalize("NFC", out).replace("\u2212", "-")
    return ["".join(line.split()) for line in out.splitlines() if line.strip()]


def overview_row(position, exercise):
    """A row of the overview without white space: position, number, distance, both feet."""
    feet = "".join("(" + "|".join(str(v) for v in exercise[f]) + ")"
                   for f in ("lotfusspunkt_g", "lotfusspunkt_h"))
    return f"{position}{exercise['nummer']}{short_distance(exercise)}{feet}"


def solution_distance(exercise):
    """The distance as its solution writes it: six decimals with a comma, or a whole number
    alone (then as "= 3, wie oben" at the end of the check)."""
    distance = exercise["abstand"].replace(".", ",")
    if distance.endswith(",000000"):
        return f"= {distance[:-7]}, wie oben"
    return distance


def check_overview(name, lines, blocks, failures):
    """The overview: its title, then a block for each group or name (title None: a sheet
    without), each with its heading row and then exactly its rows, in order."""
    titles = [k for k, line in enumerate(lines)
              if re.fullmatch(r"Lösungsübersicht\(Blattcode[A-HJ-NP-Z2-9]{6}\)", line)]
    if not titles:
        failures.append(f"{name}: the page lacks the title 'Lösungsübersicht (Blattcode ...)'")
        return
    at = titles[0] + 1
    for title, exercises in blocks:
        expected = ([] if title is None else ["".join(title.split())]) + \
            ["AufgabeNr.AbstandFgFh"] + \
            [overview_row(k, e) for k, e in enumerate(exercises, 1)]
        if lines[at:at + len(expected)] != expected:
            failures.append(f"{name}: the overview shows {lines[at:at + len(expected)]}, "
                            f"not {expected}")
            return
        at += len(expected)


def check_groups(name, pdf, exercises, failures):
    """Five pages: the sheets of groups A and B, the overview of both, then the solutions of A
    and of B."""
    pages = page_count(pdf)
    if pages != 5:
        failures.append(f"{name}: the sheet of two groups has {pages} pages, not 5")
        return
    texts = [page_text(pdf, k) for k in range(1, 6)]
    check_overview(name, layout_lines(pdf, 3),
                   [("Gruppe A", exercises[:1]), ("Gruppe B", exercises[1:])], failures)
    for k, (group, other) in enumerate([("A", "B"), ("B", "A")]):
        exercise = exercises[k]
        number = f"Nr. {exercise['nummer']:,}".replace(",", " ")
        distance = solution_distance(exercise)
        sheet_page, solution_page = texts[k], texts[k + 3]
        if f"Gruppe {group}" not in sheet_page or f"Gruppe {other}" in sheet_page:
            failures.append(f"{name}: page {k + 1} is not the sheet of group {group} alone")
        if number not in sheet_page or exercise["abstand"].replace(".", ",") in sheet_page:
            failures.append(f"{name}: page {k + 1} lacks {number} or shows its distance")
        for wanted in [f"Lösungen Gruppe {group}", number, f"r = {exercise['r']}",
                       f"s = {exercise['s']}", distance]:
            if wanted not in solution_page:
                failures.append(f"{name}: page {k + 4} lacks {wanted!r}")
        if f"Gruppe {other}" in solution_page:
            failures.append(f"{name}: page {k + 4} holds group {other}")


def check_compact(name, pdf, exercises, failures):
    """A sheet of ten exercises with solutions and pictures: at most 9 pages (two solutions a
    page but one, each with the cross product and the products of the feet's equations worked
    out and its three checks); the overview heads the solutions on page 3; each check by the
    distance formula stands on the page of the distance it checks."""
    pages = page_count(pdf)
    if pages > 9:
        failures.append(f"{name}: the sheet of ten exercises has {pages} pages, more than 9")
    check_overview(name, layout_lines(pdf, 3), [(None, exercises)], failures)
    texts = [" ".join(page_text(pdf, k).split()) for k in range(1, pages + 1)]
    # The k-th check of the sheet is that of its exercise k.
    probe = "Probe mit der Abstandsformel"
    holding = [p for p, text in enumerate(texts, 1) for _ in range(text.count(probe))]
    if len(holding) != len(exercises):
        failures.append(f"{name}: {len(holding)} checks by the distance formula, not "
                        f"{len(exercises)}")
        return
    for k, exercise in enumerate(exercises, 1):
        distance = solution_distance(exercise)
        page = texts[holding[k - 1] - 1]
        if distance not in page[page.find(f"Aufgabe {k} ") if f"Aufgabe {k} " in page else 0:]:
            failures.append(f"{name}: the check of exercise {k} stands on page "
                            f"{holding[k - 1]}, not beside its distance {distance}")


def check_names(name, pdf, names, exercises, failures):
    """Each name's sheet on a page of its own with the name in its head, then the overview with
    a block for each name, then each name's solutions under the name."""
    pages = page_count(pdf)
    count = len(names)
    if pages != 2 * count + 1:
        failures.append(f"{name}: the sheets of {count} names have {pages} pages, not "
                        f"{2 * count + 1}")
        return
    texts = [" ".join(page_text(pdf, k).split()) for k in range(1, pages + 1)]
    for k, student in enumerate(names):
        number = f"Nr. {exercises[k]['nummer']:,}".replace(",", " ")
        if f"Arbeitsblatt für {student}" not in texts[k] or number not in texts[k]:
            failures.append(f"{name}: page {k + 1} is not the sheet of {student} with {number}")
        solutions = texts[count + 1 + k]
        if f"Lösungen für {student}" not in solutions or number not in solutions:
            failures.append(f"{name}: page {count + 2 + k} lacks the solutions of {student}")
    check_overview(name, layout_lines(pdf, count + 1),
                   [(student, [exercises[k]]) for k, student in enumerate(names)], failures)


def check_kinds(name, pdf, exercises, failures):
    """A sheet of all four kinds: the task asks for the position of the lines; each solution
    names its kind and ends in its result, the point S, "identisch", or the distance."""
    first, rest = page_texts(pdf)
    first, rest = " ".join(first.split()), " ".join(rest.split())
    if "Untersuchen Sie die gegenseitige Lage" not in first or "Zeigen Sie" in first:
        failures.append(f"{name}: page 1 lacks the task of several kinds")
    # Before the solutions neither an exercise's number within its kind nor a kind's count
    # (of -2..2), only the kinds and their total.
    for telling in ["Nr.", "5 952", "87 360", "642 048", "3 072",
                    *[f"{e['nummer']:,}".replace(",", " ") for e in exercises if e["nummer"] >= 1000]]:
        if telling in first:
            failures.append(f"{name}: page 1 shows {telling!r}")
    if "Lagen: windschief, schneidend, parallel und identisch" not in first or \
            "738 432" not in first:
        failures.append(f"{name}: page 1 does not name the kinds and their total")
    # The overview heads the solutions with the column of the kinds and S beside the feet.
    if "Lösungsübersicht" not in rest or "bzw. S" not in rest:
        failures.append(f"{name}: the solutions lack the overview of several kinds")
    kinds = [e["lage"] for e in exercises]
    if sorted(set(kinds)) != ["identisch", "parallel", "schneidend", "windschief"]:
        failures.append(f"{name}: the sheet does not hold all four kinds: {kinds}")
    for k, e in enumerate(exercises):
        number = f"{e['nummer']:,}".replace(",", " ")
        # The title's parts may be read apart from each other, around a fraction's digits.
        if f"Aufgabe {k + 1} " not in rest or f"{e['lage']}, Nr. {number}" not in rest:
            failures.append(f"{name}: the solutions lack Aufgabe {k + 1} ({e['lage']}, {number})")
        if "abstand" in e and solution_distance(e) not in rest:
            failures.append(f"{name}: the solutions lack the distance {e['abstand']}")
    # The distance of skew and of parallel lines each ends in its check ("wie oben").
    for phrase, count in [("schneiden sich im Punkt", kinds.count("schneidend")),
                          ("sind identisch", kinds.count("identisch")),
                          ("echt parallel", kinds.count("parallel")),
                          ("wie oben", kinds.count("windschief") + kinds.count("parallel"))]:
        if rest.count(phrase) != count:
            failures.append(f"{name}: {rest.count(phrase)} times {phrase!r}, not {count}")


# Files of names as teachers save them: (what, bytes, the names read, or the line refused).
# Letters of the T1 fonts among them: ą, ł, Þ, ð, ŋ. (pdftotext reads the ogonek of Į, į, Ų, ų,
# which the fonts set as an accent, apart from its letter.)
NFC_NAMES = ["Zoë Brandt", "Jürgen Müller", "Çağla Yılmaz", "Ștefan Ionescu", "O’Brien",
             "Małgorzata Wąs", "Þórður Guðjónsson", "Áŋŋá Sara"]
NAMES_FILES = [
    ("with a byte-order mark", "\ufeffZoë Brandt\nJürgen Müller\n".encode(),
     ["Zoë Brandt", "Jürgen Müller"], None),
    ("composed (NFC)", "\n".join(NFC_NAMES).encode(), NFC_NAMES, None),
    ("decomposed (NFD)", unicodedata.normalize("NFD", "\n".join(NFC_NAMES)).encode(),
     NFC_NAMES, None),
    ("NFD with a byte-order mark and CRLF",
     ("\ufeff" + unicodedata.normalize("NFD", "Zoë Brandt\r\nJürgen Müller\r\n")).encode(),
     ["Zoë Brandt", "Jürgen Müller"], None),
    ("one name composed and decomposed", ("Jürgen\n" + unicodedata.normalize(
        "NFD", "Jürgen") + "\n").encode(), None, "„Jürgen“ steht zweimal in der Liste (Zeilen 1 und 2)"),
    ("Vietnamese", "Anna\nNguyễn Văn An\n".encode(), None, "in Zeile 2"),
    ("a zero-width space", "Anna\nBen\nBen\u200bMüller\n".encode(), None, "in Zeile 3"),
    ("an emoji", "Anna 😀\n".encode(), None, "in Zeile 1"),
    ("a Maltese Ħ", "Anna\nĠużè Ħili\n".encode(), None, "in Zeile 2 enthält ein Zeichen, das "
     "die Blätter nicht setzen können (U+0126)"),
]


def check_student_sheet(name, pdf, key, failures):
    """A students' sheet of several kinds, printed: no kind, no command, no seed, no exercise's
    number; the sheet's code, the same as above the overview of the teacher's PDF (key)."""
    text = "".join(page_texts(pdf))
    for word in ["windschief", "schneidend", "parallel", "identisch", "Startwert",
                 "windschief-blatt", "Nr.", "Lagen"]:
        if word in text:
            failures.append(f"{name}: the students' sheet shows {word!r}")
    code = re.search(r"Blattcode:\s*([A-HJ-NP-Z2-9]{6})", text)
    key_code = re.search(r"Blattcode\s*([A-HJ-NP-Z2-9]{6})\)", "".join(page_texts(key)))
    if not code or not key_code or code.group(1) != key_code.group(1):
        failures.append(f"{name}: the sheet's code {code and code.group(1)} is not the key's "
                        f"{key_code and key_code.group(1)}")


def check_names_files(work, failures):
    """Each file of NAMES_FILES: the names read composed, as in a file saved composed, with the
    same exercises, and the LaTeX sheet compiled with them in its heads; or status 2 and a
    message that names the line, with nothing on standard output."""
    path = os.path.join(work, "namen-datei.txt")
    composed_json = None
    for what, data, names, refused in NAMES_FILES:
        with open(path, "wb") as f:
            f.write(data)
        args = [*ARGS, "--namen", path]
        run = subprocess.run([PROGRAM, *args, "-f", "json"], capture_output=True, text=True)
        if refused is not None:
            if run.returncode != 2 or refused not in run.stderr or run.stdout != "":
                failures.append(f"names file {what}: status {run.returncode}, {run.stderr!r}")
            continue
        if run.returncode != 0:
            failures.append(f"names file {what}: status {run.returncode}, {run.stderr!r}")
            continue
        lines = [json.loads(line) for line in run.stdout.splitlines()]
        if [e["name"] for e in lines] != names:
            failures.append(f"names file {what}: read as {[e['name'] for e in lines]}")
        if names == NFC_NAMES:
            if composed_json is None:
                composed_json = lines
            elif lines != composed_json:
                failures.append(f"names file {what}: other exercises than composed")
        pdf = latex_pdf(work, "namen-datei", sheet("latex", args), failures)
        if pdf:
            heads = [page_text(pdf, k + 1) for k in range(len(names))]
            # pdftotext reads the comma below of Ș as a comma of its own.
            def squeezed(t):
                return re.sub(r"[ ,]", "", t.translate(str.maketrans("ȘșȚț", "SsTt")))
            for name, text in zip(names, heads):
                if squeezed("Arbeitsblatt für " + name) not in squeezed(text):
                    failures.append(f"names file {what}: page of {name!r} reads {text[:80]!r}")


def check_composing(work, failures):
    """Every letter of Latin-1, Latin Extended-A and Ș, ș, Ț, ț, decomposed as Python's
    unicodedata decomposes it: read as its composed form, or refused as the composed form is."""
    path = os.path.join(work, "ein-name.txt")

    def read(text):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        run = subprocess.run([PROGRAM, *ARGS, "-f", "json", "--namen", path],
                             capture_output=True, text=True)
        return run.returncode, run.stdout
    letters = [chr(c) for c in [*range(0xC0, 0x180), *range(0x218, 0x21C)]
               if unicodedata.category(chr(c)).startswith("L")]
    for letter in letters:
        name = "Name " + letter
        composed = read(name)
        decomposed = read(unicodedata.normalize("NFD", name))
        if composed != decomposed or composed[0] not in (0, 2):
            failures.append(f"composing: {letter!r} (U+{ord(letter):04X}) gives status "
                            f"{composed[0]} composed, {decomposed[0]} decomposed")


def check_long_names(work, failures):
    """Long names in the headings of their sheets, in LaTeX and HTML: wrapped between words,
    never hyphenated, a word too long for a line broken without a hyphen, and nothing beyond
    the page (pdflatex warns of an overfull line; Chromium's page is read with its words'
    boxes)."""
    names = ["Theodora Maximiliane Wilhelmine Hohenzollernsigmaringen", "A" + "b" * 59]
    path = os.path.join(work, "lange-namen.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(names) + "\n")
    args = ["-u", "-2", "-o", "2", "-n", "1", "-s", "3", "--namen", path]
    for fmt, make in [("latex", latex_pdf), ("html", html_pdf)]:
        pdf = make(work, "lange-namen", sheet(fmt, args), failures)
        if not pdf:
            continue
        pages = page_count(pdf)
        for k, name in enumerate(names):
            text = page_text(pdf, k + 1)
            heading = text[text.index("für"):text.index("Grenzen")]
            if "".join(heading.split()) != "für" + "".join(name.split()):
                failures.append(f"{fmt} long names: the heading of {name[:12]} is {heading!r}")
            if any(line.rstrip().endswith("-") for line in heading.splitlines()):
                failures.append(f"{fmt} long names: {name[:12]} hyphenated: {heading!r}")
        boxes = subprocess.run(["pdftotext", "-bbox", "-l", str(pages), pdf, "-"], check=True,
                               capture_output=True, text=True).stdout
        width = float(re.search(r'<page width="([\d.]+)"', boxes).group(1))
        for right, word in re.findall(r'xMax="([\d.]+)"[^>]*>([^<]*)<', boxes):
            if float(right) > width:
                failures.append(f"{fmt} long names: {word[:20]} runs off the page")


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
    ten = [json.loads(line) for line in sheet("json", TEN).splitlines()]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        pdf = latex_pdf(work, "blatt", sheet("latex"), failures)
        if pdf:
            check_pdf("latex", pdf, exercise, failures)
            # A reader's search finds the words with umlauts: the PDF has them as letters, not
            # as a letter and a separate accent.
            raw = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                                 text=True).stdout
            for word in ["Lösungen", "Lösungsübersicht", "Lotfußpunkte"]:
                if word not in raw:
                    failures.append(f"latex: a search of the PDF does not find {word!r}")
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
        key = pdf
        bare = latex_pdf(work, "lage-ohne", sheet("latex", [*KINDS, "--ohne-loesungen"]), failures)
        if bare and key:
            check_student_sheet("latex students", bare, key, failures)
        latex_pdf(work, "lage-weit", sheet("latex", WIDE_KINDS), failures)
        pdf = html_pdf(work, "lage", sheet("html", KINDS), failures)
        if pdf:
            check_kinds("html kinds", pdf, mixed, failures)
        bare = html_pdf(work, "lage-ohne", sheet("html", [*KINDS, "--ohne-loesungen"]), failures)
        if bare and pdf:
            check_student_sheet("html students", bare, pdf, failures)
        pdf = latex_pdf(work, "zehn", sheet("latex", TEN), failures)
        if pdf:
            check_compact("latex ten", pdf, ten, failures)
        pdf = html_pdf(work, "zehn", sheet("html", TEN), failures)
        if pdf:
            check_compact("html ten", pdf, ten, failures)
        names_file = os.path.join(work, "klasse.txt")
        with open(names_file, "w", encoding="utf-8") as f:
            f.write("\n".join(NAMES) + "\n")
        with_names = [*ARGS, "--namen", names_file]
        named = [json.loads(line) for line in sheet("json", with_names).splitlines()]
        pdf = latex_pdf(work, "namen", sheet("latex", with_names), failures)
        if pdf:
            check_names("latex names", pdf, NAMES, named, failures)
        pdf = html_pdf(work, "namen", sheet("html", with_names), failures)
        if pdf:
            check_names("html names", pdf, NAMES, named, failures)
        # Names with several kinds: each name's sheet of the kinds, without a warning.
        names_kinds = [*KINDS, "--namen", names_file]
        named_kinds = [json.loads(line) for line in sheet("json", names_kinds).splitlines()]
        if {e["name"] for e in named_kinds} != set(NAMES) or len(named_kinds) != 8 * len(NAMES):
            failures.append("names with kinds: the JSON lines are not 8 for each name")
        latex_pdf(work, "namen-lage", sheet("latex", names_kinds), failures)
        html_pdf(work, "namen-lage", sheet("html", names_kinds), failures)
        check_names_files(work, failures)
        check_long_names(work, failures)
        check_composing(work, failures)
    for failure in failures:
        print("FAILED:", failure)
    print(f"{'no' if not failures else len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
