#!/usr/bin/python3
"""How fast the web page is, in headless Chromium with Selenium, opened as a file:

- ready: from the start of loading to the button enabled (the page's own performance.now());
- counting -7..7 in the page against the whole process windschief-blatt -u -7 -o 7 --gesamtzahl;
- a sheet of 10 of the default bounds: from the click to the sheet on the page;
- a sheet of one exercise of -7..7 as a user makes it: the bounds typed key by key, then the
  click, right away or once the number of all exercises is shown; from the click to the sheet,
  against the whole process windschief-blatt -u -7 -o 7 -n 1 -s 1 -f html;
- while -12..12 is counted: the longest delay of the page's event loop, and how long the cancel
  button takes until the page is ready again;
- "Blatt erzeugen" clicked three times, 0.5 s apart, while -10..10 is counted, against one click:
  from the first click to the sheet on the page (a fresh page each time, nothing counted yet).

    bench/web_timing.py [SITE_DIR] [WINDSCHIEF_BLATT] [RUNS]

Defaults: build/web/site, build/release/windschief-blatt (else build/ci's), 5 runs; medians."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SITE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/web/site"))
PROGRAM = sys.argv[2] if len(sys.argv) > 2 else next(
    p for p in [os.path.join(ROOT, "build/release/windschief-blatt"),
                os.path.join(ROOT, "build/ci/windschief-blatt")] if os.path.exists(p))
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 5
PAGE = "file://" + os.path.join(SITE, "index.html")


def driver():
    options = webdriver.ChromeOptions()
    for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
              "--no-first-run", "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(),
              "--window-size=1280,900"]:
        options.add_argument(a)
    return webdriver.Chrome(options=options, service=Service(shutil.which("chromedriver")))


def wait(condition, seconds=60):
    end = time.time() + seconds
    while not condition():
        if time.time() > end:
            raise RuntimeError("timed out")
        time.sleep(0.01)


def open_page(d, n):
    d.get("about:blank")
    d.get(f"{PAGE}?{n}")  # a fresh load each time
    wait(lambda: d.find_element(By.ID, "erzeugen").is_enabled())
    return int(d.execute_script("return document.documentElement.dataset.bereitNachMs"))


# Runs one request through the page's engine and gives its time in the page, in ms.
TIMED_REQUEST = """
const done = arguments[arguments.length - 1];
const start = performance.now();
request("sheet", arguments[0], (answer) => done([performance.now() - start, answer.output]));
"""

# Clicks "Blatt erzeugen" and gives the time until the sheet is on the page, in ms.
TIMED_SHEET = """
const done = arguments[arguments.length - 1];
const blatt = document.getElementById("blatt");
blatt.replaceChildren();
const start = performance.now();
new MutationObserver((changes, observer) => {
    if (blatt.querySelector("section.aufgabe")) {
        observer.disconnect();
        done(performance.now() - start);
    }
}).observe(blatt, {childList: true});
document.getElementById("erzeugen").click();
"""

# Clicks "Blatt erzeugen", after waiting for the number of all exercises when asked to, and
# gives the time from the click until the sheet is on the page, in ms.
TIMED_SHEET_AFTER = """
const [waitForTotal, done] = arguments;
const blatt = document.getElementById("blatt");
const click = () => {
    const start = performance.now();
    new MutationObserver((changes, observer) => {
        if (blatt.querySelector("section.aufgabe")) {
            observer.disconnect();
            done(performance.now() - start);
        }
    }).observe(blatt, {childList: true});
    document.getElementById("erzeugen").click();
};
const shown = () => document.getElementById("gesamtzahl").textContent !== "";
if (!waitForTotal) {
    click();
} else {
    const poll = setInterval(() => {
        if (shown()) {
            clearInterval(poll);
            click();
        }
    }, 5);
}
"""


def type_bounds(d, lower, upper, count, seed):
    """Types the fields key by key, 80 ms apart, as a quick hand would."""
    d.execute_script("document.getElementById('blatt').replaceChildren();")
    for field, value in [("untere", lower), ("obere", upper), ("anzahl", count),
                         ("startwert", seed)]:
        element = d.find_element(By.ID, field)
        element.clear()
        element.send_keys(" ")  # an input event: the bounds changed
        element.clear()
        for ch in value:
            element.send_keys(ch)
            time.sleep(0.08)


# Starts a long count, measures the event loop's longest delay for two seconds, then cancels
# and gives [longest delay, ms from the cancel click until the page is ready again].
TIMED_CANCEL = """
const done = arguments[arguments.length - 1];
document.getElementById("untere").value = "-12";
document.getElementById("obere").value = "12";
document.getElementById("startwert").value = "1";
document.getElementById("erzeugen").click();
let last = performance.now(), longest = 0;
const tick = setInterval(() => {
    const now = performance.now();
    longest = Math.max(longest, now - last - 10);
    last = now;
}, 10);
setTimeout(() => {
    clearInterval(tick);
    const counting = !document.getElementById("fortschritt").hidden;
    const start = performance.now();
    document.getElementById("abbrechen").click();
    const ready = setInterval(() => {
        if (!document.getElementById("erzeugen").disabled && engine.ready) {
            clearInterval(ready);
            done([longest, performance.now() - start, counting]);
        }
    }, 1);
}, 2000);
"""


# Clicks "Blatt erzeugen" as often as asked, 500 ms apart, and gives the time from the first
# click until the sheet is on the page, in ms.
TIMED_CLICKS = """
const [clicks, done] = arguments;
for (const [id, v] of [["untere", "-10"], ["obere", "10"], ["anzahl", "2"], ["startwert", "1"],
                       ["nummern", ""]]) {
    document.getElementById(id).value = v;
}
const blatt = document.getElementById("blatt");
blatt.replaceChildren();
const start = performance.now();
new MutationObserver((changes, observer) => {
    if (blatt.querySelector("section.aufgabe")) {
        observer.disconnect();
        done(performance.now() - start);
    }
}).observe(blatt, {childList: true});
for (let k = 0; k < clicks; k++) {
    setTimeout(() => document.getElementById("erzeugen").click(), 500 * k);
}
"""


def median_text(values, unit="ms"):
    each = ", ".join(f"{v:.0f}" for v in values)
    return f"median {statistics.median(values):.0f} {unit} ({each})"


def main():
    d = driver()
    d.set_script_timeout(120)
    try:
        ready = [open_page(d, n) for n in range(RUNS)]
        print(f"ready after loading from file://: {median_text(ready)}")

        page = [d.execute_async_script(TIMED_REQUEST, ["-u", "-7", "-o", "7", "--gesamtzahl"])
                for _ in range(RUNS)]
        native = []
        for _ in range(RUNS):
            start = time.perf_counter()
            out = subprocess.run([PROGRAM, "-u", "-7", "-o", "7", "--gesamtzahl"], check=True,
                                 capture_output=True, text=True).stdout
            native.append((time.perf_counter() - start) * 1000)
        assert all(o == out for _, o in page), "the page counts otherwise"
        times = [t for t, _ in page]
        print(f"count -7..7 in the page: {median_text(times)}")
        print(f"count -7..7, whole process {os.path.relpath(PROGRAM, ROOT)}: {median_text(native)}")
        print(f"ratio page / native: {statistics.median(times) / statistics.median(native):.2f}")

        sheet = []
        for _ in range(RUNS):
            d.execute_script("for (const [id, v] of [['untere', '-5'], ['obere', '5'], "
                             "['anzahl', '10'], ['startwert', ''], ['nummern', '']]) "
                             "document.getElementById(id).value = v;")
            sheet.append(d.execute_async_script(TIMED_SHEET))
        print(f"sheet of 10, default bounds, click to sheet: {median_text(sheet)}")

        native_sheet = []
        for _ in range(RUNS):
            start = time.perf_counter()
            subprocess.run([PROGRAM, "-u", "-7", "-o", "7", "-n", "1", "-s", "1", "-f", "html"],
                           check=True, capture_output=True)
            native_sheet.append((time.perf_counter() - start) * 1000)
        print(f"sheet of one of -7..7, whole process: {median_text(native_sheet)}")
        for wait_for_total, what in [(False, "clicked right after typing"),
                                     (True, "clicked once the number is shown")]:
            times = []
            for n in range(RUNS):
                open_page(d, 100 + n)
                type_bounds(d, "-7", "7", "1", "1")
                times.append(d.execute_async_script(TIMED_SHEET_AFTER, wait_for_total))
            print(f"sheet of one of -7..7, {what}, click to sheet: {median_text(times)}; "
                  f"ratio page / native "
                  f"{statistics.median(times) / statistics.median(native_sheet):.2f}")

        longest, cancel, counting = [], [], []
        for _ in range(3):
            lag, took, was = d.execute_async_script(TIMED_CANCEL)
            longest.append(lag)
            cancel.append(took)
            counting.append(was)
        assert all(counting), "the count of -12..12 ended within two seconds"
        print(f"longest event-loop delay while counting -12..12: {median_text(longest)}")
        print(f"cancel click to the page ready again: {median_text(cancel)}")

        clicked = {}
        for clicks in [1, 3]:
            clicked[clicks] = []
            for n in range(RUNS):
                open_page(d, 200 + 10 * clicks + n)
                clicked[clicks].append(d.execute_async_script(TIMED_CLICKS, clicks))
            print(f"sheet of -10..10, {clicks} click(s) during the count: "
                  f"{median_text(clicked[clicks])}")
        print(f"ratio three clicks / one: "
              f"{statistics.median(clicked[3]) / statistics.median(clicked[1]):.2f}")
    finally:
        d.quit()


if __name__ == "__main__":
    main()
