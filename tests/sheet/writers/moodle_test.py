#!/usr/bin/env python3
"""windschief-blatt -f moodle as Moodle's question import reads it and Moodle grades it.

The whole document is parsed with an XML parser; every embedded answer is read with this test's
own reading of the cloze syntax ({weight:NUMERICAL:alternative~alternative}, each alternative
=answer:tolerance or %fraction%answer:tolerance, then #feedback; a backslash escapes the next
character) and compared with the feet and the distance worked out here in exact arithmetic from
the lines shown in the question, which must be the lines of -f json for the same call.

Then as Moodle grades and draws the fields: a response gets the fraction of the first alternative
whose interval answer - tolerance to answer + tolerance holds it (ends included, widened by 1e-14
times the larger of answer and tolerance), and each blank is as wide as the longest answer of its
field as Moodle keeps it, a number in PHP's shortest writing (3.000 as "3"). A table of typed
distances per question checks the bands: full marks exactly within the three-decimal rounding,
half within the two-decimal one, on their edges too; every field of a kind must be equally wide
in every question.

Moodle takes the backslash of an escape away only before } and #: any other escape would be seen
by the student, and is a failure. Every question has hints for the tries of an interactive quiz,
none of them with a result; in a quiz of several kinds neither a question's name nor its hints
tell its kind; and every skew question whose n = u × w is a multiple of a shorter n₀ names
|(b − a)·n| typed for the distance."""
import json
import math
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from fractions import Fraction

PROGRAM = sys.argv[1]
failures = []
# Every question's blanks, in characters: four for each coordinate of a foot, six for the
# distance, whatever the answers; each field's last alternative, worth 0%, holds that width.
COORDINATE_WIDTH, DISTANCE_WIDTH = 4, 6
WIDTH_KEEPERS = ["-0.5", "-0.555"]
# How many questions had distances of the kinds whose bands differ.
seen = {"whole": 0, "three decimals end in 0": 0, "R3 on an edge of R2's interval": 0,
        "n a multiple of n₀": 0}


def fail(message):
    failures.append(message)


# Escapes in the embedded answers that Moodle leaves in what the student reads.
visible_escapes = []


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
                if ch not in "}#":
                    visible_escapes.append(text[start.start():at])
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


def moodle_number(text):
    """The answer as Moodle keeps it after the import: PHP's writing of the number (a whole
    number as written, any other in its shortest form with 14 significant digits)."""
    if re.fullmatch(r"-?\d+", text):
        return str(int(text))
    return "%.14G" % float(text)


def width(field):
    """The width Moodle gives the blank of a field before any response: its longest answer."""
    return max(len(moodle_number(a)) for _, a, _, _ in field[2])


def graded(field, response):
    """The fraction and the feedback Moodle gives a numerical response (a number typed with a
    decimal point): those of the first alternative whose interval holds it, else 0 and none."""
    for fraction, answer, tolerance, feedback in field[2]:
        value = float(moodle_number(answer))
        margin = tolerance + 1e-14 * max(abs(tolerance), abs(value), 1e-14)
        if value - margin <= float(response) <= value + margin:
            return fraction, feedback
    return 0, ""


def grade(field, response):
    return graded(field, response)[0]


def right_first(field, right, keeper, call):
    """The right answer first, the width keeper last, and every answer between with feedback and
    less than full marks: a typical wrong answer and what it is."""
    answers = field[2]
    if answers[0][:3] != right or answers[-1][:3] != (0, keeper, 0):
        fail(f"{call}: {answers} does not begin with {right} and end with {keeper}")
    for fraction, answer, _, feedback in answers[1:-1]:
        if fraction >= 100 or not feedback:
            fail(f"{call}: the answer {answer} ({fraction} %) without feedback")


def named(field, response, words, call):
    """A typical wrong answer typed into a blank of a whole number: no marks, the mistake's
    words."""
    fraction, feedback = graded(field, response)
    if fraction != 0 or any(word not in feedback for word in words):
        fail(f"{call}: {response} gets {fraction} % and {feedback!r}, not {words}")


def three_decimals(squared):
    """sqrt of a fraction squared, rounded to three decimals, as a student types it."""
    return decimal(rounded_root_of(squared, 3), 3)


def rounded_root(squared, decimals):
    """sqrt(squared) * 10**decimals for a whole number squared, rounded to the nearest whole
    number (never a tie: the root is whole or irrational)."""
    return (math.isqrt(4 * int(squared) * 10 ** (2 * decimals)) + 1) // 2


def decimal(scaled, decimals):
    """scaled / 10**decimals written with exactly that many decimals."""
    sign = "-" if scaled < 0 else ""
    scaled = abs(scaled)
    if decimals == 0:
        return f"{sign}{scaled}"
    return f"{sign}{scaled // 10**decimals}.{scaled % 10**decimals:0{decimals}d}"


def shortest(scaled, decimals):
    """scaled / 10**decimals without trailing zeros, as Moodle writes it."""
    return decimal(scaled, decimals).rstrip("0").rstrip(".") if decimals else str(scaled)


# The marks of a blank, in percent.
FULL, HALF, QUARTER, NOTHING = 100, 50, 25, 0
ANY, NOT_FULL = (FULL, HALF, QUARTER, NOTHING), (HALF, QUARTER, NOTHING)


def band(response, squared):
    """What a typed distance deserves, in exact arithmetic: full marks when it lies within the
    rounding interval of the distance correctly rounded to three decimals, R3 +- 0.0005 (its ends
    are the four-decimal roundings of distances just inside), half within that of the two-decimal
    rounding, R2 +- 0.005, else nothing."""
    x = Fraction(response)
    r3 = Fraction(rounded_root(squared, 3), 1000)
    r2 = Fraction(rounded_root(squared, 2), 100)
    if abs(x - r3) <= Fraction(5, 10000):
        return FULL
    if abs(x - r2) <= Fraction(5, 1000):
        return HALF
    cut2 = Fraction(math.isqrt(int(squared) * 10**4), 100)
    if x == cut2:
        return QUARTER  # cut off instead of rounded
    return NOTHING


def typed_distances(squared):
    """Typed answers for a distance sqrt(squared), each with the marks it may get whatever the
    distance (the exact bands decide among them)."""
    k1, k2, k3, k4 = (rounded_root(squared, n) for n in (1, 2, 3, 4))
    cases = [
        (decimal(k3, 3), (FULL,)),                       # rounded to three decimals
        (decimal(rounded_root(squared, 6), 6), (FULL,)),  # correctly rounded to more
        (decimal(k4, 4), (FULL,)),
        (decimal(10 * k3 - 5, 4), (FULL,)),              # the edges of the full band
        (decimal(10 * k3 + 5, 4), (FULL,)),
        (decimal(100 * k3 - 51, 5), NOT_FULL),           # just outside them
        (decimal(100 * k3 + 51, 5), NOT_FULL),
        (decimal(k3 - 1, 3), NOT_FULL),                  # another number of three decimals
        (decimal(k3 + 1, 3), NOT_FULL),
        (decimal(k2, 2), (FULL,) if 10 * k2 == k3 else (HALF,)),  # two decimals
        (decimal(10 * k2 - 5, 3), (FULL, HALF)),         # the edges of the half band
        (decimal(10 * k2 + 5, 3), (FULL, HALF)),
        (decimal(100 * k2 - 51, 4), ANY),                # just outside them
        (decimal(100 * k2 + 51, 4), ANY),
        (decimal(k2 - 1, 2), (NOTHING, QUARTER)),        # another number of two decimals
        (decimal(k2 + 1, 2), (NOTHING,)),
        (decimal(k1, 1), ANY),                           # one decimal
        (decimal(math.isqrt(int(squared) * 10**4), 2), ANY),  # two decimals cut off
    ]
    root = math.isqrt(int(squared))
    if root * root == squared:
        cases.append((str(root), (FULL,)))  # a whole distance as a whole number
    return cases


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
            about = text_of(question, "info/text")
            how = "nach Nummer gewählt" if "-k" in args else "gezogen"
            if not re.match(fr"<p>Windschiefe Geraden zu den Grenzen {bounds[0]} bis {bounds[1]}"
                            fr"(, Gruppe {group})?, {how} aus [\d ]+ Aufgaben\. ", about or ""):
                fail(f"{call}: the category says {about!r}")
            command = re.search(r"<code>(.*)</code>", about)
            if not command or run(command.group(1).split()[1:]) != document:
                fail(f"{call}: the command in the category does not make the same file")
            continue
        line = lines[index]
        index += 1
        if groups and line.get("gruppe") != groups[(index - 1) // per_group]:
            fail(f"{call}: question {index} is not in the JSON's group")
        name = text_of(question, "name/text")
        number = f"{line['nummer']:,}".replace(",", " ")
        if not name.startswith(f"Lage zweier Geraden Nr. {number}") or name in names:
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
        for field, value, other in zip(fields[:6], fg + fh, fh + fg):
            if value.denominator != 1:
                fail(f"{call}: question {index}: a foot is not whole")
            right_first(field, (100, str(value), 0), WIDTH_KEEPERS[0], f"{call}: {index}")
            # The feet swapped: the other foot's coordinate typed here.
            if other != value:
                named(field, str(other), ["vertauscht"], f"{call}: question {index}")
        distance = fields[6]
        wanted = six_decimals(squared)
        if wanted != line["abstand"]:
            fail(f"{call}: question {index}: the JSON's distance is not {wanted}")
        right_first(distance, (100, shortest(rounded_root(squared, 3), 3), 0.0005),
                    WIDTH_KEEPERS[1], f"{call}: {index}")
        typical_distances(distance, shown, squared, True, f"{call}: question {index}")
        for response, allowed in typed_distances(squared):
            exact_band = band(response, squared)
            if exact_band not in allowed:
                fail(f"{call}: question {index}: the exact bands give {response} {exact_band} %")
            if grade(distance, response) != exact_band:
                fail(f"{call}: question {index}: {response} for sqrt({squared}) gets "
                     f"{grade(distance, response)} %, not {exact_band} %")
        seen["whole"] += int(math.isqrt(int(squared)) ** 2 == squared)
        k3, k2 = rounded_root(squared, 3), rounded_root(squared, 2)
        seen["three decimals end in 0"] += int(k3 % 10 == 0 and k3 % 1000 != 0)
        seen["R3 on an edge of R2's interval"] += int(abs(k3 - 10 * k2) == 5)
        # Every blank of a kind as wide as in every other question, whatever its answer.
        widths = [width(field) for field in fields]
        if widths != [COORDINATE_WIDTH] * 6 + [DISTANCE_WIDTH]:
            fail(f"{call}: question {index}: blanks {widths} wide")
        if "(mit Dezimalkomma, etwa 2,449)" not in text:
            fail(f"{call}: question {index} does not say how to type decimals")
        results = [decimal(rounded_root(squared, 3), 3).replace(".", ","),
                   decimal(rounded_root(squared, 3), 3)]
        hints_of(question, call, f"question {index}", results)
        seen["n a multiple of n₀"] += int(unreduced_named(distance, shown, f"{call}: {index}"))
        feedback = text_of(question, "generalfeedback/text")
        if solutions:
            # A whole distance is written without decimals.
            comma = wanted.replace(".", "{,}") if not wanted.endswith(".000000") else \
                f"= {wanted[:-7]},\\ \\text{{wie oben}}"
            for piece in [comma,
                          "\\begin{pmatrix}" + "\\\\".join(str(x) for x in line["lotfusspunkt_g"])]:
                if piece not in feedback:
                    fail(f"{call}: the feedback of question {index} lacks {piece!r}")
            # r and s solved for: "r = 1", or "r = 20 + 19 \cdot (-1) = 1" where r stands alone.
            for unknown in ["r", "s"]:
                solved = re.compile(rf"(?<![\w{{]){unknown} = (?:[^=]*? = )?"
                                    rf"{re.escape(str(line[unknown]))}(?![\d/])")
                if not solved.search(feedback):
                    fail(f"{call}: the feedback of question {index} lacks "
                         f"'{unknown} = {line[unknown]}'")
        elif feedback:
            fail(f"{call}: feedback without solutions")
        for element in [question.find("questiontext"), question.find("generalfeedback")]:
            if element is None or element.get("format") != "html":
                fail(f"{call}: question {index} lacks an HTML text or feedback")
        if text_of(question, "penalty") == "" or text_of(question, "hidden") != "0":
            fail(f"{call}: question {index} lacks penalty or hidden")
    if index != len(lines):
        fail(f"{call}: {index} questions for {len(lines)} exercises")


def hints_of(question, call, what, results):
    """The hints of a question: at least one, in HTML, each saying how many blanks are right,
    none with one of the results (texts as the question could state them)."""
    hints = question.findall("hint")
    if not hints:
        fail(f"{call}: {what} has no hints")
    texts = []
    for hint in hints:
        text = hint.findtext("text") or ""
        if hint.get("format") != "html" or hint.find("shownumcorrect") is None or not text:
            fail(f"{call}: {what}: a hint {ET.tostring(hint)!r}")
        for result in results:
            if result in text:
                fail(f"{call}: {what}: a hint gives the result {result!r}: {text!r}")
        texts.append(text)
    return texts


def unreduced_named(field, shown, what):
    """Where n = u × w is a multiple of a shorter n₀, |(b − a)·n| typed for the distance gets
    nothing and the feedback on it."""
    a, u, b, w = shown
    n = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]]
    g = math.gcd(*n)
    if g == 1:
        return False
    value = abs(sum((y - x) * c for x, y, c in zip(a, b, n)))
    named(field, str(value), ["|(b − a)·n| mit n = u × w"], what)
    return True


def rounded_root_of(squared, decimals):
    """sqrt(squared) * 10**decimals for a fraction squared, rounded to the nearest whole number
    (a tie rounded up)."""
    squared = Fraction(squared)
    return (math.isqrt(4 * squared.numerator * 10 ** (2 * decimals) // squared.denominator)
            + 1) // 2


KINDS = ["windschief", "schneidend", "parallel", "identisch"]
# The word the feedback on choosing the second kind for the first must contain.
KIND_WORDS = {(k, c): "Vielfache" for k in KINDS for c in KINDS}
KIND_WORDS.update({("windschief", "schneidend"): "Gleichung",
                   ("schneidend", "windschief"): "Gleichung",
                   ("parallel", "identisch"): "Punktprobe",
                   ("identisch", "parallel"): "Punktprobe"})
seen_typical = {"windschief": 0, "parallel": 0}


def typical_distances(field, shown, squared, skew, what):
    """|b - a| and d squared typed for the distance: less than full marks and the mistake's
    words, where they are not the right answer's rounding; and a distance off by 1.234 named as
    none of the mistakes that the catalogue words name."""
    a, u, b, w = shown
    ab = [y - x for x, y in zip(a, b)]
    right = rounded_root_of(squared, 3)
    for value, word in [(Fraction(sum(x * x for x in ab)), "Stützpunkte"),
                        (Fraction(squared) ** 2, "Wurzel")]:
        if value == squared or rounded_root_of(value, 3) == right:
            continue
        typed = three_decimals(value)
        if len(shortest(rounded_root_of(value, 3), 3)) > DISTANCE_WIDTH:
            continue  # written with fewer decimals, within the blank's width
        exact_band = band_of(typed, squared)
        fraction, feedback = graded(field, typed)
        if exact_band:
            if fraction != exact_band:
                fail(f"{what}: {typed} gets {fraction} %, not its band {exact_band} %")
        elif fraction != 0 or word not in feedback:
            fail(f"{what}: {typed} gets {fraction} % and {feedback!r}, not {word!r}")
    off = decimal(right + 1234, 3)
    fraction, feedback = graded(field, off)
    if fraction != 0 or any(w in feedback for w in ["Wurzel", "abgeschnitten"]):
        fail(f"{what}: {off} gets {fraction} % and {feedback!r}")


def band_of(response, squared):
    """The marks the right answer's bands give a response (of a fraction squared)."""
    x = Fraction(response)
    r3 = Fraction(rounded_root_of(squared, 3), 1000)
    r2 = Fraction(rounded_root_of(squared, 2), 100)
    if abs(x - r3) <= Fraction(5, 10000):
        return FULL
    if abs(x - r2) <= Fraction(5, 1000) and r2 != r3:
        return HALF
    return NOTHING


def kind_of(a, u, b, w):
    """How the lines lie, the point where they meet (0, 0, 0 where none) and their squared
    distance, worked out here from the lines alone."""
    cross = lambda p, q: [p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                          p[0] * q[1] - p[1] * q[0]]
    dot = lambda p, q: sum(x * y for x, y in zip(p, q))
    ab = [y - x for x, y in zip(a, b)]
    n = cross(u, w)
    if n == [0, 0, 0]:
        c = cross(ab, u)
        if c == [0, 0, 0]:
            return "identisch", [0, 0, 0], Fraction(0)
        return "parallel", [0, 0, 0], Fraction(dot(c, c), dot(u, u))
    if dot(ab, n) != 0:
        return "windschief", [0, 0, 0], Fraction(dot(ab, n) ** 2, dot(n, n))
    r = Fraction(dot(cross(ab, w), n), dot(n, n))
    point = [x + r * y for x, y in zip(a, u)]
    return "schneidend", point, Fraction(0)


def rounded_fraction(x, decimals):
    """x * 10**decimals rounded to the nearest whole number, a half away from 0."""
    x = Fraction(x) * 10**decimals
    rounded = (2 * abs(x.numerator) + x.denominator) // (2 * x.denominator)
    return rounded if x >= 0 else -rounded


def asked(kind, a, u, b, w):
    """What a question of several kinds asks for, worked out here from the lines alone: the three
    numbers P and the number z, each a value or ("root", square) for a distance."""
    dot = lambda p, q: sum(x * y for x, y in zip(p, q))
    cross = lambda p, q: [p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2],
                          p[0] * q[1] - p[1] * q[0]]
    ab = [y - x for x, y in zip(a, b)]
    if kind == "windschief":
        fg, _, squared = exact(a, u, b, w)
        return fg, ("root", squared)
    if kind == "schneidend":
        _, point, _ = kind_of(a, u, b, w)
        i = next(k for k in range(3) if u[k] != 0)
        return point, Fraction(point[i] - a[i], u[i])  # S = a + r*u
    if kind == "parallel":
        r = Fraction(dot(ab, u), dot(u, u))  # the foot of B on g: a + r*u
        c = cross(ab, u)
        return [x + r * y for x, y in zip(a, u)], ("root", Fraction(dot(c, c), dot(u, u)))
    m = Fraction(w[0], u[0])  # w = m*u
    t = Fraction(ab[0], u[0])  # b = a + t*u
    return [m, t, -t / m], t  # a = b + s*w with s = -t/m


def bands_of(value):
    """The alternatives of a field that asks for value: full marks around its three-decimal
    rounding, half around its two-decimal one, then the width keeper."""
    if isinstance(value, tuple):
        r3, r2 = rounded_root_of(value[1], 3), rounded_root_of(value[1], 2)
    else:
        r3, r2 = rounded_fraction(value, 3), rounded_fraction(value, 2)
    keeper = "-0." + "5" * (KIND_WIDTH - 3)
    return [(100, signed_shortest(r3, 3), 0.0005), (50, signed_shortest(r2, 2), 0.005),
            (0, keeper, 0)]


def signed_shortest(scaled, decimals):
    """scaled / 10**decimals without trailing zeros, as Moodle writes it, with its sign."""
    sign = "-" if scaled < 0 else ""
    text = decimal(abs(scaled), decimals).rstrip("0").rstrip(".") if decimals else str(abs(scaled))
    return sign + text if text != "0" else text


def choose(field, choice):
    """The fraction Moodle gives a choice of a MULTICHOICE field (None: nothing chosen)."""
    for fraction, answer, _, _ in field[2]:
        if choice is not None and answer == choice:
            return fraction
    return 0


def question_fraction(fields, kind_choice, numbers):
    """The fraction of the question as Moodle works it out: the blanks' fractions weighted by
    their weights; an empty numerical blank scores 0."""
    got = [choose(fields[0], kind_choice)] + [
        0 if n is None else grade(field, n) for field, n in zip(fields[1:], numbers)]
    return sum(f[0] * g for f, g in zip(fields, got)) / (100 * sum(f[0] for f in fields))


# The naive strategies over the questions of several kinds: what each answers in the kind and in
# every numerical blank, and the most its mean over mixed quizzes may earn.
STRATEGIES = [(f"always {kind}, every number {number or 'empty'}", lambda right, k=kind: k,
               number, 0.25) for kind in KINDS for number in ("0", "1", None)] + [
    ("the right kind, every number 0", lambda right: right, "0", 0.5)]
strategy_marks = {name: [] for name, _, _, _ in STRATEGIES}
# Every question's blanks: the numbers as wide as the longest any exercise of the bounds asks for.
KIND_WIDTH = 6


def check_kinds(args, bounds, groups, blank_width, mixed=True, decimal_point=False):
    """A sheet of several kinds: every question has the same fields (the kind from a list in a
    fixed order, three numbers P and a number z, what each is for each kind said in the text),
    as wide in every question, and the kinds' questions each in a category of their own, named
    by their place on the sheet alone; the stated answers earn full marks, the naive strategies
    of a mixed quiz (mixed) little. With decimal_point, made with --dezimalzeichen punkt: the question
    asks for a decimal point and the feedback writes one."""
    global KIND_WIDTH
    KIND_WIDTH = blank_width
    call = " ".join(args)
    document = run([*args, "-f", "moodle", *(["--dezimalzeichen", "punkt"] if decimal_point else [])])
    lines = [json.loads(line) for line in run([*args, "-f", "json"]).splitlines()]
    per_group = len(lines) // max(len(groups), 1)
    by_place = {(line.get("gruppe"), k % per_group + 1): line for k, line in enumerate(lines)}
    root = ET.fromstring(document)
    category = None
    answered = 0
    texts = set()
    hint_texts = set()
    names = set()
    for question in root:
        if question.get("type") == "category":
            category = text_of(question, "category/text")
            if "3 Versuche" not in text_of(question, "info/text") or \
                    "ein Drittel der Punkte" not in text_of(question, "info/text"):
                fail(f"{call}: the category {category!r} does not state tries and penalty")
            continue
        answered += 1
        name = text_of(question, "name/text")
        match = re.fullmatch(r"Lage zweier Geraden Nr\. (\d+)( \(Gruppe [A-Z]\))?", name)
        if not match or any(k in name for k in KINDS):
            fail(f"{call}: question named {name!r}")
            continue
        kind, number = category.rsplit("/", 1)[-1], int(match.group(1))
        group = None
        if groups:
            group = re.search(r"/Gruppe (\w)/", category or "")
            group = group.group(1) if group else None
        path = f"$course$/top/Lage zweier Geraden/{bounds[0]} bis {bounds[1]}"
        if group:
            path += f"/Gruppe {group}"
        if category != f"{path}/{kind}" or kind not in KINDS or name in names or \
                (match.group(2) or "") != (f" (Gruppe {group})" if group else ""):
            fail(f"{call}: {name} in the category {category!r}")
        names.add(name)
        line = by_place.get((group, number))
        if line is None or line["lage"] != kind:
            fail(f"{call}: {kind} Nr. {number} is no exercise of the JSON")
            continue
        text = text_of(question, "questiontext/text")
        shown = [[int(x) for x in m] for m in re.findall(
            r"\\begin\{pmatrix\}(-?\d+)\\\\(-?\d+)\\\\(-?\d+)\\end\{pmatrix\}", text)]
        if shown != [line["a"], line["u"], line["b"], line["w"]]:
            fail(f"{call}: {kind} Nr. {number} shows {shown}, not the lines of the JSON")
            continue
        found, _, _ = kind_of(*shown)
        if found != kind:
            fail(f"{call}: {kind} Nr. {number} is {found}")
        # Nothing but the numbers of the lines and the answers differs between the questions,
        # nor between their hints but the vectors.
        texts.add(re.sub(r"\{\d+:[A-Z]+:[^}]*\}", "{}",
                         re.sub(r"\\\[ [gh]\\colon.*?\\\]", "", text)))
        hint_texts.add(tuple(re.sub(r"\\begin\{pmatrix\}.*?\\end\{pmatrix\}", "()", h)
                             for h in hints_of(question, call, f"{kind} Nr. {number}", [])))
        fields = cloze_fields(text)
        if [(f[0], f[1]) for f in fields] != [(2, "MULTICHOICE")] + [(1, "NUMERICAL")] * 3 + [
                (3, "NUMERICAL")]:
            fail(f"{call}: {kind} Nr. {number} has the fields {[(f[0], f[1]) for f in fields]}")
            continue
        # The choices always in the same order, the right one marked, every wrong one with the
        # feedback that names the check deciding it.
        choices = [(f, a) for f, a, _, _ in fields[0][2]]
        if choices != [(100 if k == kind else 0, k) for k in KINDS]:
            fail(f"{call}: {kind} Nr. {number} offers {choices}")
        for _, chosen, _, feedback in fields[0][2]:
            if chosen != kind and KIND_WORDS[(kind, chosen)] not in feedback:
                fail(f"{call}: {kind} Nr. {number}: choosing {chosen} is told {feedback!r}")
        point, z = asked(kind, *shown)
        values = list(point) + [z]
        for k, (field, value) in enumerate(zip(fields[1:], values)):
            answers = [(f, a, t) for f, a, t, _ in field[2]]
            # The bands first and the width keeper last; typical wrong values may stand between.
            # A distance cut off to three decimals, where that is not its rounding, has its own
            # answer (half marks, its own feedback) before the band of two decimals.
            bands = bands_of(value)
            if isinstance(value, tuple):
                cut = math.isqrt(value[1].numerator * 10**6 // value[1].denominator)
                if cut != rounded_root_of(value[1], 3):
                    cut_answer = (50, shortest(cut, 3), 0)
                    if answers[1:2] != [cut_answer] or \
                            "abgeschnitten statt gerundet" not in field[2][1][3]:
                        fail(f"{call}: {kind} Nr. {number}: blank {k + 2} has {field[2][:2]}, "
                             f"not the distance cut off, {cut_answer}")
                    answers = answers[:1] + answers[2:]
            if answers[:2] != bands[:2] or answers[-1] != bands[-1]:
                fail(f"{call}: {kind} Nr. {number}: blank {k + 2} has {answers}, "
                     f"not {bands_of(value)}")
            # Typed to three and to six decimals full marks, to two half (or full where the
            # three-decimal rounding ends in 0), one thousandth off not full.
            exact_value = (Fraction(rounded_root_of(value[1], 9), 10**9)
                           if isinstance(value, tuple) else Fraction(value))
            r3 = rounded_fraction(exact_value, 3)
            for response, marks in [(decimal(r3, 3) if r3 >= 0 else "-" + decimal(-r3, 3), (FULL,)),
                                    (str(float(round(exact_value, 6))), (FULL,)),
                                    (str(float(Fraction(r3 + 1, 1000))), NOT_FULL)]:
                if grade(field, response) not in marks:
                    fail(f"{call}: {kind} Nr. {number}: blank {k + 2}: {response} gets "
                         f"{grade(field, response)} %")
            # The typical mistakes: a sign wrong in S, the wrong distances of skew and
            # parallel lines, each with its feedback.
            what = f"{call}: {kind} Nr. {number}"
            if kind == "schneidend" and k < 3 and value != 0:
                named(field, str(-int(value)), ["Vorzeichen", f"x<sub>{k + 1}</sub>"], what)
            if k == 3 and kind in ("windschief", "parallel"):
                typical_distances(field, shown, value[1], kind == "windschief", what)
                seen_typical[kind] += 1
            if k == 3 and kind == "windschief":
                seen["n a multiple of n₀"] += int(unreduced_named(field, shown, what))
            for _, _, _, said in field[2]:
                if re.search(r"\d,\d" if decimal_point else r"\d\.\d", said):
                    fail(f"{what}: blank {k + 2}'s feedback {said!r} has the other separator")
        if "abstand" in line and line["abstand"] != decimal(rounded_root_of(z[1], 6), 6):
            fail(f"{call}: {kind} Nr. {number}: the JSON's distance is {line['abstand']}")
        # Blanks as wide as in every question of the bounds.
        widths = [width(field) for field in fields[1:]]
        if widths != [KIND_WIDTH] * 4:
            fail(f"{call}: {kind} Nr. {number}: blanks {widths} wide, not {KIND_WIDTH}")
        # Moodle's grading: the stated answers full marks, the strategies what they earn.
        stated = [a for _, a, _, _ in [f[2][0] for f in fields[1:]]]
        if question_fraction(fields, kind, stated) != 1:
            fail(f"{call}: {kind} Nr. {number}: the stated answers earn "
                 f"{question_fraction(fields, kind, stated)}")
        if mixed:
            for name, kind_choice, n, _ in STRATEGIES:
                strategy_marks[name].append(question_fraction(fields, kind_choice(kind), [n] * 4))
        feedback = text_of(question, "generalfeedback/text")
        if decimal_point and ("{,}" in feedback or re.search(r"\d,\d", feedback)):
            fail(f"{call}: {kind} Nr. {number}: the solution's decimals are not as asked")
        conclusion = {"windschief": "sind sie windschief", "schneidend": "schneiden sich im Punkt",
                      "parallel": "sind echt parallel", "identisch": "sind identisch"}[kind]
        if conclusion not in feedback:
            fail(f"{call}: the feedback of {kind} Nr. {number} does not conclude {conclusion!r}")
    if answered != len(lines):
        fail(f"{call}: {answered} questions for {len(lines)} exercises")
    if len(texts) != 1:
        fail(f"{call}: the questions read differently beside their lines and blanks: {texts}")
    if len(hint_texts) != 1:
        fail(f"{call}: the hints read differently beside their vectors: {hint_texts}")
    for phrase in ["windschief: als \\(P\\) den Fußpunkt \\(F_g\\)",
                   "schneidend: als \\(P\\) den Schnittpunkt \\(S\\), als \\(z\\) den "
                   "Parameter \\(r\\)",
                   "parallel: als \\(P\\) den Fußpunkt \\(F\\) des Lots vom Punkt \\(B\\)",
                   "identisch: als \\(P\\) die Zahlen \\(m\\), \\(t\\) und \\(s\\)",
                   "drei Nachkommastellen gerundet (mit Dezimalpunkt, etwa 2.449)" if decimal_point else
                   "drei Nachkommastellen gerundet (mit Dezimalkomma, etwa 2,449)"]:
        if any(phrase not in t for t in texts):
            fail(f"{call}: the question does not say {phrase!r}")


def check_strategies():
    """The naive strategies over all mixed quizzes, as Moodle grades them, each within its
    limit."""
    print("naive strategies over the mixed questions (mean fraction, limit):")
    for name, _, _, limit in STRATEGIES:
        marks = strategy_marks[name]
        mean = sum(marks) / len(marks)
        print(f"  {name:<38} {mean:.4f} over {len(marks)} (at most {limit})")
        if mean > limit:
            fail(f"{name}: {mean:.4f} of the marks, more than {limit}")


def main():
    check(["-u", "-2", "-o", "2", "-n", "40", "-s", "7"], (-2, 2), [])
    check(["-u", "-3", "-o", "3", "-n", "5", "-g", "3", "-s", "18446744073709551615"],
          (-3, 3), ["A", "B", "C"])
    check(["-n", "3", "-s", "2026", "--ohne-loesungen"], (-5, 5), [], solutions=False)
    # A number chosen twice: the names stay unique.
    check(["-u", "-1", "-o", "2", "-k", "7,3,7,168"], (-1, 2), [])
    # Sheets of several kinds, with groups, and of one kind beside skew.
    check_kinds(["-u", "-2", "-o", "2", "-n", "60", "-s", "3", "--lage", "alle"], (-2, 2), [], 6)
    check_kinds(["-u", "-3", "-o", "3", "-n", "40", "-s", "5", "--lage", "alle"], (-3, 3), [], 6)
    check_kinds(["-n", "12", "-s", "11", "-g", "2", "--lage", "alle"], (-5, 5), ["A", "B"], 7)
    check_kinds(["-n", "40", "-s", "2", "--lage", "alle"], (-5, 5), [], 7)
    check_kinds(["-u", "-3", "-o", "4", "-n", "20", "-s", "8", "--lage", "parallel,identisch"],
                (-3, 4), [], 7, mixed=False)
    check_strategies()
    # Enough distances of each kind whose bands differ from the others'.
    check(["-n", "300", "-s", "5"], (-5, 5), [])
    # Mixed quizzes of the usual bounds: the typical wrong distances of skew and parallel lines.
    check_kinds(["-u", "-3", "-o", "3", "-n", "80", "-s", "32", "--lage", "alle"], (-3, 3), [], 6)
    check_kinds(["-n", "80", "-s", "33", "--lage", "alle"], (-5, 5), [], 7)
    check_kinds(["-n", "40", "-s", "34", "--lage", "alle"], (-5, 5), [], 7, decimal_point=True)
    for kind, count in seen_typical.items():
        if count < 10:
            fail(f"only {count} {kind} questions with typical wrong distances")
    for kind, count in seen.items():
        if count == 0:
            fail(f"no question with a distance of the kind {kind!r}")
    print("questions with distances of each kind:",
          ", ".join(f"{kind} {count}" for kind, count in seen.items()))
    for escape in sorted(set(visible_escapes)):
        fail(f"an escape Moodle leaves visible: {escape!r}")
    for failure in failures:
        print("FAILED:", failure)
    print(f"{'no' if not failures else len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
