// The web page around the engine (windschief.js): the form, the sheet, the downloads, the print
// view and the practice. All the mathematics and every text of a sheet or a check come from the
// engine, the project's C++ code in WebAssembly; this file only passes fields and shows answers.
"use strict";

const $ = (id) => document.getElementById(id);

// ---- The engine, in a Web Worker where the browser allows one -------------------------------

// The worker's script is the text of windschiefEngine itself (loaded by a <script> tag), so that
// it needs no second request: a page opened as a file may not fetch or start a worker from a file.
function startWorker(onMessage) {
    const source = "\"use strict\";\nconst handle = (" + windschiefEngine.toString() +
        ")((m) => postMessage(m));\nonmessage = (e) => handle(e.data);\n";
    const url = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
    const worker = new Worker(url);
    worker.onmessage = (e) => onMessage(e.data);
    return {
        worker: worker,
        send: (m) => worker.postMessage(m),
        stop: () => { worker.terminate(); URL.revokeObjectURL(url); },
        cancellable: true,
    };
}

// Without a worker the engine runs in the page: it works, but a long count holds the page.
function startInPage(onMessage) {
    let stopped = false;
    const handle = windschiefEngine((m) => setTimeout(() => { if (!stopped) onMessage(m); }));
    return {
        worker: null,
        send: (m) => setTimeout(() => handle(m), 0),
        stop: () => { stopped = true; },
        cancellable: false,
    };
}

const engine = {
    current: null,
    ready: false,
    formats: [],
    nextId: 1,
    waiting: new Map(),  // request id -> function called with the answer
};

function onEngineMessage(m) {
    if (m.kind === "ready") {
        engine.ready = true;
        engine.formats = m.formats;
        if (!$("skizzen-stil")) {
            const style = document.createElement("style");
            style.id = "skizzen-stil";
            style.textContent = m.pictureStyle;
            document.head.append(style);
        }
        if ($("status").textContent === "Die Seite lädt …") setStatus("");
        pageReady();
    } else if (m.kind === "progress") {
        showProgress(m.step, m.done, m.total);
    } else if (m.kind === "answer") {
        const give = engine.waiting.get(m.id);
        engine.waiting.delete(m.id);
        if (engine.waiting.size === 0) hideProgress();
        if (give) give(m);
    } else if (m.kind === "failed") {
        setStatus("");
        showError("Die Rechenmaschine der Seite startet nicht: " + m.message);
    }
}

function startEngine() {
    engine.ready = false;
    $("erzeugen").disabled = true;
    $("ueben").disabled = true;
    try {
        engine.current = startWorker(onEngineMessage);
        engine.current.worker.onerror = (e) => {
            // A worker that cannot start (a server's rules, an old browser): the page itself.
            if (engine.ready) return;
            e.preventDefault();
            engine.current.stop();
            engine.current = startInPage(onEngineMessage);
        };
    } catch (e) {
        engine.current = startInPage(onEngineMessage);
    }
}

// Sends a request; give is called with the answer unless it is cancelled.
function request(kind, args, give) {
    const id = engine.nextId++;
    engine.waiting.set(id, give);
    engine.current.send({id: id, kind: kind, args: args});
    return id;
}

// Ends whatever the engine does and starts a fresh one; requests sent meanwhile wait for it.
function restartEngine() {
    engine.current.stop();
    engine.waiting.clear();
    hideProgress();
    setBusy(false);
    startEngine();
}

function cancel() {
    if (!engine.current.cancellable) return;
    restartEngine();
    setStatus("Abgebrochen.");
    $("untere").focus();  // the cancel button is gone with the progress bar
}

// ---- What the page shows --------------------------------------------------------------------

function setStatus(text) {
    $("status").textContent = text;
}

const fieldOfOption = {
    "--untere": "untere", "--obere": "obere", "--anzahl": "anzahl", "--startwert": "startwert",
    "--nummer": "nummern",
};

// An error of the command line, without the line that points to --help.
function showError(message) {
    const text = message.split("\n").filter((line) => !line.includes("--help")).join(" ");
    $("fehler").textContent = text;
    for (const id of Object.values(fieldOfOption)) $(id).removeAttribute("aria-invalid");
    const option = Object.keys(fieldOfOption).find((o) => text.startsWith(o));
    if (option) $(fieldOfOption[option]).setAttribute("aria-invalid", "true");
}

function clearError() {
    showError("");
}

function showProgress(step, done, total) {
    $("fortschritt").hidden = false;
    $("schritt").textContent = step === 0 ? "Aufgaben zählen" : "Aufgaben suchen";
    $("balken").max = total;
    $("balken").value = done;
}

function hideProgress() {
    $("fortschritt").hidden = true;
}

function setBusy(busy) {
    document.body.classList.toggle("beschaeftigt", busy);
}

// 297318336 as the sheet writes it: 297 318 336 with narrow spaces.
function grouped(digits) {
    return digits.replace(/\B(?=(\d{3})+(?!\d))/g, "\u202f");
}

// ---- The worksheet ---------------------------------------------------------------------------

// 64 random bits from the browser, as a decimal number.
function randomSeed() {
    const bits = new BigUint64Array(1);
    crypto.getRandomValues(bits);
    return bits[0].toString();
}

// The settings of the form, with a seed drawn when the field is empty and no numbers are given.
function settings() {
    const s = {
        untere: $("untere").value.trim(),
        obere: $("obere").value.trim(),
        anzahl: $("anzahl").value.trim(),
        startwert: $("startwert").value.trim(),
        nummern: $("nummern").value.replace(/\s+/g, ""),
        loesungen: $("loesungen").checked,
        ganzzahlig: $("ganzzahlig").checked,
    };
    if (s.nummern === "" && s.startwert === "") s.startwert = randomSeed();
    return s;
}

// The arguments of windschief-blatt for these settings.
function sheetArgs(s, format) {
    const args = ["-u", s.untere, "-o", s.obere];
    if (s.nummern !== "") {
        args.push("-k", s.nummern);
    } else {
        args.push("-n", s.anzahl);
    }
    if (s.startwert !== "") args.push("-s", s.startwert);
    if (!s.loesungen) args.push("--ohne-loesungen");
    if (s.ganzzahlig) args.push("--ganzzahlig");
    args.push("-f", format);
    return args;
}

// The address of the page that shows the sheet of these settings again.
function addressOf(s) {
    const p = new URLSearchParams();
    p.set("untere", s.untere);
    p.set("obere", s.obere);
    if (s.nummern !== "") {
        p.set("nummern", s.nummern);
    } else {
        p.set("anzahl", s.anzahl);
    }
    if (s.startwert !== "") p.set("startwert", s.startwert);
    p.set("loesungen", s.loesungen ? "ja" : "nein");
    if (s.ganzzahlig) p.set("ganzzahlig", "ja");
    const url = new URL(location.href);
    url.hash = p.toString();
    return url.href;
}

let shownSettings = null;  // the settings of the sheet on the page
let sheetRequest = 0;

function makeSheet() {
    dropTotal();
    const s = settings();
    clearError();
    setStatus("");
    setBusy(true);
    const id = request("sheet", sheetArgs(s, "html"), (answer) => {
        if (id !== sheetRequest) return;
        setBusy(false);
        if (answer.status !== 0) {
            showSheet(null);
            $("gesamtzahl").textContent = "";
            showError(answer.message);
            return;
        }
        const address = addressOf(s);
        history.replaceState(null, "", address);
        $("gesamtzahl").textContent = grouped(answer.total);
        showSheet(answer.output, address, s);
    });
    sheetRequest = id;
}

// Puts the body of the HTML sheet into the page, with the link to it in the sheet's head.
function showSheet(html, address, s) {
    const blatt = $("blatt");
    blatt.replaceChildren();
    shownSettings = html === null ? null : s;
    $("drucken").disabled = html === null;
    for (const b of $("downloads").querySelectorAll("button")) b.disabled = html === null;
    if (html === null) return;
    const doc = new DOMParser().parseFromString(html, "text/html");
    for (const node of Array.from(doc.body.childNodes)) {
        blatt.append(document.importNode(node, true));
    }
    const link = document.createElement("p");
    link.className = "verweis";
    link.append("Dieses Blatt im Browser: ");
    const a = document.createElement("a");
    a.href = address;
    a.textContent = address;
    link.append(a);
    const head = blatt.querySelector("h1 + p");
    if (head) head.after(link); else blatt.prepend(link);
    makePicturesTurnable(blatt);
}

// The download buttons, one for each format of windschief-blatt.
function makeDownloads() {
    const box = $("downloads");
    box.replaceChildren();
    const label = document.createElement("span");
    label.textContent = "Herunterladen:";
    box.append(label);
    for (const f of engine.formats) {
        const b = document.createElement("button");
        b.type = "button";
        b.id = "download-" + f.name;
        b.textContent = f.name + " (." + f.extension + ")";
        b.disabled = shownSettings === null;
        b.addEventListener("click", () => download(f));
        box.append(b);
    }
}

function download(f) {
    const s = shownSettings;
    if (s === null) return;
    clearError();
    request("sheet", sheetArgs(s, f.name), (answer) => {
        if (answer.status !== 0) {
            showError(answer.message);
            return;
        }
        const blob = new Blob([answer.output], {type: f.mediaType});
        const a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = "arbeitsblatt-" + (s.nummern !== "" ? "nummern" : s.startwert) + "." +
            f.extension;
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    });
}

// ---- Practice --------------------------------------------------------------------------------

const practice = {
    exercise: null,  // the engine's answer for the exercise
    hintsShown: 0,
    checks: 0,
    right: 0,
};

function showScore() {
    $("punkte").textContent = practice.right + " von " + practice.checks + " richtig";
}

function newExercise(event) {
    // "Nächste Aufgabe" while a name's exercises are practised: the name's next one.
    if (event && event.currentTarget === $("naechste") && ownExercises.numbers.length > 0) {
        nextOwnExercise();
        return;
    }
    ownExercises.numbers = [];
    practiseWith([...boundsArgs(), "-n", "1", "-s", randomSeed(), "-f", "json"]);
}

// Shows the exercise of a sheet of one exercise with these arguments to practise on.
function practiseWith(args) {
    dropTotal();
    clearError();
    setStatus("");
    setBusy(true);
    request("practice", args, (answer) => {
        setBusy(false);
        if (answer.status !== 0) {
            $("gesamtzahl").textContent = "";
            showError(answer.message);
            return;
        }
        $("gesamtzahl").textContent = grouped(answer.total);
        practice.exercise = answer;
        practice.hintsShown = 0;
        $("uebung").hidden = false;
        $("aufgabe").innerHTML = answer.exercise;
        $("hinweise").replaceChildren();
        $("loesung").innerHTML = answer.solution;
        makePicturesTurnable($("loesung"));
        $("loesung").hidden = true;
        for (const id of ["antwort", "fusspunkt-g", "fusspunkt-h"]) $(id).value = "";
        $("rueckmeldung").textContent = "";
        $("rueckmeldung").className = "";
        $("hinweis").disabled = false;
        $("hinweis").textContent = "Hinweis (1 von 3)";
        $("antwort").focus();
    });
}

function check() {
    const e = practice.exercise;
    if (e === null) return;
    dropTotal();
    const args = [$("antwort").value, $("fusspunkt-g").value, $("fusspunkt-h").value,
                  e.distanceSquared, e.distance, e.footG, e.footH];
    request("check", args, (answer) => {
        if (practice.exercise !== e) return;
        if (answer.counted) {
            practice.checks += 1;
            if (answer.right) practice.right += 1;
            showScore();
        }
        $("rueckmeldung").textContent = answer.feedback;
        $("rueckmeldung").className = answer.right ? "richtig" : "falsch";
        if (answer.right) $("naechste").focus();
    });
}

// The next hint: n = u × w, then the system (I), (II), then the whole solution.
function nextHint() {
    const e = practice.exercise;
    if (e === null) return;
    if (practice.hintsShown < e.hints.length) {
        const box = document.createElement("div");
        box.className = "hinweis";
        box.innerHTML = e.hints[practice.hintsShown];
        $("hinweise").append(box);
        practice.hintsShown += 1;
        $("hinweis").textContent = "Hinweis (" + (practice.hintsShown + 1) + " von " +
            (e.hints.length + 1) + ")";
    } else {
        showSolution();
    }
}

// The solution holds the hints' steps: they give way to it.
function showSolution() {
    if (practice.exercise === null) return;
    $("hinweise").replaceChildren();
    $("loesung").hidden = false;
    $("hinweis").disabled = true;
    $("hinweis").textContent = "Hinweis";
}

// ---- Pictures that turn ---------------------------------------------------------------------

// Each picture of a solution is drawn as the books draw space: (x1, x2, x3) lands at
// (x2 - x1/2, x3 - x1/2). Its marks carry where they lie in space; turning the figure about the
// x3 axis (a) and then about the x2 axis (b) before that projection draws it anew. a = b = 0 is
// the book's view again.
function spaceOf(text) {
    return text.split(" ").map(Number);
}

function drawTurned(svg, turn) {
    const scale = Number(svg.dataset.skala);
    const ca = Math.cos(turn.a), sa = Math.sin(turn.a);
    const cb = Math.cos(turn.b), sb = Math.sin(turn.b);
    // In the picture's own coordinates: cm, y downwards.
    const onPaper = ([x1, x2, x3]) => {
        const y1 = x1 * ca - x2 * sa, y2 = x1 * sa + x2 * ca;
        const z1 = y1 * cb - x3 * sb, z3 = y1 * sb + x3 * cb;
        return [(y2 - z1 / 2) * scale, -(z3 - z1 / 2) * scale];
    };
    const seen = [];
    const put = (p) => (seen.push(p), p);
    const fixed = (v) => v.toFixed(3);
    const axes = {};
    for (const line of svg.querySelectorAll("line[data-von]")) {
        const from = put(onPaper(spaceOf(line.dataset.von)));
        let to = put(onPaper(spaceOf(line.dataset.bis)));
        if (line.dataset.achse) {
            // The axis ends where its arrowhead begins.
            const length = Math.hypot(to[0] - from[0], to[1] - from[1]) || 1;
            const d = [(to[0] - from[0]) / length, (to[1] - from[1]) / length];
            axes[line.dataset.achse] = {tip: to, d: d};
            to = [to[0] - d[0] * 0.22, to[1] - d[1] * 0.22];
        }
        line.setAttribute("x1", fixed(from[0]));
        line.setAttribute("y1", fixed(from[1]));
        line.setAttribute("x2", fixed(to[0]));
        line.setAttribute("y2", fixed(to[1]));
    }
    for (const arrow of svg.querySelectorAll("polygon[data-achse]")) {
        const {tip, d} = axes[arrow.dataset.achse];
        const back = [tip[0] - d[0] * 0.22, tip[1] - d[1] * 0.22];
        const corners = [tip, [back[0] - d[1] * 0.08, back[1] + d[0] * 0.08],
                         [back[0] + d[1] * 0.08, back[1] - d[0] * 0.08]];
        arrow.setAttribute("points", corners.map((p) => fixed(p[0]) + "," + fixed(p[1])).join(" "));
    }
    for (const tick of svg.querySelectorAll("line.strich")) {
        const p = put(onPaper(spaceOf(tick.dataset.punkt)));
        const d = axes[tick.dataset.achse].d;
        tick.setAttribute("x1", fixed(p[0] - d[1] * 0.07));
        tick.setAttribute("y1", fixed(p[1] + d[0] * 0.07));
        tick.setAttribute("x2", fixed(p[0] + d[1] * 0.07));
        tick.setAttribute("y2", fixed(p[1] - d[0] * 0.07));
    }
    for (const dot of svg.querySelectorAll("circle[data-punkt]")) {
        const p = put(onPaper(spaceOf(dot.dataset.punkt)));
        dot.setAttribute("cx", fixed(p[0]));
        dot.setAttribute("cy", fixed(p[1]));
    }
    for (const label of svg.querySelectorAll("text[data-punkt]")) {
        const p = onPaper(spaceOf(label.dataset.punkt));
        const [dx, dy] = spaceOf(label.dataset.versatz);
        const at = put([p[0] + dx, p[1] - dy]);
        label.setAttribute("x", fixed(at[0]));
        label.setAttribute("y", fixed(at[1]));
    }
    // The box around all of it, with room for the labels, as the sheet's picture has it.
    const xs = seen.map((p) => p[0]), ys = seen.map((p) => p[1]);
    const left = Math.min(...xs) - 0.45, top = Math.min(...ys) - 0.45;
    const width = Math.max(...xs) + 0.45 - left, height = Math.max(...ys) + 0.45 - top;
    svg.setAttribute("viewBox", [left, top, width, height].map(fixed).join(" "));
}

function makeTurnable(svg) {
    if (svg.hasAttribute("tabindex") || !svg.dataset.skala) return;
    const turn = {a: 0, b: 0};
    const original = svg.getAttribute("viewBox");
    svg.setAttribute("tabindex", "0");
    svg.setAttribute("aria-label", svg.getAttribute("aria-label") +
        "; mit den Pfeiltasten oder durch Ziehen drehbar");
    let last = null;
    svg.addEventListener("pointerdown", (e) => {
        last = [e.clientX, e.clientY];
        svg.setPointerCapture(e.pointerId);
    });
    svg.addEventListener("pointermove", (e) => {
        if (last === null) return;
        turn.a += (e.clientX - last[0]) * 0.01;
        turn.b += (e.clientY - last[1]) * 0.01;
        last = [e.clientX, e.clientY];
        drawTurned(svg, turn);
    });
    for (const end of ["pointerup", "pointercancel"]) {
        svg.addEventListener(end, () => { last = null; });
    }
    svg.addEventListener("keydown", (e) => {
        const step = Math.PI / 36;  // 5 degrees
        const keys = {ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step],
                      ArrowDown: [0, step]};
        if (!(e.key in keys)) return;
        e.preventDefault();
        turn.a += keys[e.key][0];
        turn.b += keys[e.key][1];
        drawTurned(svg, turn);
    });
    const back = document.createElement("button");
    back.type = "button";
    back.className = "schraegbild";
    back.textContent = "Schrägbild";
    back.title = "Die Ansicht des Schulbuchs wiederherstellen";
    back.addEventListener("click", () => {
        turn.a = 0;
        turn.b = 0;
        drawTurned(svg, turn);
        svg.setAttribute("viewBox", original);
    });
    svg.after(back);
}

function makePicturesTurnable(root) {
    for (const svg of root.querySelectorAll("svg.skizze")) makeTurnable(svg);
}

// ---- The page --------------------------------------------------------------------------------

// Settings from the page's address: a link (or a reload) shows the same sheet again.
function settingsFromAddress() {
    const p = new URLSearchParams(location.hash.slice(1));
    if (!p.has("untere") && !p.has("obere")) return false;
    for (const id of ["untere", "obere", "anzahl", "startwert", "nummern"]) {
        if (p.has(id)) $(id).value = p.get(id);
    }
    if (p.has("loesungen")) $("loesungen").checked = p.get("loesungen") !== "nein";
    $("ganzzahlig").checked = p.get("ganzzahlig") === "ja";
    return true;
}

// The number of all exercises of the bounds in the form, counted on its own: at the start and
// half a second after the bounds were last changed, when the engine has nothing else to do.
const total = {timer: null, request: 0};

// The bounds of the form, and whether only exercises with a whole distance are asked for.
function boundsArgs() {
    const args = ["-u", $("untere").value.trim(), "-o", $("obere").value.trim()];
    if ($("ganzzahlig").checked) args.push("--ganzzahlig");
    return args;
}

function showTotal() {
    const args = boundsArgs();
    total.request = request("sheet", [...args, "--gesamtzahl"], (answer) => {
        total.request = 0;
        const now = boundsArgs();
        const same = now.length === args.length && now.every((a, k) => a === args[k]);
        if (answer.status === 0 && same) {
            $("gesamtzahl").textContent = grouped(answer.output.trim());
        }
    });
}

function boundsChanged() {
    $("gesamtzahl").textContent = "";
    clearTimeout(total.timer);
    total.timer = setTimeout(() => {
        if (engine.ready && engine.waiting.size === 0) showTotal();
    }, 500);
}

// A sheet or an exercise counts the bounds itself: a count of them alone still going on (wide
// bounds) makes way for it.
function dropTotal() {
    clearTimeout(total.timer);
    if (total.request !== 0 && engine.waiting.has(total.request) && engine.waiting.size === 1 &&
        engine.current.cancellable) {
        restartEngine();
    }
    total.request = 0;
}

let firstReady = true;
function pageReady() {
    makeDownloads();
    $("erzeugen").disabled = false;
    $("ueben").disabled = false;
    for (const id of ownSheetButtons) $(id).disabled = false;
    if (firstReady) {
        firstReady = false;
        // Milliseconds from the start of loading to a page ready for work, for measurements.
        document.documentElement.dataset.bereitNachMs = Math.round(performance.now());
        if (classLinkOpened()) {
            $("name").focus();
        } else if (settingsFromAddress()) {
            makeSheet();
        } else {
            showTotal();
        }
    }
}

$("formular").addEventListener("submit", (e) => {
    e.preventDefault();
    if (engine.ready) makeSheet();
});
$("ueben").addEventListener("click", newExercise);
// The number of all exercises belongs to the bounds it was counted for.
for (const id of ["untere", "obere"]) {
    $(id).addEventListener("input", boundsChanged);
}
$("ganzzahlig").addEventListener("change", boundsChanged);
$("drucken").addEventListener("click", () => window.print());
$("abbrechen").addEventListener("click", cancel);
$("antwortformular").addEventListener("submit", (e) => {
    e.preventDefault();
    check();
});
$("hinweis").addEventListener("click", nextHint);
$("loesung-zeigen").addEventListener("click", showSolution);
$("naechste").addEventListener("click", newExercise);
document.addEventListener("keydown", (e) => {
    if (e.key === "Escape" && !$("fortschritt").hidden) cancel();
});
window.addEventListener("hashchange", () => {
    if (classLinkOpened()) return;
    if (engine.ready && settingsFromAddress()) makeSheet();
});

// ---- A sheet for every student: the names, the class's link, a student's own exercises ------

const ownSheetButtons = ["namen-blaetter", "klassen-link", "mein-blatt", "meine-uebung"];
const ownExercises = {numbers: [], next: 0};  // the numbers of a name's exercises, practised

// The arguments of the sheets of these names: the sheet's, then --namen, and after a line that
// is only a form feed the names themselves, which the engine takes as the file's text.
function namesArgs(s, format, names) {
    return [...sheetArgs({...s, nummern: ""}, format), "--namen", "namen.txt", "\f",
            ...names.split("\n")];
}

// The settings with the seed fixed in the form, so that the class's link and every sheet of
// names keep it.
function settingsWithSeed() {
    $("nummern").value = "";
    const s = settings();
    $("startwert").value = s.startwert;
    return s;
}

// The address of the class: the settings and the seed, without any name.
function classAddress(s) {
    const url = new URL(addressOf(s));
    url.hash += "&klasse=ja";
    return url.href;
}

// Opened by the class's link: the settings into the form, and the page waits for a name.
function classLinkOpened() {
    if (new URLSearchParams(location.hash.slice(1)).get("klasse") !== "ja") return false;
    settingsFromAddress();
    $("klassen-adresse").hidden = true;
    return true;
}

function makeNamesSheet(names) {
    dropTotal();
    const s = settingsWithSeed();
    clearError();
    setStatus("");
    setBusy(true);
    const id = request("sheet", namesArgs(s, "html", names), (answer) => {
        if (id !== sheetRequest) return;
        setBusy(false);
        if (answer.status !== 0) {
            showSheet(null);
            showError(answer.message);
            return;
        }
        $("gesamtzahl").textContent = grouped(answer.total);
        showSheet(answer.output, classAddress(s), s);
    });
    sheetRequest = id;
}

// Practice of one name's exercises, in the order of the name's sheet.
function practiseOwn() {
    const name = $("name").value.trim();
    const s = settingsWithSeed();
    dropTotal();
    setBusy(true);
    request("sheet", namesArgs(s, "json", name), (answer) => {
        setBusy(false);
        if (answer.status !== 0) {
            showError(answer.message);
            return;
        }
        ownExercises.numbers = answer.output.trim().split("\n").map((line) =>
            JSON.parse(line).nummer.toString());
        ownExercises.next = 0;
        nextOwnExercise();
    });
}

function nextOwnExercise() {
    const numbers = ownExercises.numbers;
    const k = numbers[ownExercises.next % numbers.length];
    ownExercises.next += 1;
    // Each exercise by its number among all exercises, which -k finds without --ganzzahlig.
    practiseWith(["-u", $("untere").value.trim(), "-o", $("obere").value.trim(), "-k", k,
                  "-f", "json"]);
}

$("namen-blaetter").addEventListener("click", () => {
    if (engine.ready) makeNamesSheet($("namen").value);
});
$("klassen-link").addEventListener("click", () => {
    const address = classAddress(settingsWithSeed());
    $("klassen-verweis").href = address;
    $("klassen-verweis").textContent = address;
    $("klassen-adresse").hidden = false;
});
$("mein-blatt").addEventListener("click", () => {
    if (engine.ready) makeNamesSheet($("name").value.trim());
});
$("meine-uebung").addEventListener("click", () => {
    if (engine.ready) practiseOwn();
});

startEngine();
