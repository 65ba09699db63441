#!/usr/bin/python3
"""The web page (build/web/site) in headless Chromium, opened as a file (and from a web server on
127.0.0.1, where the worker loads the engine itself), driven with Selenium:
its size and what it loads, its sheets against windschief-blatt -f json for the same arguments,
the address, numbers chosen by hand, every kind of error, the downloads, the print view (read
back with pdftotext), the practice and its score, sheets and practice of several kinds of line
pairs, the choice of the family of exercises (Thema) and its kinds, a long count cancelled, the
page without a Web Worker, the keyboard's focus, the page on a phone's width, axe-core's
accessibility rules in three states of the page, and the sheets of
names with the class's link, a student's view, own sheet and practice, also of several kinds,
and their downloads, which name the page's address to make them again (the LaTeX compiled);
the class's list kept across a reload, names in other capitals and spaces, the score of a
student's sheet practised again and reloaded, 3,000-digit values at 360 px, and the passes of
a sheet of all kinds.

    web_test.py SITE_DIR WINDSCHIEF_BLATT [--screenshot PNG]

Without the built page, chromium, chromedriver, pdftotext, pdflatex, Debian's python3-selenium or
axe-core (npm install --prefix build/npm axe-core, as tools/install-deps test does; or
WINDSCHIEF_AXE naming axe.min.js) the test is skipped (status 77) naming what is missing; with
WINDSCHIEF_REQUIRE_WEB=1 that is a failure."""
import base64
import functools
import html
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

SKIP = 77
SITE = os.path.abspath(sys.argv[1])
PROGRAM = sys.argv[2]
SCREENSHOT = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--screenshot" else None
PAGE = "file://" + os.path.join(SITE, "index.html")
# The repository: two folders above this file (tests/web/).
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
AXE = os.environ.get("WINDSCHIEF_AXE") or os.path.join(
    ROOT, "build/npm/node_modules/axe-core/axe.min.js")
# All files of the site together, as served (uncompressed): a phone on a slow network.
MOST_BYTES = 300_000


def missing_tools():
    missing = []
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        missing.append(f"the built page {SITE}/index.html "
                       "(tools/install-deps web && cmake --workflow --preset web)")
    for tool, package in {"chromium": "chromium", "chromedriver": "chromium-driver",
                          "pdftotext": "poppler-utils", "pdflatex": "texlive-latex-base"}.items():
        if shutil.which(tool) is None:
            missing.append(f"{tool} (Debian: {package})")
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append(f"selenium for {sys.executable} (Debian: python3-selenium)")
    if not os.path.isfile(AXE):
        missing.append(f"axe-core's {AXE} (tools/install-deps test, or "
                       "npm install --prefix build/npm axe-core)")
    return missing


def cli(*args):
    """windschief-blatt's status, standard output and its message."""
    run = subprocess.run([PROGRAM, *args], capture_output=True, text=True)
    return run.returncode, run.stdout, run.stderr.removeprefix("windschief-blatt: ")


def cli_json(*args):
    status, out, message = cli(*args, "-f", "json")
    assert status == 0, message
    return [json.loads(line) for line in out.splitlines()]


FORM_NAMES = {"--untere": "Untere Grenze", "--obere": "Obere Grenze",
              "--anzahl": "Anzahl der Aufgaben", "--startwert": "Startwert",
              "--nummer": "Nummern statt Ziehung", "--ganzzahlig": "nur ganzzahlige Abstände",
              "--lage": "Lage der Geraden"}


def as_page_says(message):
    """A message of the command line as the page shows it: each line a sentence beginning with a
    capital, the options by the names of the form's fields."""
    sentences = []
    for line in message.splitlines():
        if not line or "--help" in line:
            continue
        line = re.sub(r"^(--[a-z]+): ", lambda m: FORM_NAMES[m.group(1)] + ": ", line)
        line = re.sub(r"--[a-z]+", lambda m: f"„{FORM_NAMES[m.group(0)]}“", line)
        line = line[0].upper() + line[1:]
        sentences.append(line if line[-1] in ".!?" else line + ".")
    return " ".join(sentences)


def plain(text):
    """Minus signs and narrow spaces as on a keyboard."""
    return unicodedata.normalize("NFC", text).replace("\u2212", "-").replace("\u202f", " ")


class Page:
    def __init__(self, downloads):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        options = webdriver.ChromeOptions()
        for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync",
                  "--user-data-dir=" + tempfile.mkdtemp(), "--window-size=1280,900"]:
            options.add_argument(a)
        options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                                  "download.prompt_for_download": False})
        self.driver = webdriver.Chrome(options=options,
                                       service=Service(shutil.which("chromedriver")))
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": downloads})
        self.downloads = downloads

    def el(self, id_):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.ID, id_)

    def wait(self, what, condition, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            try:
                if condition():
                    return
            except Exception:  # the element may be replaced while we look
                pass
            time.sleep(0.02)
        raise AssertionError(f"waited {seconds} s in vain for {what}")

    def open(self, url=PAGE, keep=False):
        """Opens the page; unless keep, without the class's list and the score that an earlier
        check left in this browser."""
        self.driver.get("about:blank")
        self.driver.get(url)
        if not keep and self.driver.execute_script("""
                const kept = localStorage.length + sessionStorage.length > 0;
                localStorage.clear();
                sessionStorage.clear();
                return kept;"""):
            self.driver.get("about:blank")
            self.driver.get(url)
        self.wait("the page to be ready", lambda: self.el("erzeugen").is_enabled(), 30)

    def fill(self, **fields):
        """Sets the fields at once, as typing would (with an input event each)."""
        self.driver.execute_script("""
            for (const [id, value] of Object.entries(arguments[0])) {
                const field = document.getElementById(id);
                field.value = value;
                field.dispatchEvent(new Event("input", {bubbles: true}));
            }""", fields)

    def make_sheet(self, **fields):
        """Fills the form, makes the sheet and waits for the sheet or an error."""
        self.fill(**{"untere": "-5", "obere": "5", "anzahl": "10", "startwert": "",
                     "nummern": "", **fields})
        self.driver.execute_script(
            "document.getElementById('blatt').replaceChildren();"
            "document.getElementById('fehler').textContent = '';")
        self.el("erzeugen").click()
        self.wait("a sheet or an error",
                  lambda: self.el("blatt").text != "" or self.el("fehler").text != "")

    def focused(self):
        """What has the keyboard's focus: its id, or its tag and text."""
        return self.driver.execute_script("""
            const e = document.activeElement;
            return e === null || e === document.body ? "body"
                : e.id || (e.tagName.toLowerCase() + " " + e.textContent.slice(0, 40));""")

    def axe(self, state, failures):
        """axe-core's rules on the page as it is: every violation is a failure."""
        with open(AXE, encoding="utf-8") as f:
            self.driver.execute_script(f.read())
        found = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {resultTypes: ["violations"]}).then(
                (r) => done(r.violations.map((v) => v.id + ": " + v.nodes.map(
                    (n) => n.target.join(" ")).join(", "))),
                (e) => done(["axe failed: " + e]));""")
        failures.extend(f"axe-core, {state}: {v}" for v in found)

    def sheet_numbers(self):
        """Each exercise of the sheet: its number (None where a sheet of several kinds shows
        none) and its twelve numbers, a, u, b, w."""
        found = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#blatt section.aufgabe')).map(s => [
                s.querySelector('h3 small') ? s.querySelector('h3 small').textContent : '',
                Array.from(s.querySelectorAll('mn')).map(m => m.textContent)]);""")
        return [(int(re.sub(r"\D", "", k)) if re.search(r"\d", k) else None,
                 [int(plain(v)) for v in vs]) for k, vs in found]


def expected(exercises, numbered=True):
    """The exercises as sheet_numbers reads them; a sheet of several kinds shows no numbers."""
    return [(e["nummer"] if numbered else None, e["a"] + e["u"] + e["b"] + e["w"])
            for e in exercises]


def grouped(n):
    return f"{n:,}".replace(",", " ")


def check_sheets(page, failures):
    page.open()
    if not page.driver.execute_script("return engine.current.worker !== null"):
        failures.append("the engine does not run in a Web Worker when opened as a file")
    page.wait("the number of all exercises of -5..5",
              lambda: plain(page.el("gesamtzahl").text) == "297 318 336")
    page.axe("the page loaded", failures)
    # Every request to the engine, with the number of all exercises it was given.
    page.driver.execute_script("""
        window.sent = [];
        const send = request;
        request = (kind, args, give, total = "") => {
            sent.push([kind, args.join(" "), total]);
            return send(kind, args, give, total);
        };""")
    page.fill(untere="-3", obere="3")  # counted as the bounds change, without a sheet
    page.wait("the number of all exercises of -3..3",
              lambda: plain(page.el("gesamtzahl").text) == "1 181 952")
    # Everything in the folder, at most MOST_BYTES, and nothing loaded from elsewhere.
    size = sum(os.path.getsize(os.path.join(SITE, f)) for f in os.listdir(SITE))
    if size > MOST_BYTES:
        failures.append(f"{SITE} holds {size} bytes, more than {MOST_BYTES}")
    loaded = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('script[src], link[href]'))"
        ".map(e => e.src || e.href);")
    # The page's script, packed in page.js, runs from a Blob made in the page (blob:).
    elsewhere = [u for u in loaded
                 if not u.startswith(("file://" + SITE + "/", "data:", "blob:null/"))]
    with open(os.path.join(SITE, "style.css"), encoding="utf-8") as f:
        style = f.read()
    if elsewhere or len(loaded) < 3 or "url(" in style or "@import" in style:
        failures.append(f"the page loads {loaded} and what style.css names")
    # Fixed bounds, count and seed: the exercises of the command line, in its order.
    page.make_sheet(untere="-3", obere="3", anzahl="7", startwert="42")
    # The count made for the number shown is not made again for the sheet.
    sent = page.driver.execute_script("return sent;")
    want_sent = [["sheet", "-u -3 -o 3 --gesamtzahl", ""],
                 ["sheet", "-u -3 -o 3 -n 7 -s 42 -f html", "1181952"]]
    if sent != want_sent:
        failures.append(f"the engine was asked {sent}, not {want_sent}")
    page.axe("a sheet on the page", failures)
    want = expected(cli_json("-u", "-3", "-o", "3", "-n", "7", "-s", "42"))
    if page.sheet_numbers() != want:
        failures.append(f"sheet -3..3, 7, seed 42: {page.sheet_numbers()} is not {want}")
    total = int(cli("-u", "-3", "-o", "3", "--gesamtzahl")[1])
    if plain(page.el("gesamtzahl").text) != grouped(total):
        failures.append(f"gesamtzahl shows {page.el('gesamtzahl').text!r}, not {total}")
    # The sheet is announced and has the focus; its settings in words, no command line.
    if page.el("status").text != "Das Blatt ist fertig: 7 Aufgaben mit Lösungen.":
        failures.append(f"the made sheet is announced as {page.el('status').text!r}")
    if page.el("status").get_attribute("aria-live") != "polite":
        failures.append("the status line is not a live region")
    if page.focused() != "h2 Windschiefe Geraden – Arbeitsblatt":
        failures.append(f"after the sheet is made, the focus is on {page.focused()!r}")
    again = page.driver.execute_script(
        "return document.querySelector('#blatt .verweis').textContent;")
    want_again = ("Dasselbe Blatt noch einmal: Grenzen \u22123 bis 3, Anzahl 7, Startwert 42, mit "
                  "Lösungen auf der Seite „Windschiefe Geraden“ eintragen oder den Link zu diesem "
                  "Blatt öffnen.")
    if again != want_again:
        failures.append(f"the sheet says {again!r}, not {want_again!r}")
    link = page.driver.execute_script("return document.querySelector('#blatt .verweis a').href;")
    if link != page.driver.current_url or "startwert=42" not in link:
        failures.append(f"the sheet's link {link} is not the page's address "
                        f"{page.driver.current_url} with the seed")
    head = plain(page.el("blatt").text)
    if "Startwert: 42" not in head or "windschief-blatt" in head:
        failures.append("the sheet's head lacks the seed or shows a command line")

    # Without solutions.
    page.el("loesungen").click()
    page.make_sheet(untere="-2", obere="2", anzahl="3", startwert="7")
    # A students' sheet: no solutions, and nothing that makes them (no seed, no address), but its
    # code.
    text = page.el("blatt").text
    if "Lösungen" in text or "Startwert" in text or "Blattcode" not in text:
        failures.append("the sheet without solutions has solutions, names its seed, or lacks "
                        "its code")
    page.el("loesungen").click()

    # Only whole distances: the count, the sheet and the address as on the command line.
    page.el("ganzzahlig").click()
    page.make_sheet(untere="-2", obere="2", anzahl="5", startwert="3")
    want = expected(cli_json("-u", "-2", "-o", "2", "-n", "5", "-s", "3", "--ganzzahlig"))
    if page.sheet_numbers() != want:
        failures.append(f"whole distances: {page.sheet_numbers()} is not {want}")
    if plain(page.el("gesamtzahl").text) != "768":
        failures.append(f"whole distances of -2..2: gesamtzahl {page.el('gesamtzahl').text!r}")
    if ("mit ganzzahligem Abstand" not in page.el("blatt").text
            or "mit Lösungen, nur ganzzahlige Abstände auf der Seite" not in page.el("blatt").text
            or "ganzzahlig=ja" not in page.driver.current_url):
        failures.append("the sheet of whole distances does not say so, or its address does not")
    page.el("ganzzahlig").click()

    # A seed drawn in the page is on the sheet and gives the same sheet on the command line.
    page.make_sheet()
    text = plain(page.el("blatt").text)
    seed = re.search(r"Startwert: (\d+)", text)
    if not seed:
        failures.append("the sheet with a drawn seed does not name it")
        return
    want = expected(cli_json("-n", "10", "-s", seed.group(1)))
    shown = page.sheet_numbers()
    if shown != want:
        failures.append(f"drawn seed {seed.group(1)}: the command line gives {want}, not {shown}")
    if f"Anzahl 10, Startwert {seed.group(1)}, mit Lösungen" not in text:
        failures.append("the sheet with a drawn seed does not name it among its settings")
    if page.el("startwert").get_attribute("value") != "":
        failures.append("the drawn seed was written into the field")

    # The address alone brings the sheet back.
    address = page.driver.current_url
    page.open(address)
    page.wait("the sheet from the address", lambda: page.el("blatt").text != "")
    if page.sheet_numbers() != shown:
        failures.append(f"{address} shows another sheet")
    if page.el("startwert").get_attribute("value") != seed.group(1):
        failures.append("the address did not fill in the seed")

    # Numbers chosen by hand.
    page.make_sheet(untere="-2", obere="2", nummern="1602, 5480,1")
    want = expected(cli_json("-u", "-2", "-o", "2", "-k", "1602,5480,1"))
    if page.sheet_numbers() != want:
        failures.append(f"numbers by hand: {page.sheet_numbers()} is not {want}")
    if ("Aufgaben nach Nummer gewählt" not in page.el("blatt").text
            or "Nummern 1602, 5480, 1, mit Lösungen" not in page.el("blatt").text):
        failures.append("the sheet of numbers by hand does not say so")


def check_without_worker(page, failures):
    """Where no Web Worker can start, the engine runs in the page and the sheets are the same."""
    script = page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                         {"source": "window.Worker = undefined;"})
    try:
        page.open()
        if page.driver.execute_script("return engine.current.worker !== null"):
            failures.append("without Worker: the engine still claims a worker")
        page.make_sheet(untere="-2", obere="2", anzahl="3", startwert="11")
        want = expected(cli_json("-u", "-2", "-o", "2", "-n", "3", "-s", "11"))
        if page.sheet_numbers() != want:
            failures.append(f"without Worker: {page.sheet_numbers()} is not {want}")
    finally:
        page.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                    {"identifier": script["identifier"]})


class Served:
    """The site from a web server on 127.0.0.1, which counts the requests for each file, lets no
    cache keep them, and can refuse windschief.js."""

    def __init__(self):
        self.requests = []
        self.refuse_engine = False
        served = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def do_GET(self):
                served.requests.append(self.path)
                if served.refuse_engine and self.path.startswith("/windschief.js"):
                    self.send_error(404)
                    return
                super().do_GET()

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=SITE))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/index.html"


def check_served(page, failures):
    """From a server the worker loads the engine itself: the page's thread never parses it, and
    a fresh engine after a cancel gets it from the first, without loading it again."""
    served = Served()
    try:
        page.open(served.url)
        if page.driver.execute_script(
                "return typeof windschiefPacked !== 'undefined' || engine.current.worker === null"):
            failures.append("served: the engine is not loaded by its worker")
        page.make_sheet(untere="-2", obere="2", anzahl="3", startwert="12")
        want = expected(cli_json("-u", "-2", "-o", "2", "-n", "3", "-s", "12"))
        if page.sheet_numbers() != want:
            failures.append(f"served: the sheet {page.sheet_numbers()} is not the command line's")
        page.fill(untere="-12", obere="12")
        page.wait("the count of -12..12", lambda: page.el("fortschritt").is_displayed())
        page.el("abbrechen").click()
        page.wait("the page ready again", lambda: page.el("erzeugen").is_enabled())
        page.make_sheet(untere="-2", obere="2", anzahl="2", startwert="4")
        want = expected(cli_json("-u", "-2", "-o", "2", "-n", "2", "-s", "4"))
        if page.sheet_numbers() != want:
            failures.append("served: after a cancel the sheet is not the command line's")
        if served.requests.count("/windschief.js") != 1:
            failures.append(f"served: windschief.js was asked for "
                            f"{served.requests.count('/windschief.js')} times, not once")
        # Without the engine the page says what is missing, in the worker and in the page (from
        # a server of its own, whose windschief.js no cache holds).
        refusing = Served()
        refusing.refuse_engine = True
        try:
            page.driver.get(refusing.url)
            page.wait("the message", lambda: page.el("fehler").text != "")
            message = ("Die Rechenmaschine der Seite startet nicht: "
                       "Die Datei windschief.js lädt nicht.")
            if page.el("fehler").text != message or page.el("erzeugen").is_enabled():
                failures.append(f"served without windschief.js: {page.el('fehler').text!r}")
        finally:
            refusing.server.shutdown()
    finally:
        served.server.shutdown()
        page.open()


def check_errors(page, failures):
    """Each error in the command line's words, next to the form; the page works on."""
    cases = [
        ({"untere": "1", "obere": "2"}, ["-u", "1", "-o", "2"]),
        ({"untere": "-2", "obere": "2", "nummern": "999999"}, ["-u", "-2", "-o", "2", "-k",
                                                              "999999"]),
        ({"startwert": "18446744073709551616"}, ["-s", "18446744073709551616"]),
        ({"untere": "abc"}, ["-u", "abc"]),
        ({"obere": "5x"}, ["-o", "5x"]),
        ({"anzahl": "0"}, ["-n", "0"]),
        ({"anzahl": "zehn"}, ["-n", "zehn"]),
        ({"anzahl": ""}, ["-n", ""]),
        ({"untere": "-1", "obere": "2", "anzahl": "1000"}, ["-u", "-1", "-o", "2", "-n",
                                                           "1000"]),
        ({"nummern": "0"}, ["-k", "0"]),
        ({"nummern": "5", "startwert": "3"}, ["-k", "5", "-s", "3"]),
        ({"untere": "99999999999"}, ["-u", "99999999999"]),
    ]
    for fields, args in cases:
        status, _, message = cli(*args)
        page.make_sheet(**fields)
        shown = page.el("fehler").text
        if status == 0 or shown != as_page_says(message):
            failures.append(f"{fields}: the page says {shown!r}, the command line {message!r}")
        if page.el("blatt").text != "":
            failures.append(f"{fields}: a sheet beside the error")
    # Whole sentences, the field by its name.
    for fields, want in [
            ({"untere": "abc"}, "Untere Grenze: „abc“ ist keine ganze Zahl."),
            ({"nummern": "5", "startwert": "3"},
             "„Nummern statt Ziehung“ wählt die Aufgaben selbst und geht nicht mit „Anzahl der "
             "Aufgaben“ oder „Startwert“."),
            ({"untere": "-40", "obere": "40", "anzahl": "10"},
             "Zu den Grenzen -40 und 40 würde das Zählen und Suchen der Aufgaben etwa 80 Minuten "
             "dauern. Innerhalb einer Minute geht das etwa mit den Grenzen -18 bis 18.")]:
        page.make_sheet(**fields)
        if page.el("fehler").text != want:
            failures.append(f"{fields}: the page says {page.el('fehler').text!r}, not {want!r}")
    page.make_sheet(untere="-2", obere="2", anzahl="2", startwert="1")
    if page.el("fehler").text != "" or len(page.sheet_numbers()) != 2:
        failures.append("after the errors the page makes no sheet")


def check_downloads(page, downloads, failures):
    """The downloads as windschief-blatt writes the same sheet, but for the line that makes it
    again, which names the page's address (and, from a file, that it leads to the page on this
    computer only) rather than the command line; named "-loesungen" when they hold solutions."""
    page.make_sheet(untere="-2", obere="2", anzahl="3", startwert="5")
    buttons = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#downloads button')).map(b => b.id);")
    for fmt in ["text", "latex", "html", "json", "moodle"]:
        if f"download-{fmt}" not in buttons:
            failures.append(f"no download button for {fmt}: {buttons}")
    address = page.driver.current_url
    note = "(die Adresse gilt nur auf diesem Computer)"
    moodle = re.compile(r"(?<=Dieselben Fragen noch einmal: ).*(?=</p>\]\]>)")
    for fmt, name, args in [
            ("json", "arbeitsblatt-5-loesungen.json", []),
            ("latex", "arbeitsblatt-5-loesungen.tex", []),
            ("moodle", "arbeitsblatt-5-loesungen.xml", []),
            ("text", "arbeitsblatt-5.txt", ["--ohne-loesungen"]),
            ("json", "arbeitsblatt-5-loesungen.json", ["--ohne-loesungen"])]:
        if ("--ohne-loesungen" in args) == page.el("loesungen").is_selected():
            page.el("loesungen").click()
            page.make_sheet(untere="-2", obere="2", anzahl="3", startwert="5")
            address = page.driver.current_url
        page.el(f"download-{fmt}").click()
        path = os.path.join(downloads, name)
        page.wait(f"the download {path}", lambda: os.path.exists(path))
        time.sleep(0.2)
        with open(path, encoding="utf-8") as f:
            got = f.read()
        os.remove(path)
        want = cli("-u", "-2", "-o", "2", "-n", "3", "-s", "5", *args, "-f", fmt)[1]
        pattern = moodle if fmt == "moodle" else AGAIN.get(fmt)
        said = [] if pattern is None else pattern.findall(got)
        again = again_of("html" if fmt == "moodle" else fmt, address, note)
        if "--ohne-loesungen" in args and fmt != "json":
            # A students' sheet names neither the address nor a command.
            if said or got != want:
                failures.append(f"the {fmt} download without solutions says {said} or differs "
                                "from windschief-blatt's")
            continue
        if pattern is not None and (said != [again] or "windschief-blatt -" in got):
            failures.append(f"the {fmt} download says {said} to make it again, not {again!r}")
        elif (got if pattern is None else pattern.sub("", got)) != \
                (want if pattern is None else pattern.sub("", want)):
            failures.append(f"the {fmt} download differs from windschief-blatt -f {fmt} "
                            "beyond the address")
    if not page.el("loesungen").is_selected():
        page.el("loesungen").click()


def check_print(page, failures):
    from selenium.webdriver.common.print_page_options import PrintOptions
    page.make_sheet(untere="-2", obere="2", anzahl="2", startwert="9")
    exercises = cli_json("-u", "-2", "-o", "2", "-n", "2", "-s", "9")
    options = PrintOptions()
    options.page_width = 21.0
    options.page_height = 29.7
    pdf = base64.b64decode(page.driver.print_page(options))
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "blatt.pdf")
        with open(path, "wb") as f:
            f.write(pdf)

        def text(*pages):
            return plain(subprocess.run(["pdftotext", *pages, path, "-"], check=True,
                                        capture_output=True, text=True).stdout)
        first, rest = text("-l", "1"), text("-f", "2")
    for e in exercises:
        if f"Nr. {grouped(e['nummer'])}" not in first:
            failures.append(f"print: page 1 lacks exercise {e['nummer']}")
        if e["abstand"].replace(".", ",") not in rest:
            failures.append(f"print: the solution pages lack the distance {e['abstand']}")
    heading = re.compile(r"^Lösungen$", re.MULTILINE)
    if heading.search(first) or not heading.search(rest):
        failures.append("print: the solutions do not begin on a new page")
    for form in ["Untere Grenze", "Blatt erzeugen", "Herunterladen", "Üben"]:
        if form in first + rest:
            failures.append(f"print: the form is printed ({form!r})")
    # The settings in words; opened as a file, no address on paper and no command line.
    words = ("Dasselbe Blatt noch einmal: Grenzen -2 bis 2, Anzahl 2, Startwert 9, mit Lösungen "
             "auf der Seite „Windschiefe Geraden“ eintragen.")
    if words not in " ".join(first.split()):
        failures.append(f"print: page 1 lacks {words!r}")
    for local in ["file:", SITE, "windschief-blatt", "Link zu diesem Blatt"]:
        if local in first + rest:
            failures.append(f"print: the paper shows {local!r}")
    # Ten exercises with solutions and pictures print on 7 pages, as the HTML sheet does.
    page.make_sheet(startwert="13")
    pdf = base64.b64decode(page.driver.print_page(options))
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "zehn.pdf")
        with open(path, "wb") as f:
            f.write(pdf)
        info = subprocess.run(["pdfinfo", path], check=True, capture_output=True,
                              text=True).stdout
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        overview = plain(subprocess.run(["pdftotext", "-f", "3", "-l", "3", path, "-"],
                                        check=True, capture_output=True, text=True).stdout)
    # Two solutions a page but one, each with its working and its three checks.
    if pages > 9:
        failures.append(f"print: ten exercises take {pages} pages, more than 9")
    if "Lösungsübersicht" not in overview:
        failures.append("print: page 3 lacks the Lösungsübersicht")


def practice_exercise(page):
    """The exercise shown for practice, as the command line has it."""
    page.wait("an exercise to practise", lambda: "Nr." in page.el("aufgabe").text)
    number = int(re.sub(r"\D", "", re.search(r"Nr\.\s*([\d\s]+)",
                                              plain(page.el("aufgabe").text)).group(1)))
    e = cli_json("-u", "-2", "-o", "2", "-k", str(number))[0]
    shown = [int(plain(m.text)) for m in page.el("aufgabe").find_elements("tag name", "mn")]
    return e, shown == e["a"] + e["u"] + e["b"] + e["w"]


def answer(page, distance, feet=("", ""), enter=False):
    """The feedback to this answer (the one before is cleared, so the same one may come again)."""
    page.fill(**{"antwort": distance, "fusspunkt-g": feet[0], "fusspunkt-h": feet[1]})
    page.driver.execute_script("document.getElementById('rueckmeldung').textContent = '';")
    if enter:
        from selenium.webdriver.common.keys import Keys
        page.el("antwort").send_keys(Keys.ENTER)
    else:
        page.el("pruefen").click()
    page.wait("the feedback", lambda: page.el("rueckmeldung").text != "")
    return page.el("rueckmeldung").text


def simplified_root(n):
    outside, inside, p = 1, n, 2
    while p * p <= inside:
        while inside % (p * p) == 0:
            outside, inside = outside * p, inside // (p * p)
        p += 1
    return outside, inside


def check_practice(page, failures):
    page.open()
    page.fill(untere="-2", obere="2")
    page.el("ueben").click()
    e, same = practice_exercise(page)
    if not same:
        failures.append(f"practice: exercise {e['nummer']} is not shown as on the command line")
    task = plain(page.el("aufgabe").find_element("tag name", "p").text)
    want = ("Berechnen Sie den Abstand der windschiefen Geraden g und h. Wenn Sie mögen, bestimmen "
            "Sie auch die Fußpunkte Fg auf g und Fh auf h ihres gemeinsamen Lots.")
    if " ".join(task.split()) != want:
        failures.append(f"practice: the task reads {task!r}")
    wrong = f"{float(e['abstand']) + 0.5:.2f}".replace(".", ",")
    if "Noch nicht richtig" not in answer(page, wrong):
        failures.append(f"practice: {wrong} for {e['abstand']} is not 'Noch nicht richtig'")
    # The feedback right below the answer field.
    below = page.driver.execute_script("""
        const a = document.getElementById('antwort').getBoundingClientRect();
        const r = document.getElementById('rueckmeldung').getBoundingClientRect();
        return r.top - a.bottom;""")
    if not 0 <= below <= 16:
        failures.append(f"practice: the feedback is {below} px below the answer field")
    # Each exercise counts once: checked again and again, it is still one exercise.
    answer(page, wrong.replace(",", "."))
    answer(page, wrong)
    if page.el("punkte").text != "0 von 1 Aufgabe richtig":
        failures.append(f"practice: score {page.el('punkte').text!r} after three wrong checks")
    # The hints, one at a time, then the worked solution, which takes the focus.
    page.el("hinweis").click()
    page.wait("the first hint",
              lambda: "Normalenvektor" in page.el("hinweise").text
              and "n1 = " in page.el("hinweise").text.replace("\n", ""))
    page.el("hinweis").click()
    page.wait("the second hint", lambda: "(II)" in page.el("hinweise").text)
    if page.el("loesung").is_displayed():
        failures.append("practice: the solution is shown with the second hint")
    page.el("hinweis").click()
    page.wait("the solution", lambda: page.el("loesung").is_displayed())
    if page.focused() != "loesung":
        failures.append(f"practice: after the last hint the focus is on {page.focused()!r}")
    if page.el("hinweise").text != "":
        failures.append("practice: the hints stay beside the whole solution")
    page.axe("the practice with hints and solution", failures)
    solution = plain(page.el("loesung").text)
    # A whole distance stands without decimals: "= 3, wie oben".
    distance = e["abstand"].replace(".", ",")
    if distance.endswith(",000000"):
        distance = f"= {distance[:-7]}, wie oben"
    for wanted in [distance, f"r = {e['r']}", f"s = {e['s']}", "Probe mit der Abstandsformel"]:
        if wanted not in solution:
            failures.append(f"practice: the solution lacks {wanted!r}")
    if "Aufgabe" in solution:
        failures.append("practice: the solution names an exercise 'Aufgabe'")
    # Right with a comma and the feet, once the solution is shown: right, but not in the score.
    comma = f"{float(e['abstand']):.2f}".replace(".", ",")
    feet = tuple(", ".join(map(str, e[k])) for k in ("lotfusspunkt_g", "lotfusspunkt_h"))
    said = answer(page, comma, feet)
    if (not said.startswith("Richtig") or "Beide Lotfußpunkte stimmen" not in said
            or not said.endswith("Die Lösung war schon zu sehen, darum zählt die Aufgabe nicht "
                                 "als richtig gelöst.")):
        failures.append(f"practice: {comma} with the feet after the solution gives {said!r}")
    if page.el("punkte").text != "0 von 1 Aufgabe richtig":
        failures.append(f"practice: score {page.el('punkte').text!r} after the solution")
    # The next exercise: the feet as written in class, then the exact root with Enter.
    page.el("naechste").click()
    page.wait("the next exercise", lambda: page.el("rueckmeldung").text == "" and
              not page.el("loesung").is_displayed())
    e, same = practice_exercise(page)
    named = ("F({}|{}|{})".format(*e["lotfusspunkt_g"]),
             "Fh({}|{}|{})".format(*e["lotfusspunkt_h"]))
    said = answer(page, "1000,00", named)
    if said != ("Noch nicht richtig. Der Abstand stimmt nicht. Der Lotfußpunkt auf g stimmt. "
                "Der Lotfußpunkt auf h stimmt."):
        failures.append(f"practice: the feet {named} give {said!r}")
    outside, inside = simplified_root(e["abstand_quadrat"])
    root = str(outside) if inside == 1 else f"{outside if outside > 1 else ''}√{inside}"
    said = answer(page, root, enter=True)
    if not said.startswith("Richtig"):
        failures.append(f"practice: {root} for √{e['abstand_quadrat']} gives {said!r}")
    for _ in range(3):
        answer(page, root)
    # Its first check was wrong: right later, counted apart (the first exercise, right after its
    # solution, is not).
    later = "0 von 2 Aufgaben richtig, 1 weitere später oder mit Hilfe"
    if page.el("punkte").text != later:
        failures.append(f"practice: score {page.el('punkte').text!r} after the root, checked "
                        "four times after a wrong first check")
    said = answer(page, "etwa drei")
    if "nicht lesbar" not in said or page.el("punkte").text != later:
        failures.append(f"practice: an unreadable answer gives {said!r} and counts")
    # A whole distance is said as a whole number.
    page.el("ganzzahlig").click()
    page.el("naechste").click()
    page.wait("an exercise with a whole distance", lambda: page.el("rueckmeldung").text == "")
    e, _ = practice_exercise(page)
    whole = simplified_root(e["abstand_quadrat"])
    said = answer(page, str(whole[0]))
    if whole[1] != 1 or said != f"Richtig! Der Abstand ist {whole[0]}.":
        failures.append(f"practice: the whole distance √{e['abstand_quadrat']} gives {said!r}")
    if page.el("punkte").text != "1 von 3 Aufgaben richtig, 1 weitere später oder mit Hilfe":
        failures.append(f"practice: score {page.el('punkte').text!r} after a right first check")
    page.el("ganzzahlig").click()


def practise(page, bounds, number):
    """The exercise number of these bounds (and kinds) to practise on, as the page shows it."""
    page.driver.execute_script("document.getElementById('aufgabe').textContent = '';"
                               "practiseWith(arguments[0], ['-k', arguments[1]], $('ueben'));",
                               bounds, str(number))
    page.wait("the exercise", lambda: page.el("aufgabe").text != "")


def check_lage(page, kind, point, distance):
    """The feedback to an answer of several kinds."""
    page.driver.execute_script(
        "document.getElementById('lage-antwort').value = arguments[0];"
        "document.getElementById('rueckmeldung').textContent = '';", kind)
    page.fill(schnittpunkt=point, antwort=distance)
    page.el("pruefen").click()
    page.wait("the feedback", lambda: page.el("rueckmeldung").text != "")
    return page.el("rueckmeldung").text


def check_restart(page, failures):
    """An engine started afresh between showing an exercise and checking it (a count dropped,
    say) still names the mistake of the answer: the check makes the exercise again from its
    arguments."""
    page.open()
    e = cli_json("-u", "-2", "-o", "2", "-n", "1", "-s", "5", "--lage", "schneidend")[0]
    practise(page, ["-u", "-2", "-o", "2", "--lage", "schneidend"], e["nummer"])
    wrong = "9, 9, 9"
    before = check_lage(page, "schneidend", wrong, "")
    page.driver.execute_script("restartEngine();")
    page.wait("a fresh engine", lambda: page.driver.execute_script("return engine.ready;"))
    after = check_lage(page, "schneidend", wrong, "")
    if after != before or not before.startswith("Noch nicht richtig"):
        failures.append(f"restart: S {wrong!r} gives {before!r}, after a restart {after!r}")
    # A wrong kind names its mistake, after a restart too.
    before = check_lage(page, "windschief", "", "1")
    page.driver.execute_script("restartEngine();")
    page.wait("a fresh engine", lambda: page.driver.execute_script("return engine.ready;"))
    after = check_lage(page, "windschief", "", "1")
    generic = "vergleichen Sie zuerst die Richtungsvektoren"
    if after != before or generic in before:
        failures.append(f"restart: the wrong kind gives {before!r}, after a restart {after!r}")


def rounded_root(square, places):
    """√square (a Fraction) rounded half up to places decimals, exactly, with a comma."""
    from fractions import Fraction
    from math import isqrt
    scaled = square * 10 ** (2 * places)
    # floor(√(p/q)·10^k) = isqrt(floor(p·10^2k / q)); rounded up when (2m + 1)² ≤ 4·p·10^2k / q.
    m = isqrt(scaled.numerator // scaled.denominator)
    if Fraction((2 * m + 1) ** 2, 4) <= scaled:
        m += 1
    digits = str(m).rjust(places + 1, "0")
    return digits[:-places] + "," + digits[-places:]


def written_results(text):
    """Each solution's results as the text sheet writes them, by its number within its kind:
    every exact form of d in its lines ("√(86/3)", "2√3", "√86/√3") and S as "S(2 | -1 | -4)"."""
    import re
    results = {}
    current = None
    for line in text.split("Lösungen", 1)[1].splitlines():
        m = re.match(r"Aufgabe \d+ \((?:\w+, )?Nr\. ([\d ]+)\)", line)
        if m:
            current = results.setdefault(int(m.group(1).replace(" ", "")), {"d": [], "S": []})
            continue
        if current is None:
            continue
        for chain in re.findall(r"\bd = (.*)", line):
            for part in re.split(r" = | ≈ ", chain.replace(", wie oben", "")):
                part = part.strip()
                if re.fullmatch(r"[0-9√/()-]+", part):
                    current["d"].append(part)
        current["S"] += re.findall(r"S\(-?\d+ \| -?\d+ \| -?\d+\)", line)
    return results


def check_exact_results(page, failures, url=PAGE, each=20):
    """For each kind, exercises of -4..4 practised in the page: the kind and the results as the
    text solution writes them are right, and so is the distance rounded to 2 to 6 decimals."""
    from fractions import Fraction
    page.open(url)
    for kind in ["windschief", "schneidend", "parallel", "identisch"]:
        args = ["-u", "-4", "-o", "4", "-n", str(each), "-s", "11", "--lage", kind]
        status, text, message = cli(*args)
        assert status == 0, message
        written = written_results(text)
        for e in cli_json(*args):
            practise(page, ["-u", "-4", "-o", "4", "--lage", kind], e["nummer"])
            shown = written[e["nummer"]]
            typed = [(kind, s, "") for s in shown["S"]]
            if kind in ("windschief", "parallel"):
                square = Fraction(e["abstand_quadrat"])
                typed += [(kind, "", d) for d in shown["d"]]
                typed += [(kind, "", rounded_root(square, k)) for k in range(2, 7)]
                typed += [(kind, "", rounded_root(square, 4).replace(",", "."))]
            if not typed:
                typed = [(kind, "", "")]
            if kind in ("windschief", "parallel") and not shown["d"]:
                failures.append(f"exact results: no d found in the solution of {kind} "
                                f"Nr. {e['nummer']}")
            # Each answer as the page sends it to the engine when "Prüfen" is clicked, all at
            # once.
            said = page.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const answers = arguments[0].map(([kind, point, distance]) => new Promise(
                    (give) => request("check", [practice.args.join("\\t"), practice.total,
                                                "lage-antwort\\t" + kind,
                                                "schnittpunkt\\t" + point,
                                                "antwort\\t" + distance],
                                      (answer) => give(answer.feedback))));
                Promise.all(answers).then(done);""", typed)
            for (k, point, distance), feedback in zip(typed, said):
                if not feedback.startswith("Richtig"):
                    failures.append(f"exact results: {kind} Nr. {e['nummer']}: "
                                    f"{point or distance!r} gives {feedback!r}")


def check_exact_results_served(page, failures):
    """A few of them from a web server on 127.0.0.1."""
    served = Served()
    try:
        check_exact_results(page, failures, served.url, 3)
    finally:
        served.server.shutdown()


def check_answer_forms(page, failures):
    """A table of answers as students write them, each accepted or refused: exact roots of
    whole numbers and of fractions, d =, ≈ and LE, S named, decimals rounded and cut off."""
    from fractions import Fraction
    page.open()
    # √3 = 1,7320508 (skew, exercise 1602 of -2..2).
    practise(page, ["-u", "-2", "-o", "2"], 1602)
    for typed, right in [("√3", True), ("sqrt(3)", True), ("√(27/9)", True), ("√27/3", True),
                         ("1√3", True), ("d = 1,732", True), ("d ≈ 1,732", True),
                         ("≈ 1,732", True), ("1,732 LE", True), ("1,73", True),
                         ("1,7320", False), ("1,74", False), ("√(3/2)", False),
                         ("√3 cm", None)]:
        said = answer(page, typed)
        ok = (said.startswith("Richtig") if right
              else "nicht lesbar" in said if right is None
              else said.startswith("Noch nicht richtig"))
        if not ok:
            failures.append(f"answers: {typed!r} for √3 gives {said!r}")
    # Parallel lines and lines that meet, from the command line's sheets of one kind.
    for kind in ["parallel", "schneidend"]:
        e = cli_json("-u", "-2", "-o", "2", "-n", "1", "-s", "3", "--lage", kind)[0]
        practise(page, ["-u", "-2", "-o", "2", "--lage", kind], e["nummer"])
        a, u, b, w = e["a"], e["u"], e["b"], e["w"]
        found, result = kind_of(a, u, b, w)
        if kind == "schneidend":
            x = result.replace(", ", "|")
            table = [(f"S({x})", True), (f"S = ({x})", True), (f"({x})", True),
                     ("S(9|9|9)", False)]
            for typed, right in table:
                said = check_lage(page, kind, typed, "")
                if said.startswith("Richtig") != right:
                    failures.append(f"answers: S {typed!r} for {result} gives {said!r}")
            continue
        ba = [y - x for x, y in zip(a, b)]
        c = [ba[1] * u[2] - ba[2] * u[1], ba[2] * u[0] - ba[0] * u[2],
             ba[0] * u[1] - ba[1] * u[0]]
        square = Fraction(sum(v * v for v in c), sum(v * v for v in u))
        d = float(square) ** 0.5
        rounded = f"{d:.3f}".replace(".", ",")
        cut = f"{int(d * 1000) / 1000:.3f}".replace(".", ",")
        table = [(f"√({square.numerator}/{square.denominator})", True),
                 (f"d = {rounded}", True), (f"d ≈ {rounded}", True), (f"≈ {rounded}", True),
                 (f"{rounded} LE", True), (f"√({square.numerator * 4}/{square.denominator * 4})",
                                           True),
                 (f"√({square.numerator + 1}/{square.denominator})", False)]
        if square.denominator > 1 and int(square.denominator ** 0.5) ** 2 == square.denominator:
            table.append((f"√{square.numerator}/{int(square.denominator ** 0.5)}", True))
        if square.denominator == 1:
            table.append((f"sqrt({square.numerator})", True))
        if cut != rounded:
            table.append((cut, False))
        for typed, right in table:
            said = check_lage(page, kind, "", typed)
            if said.startswith("Richtig") != right:
                failures.append(f"answers: {typed!r} for √({square}) gives {said!r}")


def check_score(page, failures):
    """The score: a kind guessed after a wrong one, and a hint that showed the result, count
    apart; the hints say before they are opened whether they show it; hints and score are
    announced."""
    page.open()
    for id_ in ["punkte", "hinweise"]:
        if page.el(id_).get_attribute("aria-live") != "polite":
            failures.append(f"score: #{id_} is no live region")
    # Three exercises: each counts once in the score.
    three = cli_json("-u", "-2", "-o", "2", "-n", "3", "-s", "3", "--lage", "schneidend")
    e = three[0]
    practise(page, ["-u", "-2", "-o", "2", "--lage", "schneidend"], e["nummer"])
    _, point = kind_of(e["a"], e["u"], e["b"], e["w"])
    check_lage(page, "windschief", "", "1,00")
    said = check_lage(page, "schneidend", point, "")
    if not said.startswith("Richtig") or "später gelöst" not in said:
        failures.append(f"score: the right kind after a wrong one gives {said!r}")
    if page.el("punkte").text != "0 von 1 Aufgabe richtig, 1 weitere später oder mit Hilfe":
        failures.append(f"score: {page.el('punkte').text!r} after a guessed kind")
    labels = []
    e = three[1]
    _, point = kind_of(e["a"], e["u"], e["b"], e["w"])
    practise(page, ["-u", "-2", "-o", "2", "--lage", "schneidend"], e["nummer"])
    for k in range(2):
        labels.append(page.el("hinweis").text)
        page.el("hinweis").click()
        page.wait(f"hint {k + 1}", lambda: len(page.driver.find_elements(
            "css selector", "#hinweise .hinweis")) == k + 1)
    labels.append(page.el("hinweis").text)
    shot("hinweise-1280")
    want = ["Hinweis 1 von 3 (ohne das Ergebnis)", "Hinweis 2 von 3 (zeigt das Ergebnis)",
            "Hinweis 3 von 3: die Lösung"]
    if labels != want:
        failures.append(f"score: the hints are labelled {labels}, not {want}")
    said = check_lage(page, "schneidend", point, "")
    if not said.startswith("Richtig") or "Hinweis hatte das Ergebnis" not in said:
        failures.append(f"score: a right answer after the revealing hint gives {said!r}")
    if page.el("punkte").text != "0 von 2 Aufgaben richtig, 2 weitere später oder mit Hilfe":
        failures.append(f"score: {page.el('punkte').text!r} after a revealing hint")
    # Right at the first check: counted.
    e = three[2]
    _, point = kind_of(e["a"], e["u"], e["b"], e["w"])
    practise(page, ["-u", "-2", "-o", "2", "--lage", "schneidend"], e["nummer"])
    check_lage(page, "schneidend", point, "")
    if page.el("punkte").text != "1 von 3 Aufgaben richtig, 2 weitere später oder mit Hilfe":
        failures.append(f"score: {page.el('punkte').text!r} after a right first check")
    # The practice's settings are kept in the address: a reload practises the same.
    page.driver.execute_script("document.getElementById('aufgabe').textContent = '';")
    page.fill(untere="-3", obere="3")
    page.el("lage-parallel").click()
    page.el("ueben").click()
    page.wait("an exercise", lambda: page.el("aufgabe").text != "")
    page.open(page.driver.current_url)
    page.wait("the practice of the address", lambda: page.el("aufgabe").text != "")
    kept = [page.el("untere").get_attribute("value"), page.el("obere").get_attribute("value"),
            page.el("lage-windschief").is_selected(), page.el("lage-parallel").is_selected(),
            page.el("lage-feld").is_displayed()]
    if kept != ["-3", "3", True, True, True]:
        failures.append(f"score: a reload of the practice keeps {kept}")
    page.el("lage-parallel").click()


def check_score_kept(page, failures, start=PAGE):
    """The score of a student's own sheet: each exercise counts once, not once per round; one
    skipped counts as not solved; a second round counts nothing again as a first answer, and
    right then it counts as solved later; the score survives a reload of the tab."""
    where = "score kept" + ("" if start.startswith("file:") else " (served)")
    page.open(start)
    want = names_sheets(page, ["Ben"], untere="-2", obere="2", anzahl="3", startwert="21")
    address = class_link(page)
    page.open(address)
    page.fill(name="ben")

    def practise_own(round_, answers):
        """A round of the own sheet: for each exercise a distance typed (right, wrong) or
        none (skipped); the feedback to each."""
        page.driver.execute_script("document.getElementById('aufgabe').textContent = '';")
        page.el("meine-uebung").click()
        said = []
        for k, (e, typed) in enumerate(zip(want, answers)):
            page.wait(f"{where}: round {round_}, exercise {k + 1}",
                      lambda: grouped(e["nummer"]) in plain(page.el("aufgabe").text))
            if typed == "right":
                said.append(answer(page, f"{float(e['abstand']):.2f}".replace(".", ",")))
            elif typed == "wrong":
                said.append(answer(page, f"{float(e['abstand']) + 1:.2f}".replace(".", ",")))
            else:
                said.append("")
            page.driver.execute_script("document.getElementById('aufgabe').textContent = '';")
            page.el("naechste").click()
        page.wait(f"{where}: the summary of round {round_}",
                  lambda: page.el("fortgang").text.startswith("Ihr Blatt ist durchgearbeitet"))
        return said, page.el("fortgang").text, page.el("punkte").text

    first = practise_own(1, ["right", None, "wrong"])
    if first[1:] != ("Ihr Blatt ist durchgearbeitet: 1 von 3 Aufgaben beim ersten Prüfen "
                     "richtig. „Nächste Aufgabe“ übt mit weiteren Aufgaben der Grenzen.",
                     "1 von 3 Aufgaben richtig"):
        failures.append(f"{where}: after a right, a skipped and a wrong exercise: {first[1:]}")
    second = practise_own(2, ["right", "right", None])
    later = "1 von 3 Aufgaben richtig, 1 weitere später oder mit Hilfe"
    if (second[2] != later or not second[0][1].endswith(
            "Die Aufgabe war schon einmal dran, darum zählt sie als später gelöst.")
            or "1 von 3 Aufgaben beim ersten Prüfen richtig, 1 weitere später" not in second[1]):
        failures.append(f"{where}: the sheet repeated gives {second}")
    # A reload of the tab keeps the score; the practice goes on counting each exercise once.
    page.open(address, keep=True)
    kept = page.el("punkte").get_attribute("textContent")
    if kept != later:
        failures.append(f"{where}: after a reload the score is {kept!r}, not {later!r}")
    page.fill(name="Ben")
    third = practise_own(3, ["right", "wrong", "right"])
    if third[2] != "1 von 3 Aufgaben richtig, 2 weitere später oder mit Hilfe":
        failures.append(f"{where}: a third round after the reload: {third}")
    shot("uebung-wieder-1280")


def check_score_kept_served(page, failures):
    served = Served()
    try:
        check_score_kept(page, failures, served.url)
    finally:
        served.server.shutdown()


def check_long_values(page, failures, start=PAGE):
    """At a phone's width, 360 px, the page stays 360 px wide whatever is typed or put in its
    address: a value of 3,000 digits in every field of the form, the class's list, the name and
    the practice's answers, and in the address, each with the message it brings."""
    where = "long values" + ("" if start.startswith("file:") else " (served)")
    long = "9" * 3000
    page.driver.set_window_size(360, 800)

    def width(state):
        wide = page.driver.execute_script("""
            return [document.documentElement.scrollWidth, document.body.scrollWidth,
                    Array.from(document.querySelectorAll('body *'))
                        .filter((e) => e.getBoundingClientRect().right > 361)
                        .filter((e) => e.closest('.rollbar') === null)
                        .map((e) => e.id || e.tagName).slice(0, 5)];""")
        if wide[0] > 360 or wide[1] > 360 or wide[2]:
            failures.append(f"{where}, {state}: the page is {wide[0]} px wide, its body "
                            f"{wide[1]} px, wider than the screen: {wide[2]}")
        return wide

    try:
        base = start.split("#")[0]
        page.open(f"{base}#untere=-2&obere=2&anzahl=2&startwert={long}&loesungen=ja")
        page.wait(f"{where}: the message of the address", lambda: page.el("fehler").text != "")
        width("a long Startwert in the address")
        shot("lang-adresse-360")
        page.make_sheet(untere=long, obere=long, anzahl=long, startwert=long, nummern=long)
        page.fill(namen=long, name=long)
        if page.el("fehler").text == "":
            failures.append(f"{where}: a sheet of 3,000-digit values says nothing")
        width("3,000 digits in every field, a sheet asked for")
        shot("lang-felder-360")
        page.fill(nummern="")
        page.driver.execute_script("document.getElementById('fehler').textContent = '';")
        page.el("namen-blaetter").click()
        page.wait(f"{where}: the names refused", lambda: page.el("fehler").text != "")
        width("3,000 digits as a name of the list")
        page.driver.execute_script("document.getElementById('fehler').textContent = '';")
        page.el("mein-blatt").click()
        page.wait(f"{where}: the own sheet refused", lambda: page.el("fehler").text != "")
        width("3,000 digits as one's name")
        # The practice's answers: of skew lines, and of several kinds.
        page.fill(untere="-2", obere="2", anzahl="2", startwert="1", namen="")
        practise(page, ["-u", "-2", "-o", "2"], 1602)
        answer(page, long, (long, long))
        width("3,000 digits in every answer of skew lines")
        practise(page, ["-u", "-2", "-o", "2", "--lage", "schneidend"], 1)
        check_lage(page, "schneidend", long, long)
        width("3,000 digits in every answer of several kinds")
        shot("lang-uebung-360")
        # A student's view from a class's link with a long seed, and a long name typed.
        page.open(f"{base}#untere=-2&obere=2&anzahl=2&startwert={long}&loesungen=nein"
                  "&klasse=ja&liste=abcdef")
        page.fill(name=long)
        page.el("mein-blatt").click()
        page.wait(f"{where}: the name refused", lambda: page.el("fehler").text != "")
        width("the class's link with a long seed and a long name")
        shot("lang-schueler-360")
    finally:
        page.driver.set_window_size(1280, 900)


def check_long_values_served(page, failures):
    served = Served()
    try:
        check_long_values(page, failures, served.url)
    finally:
        served.server.shutdown()


def check_clicks(page, failures):
    """One job at a time: three clicks while -10..10 is counted make one sheet, the button says
    that it is made; another sheet asked for meanwhile cancels the first, which delivers
    nothing. (How long they take is bench/web_timing.py's.)"""
    for clicks in [1, 3]:
        # A fresh page, its count of -5..5 under way; the fields set without typing.
        page.open()
        page.driver.execute_script("""
            window.sent = [];
            const send = request;
            request = (kind, args, give, total = "") => {
                sent.push([kind, args.join(" ")]);
                return send(kind, args, give, total);
            };
            for (const [id, v] of Object.entries(arguments[0])) {
                document.getElementById(id).value = v;
            }""", {"untere": "-10", "obere": "10", "anzahl": "2", "startwert": str(clicks)})
        for k in range(clicks):
            page.el("erzeugen").click()
            if k == 0 and page.el("erzeugen").text != "Blatt wird erzeugt …":
                failures.append(f"clicks: the button says {page.el('erzeugen').text!r}")
            time.sleep(0.5 if k < clicks - 1 else 0)
        page.wait("the sheet of -10..10", lambda: page.el("blatt").text != "", 120)
        sheets = [a for kind, a in page.driver.execute_script("return sent;")
                  if kind == "sheet" and "-n 2" in a]
        if len(sheets) != 1:
            failures.append(f"clicks: {clicks} clicks sent {sheets}")
        want = expected(cli_json("-u", "-10", "-o", "10", "-n", "2", "-s", str(clicks)))
        if page.sheet_numbers() != want:
            failures.append(f"clicks: {clicks} clicks give {page.sheet_numbers()}, not {want}")
        if page.el("erzeugen").text != "Blatt erzeugen":
            failures.append(f"clicks: afterwards the button says {page.el('erzeugen').text!r}")
    # Another sheet while -10..10 is made: the first is cancelled and never shows.
    page.driver.execute_script("totals.known.clear();")
    page.fill(untere="-10", obere="10", anzahl="2", startwert="5")
    page.el("erzeugen").click()
    page.wait("the progress bar", lambda: page.el("fortschritt").is_displayed())
    page.make_sheet(untere="-2", obere="2", anzahl="2", startwert="9")
    want = expected(cli_json("-u", "-2", "-o", "2", "-n", "2", "-s", "9"))
    time.sleep(1)
    if page.sheet_numbers() != want or page.el("fortschritt").is_displayed():
        failures.append("clicks: the sheet asked for second is not the one shown")


def kind_of(a, u, b, w):
    """The kind of the lines and what the practice asks for it, worked out here on its own:
    S as "x1, x2, x3", or the distance to four decimals with a comma."""
    from fractions import Fraction
    def cross(s, t):
        return [s[1] * t[2] - s[2] * t[1], s[2] * t[0] - s[0] * t[2], s[0] * t[1] - s[1] * t[0]]
    def dot(s, t):
        return sum(x * y for x, y in zip(s, t))
    ba = [y - x for x, y in zip(a, b)]
    n = cross(u, w)
    if n == [0, 0, 0]:
        c = cross(ba, u)
        if c == [0, 0, 0]:
            return "identisch", ""
        return "parallel", f"{(dot(c, c) / dot(u, u)) ** 0.5:.4f}".replace(".", ",")
    if dot(ba, n) != 0:
        return "windschief", f"{abs(dot(ba, n)) / dot(n, n) ** 0.5:.4f}".replace(".", ",")
    i, j = next((i, j) for i, j in [(0, 1), (0, 2), (1, 2)] if u[i] * w[j] != u[j] * w[i])
    # r*u_i - s*w_i = ba_i, r*u_j - s*w_j = ba_j by Cramer's rule.
    det = -u[i] * w[j] + u[j] * w[i]
    r = Fraction(-ba[i] * w[j] + ba[j] * w[i], det)
    return "schneidend", ", ".join(str(int(x + r * y)) for x, y in zip(a, u))


def check_kinds(page, failures):
    """Several kinds: the sheet and the count of the command line, the address that carries the
    kinds, and the practice's check of the kind, of S and of the distance, part by part."""
    page.open()
    for k in ["schneidend", "parallel", "identisch"]:
        page.el("lage-" + k).click()
    page.make_sheet(untere="-2", obere="2", anzahl="8", startwert="4")
    mixed = cli_json("-u", "-2", "-o", "2", "-n", "8", "-s", "4", "--lage", "alle")
    want = expected(mixed, numbered=False)
    if page.sheet_numbers() != want:
        failures.append(f"kinds: the sheet {page.sheet_numbers()} is not {want}")
    # Before the solutions neither an exercise's number within its kind nor a kind's count.
    text = plain(page.el("blatt").text)
    exercises = text[:text.find("Lösungsübersicht")]
    for telling in ["Nr.", "5 952", "87 360", "642 048", "3 072",
                    *[grouped(e["nummer"]) for e in mixed if e["nummer"] >= 1000]]:
        if telling in exercises:
            failures.append(f"kinds: the exercises of the sheet show {telling!r}")
    if "Lagen: windschief, schneidend, parallel und identisch" not in exercises:
        failures.append("kinds: the head of the sheet does not name the kinds")
    if plain(page.el("gesamtzahl").text) != "738 432":
        failures.append(f"kinds: gesamtzahl {page.el('gesamtzahl').text!r}, not 738 432")
    address = page.driver.current_url
    if "lage=windschief%2Cschneidend%2Cparallel%2Cidentisch" not in address:
        failures.append(f"kinds: the address {address} does not carry them")
    page.open(address)
    page.wait("the sheet of the address", lambda: page.el("blatt").text != "")
    if page.sheet_numbers() != want or not page.el("lage-identisch").is_selected():
        failures.append("kinds: the address does not bring back the sheet and its kinds")
    # Practice: each exercise answered with a wrong kind, then the right kind with a wrong
    # result where there is one, then right.
    page.fill(untere="-2", obere="2")
    seen = set()
    for attempt in range(16):
        if attempt == 0:
            page.el("ueben").click()
        else:
            page.el("naechste").click()
        page.wait("an exercise of several kinds", lambda: page.el("lage-feld").is_displayed()
                  and page.el("rueckmeldung").text == "" and page.el("aufgabe").text != "")
        numbers = [int(plain(m.text)) for m in page.el("aufgabe").find_elements("tag name", "mn")]
        a, u, b, w = numbers[0:3], numbers[3:6], numbers[6:9], numbers[9:12]
        kind, result = kind_of(a, u, b, w)
        if attempt == 0:
            page.el("hinweis").click()
            page.wait("the first hint", lambda: "Vielfache" in page.el("hinweise").text)
            page.el("hinweis").click()
            page.wait("the second hint", lambda: "Punktprobe" in page.el("hinweise").text or
                      "Gleichsetzen" in page.el("hinweise").text)
        def check(chosen, point, distance):
            # The score counts each exercise once, so the feedback itself is waited for.
            page.driver.execute_script(
                "document.getElementById('lage-antwort').value = arguments[0];"
                "document.getElementById('rueckmeldung').textContent = '';", chosen)
            page.fill(schnittpunkt=point, antwort=distance)
            page.el("pruefen").click()
            page.wait("the feedback", lambda: page.el("rueckmeldung").text != "")
            return page.el("rueckmeldung").text
        # The wrong kind named by the check that decides it.
        other = "identisch" if kind != "identisch" else "parallel"
        said = check(other, "1, 2, 3", "1,00")
        word = "Punktprobe" if kind in ("parallel", "identisch") else "Vielfache"
        if "Die Lage stimmt nicht" not in said or word not in said:
            failures.append(f"kinds: {other} for a {kind} pair gives {said!r}")
        if kind == "schneidend":
            said = check(kind, "(9|9|9)", "")
            if "der Schnittpunkt nicht" not in said:
                failures.append(f"kinds: a wrong S gives {said!r}")
            # A sign error in S, named with its coordinate.
            s = [int(x) for x in result.split(", ")]
            c = next((c for c in range(3) if s[c] != 0), None)
            if c is not None:
                s[c] = -s[c]
                said = check(kind, ", ".join(map(str, s)), "")
                if f"Vorzeichen der x{'₁₂₃'[c]}-Koordinate" not in said:
                    failures.append(f"kinds: a sign error in S gives {said!r}")
            said = check(kind, "(" + result.replace(", ", "|") + ")", "")
        elif kind in ("parallel", "windschief"):
            said = check(kind, "", "99,00")
            if "der Abstand nicht" not in said or "Wurzel" in said:
                failures.append(f"kinds: a wrong distance of a {kind} pair gives {said!r}")
            # The distance of A and B typed for that of the lines.
            ab = sum((y - x) ** 2 for x, y in zip(a, b)) ** 0.5
            typed = f"{ab:.3f}".replace(".", ",")
            if abs(ab - float(result.replace(",", "."))) > 0.01:
                said = check(kind, "", typed)
                if "Stützpunkte A und B" not in said:
                    failures.append(f"kinds: |b - a| = {typed} for a {kind} pair gives {said!r}")
            said = check(kind, "", result)
        else:
            said = check(kind, "", "")
        if not said.startswith("Richtig"):
            failures.append(f"kinds: the right answer {kind} {result} gives {said!r}")
        seen.add(kind)
        if len(seen) == 4:
            break
    if len(seen) < 3:
        failures.append(f"kinds: the practice drew only {sorted(seen)} in 16 exercises")
    for k in ["schneidend", "parallel", "identisch"]:
        page.el("lage-" + k).click()


def cli_choices(*args):
    """The values the command line's message for a wrong value lists: "(a, b oder c)"."""
    status, _, message = cli(*args)
    assert status == 2, message
    return re.split(r", | oder ", re.search(r"\((.*)\)$", message.splitlines()[0]).group(1))


def cli_families():
    """The families as the command line has them: the names its message for an unknown --thema
    lists, each with the title of a sheet of all its kinds and the kinds that --lage takes in it."""
    families = []
    for name in cli_choices("--thema", "?"):
        kinds = cli_choices("--thema", name, "--lage", "?")
        assert kinds[-1] == "alle", kinds
        status, text, message = cli("--thema", name, "--lage", "alle", "-u", "-2", "-o", "2",
                                    "-n", "1", "-s", "1", "--ohne-loesungen")
        assert status == 0, message
        families.append((name, text.split(" – ")[0], kinds[:-1]))
    return families


def check_families(page, failures):
    """The choice of the family (Thema): a select labelled "Thema" with the command line's
    families, the first chosen; the first family's sheet the sheet of today, its address without
    thema=; each family showing only its own kinds' boxes, unique ids, its count and its sheet
    of all kinds as the command line's with --thema (none for the first family)."""
    families = cli_families()
    page.open()
    found = page.driver.execute_script("""
        const s = document.getElementById('thema');
        const label = document.querySelector('label[for=thema]');
        return [label && label.textContent, s && s.tagName,
                s && Array.from(s.options).map((o) => [o.value, o.text]), s && s.selectedIndex];""")
    want = [[name, title] for name, title, _ in families]
    if found != ["Thema", "SELECT", want, 0]:
        failures.append(f"families: the choice of the family is {found}, not a select "
                        f"labelled Thema of {want}, the first chosen")
        if found[1] != "SELECT":
            return
    page.make_sheet(untere="-2", obere="2", anzahl="4", startwert="7")
    if page.sheet_numbers() != expected(cli_json("-u", "-2", "-o", "2", "-n", "4", "-s", "7")):
        failures.append("families: the sheet of the first family is not the sheet without "
                        "--thema")
    if "thema=" in page.driver.current_url:
        failures.append(f"families: the address {page.driver.current_url} names the first "
                        "family")
    from selenium.webdriver.support.ui import Select
    for k, (name, title, kinds) in enumerate(families):
        Select(page.el("thema")).select_by_value(name)
        page.fill(untere="-2", obere="2")
        boxes = page.driver.execute_script("""
            const ids = Array.from(document.querySelectorAll('[id]')).map((e) => e.id);
            return [Array.from(document.querySelectorAll('#lagen input')).map(
                (b) => [b.id, b.checked]), ids.length - new Set(ids).size];""")
        want = [[f"lage-{kind}", j == 0] for j, kind in enumerate(kinds)]
        if boxes != [want, 0]:
            failures.append(f"families: {name} shows the boxes {boxes[0]} ({boxes[1]} ids "
                            f"twice), not {want}")
        theme = ["--thema", name] if k > 0 else []
        count = int(cli(*theme, "-u", "-2", "-o", "2", "--gesamtzahl")[1])
        page.wait(f"the count of {name}",
                  lambda: plain(page.el("gesamtzahl").text) == grouped(count))
        for kind in kinds[1:]:
            page.el("lage-" + kind).click()
        page.make_sheet(untere="-2", obere="2", anzahl="4", startwert="7")
        status, sheet, message = cli(*theme, "-u", "-2", "-o", "2", "-n", "4", "-s", "7",
                                     "--lage", ",".join(kinds), "-f", "html")
        want = [html.unescape(n) for n in re.findall(r"<mn>([^<]*)</mn>", sheet)]
        shown = page.driver.execute_script(
            "return Array.from(document.querySelectorAll('#blatt mn')).map((m) => m.textContent);")
        if status != 0 or not want or shown != want:
            failures.append(f"families: the sheet of all kinds of {name} is not the command "
                            f"line's ({message or len(want)})")
        address = page.driver.current_url
        if ("thema=" + name in address) != (k > 0):
            failures.append(f"families: the address {address} of {name}")
        page.open(address)
        page.wait("the sheet of the address", lambda: page.el("blatt").text != "")
        if page.el("thema").get_attribute("value") != name or page.driver.execute_script(
                "return document.querySelectorAll('#blatt mn').length") != len(want):
            failures.append(f"families: the address does not bring back {name} and its sheet")


def check_pictures(page, failures):
    """Each solution's picture turns with the arrow keys and by dragging, and "Schrägbild" brings
    back the book's view exactly; the practice's solution has one that turns too."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    page.open()
    page.make_sheet(untere="-2", obere="2", anzahl="2", startwert="5")
    svgs = page.driver.find_elements(By.CSS_SELECTOR, "#blatt svg.skizze")
    if len(svgs) != 2:
        failures.append(f"a sheet of two with solutions shows {len(svgs)} pictures, not 2")
        return
    svg = svgs[0]

    def state():
        return page.driver.execute_script("""
            const svg = arguments[0];
            return [svg.getAttribute('viewBox'),
                    ...Array.from(svg.querySelectorAll('circle, line, text'))
                        .map(e => [e.getAttribute('cx'), e.getAttribute('cy'), e.getAttribute('x1'),
                                   e.getAttribute('y2'), e.getAttribute('x'),
                                   e.getAttribute('y')].join(' '))];""", svg)

    def feet():
        return [float(v) for e in ("fg", "fh") for v in
                (svg.find_element(By.CSS_SELECTOR, "circle." + e).get_attribute("cx"),
                 svg.find_element(By.CSS_SELECTOR, "circle." + e).get_attribute("cy"))]

    book, book_feet = state(), feet()
    svg.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_DOWN)
    turned = feet()
    if turned == book_feet:
        failures.append("the arrow keys do not turn the picture")
    button = page.driver.find_element(By.CSS_SELECTOR, "#blatt svg.skizze ~ button.schraegbild")
    button.click()
    if feet() != book_feet or state()[0] != book[0]:
        failures.append(f"'Schrägbild' gives the feet at {feet()}, not at {book_feet}")
    # Drawn anew in the view the engine chose, every mark is where the sheet put it, to the
    # rounding of its data.
    redraw = """
        const svg = arguments[0];
        const before = Array.from(svg.querySelectorAll('circle, line, text, polygon'))
            .map(e => ['cx', 'cy', 'x1', 'y1', 'x2', 'y2', 'x', 'y'].map(a => e.getAttribute(a)));
        drawTurned(svg, startingTurn(svg));
        const after = Array.from(svg.querySelectorAll('circle, line, text, polygon'))
            .map(e => ['cx', 'cy', 'x1', 'y1', 'x2', 'y2', 'x', 'y'].map(a => e.getAttribute(a)));
        let most = 0;
        before.forEach((row, k) => row.forEach((v, j) => {
            if (v !== null) most = Math.max(most, Math.abs(Number(v) - Number(after[k][j])));
        }));
        return most;"""
    moved = page.driver.execute_script(redraw, svg)
    if moved > 0.004:
        failures.append(f"drawn anew in the sheet's view, a mark moves by {moved} cm")
    # The page keeps no numbers of the projection of its own: it draws with those the engine
    # hands it, the C++ pictures' own. Each number changed alone moves some mark (x1 shortened
    # less: the feet; the margin: the box; the arrowheads' length and width; the ticks).
    projection = page.driver.execute_script("return engine.projection;")
    if projection != {"recede": 0.5, "margin": 0.45, "arrowLength": 0.22, "arrowHalf": 0.08,
                      "tickHalf": 0.07}:
        failures.append(f"the engine's projection is {projection}")
    unused = page.driver.execute_script("""
        const svg = arguments[0], keep = engine.projection;
        const shown = () => JSON.stringify([svg.getAttribute('viewBox'),
            ...Array.from(svg.querySelectorAll('circle, line, text, polygon'))
                .map(e => ['cx', 'cy', 'x1', 'y1', 'x2', 'y2', 'x', 'y', 'points']
                    .map(a => e.getAttribute(a)))]);
        drawTurned(svg, startingTurn(svg));
        const before = shown();
        const unused = Object.keys(keep).filter(key => {
            engine.projection = {...keep, [key]: keep[key] * 1.25};
            drawTurned(svg, startingTurn(svg));
            return shown() === before;
        });
        engine.projection = keep;
        drawTurned(svg, startingTurn(svg));
        return unused;""", svg)
    if unused:
        failures.append(f"the page draws the pictures without the engine's {unused}")
    ActionChains(page.driver).move_to_element(svg).click_and_hold().move_by_offset(40, 15) \
        .release().perform()
    if feet() == book_feet:
        failures.append("dragging does not turn the picture")
    # A picture the engine drew turned about x3 (Nr. 2576 of -2..2 would show g as a point in the
    # book's view): the page starts from that view, names it, and "Schrägbild" comes back to it.
    page.make_sheet(untere="-2", obere="2", nummern="2576")
    svg = page.driver.find_element(By.CSS_SELECTOR, "#blatt svg.skizze")
    turned_view = svg.get_attribute("data-drehung")
    if turned_view is None or turned_view == "0":
        failures.append("Nr. 2576 of -2..2 is drawn in the book's view, which shows g as a point")
    else:
        caption = page.driver.find_elements(By.CSS_SELECTOR, "#blatt .bild .ansicht")
        if not caption or f"Um {turned_view}°" not in caption[0].text.replace("\u2212", "-"):
            failures.append(f"the turned picture has no caption naming {turned_view}°")
        if "gedreht" not in (svg.get_attribute("aria-label") or ""):
            failures.append("the turned picture's label does not say that it is turned")
        start_feet = feet()
        moved = page.driver.execute_script(redraw, svg)
        if moved > 0.004:
            failures.append(f"drawn anew in its turned view, a mark moves by {moved} cm")
        svg.send_keys(Keys.ARROW_LEFT, Keys.ARROW_UP)
        page.driver.find_element(By.CSS_SELECTOR, "#blatt svg.skizze ~ button.schraegbild").click()
        if feet() != start_feet:
            failures.append(f"'Schrägbild' gives the turned picture's feet at {feet()}, "
                            f"not at {start_feet}")
    # The practice's solution: a picture that turns as well.
    page.el("ueben").click()
    page.wait("an exercise", lambda: "Nr." in page.el("aufgabe").text)
    page.el("loesung-zeigen").click()
    shown = page.driver.find_elements(By.CSS_SELECTOR, "#loesung svg.skizze[tabindex]")
    if len(shown) != 1 or not page.driver.find_elements(By.CSS_SELECTOR,
                                                        "#loesung button.schraegbild"):
        failures.append("the practice's solution has no picture that turns")


def check_phone(page, failures):
    """At a phone's width: nothing wider than the screen, every button and field at least 44 px
    high, the focus ring at least 3:1 against the page, the keyboard's focus never on the body."""
    page.driver.set_window_size(360, 800)
    try:
        page.open()
        page.make_sheet(untere="-2", obere="2", anzahl="2", startwert="4")
        page.el("ueben").click()
        page.wait("an exercise", lambda: "Nr." in page.el("aufgabe").text)
        page.el("hinweis").click()
        found = page.driver.execute_script("""
            const small = Array.from(
                document.querySelectorAll('button, input[type=text], textarea, select'))
                .filter((e) => e.offsetParent !== null && e.getBoundingClientRect().height < 44)
                .map((e) => e.id || e.textContent);
            return [document.documentElement.scrollWidth, small];""")
        if found[0] > 360 or found[1]:
            failures.append(f"at 360 px: {found[0]} px wide, lower than 44 px: {found[1]}")
        from selenium.webdriver.common.keys import Keys
        page.el("antwort").send_keys(Keys.TAB)
        ring = page.driver.execute_script(
            "return getComputedStyle(document.activeElement).outlineColor;")
        rgb = [int(v) for v in re.findall(r"\d+", ring)[:3]]

        def luminance(c):
            c = [v / 255 for v in c]
            c = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
            return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]
        contrast = 1.05 / (luminance(rgb) + 0.05)
        if contrast < 3:
            failures.append(f"the focus ring {ring} has a contrast of {contrast:.2f}:1 on white")
        # "Lösung zeigen" with the keyboard: the focus goes to the solution, never to the body.
        page.el("loesung-zeigen").send_keys(Keys.ENTER)
        page.wait("the solution", lambda: page.el("loesung").is_displayed())
        if page.focused() != "loesung":
            failures.append(f"after 'Lösung zeigen' the focus is on {page.focused()!r}")
        answer(page, "1,23")
        below = page.driver.execute_script("""
            const a = document.getElementById('antwort').getBoundingClientRect();
            const r = document.getElementById('rueckmeldung').getBoundingClientRect();
            return r.top - a.bottom;""")
        if not 0 <= below <= 16:
            failures.append(f"at 360 px the feedback is {below} px below the answer field")
        shot("uebung-360")
        # A sheet of all kinds: its overview scrolls within itself, the solutions' text keeps
        # the width beside (now below) its picture.
        for k in ["schneidend", "parallel", "identisch"]:
            page.el("lage-" + k).click()
        page.make_sheet(untere="-2", obere="2", anzahl="8", startwert="4")
        found = page.driver.execute_script("""
            const texts = Array.from(document.querySelectorAll(
                '#blatt .loesung p, #loesung p')).filter((p) => p.offsetParent !== null);
            // A picture beside the text would narrow its lines: it must stand above or below.
            const beside = Array.from(document.querySelectorAll('#blatt .loesung .bild'))
                .filter((b) => getComputedStyle(b).float !== 'none').length;
            return [document.documentElement.scrollWidth,
                    Math.min(...texts.map((p) => p.getBoundingClientRect().width)), beside,
                    document.querySelector('#blatt .rollbar').scrollWidth];""")
        if found[0] > 360 or found[1] < 280 or found[2] > 0 or found[3] <= 360:
            failures.append(f"at 360 px a sheet of all kinds is {found[0]} px wide, the text of "
                            f"its solutions {found[1]} px, {found[2]} pictures beside it, its "
                            f"overview {found[3]} px")
        page.driver.execute_script(
            "document.querySelector('#blatt .loesungen').scrollIntoView();")
        shot("loesungen-360")
        for k in ["schneidend", "parallel", "identisch"]:
            page.el("lage-" + k).click()
    finally:
        page.driver.set_window_size(1280, 900)


def shot(name, page=None):
    """A screenshot for a person to look at, when WINDSCHIEF_WEB_SHOTS names a folder."""
    folder = os.environ.get("WINDSCHIEF_WEB_SHOTS")
    if folder and SHOT_PAGE:
        SHOT_PAGE[0].driver.save_screenshot(os.path.join(folder, name + ".png"))


SHOT_PAGE = []


def check_cancel(page, failures):
    page.open()
    page.fill(untere="-12", obere="12", startwert="1", nummern="")
    page.el("erzeugen").click()
    page.wait("the progress bar", lambda: page.el("fortschritt").is_displayed())
    page.el("untere").send_keys("0")  # the page answers while it counts
    if page.el("untere").get_attribute("value") != "-120":
        failures.append("the page does not take input while it counts")
    page.el("abbrechen").click()
    page.wait("the cancelled count", lambda: not page.el("fortschritt").is_displayed(), 2)
    page.wait("the page ready again", lambda: page.el("erzeugen").is_enabled())
    page.make_sheet(untere="-2", obere="2", anzahl="4", startwert="3")
    if page.sheet_numbers() != expected(cli_json("-u", "-2", "-o", "2", "-n", "4", "-s", "3")):
        failures.append("after cancelling, the sheet is not the command line's")
    # A long count of the bounds alone, started by changing them, makes way for a sheet.
    page.fill(untere="-12", obere="12")
    page.wait("the count of -12..12 alone", lambda: page.el("fortschritt").is_displayed())
    page.make_sheet(untere="-2", obere="2", anzahl="2", startwert="8")
    if page.sheet_numbers() != expected(cli_json("-u", "-2", "-o", "2", "-n", "2", "-s", "8")):
        failures.append("a sheet after a count of the bounds alone is not the command line's")
    if page.el("fortschritt").is_displayed() or plain(page.el("gesamtzahl").text) != "5 952":
        failures.append("the count of the bounds alone goes on beside the sheet")
    # A count of bounds typed on the way is dropped at once when they change.
    page.fill(untere="-12", obere="12")
    page.wait("the count of -12..12 alone", lambda: page.el("fortschritt").is_displayed())
    page.fill(untere="-3", obere="3")
    page.wait("the count of -12..12 dropped", lambda: not page.el("fortschritt").is_displayed(),
              1)
    page.wait("the number of -3..3", lambda: plain(page.el("gesamtzahl").text) == "1 181 952")
    # A sheet asked for while its bounds are counted waits for that count and does not count.
    page.driver.execute_script("""
        window.sent = [];
        const send = request;
        request = (kind, args, give, total = "") => {
            sent.push([kind, args.join(" "), total]);
            return send(kind, args, give, total);
        };""")
    page.fill(untere="-9", obere="9")
    page.wait("the count of -9..9 alone", lambda: page.el("fortschritt").is_displayed())
    page.make_sheet(untere="-9", obere="9", anzahl="1", startwert="5")
    total = cli("-u", "-9", "-o", "9", "--gesamtzahl")[1].strip()
    sent = page.driver.execute_script("return sent;")
    want = [["sheet", "-u -9 -o 9 --gesamtzahl", ""],
            ["sheet", "-u -9 -o 9 -n 1 -s 5 -f html", total]]
    if sent != want:
        failures.append(f"a sheet during the count of its bounds: the engine was asked {sent}, "
                        f"not {want}")


def check_passes(page, failures):
    """A sheet of all four kinds of -10..10 counts each kind on its own and searches each
    kind's exercises (the skew ones twice): the progress says which pass of how many."""
    page.open()
    page.wait("the count of -5..5", lambda: plain(page.el("gesamtzahl").text) == "297 318 336")
    # The kinds, the fields and the click at once: no count of the bounds alone comes between.
    page.driver.execute_script("""
        window.labels = [];
        new MutationObserver(() => {
            const t = document.getElementById('schritt').textContent;
            if (labels[labels.length - 1] !== t) labels.push(t);
        }).observe(document.getElementById('schritt'),
                   {childList: true, characterData: true, subtree: true});
        for (const k of ['schneidend', 'parallel', 'identisch']) {
            document.getElementById('lage-' + k).click();
        }
        for (const [id, v] of Object.entries(arguments[0])) {
            document.getElementById(id).value = v;
            document.getElementById(id).dispatchEvent(new Event('input', {bubbles: true}));
        }
        document.getElementById('erzeugen').click();""",
                               {"untere": "-10", "obere": "10", "anzahl": "8", "startwert": "1"})
    page.wait("the sheet of all kinds of -10..10", lambda: page.el("blatt").text != "", 120)
    labels = page.driver.execute_script("return labels;")
    counted = [t for t in labels if t.startswith("Aufgaben zählen")]
    searched = [t for t in labels if t.startswith("Aufgaben suchen")]
    if (counted != [f"Aufgaben zählen, Durchgang {k} von 4" for k in range(1, 5)]
            or searched != [f"Aufgaben suchen, Durchgang {k} von 4" for k in range(1, 5)]):
        failures.append(f"passes: a sheet of all kinds of -10..10 says {labels}")
    for k in ["schneidend", "parallel", "identisch"]:
        page.el("lage-" + k).click()


def class_link(page):
    """The class's link made from the form and the names in the field."""
    page.driver.execute_script("document.getElementById('klassen-adresse').hidden = true;")
    page.el("klassen-link").click()
    page.wait("the class's link", lambda: page.el("klassen-adresse").is_displayed())
    return page.el("klassen-verweis").get_attribute("href")


def own_sheet(page, name):
    """A student's own sheet from the class's link opened: the exercises, or the error."""
    page.driver.execute_script(
        "document.getElementById('blatt').replaceChildren();"
        "document.getElementById('fehler').textContent = '';")
    page.fill(name=name)
    page.el("mein-blatt").click()
    page.wait("a student's sheet or an error", lambda: page.el("blatt").text != "" or
              page.el("fehler").text != "")
    return (page.sheet_numbers() if page.el("blatt").text != ""
            else page.el("fehler").get_attribute("textContent"))


def check_class(page, failures, start=PAGE):
    """The class's round trip: the teacher's sheets of names with an empty Startwert, a reload
    that keeps the list and its sheets, the class's link; each student's sheet (the name typed
    composed or decomposed, in other capitals, with other spaces) is the command line's --namen
    sheet of the seed in the address, without solutions and without a classmate's name; a name
    not in the list is said to be so, and the link holds no name. The link shows a student's
    view: the name and its two buttons, nothing of the teacher's form. start: the page's
    address, a file's or a server's."""
    from urllib.parse import parse_qs, urlsplit
    names = ["Ben Müller", "Zoë Brandt", "Anna Schmidt", "Jürgen Müller"]
    page.open(start)
    page.fill(untere="-2", obere="2", anzahl="3", startwert="", nummern="",
              namen="\n".join(names))
    page.el("namen-blaetter").click()
    page.wait("the sheets of the names", lambda: page.el("blatt").text != "" or
              page.el("fehler").text != "")
    settings = parse_qs(urlsplit(page.driver.current_url).fragment)
    seed = settings.get("startwert", [""])[0]
    if not seed.isdigit():
        failures.append(f"class: the address {page.driver.current_url} keeps no seed")
        return
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
        f.write("\n".join(names) + "\n")
        f.flush()
        want = cli_json("-u", "-2", "-o", "2", "-n", "3", "-s", seed, "--namen", f.name)
    if page.sheet_numbers() != expected(want):
        failures.append("class: the teacher's sheets are not the command line's")
    local = "; die Adresse gilt nur auf diesem Computer" if start.startswith("file:") else ""
    fields = {"untere": "-2", "obere": "2", "anzahl": "3", "startwert": seed}
    check_again(page, "class", ["text"], ["-u", "-2", "-o", "2", "-n", "3", "-s", seed], names,
                names_address(start, {**fields, "loesungen": "ja"}, names),
                f"(dort die Namen eingeben{local})", failures)
    again = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#blatt .verweis'))"
        ".map((e) => e.textContent).join(' ');")
    shot("klasse-1280")
    if any(n in again for n in names):
        failures.append(f"class: the sheets' settings in words name the class: {again!r}")
    if page.el("download-moodle").is_enabled() or "Moodle" not in page.el("download-grund").text:
        failures.append("class: Moodle's download of sheets of names is not disabled with a reason")
    # A reload: the address brings the seed back, the browser the list and its sheets; the
    # class's link keeps the seed.
    page.open(page.driver.current_url, keep=True)
    page.wait("the sheets of the address", lambda: page.el("blatt").text != "")
    if page.el("startwert").get_attribute("value") != seed:
        failures.append("class: after a reload the form lost the seed")
    if page.el("namen").get_attribute("value") != "\n".join(names):
        failures.append(f"class: after a reload the names are "
                        f"{page.el('namen').get_attribute('value')!r}")
    if page.sheet_numbers() != expected(want):
        failures.append("class: after a reload the sheets are not the names' sheets")
    if page.el("klassen-datei").is_displayed():
        failures.append("class: the note on a file's link shows before the link")
    address = class_link(page)
    link = parse_qs(urlsplit(address).fragment)
    if (link.get("startwert") != [seed] or link.get("loesungen") != ["nein"]
            or any(part in address for n in names for part in n.split())
            or address != names_address(start, {**fields, "loesungen": "nein"}, names)):
        failures.append(f"class: the class's link is {address}")
    if page.el("klassen-datei").is_displayed() != start.startswith("file:"):
        failures.append("class: the note that a file's link works on this computer only is "
                        f"{'missing' if start.startswith('file:') else 'shown'} from {start}")
    page.el("klassen-loesungen").click()
    if parse_qs(urlsplit(class_link(page)).fragment).get("loesungen") != ["ja"]:
        failures.append("class: the solutions ticked are not in the class's link")
    page.el("klassen-loesungen").click()
    page.open(address, keep=True)
    # A student's view: the name and its two buttons; nothing of the teacher's form, no
    # control for solutions (printing and downloads wait for the sheet).
    seen = page.driver.execute_script("""
        const shown = (e) => e.getClientRects().length > 0;
        return [Array.from(document.querySelectorAll('input, select, textarea')).filter(shown)
                    .map((e) => e.id),
                Array.from(document.querySelectorAll('button')).filter(
                    (e) => shown(e) && !e.disabled).map((e) => e.id),
                shown(document.getElementById('formular'))];""")
    if seen != [["name"], ["mein-blatt", "meine-uebung"], False]:
        failures.append(f"class: the class's link shows the fields, buttons and form {seen}")
    if start.startswith("file:"):
        page.axe("a student's view", failures)
    shot("schueler-1280" if start.startswith("file:") else "schueler-server-1280")
    for typed, name in [("Ben Müller", "Ben Müller"),
                        (unicodedata.normalize("NFD", "Zoë Brandt"), "Zoë Brandt"),
                        ("  Anna Schmidt ", "Anna Schmidt"),
                        # Capitals and spaces do not matter: the list's own name's sheet.
                        ("Jürgen  Müller", "Jürgen Müller"), ("jürgen müller", "Jürgen Müller"),
                        ("BEN MÜLLER", "Ben Müller")]:
        own = [e for e in want if e["name"] == name]
        shown = own_sheet(page, typed)
        # A students' sheet, without solutions, shows no exercise's number.
        if shown != expected(own, numbered=False):
            failures.append(f"class: {typed!r} gets {shown}, not {expected(own, False)}")
            continue
        text = page.el("blatt").text
        others = [n for n in names if n != name and n.split()[0] in text]
        if others or page.driver.find_elements("css selector", "#blatt .loesung"):
            failures.append(f"class: the sheet of {name} names {others} or shows solutions")
        if typed == "Ben Müller":
            # The class's address, without solutions as the sheet, where one types one's name.
            check_again(page, "class, a student's sheet", ["text"],
                        ["-u", "-2", "-o", "2", "-n", "3", "-s", seed, "--ohne-loesungen"],
                        [name], names_address(start, {**fields, "loesungen": "nein"}, names),
                        f"(dort Ihren Namen eingeben{local})", failures)
        if page.el("status").text != f"Das Blatt für {name} ist fertig.":
            failures.append(f"class: the status says {page.el('status').text!r}")
        heads = [h.text for h in page.el("blatt").find_elements("css selector", "h2.titel")]
        if heads != [f"Windschiefe Geraden – Arbeitsblatt für {name}"]:
            failures.append(f"class: {typed!r} gets the sheet headed {heads}")
    for typed in ["Ben Mueller", "Zoe Brandt", "Jürgen", "JürgenMüller"]:
        said = own_sheet(page, typed)
        if said != (f"„{typed}“ steht nicht in der Klassenliste. Bitte den Namen so eingeben, "
                    "wie er in der Liste steht (Groß- und Kleinschreibung und Leerzeichen zählen "
                    "nicht)."):
            failures.append(f"class: the mistyped name {typed!r} gives {said!r}")
    # A link made before the link carried entries (the names' keys) gives the same sheets
    # for the names as the list spells them.
    keys = ".".join(sorted(name_key(seed, n) for n in names))
    page.open(address.replace("liste=" + link["liste"][0], "namen=" + keys), keep=True)
    if own_sheet(page, "Zoë Brandt") != expected([e for e in want if e["name"] == "Zoë Brandt"],
                                                 numbered=False):
        failures.append("class: a link with the names' keys does not give Zoë Brandt's sheet")
    said = own_sheet(page, "zoë brandt")
    if "steht nicht in der Klassenliste" not in said:
        failures.append(f"class: a link with the names' keys takes 'zoë brandt': {said!r}")
    # The list stays in the browser until the teacher has it forgotten.
    page.open(start, keep=True)
    if page.el("namen").get_attribute("value") != "\n".join(names):
        failures.append("class: the page opened again lost the list")
    page.el("namen-vergessen").click()
    page.open(start, keep=True)
    if page.el("namen").get_attribute("value") != "":
        failures.append("class: the list forgotten comes back")
    # Names the sheets cannot set, and a list with a name twice, in the page's own words.
    page.open(start)
    for text, want_said in [
            ("Anna\nNguyễn Văn An", "Namen: der Name „Nguyễn Văn An“ in Zeile 2 enthält ein "
             "Zeichen, das die Blätter nicht setzen können (U+1EC5)."),
            ("Jürgen\n" + unicodedata.normalize("NFD", "Jürgen"),
             "Namen: „Jürgen“ steht zweimal in der Liste (Zeilen 1 und 2)."),
            ("Jürgen Müller\nAnna\njürgen  MÜLLER",
             "Namen: „Jürgen Müller“ in Zeile 1 und „jürgen  MÜLLER“ in Zeile 3 sind derselbe "
             "Name: Groß- und Kleinschreibung und Leerzeichen unterscheiden keine Namen."),
            (" \n", "Namen: kein Name darin.")]:
        page.fill(namen=text)
        page.driver.execute_script("document.getElementById('fehler').textContent = '';")
        page.el("namen-blaetter").click()
        page.wait("the names refused", lambda: page.el("fehler").text != "")
        said = page.el("fehler").get_attribute("textContent")
        if said != want_said:
            failures.append(f"class: {text!r} gives {said!r}")
    # Numbers chosen by hand draw nothing for names: the buttons say so.
    page.fill(nummern="5")
    if page.el("namen-blaetter").is_enabled() or "Nummern statt Ziehung" not in \
            page.el("namen-grund").text:
        failures.append("class: with numbers the names' buttons are not disabled with a reason")
    page.fill(nummern="")


def check_class_served(page, failures):
    """The class's round trip from a web server on 127.0.0.1."""
    served = Served()
    try:
        check_class(page, failures, served.url)
    finally:
        served.server.shutdown()


def names_sheets(page, names, more_args=(), **fields):
    """Makes the sheets of the names in the page from the fields and the field namen, and gives
    the exercises windschief-blatt -f json --namen makes from the same fields and more_args."""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
        f.write("\n".join(names) + "\n")
        f.flush()
        want = cli_json("-u", fields["untere"], "-o", fields["obere"], "-n", fields["anzahl"],
                        "-s", fields["startwert"], *more_args, "--namen", f.name)
    page.fill(**fields, nummern="", namen="\n".join(names))
    page.el("namen-blaetter").click()
    page.wait("the sheets of the names", lambda: page.el("blatt").text != "" or
              page.el("fehler").text != "")
    return want


def name_key(seed, name):
    """A name's key in the class's link (nameKey): the top 24 bits of SplitMix64's first output
    from the seed XOR the name's FNV-1a hash XOR "klasse" in ASCII, six hexadecimal digits."""
    mask = (1 << 64) - 1
    h = 14695981039346656037
    for byte in name.encode():
        h = ((h ^ byte) * 1099511628211) & mask
    z = ((int(seed) ^ h ^ 0x6B6C61737365) + 0x9E3779B97F4A7C15) & mask
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
    return f"{(z ^ (z >> 31)) >> 40:06x}"


def splitmix(state):
    """SplitMix64's outputs from the state."""
    mask = (1 << 64) - 1
    while True:
        state = (state + 0x9E3779B97F4A7C15) & mask
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
        yield z ^ (z >> 31)


def fnv1a(name):
    h = 14695981039346656037
    for byte in name.encode():
        h = ((h ^ byte) * 1099511628211) & ((1 << 64) - 1)
    return h


def small(c):
    """A letter's small form where Python's own has one letter that goes back to it (not the
    Turkish İ and ı, whose forms are no pair)."""
    low = c.lower()
    return low if len(low) == 1 and low.upper() == c else c


def folded(name):
    """A name as the class's link knows it: composed, white space one space, letters small."""
    words = re.split(r"[ \t\r\n\u00a0\u202f]+", unicodedata.normalize("NFC", name).strip(
        " \t\r\n\u00a0\u202f"))
    return " ".join("".join(small(c) for c in w) for w in words)


def class_entry(seed, name):
    """A name's entry in the class's link (classEntry): the key of its folded form, then which
    letters are capitals and how wide each gap between words is, XORed with SplitMix64's bits
    from the seed, the folded name's hash and "hreibung", six bits to a base64url character."""
    fold = folded(name)
    bits = []
    for gap, letter in re.findall(r"( +)|(.)", name):
        if gap:
            bits.append(len(gap) > 1)
            if len(gap) > 1:
                bits.extend(((len(gap) - 2) >> b) & 1 == 1 for b in range(6))
        elif small(letter) != letter or (len(letter.upper()) == 1 and letter.upper() != letter
                                         and small(letter.upper()) == letter):
            bits.append(small(letter) != letter)  # a capital
    outputs = splitmix(int(seed) ^ fnv1a(fold) ^ 0x6872656962756E67)
    key_bits = []
    while len(key_bits) < len(bits):
        z = next(outputs)
        key_bits.extend((z >> b) & 1 == 1 for b in range(64))
    hidden = [b != k for b, k in zip(bits, key_bits)]
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
    chars = "".join(alphabet[sum(1 << b for b, v in enumerate(hidden[at:at + 6]) if v)]
                    for at in range(0, len(hidden), 6))
    return name_key(seed, fold) + chars


def names_address(start, fields, names):
    """The address that makes sheets of names again: the page's, with the sheet's bounds, count,
    seed and solutions, waiting for a name, and the names' entries."""
    entries = ".".join(sorted(class_entry(fields["startwert"], n) for n in names))
    return (f"{start.split('#')[0]}#untere={fields['untere']}&obere={fields['obere']}"
            f"&anzahl={fields['anzahl']}&startwert={fields['startwert']}"
            f"&loesungen={fields['loesungen']}&klasse=ja&liste={entries}")


# What follows "Dasselbe Blatt noch einmal:" on each sheet of a download.
AGAIN = {"text": re.compile(r"(?<=Dasselbe Blatt noch einmal:\n)(?:  .*\n)+"),
         "latex": re.compile(r"(?<=Dasselbe Blatt noch einmal: ).*(?=\\par\}$)", re.M),
         "html": re.compile(r"(?<=Dasselbe Blatt noch einmal: ).*(?=</p>$)", re.M)}
EXTENSIONS = {"text": "txt", "latex": "tex", "html": "html"}


def again_of(fmt, address, note):
    """The page's address and what to do there, as a sheet of names in the format says them."""
    if fmt == "text":
        return f"  {address}\n  {note}\n"
    if fmt == "html":
        shown = html.escape(address)
        return f'<span class="nochmal"><a href="{shown}">{shown}</a> {note}</span>'
    # Typewriter type, a break allowed after each / (not within //), &, =, # and ?.
    tex = re.sub(r"([&#%])", r"\\\1", address)
    tex = re.sub(r"(/(?!/)|\\&|\\#|=|\?)", r"\1\\allowbreak{}", tex)
    return "{\\small\\texttt{" + tex + "}} " + note


def check_again(page, label, formats, args, names, address, note, failures):
    """The downloads of the sheets of names shown: each is windschief-blatt's --namen sheet of the
    same arguments but for what follows "Dasselbe Blatt noch einmal:" on each name's sheet, the
    page's address and what to do there instead of a command with a file of names. The LaTeX
    compiles without a warning (no line into the margin) and shows the address whole."""
    seed = args[args.index("-s") + 1]
    solutions = "" if "--ohne-loesungen" in args else "-loesungen"
    with tempfile.TemporaryDirectory() as work:
        names_file = os.path.join(work, "namen.txt")
        with open(names_file, "w", encoding="utf-8") as f:
            f.write("\n".join(names) + "\n")
        for fmt in formats:
            page.el(f"download-{fmt}").click()
            path = os.path.join(page.downloads,
                                f"arbeitsblatt-{seed}{solutions}.{EXTENSIONS[fmt]}")
            page.wait(f"the download {path}", lambda: os.path.exists(path))
            time.sleep(0.2)
            with open(path, encoding="utf-8") as f:
                got = f.read()
            os.remove(path)  # the next download of the seed takes the same name
            status, want, message = cli(*args, "--namen", names_file, "-f", fmt)
            # The HTML's long address breaks anywhere rather than run off the page.
            style = ".nochmal a { overflow-wrap: anywhere; }\n"
            if fmt == "html" and got.count(style) != 1:
                failures.append(f"{label}: the html download lacks {style!r}")
            got = got.replace(style, "")
            if status != 0:
                failures.append(f"{label}: windschief-blatt says {message!r}")
                continue
            said = AGAIN[fmt].findall(got)
            if not solutions:
                # A student's sheet says nothing that makes its solutions: neither the address
                # nor a command; it is windschief-blatt's sheet byte for byte, with its code.
                if said or got != want or "Blattcode" not in got:
                    failures.append(f"{label}: the {fmt} download without solutions says {said} "
                                    "or differs from windschief-blatt --namen --ohne-loesungen")
                continue
            if said != [again_of(fmt, address, note)] * len(names) or "--namen" in got:
                failures.append(f"{label}: the {fmt} download says {said} to make it again, not "
                                f"{address} {note!r} on each of {len(names)} sheets")
            elif AGAIN[fmt].sub("", got) != AGAIN[fmt].sub("", want):
                failures.append(f"{label}: the {fmt} download differs from windschief-blatt "
                                f"--namen -f {fmt} beyond the address")
            if fmt != "latex":
                continue
            with open(os.path.join(work, "blatt.tex"), "w", encoding="utf-8") as f:
                f.write(got)
            latex = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                                    "blatt.tex"], cwd=work, capture_output=True, text=True)
            with open(os.path.join(work, "blatt.log"), encoding="latin-1") as f:
                warned = [line for line in f if re.search(r"Warning|Overfull|Underfull", line)]
            if latex.returncode != 0 or warned:
                failures.append(f"{label}: pdflatex on the download: "
                                f"{warned or latex.stdout[-2000:]}")
                continue
            pdf = os.path.join(work, "blatt.pdf")
            first = "".join(subprocess.run(["pdftotext", "-l", "1", pdf, "-"], check=True,
                                           capture_output=True, text=True).stdout.split())
            if "".join(f"Dasselbe Blatt noch einmal: {address} {note}".split()) not in first:
                failures.append(f"{label}: page 1 of the LaTeX download does not show {address}")
            if os.environ.get("WINDSCHIEF_WEB_SHOTS"):
                shutil.copy(pdf, os.path.join(os.environ["WINDSCHIEF_WEB_SHOTS"], label + ".pdf"))


def check_names(page, failures):
    """A sheet for every name from the field namen, as windschief-blatt --namen makes them; the
    class's link; a student's own sheet and practice from it, with nothing but the name."""
    names = ["Anna Schmidt", "Çağla Yılmaz", "Ben"]
    page.open()
    want = names_sheets(page, names, untere="-2", obere="2", anzahl="3", startwert="7")
    own = [e for e in want if e["name"] == "Çağla Yılmaz"]
    if page.sheet_numbers() != expected(want):
        failures.append(f"names: the page shows {page.sheet_numbers()}, "
                        f"not {expected(want)} as windschief-blatt --namen")
    heads = [h.text for h in page.el("blatt").find_elements("css selector", "h2.titel")]
    if heads != [f"Windschiefe Geraden – Arbeitsblatt für {n}" for n in names]:
        failures.append(f"names: the sheets are headed {heads}")
    # The settings in words name the names; the focus is on the sheet, not on the body.
    words = ("Grenzen \u22122 bis 2, Anzahl 3, Startwert 7, mit Lösungen, "
             "ein Blatt je Name der Klassenliste")
    if words not in page.el("blatt").text:
        failures.append(f"names: the sheet lacks the settings in words {words!r}")
    if page.focused() == "body":
        failures.append("names: after the sheets of the names the focus is on the body")
    # Made again by the page's address, where the names are typed again: on the page (the link
    # on the screen only, the page being a file) and in each download, which says that it
    # leads to the page on this computer only.
    address = names_address(PAGE, {"untere": "-2", "obere": "2", "anzahl": "3",
                                   "startwert": "7", "loesungen": "ja"}, names)
    again = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#blatt .verweis')).map((e) => "
        "[e.textContent, e.querySelector('a').href]);")
    said = (f"Dasselbe Blatt noch einmal: {words} auf der Seite „Windschiefe Geraden“ eintragen "
            "oder den Link zu diesem Blatt öffnen und dort die Namen eingeben.")
    if again != [[said, address]] * len(names):
        failures.append(f"names: the sheets say {again}, not {said!r} with {address}")
    check_again(page, "names", ["text", "latex", "html"],
                ["-u", "-2", "-o", "2", "-n", "3", "-s", "7"], names, address,
                "(dort die Namen eingeben; die Adresse gilt nur auf diesem Computer)", failures)
    address = class_link(page)
    if "klasse=ja" not in address or "startwert=7" not in address or "Anna" in address:
        failures.append(f"names: the class's link is {address}")
        return
    page.open(address)
    page.fill(name="Çağla Yılmaz")
    page.el("mein-blatt").click()
    page.wait("a student's sheet", lambda: page.el("blatt").text != "" or
              page.el("fehler").text != "")
    if page.sheet_numbers() != expected(own, numbered=False):
        failures.append(f"names: the student's sheet shows {page.sheet_numbers()}, "
                        f"not {expected(own, False)}")
    page.el("meine-uebung").click()
    for k, e in enumerate(own):
        page.wait(f"the student's exercise {k + 1}",
                  lambda: grouped(e["nummer"]) in plain(page.el("aufgabe").text))
        shown, right = practice_exercise(page)
        if shown["nummer"] != e["nummer"] or not right:
            failures.append(f"names: the student practises {shown['nummer']}, not {e['nummer']}")
        if page.el("fortgang").text != f"Aufgabe {k + 1} von 3 Ihres Blatts":
            failures.append(f"names: exercise {k + 1} is said as {page.el('fortgang').text!r}")
        if k == 0:
            answer(page, f"{float(e['abstand']):.2f}".replace(".", ","))
        page.driver.execute_script("document.getElementById('aufgabe').textContent = '';")
        page.el("naechste").click()
    summary = ("Ihr Blatt ist durchgearbeitet: 1 von 3 Aufgaben beim ersten Prüfen richtig. "
               "„Nächste Aufgabe“ übt mit weiteren Aufgaben der Grenzen.")
    page.wait("the summary of the student's sheet", lambda: page.el("fortgang").text == summary)


def check_names_kinds(page, failures):
    """Names with several kinds: each name's sheet as windschief-blatt --namen --lage alle makes
    it, the kinds in the settings in words and in the class's link, and a student's practice of
    several kinds, which does not give the kind away."""
    names = ["Anna Schmidt", "Ben"]
    page.open()
    for k in ["schneidend", "parallel", "identisch"]:
        page.el("lage-" + k).click()
    want = names_sheets(page, names, ["--lage", "alle"], untere="-2", obere="2", anzahl="4",
                        startwert="11")
    if page.sheet_numbers() != expected(want, numbered=False):
        failures.append(f"names with kinds: the page shows {page.sheet_numbers()}, "
                        f"not {expected(want)} as windschief-blatt --namen --lage alle")
    heads = [h.text for h in page.el("blatt").find_elements("css selector", "h2.titel")]
    if heads != [f"Lage zweier Geraden – Arbeitsblatt für {n}" for n in names]:
        failures.append(f"names with kinds: the sheets are headed {heads}")
    words = "Lage windschief, schneidend, parallel, identisch, ein Blatt je Name der Klassenliste"
    if words not in page.el("blatt").text:
        failures.append(f"names with kinds: the sheet lacks the settings in words {words!r}")
    if "Lösungsübersicht" not in page.el("blatt").text:
        failures.append("names with kinds: the sheet lacks the Lösungsübersicht")
    page.axe("the sheets of names of several kinds", failures)
    address = class_link(page)
    if "lage=windschief%2Cschneidend%2Cparallel%2Cidentisch" not in address or \
            "klasse=ja" not in address or "Anna" in address:
        failures.append(f"names with kinds: the class's link is {address}")
        return
    page.open(address)
    if not page.el("lage-identisch").is_selected():
        failures.append("names with kinds: the class's link does not bring back the kinds")
    page.fill(name="Ben")
    page.el("meine-uebung").click()
    own = [e for e in want if e["name"] == "Ben"]
    for k, e in enumerate(own):
        page.wait(f"Ben's exercise {k + 1}", lambda: page.el("aufgabe").text != "")
        shown = [int(plain(m.text)) for m in page.el("aufgabe").find_elements("tag name", "mn")]
        if shown != e["a"] + e["u"] + e["b"] + e["w"]:
            failures.append(f"names with kinds: Ben practises {shown}, not exercise {k + 1}")
        if not page.el("lage-feld").is_displayed() or "Nr." in page.el("aufgabe").text:
            failures.append(f"names with kinds: Ben's exercise {k + 1} gives its kind away")
        page.driver.execute_script("document.getElementById('aufgabe').textContent = '';")
        page.el("naechste").click()


def main():
    missing = missing_tools()
    if missing:
        message = "needs " + ", ".join(missing)
        if os.environ.get("WINDSCHIEF_REQUIRE_WEB") == "1":
            print("FAILED: " + message)
            return 1
        print("SKIPPED: " + message)
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as downloads:
        page = Page(downloads)
        SHOT_PAGE.append(page)
        only = os.environ.get("WINDSCHIEF_WEB_ONLY", "")
        try:
            steps = [lambda: check_sheets(page, failures),
                         lambda: check_without_worker(page, failures),
                         lambda: check_served(page, failures),
                         lambda: check_errors(page, failures),
                         lambda: check_downloads(page, downloads, failures),
                         lambda: check_print(page, failures),
                         lambda: check_practice(page, failures),
                         lambda: check_kinds(page, failures),
                         lambda: check_families(page, failures),
                         lambda: check_pictures(page, failures),
                         lambda: check_phone(page, failures),
                         lambda: check_cancel(page, failures),
                         lambda: check_passes(page, failures),
                         lambda: check_names(page, failures),
                         lambda: check_names_kinds(page, failures),
                         lambda: check_class(page, failures),
                         lambda: check_class_served(page, failures),
                         lambda: check_answer_forms(page, failures),
                         lambda: check_restart(page, failures),
                         lambda: check_exact_results(page, failures),
                         lambda: check_exact_results_served(page, failures),
                         lambda: check_score(page, failures),
                         lambda: check_score_kept(page, failures),
                         lambda: check_score_kept_served(page, failures),
                         lambda: check_long_values(page, failures),
                         lambda: check_long_values_served(page, failures),
                         lambda: check_clicks(page, failures)]
            if only:
                # While working on the page: only the named checks, e.g. "check_class".
                steps = [step for step in steps if any(
                    name in step.__code__.co_names for name in only.split(","))]
            for step in steps:
                try:
                    step()
                except AssertionError as e:
                    failures.append(str(e))
            if SCREENSHOT:
                page.open()
                page.make_sheet(untere="-2", obere="2", anzahl="4", startwert="2026")
                page.driver.set_window_size(960, 1300)
                page.driver.save_screenshot(SCREENSHOT)
        finally:
            page.driver.quit()
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
