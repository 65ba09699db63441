#!/usr/bin/env python3
"""The kinds of exercises are named in the table of kinds alone.

Every kind's name as users write it ("windschief", "parallel", ...) is read from the table's rows
in src/search/kinds.cpp. No other source file of the programs and the page may hold it as a value,
a string literal that is exactly the name, and the page's files do not name the kinds at all: the
page has them from the engine.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parents[2]
table = (root / "src/search/kinds.cpp").read_text(encoding="utf-8")
names = re.findall(r'\{PairKind::\w+, "([a-zäöüß]+)"', table)
if len(names) < 2:
    sys.exit(f"the table's names not found in src/search/kinds.cpp: {names}")

failures = []
own = {root / "src/search/kinds.cpp"} | set((root / "src/sheet/kinds").glob("*"))
for path in sorted([*root.glob("src/**/*.[ch]pp"), *root.glob("web/*.cpp")]):
    if path in own:
        continue
    text = path.read_text(encoding="utf-8")
    for name in names:
        for m in re.finditer(f'"{name}"', text):
            line = text.count("\n", 0, m.start()) + 1
            failures.append(f"{path.relative_to(root)}:{line}: \"{name}\"")
for page in ("web/index.html", "web/page.js"):
    text = (root / page).read_text(encoding="utf-8")
    for name in names:
        if name == "windschief":
            # The program's own name, and its files (windschief.js), are no kind.
            pattern = r"(?<![\w-])windschief(?![\w.-])"
        else:
            pattern = rf"(?i)\b{name}\b"
        for m in re.finditer(pattern, text):
            line = text.count("\n", 0, m.start()) + 1
            failures.append(f"{page}:{line}: {m.group(0)}")

print(f"kinds of the table: {', '.join(names)}")
for f in failures:
    print("named outside the table:", f)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
