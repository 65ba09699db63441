#!/usr/bin/env python3
"""windschief-blatt -f moodle as Moodle's question import reads it.

The whole document is parsed with an XML parser; every embedded answer is read with this test's
own reading of the cloze syntax ({weight:NUMERICAL:alternative~alternative}, each alternative
=answer:tolerance or %fraction%answer:tolerance, then #feedback; a backslash escapes the next
character) and compared with the feet and the distance worked out here in exact arithmetic from
the lines shown in the question, which must be the lines of -f json for the same call."""
import json
import math
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from fractions import Fraction

PROGRAM = sys.argv[1]
failures = []


def fail(message):
    failures.append(message)


def run(args):
    done = subprocess.run([PROGRAM, *args], capture_output=True)
    if done.returncode != 0 or done.stderr:
        raise RuntimeError(f"{args}: status {done.returncode}, {done.stderr!r}")
    return done.stdout


def cloze_fields(text):
    """Every embedded answer of a question text: (weight, type, [(fraction, answer, tolerance,
    feedback)]). Anything that starts like an embedded answer but does not end is an error."""
    fields = []
    for start in re.finditer(r"\{(\d*):([A-Z_]+):", text):
        at = start.end()
        alternatives, current, escaped = [], "", False
        while True:
            if at >= len(text):
                raise ValueError(f"embedded answer without end at {start.start()}")
            ch = text[at]
            at += 1
            if escaped:
                current += "\\" + ch
                escaped = False
            elif ch == "\\":
                escaped = True
            elif ch == "~":
                alternatives.append(current)
                current = ""
            elif ch == "}":
                alternatives.append(current)
                break
            else:
                current += ch
        fields.append((int(start.group(1) or "1"), start.group(2),
                       [alternative(a) for a in alternatives]))
    return fields


def split_unescaped(text, sep):
    """text split at the first sep that no backslash escapes."""
    at = 0
    while at < len(text):
        if text[at] == "\\":
            at += 2
            continue
        if text[at] == sep:
            return text[:at], text[at + 1:]
        at += 1
    return text, None


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def alternative(text):
    """(fraction in percent, answer, tolerance, feedback) of one alternative."""
    if text.startswith("="):
        fraction, text = 100, text[1:]
    else:
        match = re.match(r"%(-?\d+(?:\.\d+)?)%", text)
        if not match:
            raise ValueError(f"alternative without = or %fraction%: {text!r}")
        fraction, text = float(match.group(1)), text[match.end():]
    text, feedback = split_unescaped(text, "#")
    answer, tolerance = split_unescaped(text, ":")
    return fraction, unescape(answer), float(tolerance or 0), unescape(feedback or "")


def grade(field, response):
    """The fraction Moodle gives a numerical response: that of the first alternative whose
    interval holds it."""
    for fraction, answer, tolerance, _ in field[2]:
        if abs(response - float(answer)) <= tolerance + 1e-12:
            return fraction
    return 0


def exact(a, u, b, w):
    """The feet F_g, F_h and the squared distance, from the lines alone."""
    dot = lambda p, q: sum(x * y for x, y in zip(p, q))
    ab = [y - x for x, y in zip(a, b)]
    # (a + r*u - b - s*w) . u = 0 and . w = 0, by Cramer's rule.
    m = [[dot(u, u), -dot(w, u)], [dot(u, w), -dot(w, w)]]
    rhs = [dot(ab, u), dot(ab, w)]
    det = m[0][0] * m[1][1] - m[0][1] * m[1][0]
    r = Fraction(rhs[0] * m[1][1] - m[0][1] * rhs[1], det)
    s = Fraction(m[0][0] * rhs[1] - rhs[0] * m[1][0], det)
    fg = [x + r * y for x, y in zip(a, u)]
    fh = [x + s * y for x, y in zip(b, w)]
    d = [y - x for x, y in zip(fg, fh)]
    n = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]]
    squared = dot(d, d)
    if squared != Fraction(dot(ab, n) ** 2, dot(n, n)):
        fail(f"{a} {u} {b} {w}: |F_h - F_g| is not the distance of the lines")
    return fg, fh, squared


def six_decimals(squared):
    """sqrt(squared) for a whole number, correctly rounded to six decimals."""
    scaled = int(squared) * 10**12
    root = math.isqrt(scaled)
    if (2 * root + 1) ** 2 <= 4 * scaled:
        root += 1
    return f"{root // 10**6}.{root % 10**6:06d}"


def text_of(element, path):
    found = element.find(path)
    return "" if found is None or found.text is None else found.text


def check(args, bounds, groups, solutions=True):
    call = " ".join(args)
    document = run([*args, "-f", "moodle"])
    lines = [json.loads(line) for line in run([*args, "-f", "json"]).splitlines()]
    root = ET.fromstring(document)  # raises on anything not well-formed
    if not document.startswith(b'<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n'):
        fail(f"{call}: the document does not begin with the declaration and <quiz>")
    if root.tag != "quiz" or any(q.tag != "question" for q in root):
        fail(f"{call}: not a <quiz> of <question> elements")
    questions = list(root)
    per_group = len(lines) // max(len(groups), 1)
    expected_types = []
    for _ in groups or [None]:
        expected_types += ["category"] + ["cloze"] * per_group
    if [q.get("type") for q in questions] != expected_types:
        fail(f"{call}: the questions are {[q.get('type') for q in questions]}")
        return
    names = set()
    index = 0
    for question in questions:
        if question.get("type") == "category":
            group = groups[len([q for q in questions[:questions.index(question)]
                                if q.get("type") == "category"])] if groups else None
            path = f"$course$/top/Windschiefe Geraden/{bounds[0]} bis {bounds[1]}"
            if group:
                path += f"/Gruppe {group}"
            if text_of(question, "category/text") != path:
                fail(f"{call}: category {text_of(question, 'category/text')!r}, not {path!r}")
            command = re.search(r"<code>(.*)</code>", text_of(question, "info/text"))
            if not command or run(command.group(1).split()[1:]) != document:
                fail(f"{call}: the command in the category does not make the same file")
            continue
        line = lines[index]
        index += 1
        if groups and line.get("gruppe") != groups[(index - 1) // per_group]:
            fail(f"{call}: question {index} is not in the JSON's group")
        name = text_of(question, "name/text")
        number = f"{line['nummer']:,}".replace(",", " ")
        if not name.startswith(f"Windschiefe Geraden Nr. {number}") or name in names:
            fail(f"{call}: question {index} is named {name!r}")
        names.add(name)
        if question.find("questiontext").get("format") != "html":
            fail(f"{call}: question text not in HTML")
        text = text_of(question, "questiontext/text")
        shown = [[int(x) for x in m] for m in re.findall(
            r"\\begin\{pmatrix\}(-?\d+)\\\\(-?\d+)\\\\(-?\d+)\\end\{pmatrix\}", text)]
        if shown != [line["a"], line["u"], line["b"], line["w"]]:
            fail(f"{call}: question {index} shows {shown}, not the lines of the JSON")
            continue
        fg, fh, squared = exact(*shown)
        fields = cloze_fields(text)
        if [(f[0], f[1]) for f in fields] != [(1, "NUMERICAL")] * 7:
            fail(f"{call}: question {index} has the fields {[(f[0], f[1]) for f in fields]}")
            continue
        for field, value in zip(fields[:6], fg + fh):
            if [(f, Fraction(a), t) for f, a, t, _ in field[2]] != [(100, value, 0)]:
                fail(f"{call}: question {index}: {field} is not exactly {value}")
        distance = fields[6]
        wanted = six_decimals(squared)
        if wanted != line["abstand"]:
            fail(f"{call}: question {index}: the JSON's distance is not {wanted}")
        answers = [(f, a, t) for f, a, t, _ in distance[2]]
        if answers != [(100, wanted, 0.001), (50, wanted, 0.01)]:
            fail(f"{call}: question {index}: distance answers {answers}, not {wanted}")
        true = math.sqrt(squared)
        for response, fraction in [(round(true, 3), 100), (math.floor(true * 1000) / 1000, 100),
                                   (round(true, 6), 100), (true + 0.005, 50),
                                   (true - 0.009, 50), (true + 0.02, 0)]:
            if grade(distance, response) != fraction:
                fail(f"{call}: question {index}: {response} for {true} gets "
                     f"{grade(distance, response)} %, not {fraction} %")
        feedback = text_of(question, "generalfeedback/text")
        if solutions:
            comma = wanted.replace(".", "{,}")
            for piece in [comma, f"r = {line['r']}", f"s = {line['s']}",
                          "\\begin{pmatrix}" + "\\\\".join(str(x) for x in line["lotfusspunkt_g"])]:
                if piece not in feedback:
                    fail(f"{call}: the feedback of question {index} lacks {piece!r}")
        elif feedback:
            fail(f"{call}: feedback without solutions")
        for element in [question.find("questiontext"), question.find("generalfeedback")]:
            if element is None or element.get("format") != "html":
                fail(f"{call}: question {index} lacks an HTML text or feedback")
        if text_of(question, "penalty") == "" or text_of(question, "hidden") != "0":
            fail(f"{call}: question {index} lacks penalty or hidden")
    if index != len(lines):
        fail(f"{call}: {index} questions for {len(lines)} exercises")


def main():
    check(["-u", "-2", "-o", "2", "-n", "40", "-s", "7"], (-2, 2), [])
    check(["-u", "-3", "-o", "3", "-n", "5", "-g", "3", "-s", "18446744073709551615"],
          (-3, 3), ["A", "B", "C"])
    check(["-n", "3", "-s", "2026", "--ohne-loesungen"], (-5, 5), [], solutions=False)
    # A number chosen twice: the names stay unique.
    check(["-u", "-1", "-o", "2", "-k", "7,3,7,168"], (-1, 2), [])
    for failure in failures:
        print("FAILED:", failure)
    print(f"{'no' if not failures else len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
