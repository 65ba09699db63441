// The web page around the engine (windschief.js): the form, the sheet, the downloads, the print
// view and the practice. All the mathematics and every text of a sheet or a check come from the
// engine, the project's C++ code in WebAssembly; this file only passes fields and shows answers.
"use strict";

const $ = (id) => document.getElementById(id);

// ---- The engine, in a Web Worker where the browser allows one -------------------------------

// windschief.js holds the engine packed (windschiefPacked): its script and its WebAssembly, each
// compressed with gzip and written seven bits to a character. Nothing of it is loaded before the
// page has shown itself, so that the form is there at once on a slow network while the engine
// comes. A page from a server leaves windschief.js to the worker, which loads, unpacks and
// compiles it away from the page's thread. A page opened as a file may not let a worker load a
// file: it loads windschief.js itself and hands the worker the engine's script and WebAssembly.
// Either way the first engine hands back its script and the compiled module for every engine
// after it (a fresh one after a cancel).
const served = location.protocol === "http:" || location.protocol === "https:";
let engineScript = null;  // the promise of the engine's script, once the page has asked for it
let engineCode = null;    // the compiled module, else the packed WebAssembly once the page has it

// The page has painted: the first paint as the browser reports it, else the first frame. A page
// opened in the background paints nothing yet and waits for nothing.
let painted = null;
function afterPaint() {
    if (painted === null) {
        painted = new Promise((resolve) => {
            const go = () => setTimeout(resolve, 0);
            if (document.visibilityState === "hidden") {
                resolve();
            } else if (typeof PerformanceObserver === "function" &&
                       (PerformanceObserver.supportedEntryTypes || []).includes("paint")) {
                const observer = new PerformanceObserver(() => {
                    observer.disconnect();
                    go();
                });
                observer.observe({type: "paint", buffered: true});
            } else {
                requestAnimationFrame(go);
            }
        });
    }
    return painted;
}

// The bytes behind the characters of bundle.py's text7: seven bits each, as many whole bytes
// as they give. The worker's script has this function and the next one too.
function unpackedBytes(text) {
    const bytes = new Uint8Array(Math.floor(text.length * 7 / 8));
    let acc = 0;
    let bits = 0;
    let k = 0;
    for (let i = 0; i < text.length; i++) {
        acc = ((acc << 7) | text.charCodeAt(i)) & 0x3FFF;
        bits += 7;
        if (bits >= 8) {
            bits -= 8;
            bytes[k++] = (acc >> bits) & 0xFF;
        }
    }
    return bytes;
}

// The text behind packed characters, uncompressed by the browser.
function unpackedText(chars) {
    if (typeof DecompressionStream !== "function") {
        return Promise.reject(new Error("Dieser Browser ist zu alt für die Seite (ihm fehlt " +
                                        "DecompressionStream)."));
    }
    const stream = new Blob([unpackedBytes(chars)]).stream()
        .pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).text();
}

// windschief.js loaded into the page, and the engine's script from it.
function scriptInPage() {
    if (engineScript === null) {
        engineScript = new Promise((resolve, reject) => {
            const script = document.createElement("script");
            script.src = "windschief.js";
            script.onload = resolve;
            script.onerror = () => reject(new Error("Die Datei windschief.js lädt nicht."));
            document.head.append(script);
        }).then(() => {
            if (engineCode === null) engineCode = windschiefPacked.wasm;
            return unpackedText(windschiefPacked.script);
        });
    }
    return engineScript;
}

// The worker's own script, after unpackedBytes and unpackedText. Its first message brings the
// engine ({script, code}) or names windschief.js for it to load ({engine, code}); code is the
// compiled module or the packed WebAssembly, or null for windschief.js's. Requests that come
// before the engine runs wait for it.
function workerMain() {
    let handle = null;
    let first = true;
    const early = [];
    onmessage = (e) => {
        if (handle !== null) {
            handle(e.data);
            return;
        }
        if (!first) {
            early.push(e.data);
            return;
        }
        first = false;
        let code = e.data.code;
        let script = null;
        if (e.data.script === undefined) {
            importScripts(e.data.engine);
            if (code === null) code = windschiefPacked.wasm;
            script = unpackedText(windschiefPacked.script).then((text) => {
                postMessage({kind: "script", script: text});
                return text;
            });
        } else {
            script = Promise.resolve(e.data.script);
        }
        script.then((text) => {
            handle = new Function("post", "code", text)((m) => postMessage(m), code);
            for (const m of early) handle(m);
            early.length = 0;
        }, (error) => postMessage({kind: "failed", message: error.message || String(error)}));
    };
}

function sendWaiting(current) {
    for (const m of current.waiting) current.post(m);
    current.waiting = [];
}

// The engine in a worker made from a Blob, which a page opened as a file may start too.
function inWorker(current) {
    const source = "\"use strict\";\n" + unpackedBytes + "\n" + unpackedText + "\n(" +
        workerMain + ")();\n";
    const url = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
    const worker = new Worker(url);
    current.worker = worker;
    current.stopWorker = () => { worker.terminate(); URL.revokeObjectURL(url); };
    worker.onmessage = (e) => onEngineMessage(e.data);
    worker.onerror = (e) => {
        // A worker that cannot start or load the engine (a server's rules, an old browser): the
        // page itself.
        if (engine.ready || current.worker !== worker) return;
        e.preventDefault();
        current.stopWorker();
        current.worker = null;
        current.cancellable = false;
        current.post = null;
        inPage(current);
    };
    const first = served && engineCode === null
        ? Promise.resolve({engine: new URL("windschief.js", location.href).href, code: engineCode})
        : scriptInPage().then((script) => ({script: script, code: engineCode}));
    first.then((m) => {
        if (current.stopped || current.worker !== worker) return;
        worker.postMessage(m);
        current.post = (r) => worker.postMessage(r);
        sendWaiting(current);
    }, failed);
}

// Without a worker the engine runs in the page: it works, but a long count holds the page.
function inPage(current) {
    scriptInPage().then((script) => {
        if (current.stopped) return;
        const handle = new Function("post", "code", script)(
            (m) => setTimeout(() => { if (!current.stopped) onEngineMessage(m); }),
            engineCode);
        current.post = (m) => setTimeout(() => handle(m), 0);
        sendWaiting(current);
    }, failed);
}

function failed(e) {
    onEngineMessage({kind: "failed", message: e instanceof Error ? e.message : String(e)});
}

const engine = {
    current: null,
    ready: false,
    started: false,  // ready once: the form works from then on, requests wait for a fresh engine
    formats: [],
    projection: null,  // how the pictures are drawn, from the engine (windschiefProjection)
    nextId: 1,
    waiting: new Map(),  // request id -> function called with the answer
};

function onEngineMessage(m) {
    if (m.kind === "ready") {
        engine.ready = true;
        engine.formats = m.formats;
        if (families.length === 0) makeFamilies(m.families);
        engine.projection = m.projection;
        if (!$("skizzen-stil")) {
            const style = document.createElement("style");
            style.id = "skizzen-stil";
            style.textContent = m.pictureStyle;
            document.head.append(style);
        }
        if ($("status").textContent === "Die Seite lädt …") setStatus("");
        pageReady();
    } else if (m.kind === "compiled") {
        engineCode = m.code;
    } else if (m.kind === "script") {
        if (engineScript === null) engineScript = Promise.resolve(m.script);
    } else if (m.kind === "progress") {
        showProgress(m.step, m.done, m.total, m.pass);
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

// Starts an engine; requests sent before it runs wait for it, in order. Requests sent to a
// worker that fails to start are lost, but none is sent before the first engine is ready.
function startEngine() {
    engine.ready = false;
    const current = {
        worker: null,
        cancellable: typeof Worker === "function",
        stopped: false,
        post: null,
        waiting: [],
        stopWorker: () => {},
    };
    current.send = (m) => (current.post === null ? current.waiting.push(m) : current.post(m));
    current.stop = () => { current.stopped = true; current.stopWorker(); };
    engine.current = current;
    afterPaint().then(() => {
        if (current.stopped) return;
        if (current.cancellable) {
            inWorker(current);
        } else {
            inPage(current);
        }
    });
}

// Sends a request; give is called with the answer unless it is cancelled. total: the number of
// all exercises of the request's bounds when the page knows it (digits), so that the engine does
// not count them again. again: for a sheet, where the page makes it again, said on it in place
// of the command (namesAgain), or "".
function request(kind, args, give, total = "", again = "") {
    const id = engine.nextId++;
    if (kind === "sheet" || kind === "practice") {
        const lage = args.indexOf("--lage");
        const chosen = lage < 0 ? [kinds[0]] : args[lage + 1].split(",");
        passesOfRequest[0] = chosen.length;
        passesOfRequest[1] = chosen.length;
    }
    engine.waiting.set(id, give);
    engine.current.send({id: id, kind: kind, args: args, total: total, again: again});
    return id;
}

// Ends whatever the engine does and starts a fresh one; requests sent meanwhile wait for it.
// The job under way ends with it, unless it has sent nothing yet (keepJob: a count dropped for
// it).
function restartEngine(keepJob = false) {
    engine.current.stop();
    engine.waiting.clear();
    totals.counting = null;
    hideProgress();
    if (jobs.current !== null && !keepJob) endJob(jobs.current);
    setBusy(jobs.current !== null);
    startEngine();
}

// ---- One job at a time ----------------------------------------------------------------------

// A sheet or an exercise asked for is the page's one job. Asked again while it is made, it is
// the same job, and the click changes nothing; anything else asked for cancels it, and a fresh
// engine starts on the new request at once. While it runs, its button says so.
const jobs = {current: null};  // {key, button, label}

function startJob(key, button, busyLabel) {
    const running = jobs.current;
    if (running !== null && running.key === key) return null;
    if (running !== null) {
        if (engine.current.cancellable) {
            restartEngine();
        } else {
            endJob(running);
        }
    }
    const job = {key: key, button: button, label: button.textContent};
    jobs.current = job;
    button.textContent = busyLabel;
    setBusy(true);
    return job;
}

function endJob(job) {
    job.button.textContent = job.label;
    if (jobs.current === job) {
        jobs.current = null;
        setBusy(false);
    }
}

// The form as typed, before a seed is drawn for an empty field: what makes a job the same.
function formKey() {
    return JSON.stringify(["untere", "obere", "anzahl", "startwert", "nummern"]
        .map((id) => $(id).value.trim())
        .concat([$("loesungen").checked, $("ganzzahlig").checked, $("thema").value,
                 chosenKinds().join(",")]));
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

// The options of windschief-blatt as the form names them: field and label.
const optionOfForm = {
    "--namen": ["namen", "Namen"],
    "--untere": ["untere", "Untere Grenze"],
    "--obere": ["obere", "Obere Grenze"],
    "--anzahl": ["anzahl", "Anzahl der Aufgaben"],
    "--startwert": ["startwert", "Startwert"],
    "--nummer": ["nummern", "Nummern statt Ziehung"],
    "--ganzzahlig": ["ganzzahlig", "nur ganzzahlige Abstände"],
    "--lage": ["lagen", ""],
};

// A message of the command line as the page says it: without the line that points to --help,
// each line a sentence, the options by the names of the form's fields.
function inSentences(message) {
    return message.split("\n").filter((line) => line !== "" && !line.includes("--help"))
        .map((line) => {
            // The names come from the field, not from a file.
            let text = line.replace(/^--namen: „namen\.txt“: /, "--namen: ");
            text = text.replace(/^(--[a-z]+): /, (all, option) =>
                option in optionOfForm ? optionOfForm[option][1] + ": " : all);
            text = text.replace(/--[a-z]+/g, (option) =>
                option in optionOfForm ? "„" + optionOfForm[option][1] + "“" : option);
            text = text.charAt(0).toUpperCase() + text.slice(1);
            return /[.!?]$/.test(text) ? text : text + ".";
        }).join(" ");
}

// An error, next to the form; the field it is about is marked.
function showError(message) {
    $("fehler").textContent = inSentences(message);
    for (const [id] of Object.values(optionOfForm)) $(id).removeAttribute("aria-invalid");
    $("name").removeAttribute("aria-invalid");
    const option = Object.keys(optionOfForm).find((o) => message.startsWith(o));
    if (option) $(optionOfForm[option][0]).setAttribute("aria-invalid", "true");
}

function clearError() {
    showError("");
}

// How many passes each step of the sheet asked for takes: a sheet of several kinds counts each
// kind on its own, and searches each kind's exercises on its own.
const passesOfRequest = [1, 1];

function showProgress(step, done, total, pass) {
    $("fortschritt").hidden = false;
    const passes = passesOfRequest[step];
    $("schritt").textContent = (step === 0 ? "Aufgaben zählen" : "Aufgaben suchen") +
        (passes > 1 ? ", Durchgang " + pass + (pass <= passes ? " von " + passes : "") : "");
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
        thema: $("thema").value,
        lage: chosenKinds(),
    };
    if (s.nummern === "" && s.startwert === "") s.startwert = randomSeed();
    return s;
}

// The bounds of these settings, and whether only exercises with a whole distance are asked for:
// the arguments that decide the number of all exercises.
function boundsOf(s) {
    const args = ["-u", s.untere, "-o", s.obere];
    if (s.ganzzahlig) args.push("--ganzzahlig");
    args.push(...kindArgs(s));
    return args;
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
    args.push(...kindArgs(s));
    args.push("-f", format);
    return args;
}

// ---- The families of exercises (Thema) and their kinds (Lage) --------------------------------

// The families with their kinds' names, from the engine ([{name, title, question, kinds}]): a
// choice of the family, and a box for each kind of the family chosen, its first ticked when the
// address names none. The first family is the one of windschief-blatt without --thema.
let families = [];
let kinds = [];  // the names of the chosen family's kinds

function makeFamilies(list) {
    families = list;
    for (const f of list) $("thema").append(new Option(f.title, f.name));
    makeKindBoxes();
}

function familyNamed(name) {
    return families.find((f) => f.name === name) || families[0];
}

// The boxes of the chosen family's kinds, in place of any others: a kind's name means a kind
// only within its family, so the boxes' ids lage-<name> are those of one family at a time.
function makeKindBoxes() {
    const family = familyNamed($("thema").value);
    kinds = family.kinds;
    $("lagen-frage").textContent = optionOfForm["--lage"][1] = family.question;
    optionOfForm["--lage"][0] = "lage-" + kinds[0];
    for (const old of $("lagen").querySelectorAll(".haken")) old.remove();
    for (const k of kinds) {
        const span = document.createElement("span");
        span.className = "haken";
        const box = document.createElement("input");
        box.id = box.name = "lage-" + k;
        box.type = "checkbox";
        box.checked = k === kinds[0];
        box.addEventListener("change", boundsChanged);
        const label = document.createElement("label");
        label.htmlFor = box.id;
        label.textContent = k;
        span.append(box, "\n", label);
        $("lagen").append(span);
    }
}

// The kinds ticked in the form, in their order.
function chosenKinds() {
    return kinds.filter((k) => $("lage-" + k).checked);
}

// --thema and --lage for the family and the kinds of the settings: neither for the first family
// and its first kind alone, the sheet of windschief-blatt without them.
function kindArgs(s) {
    const family = familyNamed(s.thema);
    const args = family === families[0] ? [] : ["--thema", family.name];
    if (s.lage.join() !== family.kinds[0]) args.push("--lage", s.lage.join(","));
    return args;
}

// The family and the kinds of the settings into the address, as kindArgs passes them.
function setKinds(p, s) {
    const args = kindArgs(s);
    for (const [k, option] of [["thema", "--thema"], ["lage", "--lage"]]) {
        if (args.includes(option)) p.set(k, args[args.indexOf(option) + 1]);
    }
}

// The practice's fields, as the engine asks for them: a box for each with its label and its
// input, or a list to choose the kind from.
function showFields(fields) {
    const boxes = [];
    for (const f of fields) {
        const box = document.createElement("div");
        box.className = "feld";
        box.id = f.box;
        const label = document.createElement("label");
        label.htmlFor = f.id;
        label.innerHTML = f.label;
        let input;
        if (f.type === "kind") {
            input = document.createElement("select");
            input.append(new Option("bitte wählen", ""));
            for (const c of f.choices) input.append(new Option(c, c));
        } else {
            input = document.createElement("input");
            input.type = "text";
            input.autocomplete = "off";
            input.setAttribute("autocapitalize", "off");
            input.spellcheck = false;
            input.placeholder = f.example;
        }
        input.id = f.id;
        input.setAttribute("aria-describedby", "rueckmeldung");
        box.append(label, "\n", input);
        boxes.push(box);
    }
    // The feedback right below the distance's field, where the eye is, or below the last.
    const under = boxes.find((b) => b.querySelector("#antwort")) || boxes[boxes.length - 1];
    under.append($("rueckmeldung"));
    $("antwortfelder").replaceChildren(...boxes);
}

// The address of the practice of these bounds and kinds.
function practiceAddress() {
    const p = new URLSearchParams();
    p.set("untere", $("untere").value.trim());
    p.set("obere", $("obere").value.trim());
    if ($("ganzzahlig").checked) p.set("ganzzahlig", "ja");
    setKinds(p, {thema: $("thema").value, lage: chosenKinds()});
    p.set("ueben", "ja");
    const url = new URL(location.href);
    url.hash = p.toString();
    return url.href;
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
    setKinds(p, s);
    const url = new URL(location.href);
    url.hash = p.toString();
    return url.href;
}

let shownSettings = null;  // the settings of the sheet on the page
let sheetToken = 0;  // the latest sheet asked for: answers to earlier ones are dropped

// The settings of a sheet in words, as the form names them.
function settingsInWords(s) {
    const minus = (v) => v.replace(/^-/, "\u2212");
    const words = ["Grenzen " + minus(s.untere) + " bis " + minus(s.obere)];
    if (s.nummern !== "") {
        words.push("Nummern " + s.nummern.split(",").join(", "));
    } else {
        words.push("Anzahl " + s.anzahl, "Startwert " + s.startwert);
    }
    words.push(s.loesungen ? "mit Lösungen" : "ohne Lösungen");
    if (s.ganzzahlig) words.push("nur ganzzahlige Abstände");
    const family = familyNamed(s.thema);
    if (family !== families[0]) words.push("Thema " + family.title);
    if (kindArgs(s).includes("--lage")) words.push("Lage " + s.lage.join(", "));
    // A sheet handed to one student names no other: the names of the list stay in the browser.
    if (s.namen) {
        words.push(s.namen.length === 1 ? "Name " + s.namen[0]
                                        : "ein Blatt je Name der Klassenliste");
    }
    return words.join(", ");
}

function makeSheet(byUser = true) {
    const job = startJob("sheet " + formKey(), $("erzeugen"), "Blatt wird erzeugt …");
    if (job === null) return;
    const s = settings();
    clearError();
    setStatus("");
    const token = ++sheetToken;
    withTotal(boundsOf(s), (total) => {
        if (token !== sheetToken) return;
        request("sheet", sheetArgs(s, "html"), (answer) => {
            if (token !== sheetToken) return;
            endJob(job);
            if (answer.status !== 0) {
                showSheet(null);
                $("gesamtzahl").textContent = "";
                showError(answer.message);
                return;
            }
            remember(boundsOf(s), answer.total);
            const address = addressOf(s);
            history.replaceState(null, "", address);
            $("gesamtzahl").textContent = grouped(answer.total);
            showSheet(answer.output, address, s);
            const count = $("blatt").querySelectorAll("section.aufgabe").length;
            setStatus("Das Blatt ist fertig: " + (count === 1 ? "eine Aufgabe" : count +
                " Aufgaben") + (s.loesungen ? " mit Lösungen." : "."));
            // Straight to the sheet, for the keyboard and the screen reader.
            if (byUser) $("blatt").querySelector("h2").focus();
        }, total);
    });
}

// Puts the body of the HTML sheet into the page. Its headings move one level down below the
// page's own; the command that makes the sheet again gives way to its settings in words and a
// link to the page with them (on paper the link's address only when it is not a local file).
function showSheet(html, address, s) {
    const blatt = $("blatt");
    blatt.replaceChildren();
    shownSettings = html === null ? null : s;
    updateDownloads();
    if (html === null) return;
    const doc = new DOMParser().parseFromString(html, "text/html");
    for (const node of Array.from(doc.body.childNodes)) {
        blatt.append(document.importNode(node, true));
    }
    for (const h1 of blatt.querySelectorAll("h1")) {
        const h2 = document.createElement("h2");
        h2.className = (h1.className + " titel").trim();
        h2.tabIndex = -1;
        h2.append(...h1.childNodes);
        h1.replaceWith(h2);
    }
    for (const code of blatt.querySelectorAll("p > code, p > span.nochmal")) {
        if (code.tagName === "CODE" && !code.textContent.startsWith("windschief-blatt ")) continue;
        const before = code.previousSibling;
        if (before && before.nodeType === Node.TEXT_NODE) before.remove();
        code.replaceWith(sheetAgain(address, s));
    }
    // The overview of a sheet wider than a phone scrolls within itself, not the page.
    const tables = Array.from(blatt.querySelectorAll("table.uebersicht"));
    for (const [k, table] of tables.entries()) {
        const box = document.createElement("div");
        box.className = "rollbar";
        box.tabIndex = 0;
        box.setAttribute("role", "region");
        box.setAttribute("aria-label", "Lösungsübersicht" +
            (tables.length > 1 ? " " + (k + 1) + " von " + tables.length : ""));
        table.replaceWith(box);
        box.append(table);
    }
    makePicturesTurnable(blatt);
}

// "Dasselbe Blatt noch einmal: ..." with the settings in words and the link; for sheets of
// names, what to do at the link's address.
function sheetAgain(address, s) {
    const again = document.createElement("span");
    again.className = "verweis";
    again.append("Dasselbe Blatt noch einmal: " + settingsInWords(s) +
        " auf der Seite „Windschiefe Geraden“ eintragen");
    const a = document.createElement("a");
    a.href = address;
    const there = s.nochmal ? " und " + s.nochmal.there : "";
    if (location.protocol === "http:" || location.protocol === "https:") {
        again.append(" oder die Adresse ");
        a.textContent = address;
        again.append(a, " öffnen" + there + ".");
    } else {
        const link = document.createElement("span");
        link.className = "nur-bildschirm";
        a.textContent = "Link zu diesem Blatt";
        link.append(" oder den ", a, " öffnen" + there);
        again.append(link, ".");
    }
    return again;
}

// The download buttons, one for each format of windschief-blatt.
function makeDownloads() {
    const box = $("downloads");
    box.replaceChildren($("drucken"));
    const label = document.createElement("span");
    label.textContent = "Herunterladen:";
    box.append(label);
    for (const f of engine.formats) {
        const b = document.createElement("button");
        b.type = "button";
        b.id = "download-" + f.name;
        b.textContent = f.name + " (." + f.extension + ")";
        b.addEventListener("click", () => download(f));
        box.append(b);
    }
    updateDownloads();
}

// The downloads of the sheet shown; Moodle's questions are drawn for each participant by
// Moodle itself, so sheets of names have none, and the page says why.
function updateDownloads() {
    const none = shownSettings === null;
    const named = !none && Boolean(shownSettings.namen);
    for (const b of [$("drucken"), ...$("downloads").querySelectorAll("button")]) {
        const moodle = b.id === "download-moodle";
        b.disabled = none || (moodle && named);
        if (none || (moodle && named)) {
            b.setAttribute("aria-describedby", "download-grund");
        } else {
            b.removeAttribute("aria-describedby");
        }
    }
    // A student sees them with the own sheet.
    const student = document.body.classList.contains("schueler");
    $("downloads").hidden = none && student;
    $("download-grund").textContent = !engine.started || (none && student) ? ""
        : none ? "Drucken und Herunterladen gibt es, sobald ein Blatt erzeugt ist."
        : named && $("download-moodle") && !student
        ? "Moodle zieht die Aufgaben für jeden Teilnehmer selbst: für Moodle ein Blatt ohne " +
          "Namen erzeugen."
        : "";
}

// Each download names the page's address that makes it again, not the command line of
// windschief-blatt, which a user of the page need not have.
function download(f) {
    const s = shownSettings;
    if (s === null) return;
    clearError();
    // A sheet of names: the sheets of the same names, with the page's address on them.
    const args = s.namen ? namesArgs(s, f.name, s.namen.join("\n")) : sheetArgs(s, f.name);
    withTotal(boundsOf(s), (total) => request("sheet", args, (answer) => {
        if (answer.status !== 0) {
            showError(answer.message);
            return;
        }
        const blob = new Blob([answer.output], {type: f.mediaType});
        const a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = downloadName(s, f);
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    }, total, againText(s.nochmal || {address: addressOf(s), there: ""})));
}

// The name of a download: the seed (or "nummern"), and "-loesungen" when the file holds the
// solutions: a sheet with them, and always the results of the JSON lines and Moodle's
// questions with their answers.
function downloadName(s, f) {
    const solutions = s.loesungen || f.name === "json" || f.name === "moodle";
    return "arbeitsblatt-" + (s.nummern !== "" ? "nummern" : s.startwert) +
        (solutions ? "-loesungen" : "") + "." + f.extension;
}

// ---- Practice --------------------------------------------------------------------------------

// Each exercise counts once in the score, however often it is practised: from its first
// readable answer, from a hint that shows the result (or the solution), or from leaving it
// unanswered for another (as not solved), whichever comes first. It counts as right when that
// first check was right in every part asked and nothing had shown the result before; right later
// (after a wrong first check, a hint that showed the result, or when it comes again), it is
// counted apart ("später oder mit Hilfe"); right after the whole solution was shown, it is only
// acknowledged. The exercises' records stay for the browser's tab (sessionStorage), across
// reloads.
const practice = {
    exercise: null,  // the engine's answer for the exercise
    args: [],        // the arguments that made it
    total: "",       // the number of all exercises of its bounds (digits)
    hintsShown: 0,
    record: null,    // the exercise's record in records
    repeated: false,  // the exercise was counted before it was shown this time
    records: new Map(),  // the exercise (exerciseId) -> its record (newRecord)
};

function newRecord() {
    return {
        counted: false,  // the exercise is in the score
        right: false,    // ... as right at the first check
        later: false,    // ... as right later or with help
        shownResult: false,  // a hint or the solution has shown the result
        solutionShown: false,
    };
}

// An exercise however it was asked for (at random, by its number, among several kinds or of
// its kind alone): its bounds, its kind and its number among all exercises of its kind.
function exerciseId(bounds, answer) {
    const at = (option) => (bounds.includes(option) ? bounds[bounds.indexOf(option) + 1] : "");
    return [at("-u"), at("-o"), answer.lage, answer.number, at("--thema")].join(" ").trim();
}

const scoreKey = "windschief-punkte";

function keepScore() {
    const s = storage("sessionStorage");
    if (s === null) return;
    try {
        s.setItem(scoreKey, JSON.stringify(Array.from(practice.records)));
    } catch (e) {
        // Refused: the score lasts as long as the page.
    }
}

function restoreScore() {
    const s = storage("sessionStorage");
    try {
        const kept = s === null ? null : JSON.parse(s.getItem(scoreKey));
        if (Array.isArray(kept)) {
            practice.records = new Map(kept.map(([id, r]) => [id, {...newRecord(), ...r}]));
        }
    } catch (e) {
        // Unreadable: a fresh score.
    }
    showScore();
}

// The score of these exercises (all: every exercise practised in this tab).
function scoreOf(ids = null) {
    const score = {done: 0, right: 0, later: 0};
    for (const [id, r] of practice.records) {
        if (!r.counted || (ids !== null && !ids.includes(id))) continue;
        score.done += 1;
        if (r.right) score.right += 1;
        if (r.later) score.later += 1;
    }
    return score;
}

function showScore() {
    const score = scoreOf();
    $("punkte").textContent = score.right + " von " + score.done +
        (score.done === 1 ? " Aufgabe" : " Aufgaben") + " richtig" +
        (score.later > 0 ? ", " + score.later + " weitere später oder mit Hilfe" : "");
}

function countExercise() {
    const r = practice.record;
    if (r === null || r.counted) return;
    r.counted = true;
    keepScore();
}

function newExercise(event) {
    // "Nächste Aufgabe" while a name's exercises are practised: the name's next one.
    if (event && event.currentTarget === $("naechste") && ownExercises.numbers.length > 0) {
        nextOwnExercise();
        return;
    }
    ownExercises.numbers = [];
    $("fortgang").textContent = "";
    history.replaceState(null, "", practiceAddress());
    practiseWith(boundsArgs(), ["-n", "1", "-s", randomSeed()],
                 event && event.currentTarget === $("naechste") ? $("naechste") : $("ueben"));
}

// Shows the exercise of a sheet of one exercise to practise on: the bounds' arguments (boundsOf)
// and those that choose the exercise; button is the one that asked for it.
function practiseWith(bounds, choice, button) {
    const job = startJob("practice " + bounds.join(" ") + " " + choice.join(" "), button,
                         "Aufgabe wird gesucht …");
    if (job === null) return;
    clearError();
    setStatus("");
    withTotal(bounds, (total) => {
        const args = [...bounds, ...choice, "-f", "json"];
        request("practice", args, (answer) => {
            endJob(job);
            if (answer.status !== 0) {
                $("gesamtzahl").textContent = "";
                showError(answer.message);
                return;
            }
            remember(bounds, answer.total);
            $("gesamtzahl").textContent = grouped(answer.total);
            // The exercise left unanswered counts as not solved.
            countExercise();
            showScore();
            const id = exerciseId(bounds, answer);
            if (!practice.records.has(id)) practice.records.set(id, newRecord());
            practice.exercise = answer;
            practice.hintsShown = 0;
            practice.record = practice.records.get(id);
            practice.repeated = practice.record.counted;
            $("uebung").hidden = false;
            $("aufgabe").innerHTML = answer.exercise;
            $("hinweise").replaceChildren();
            $("loesung").innerHTML = answer.solution;
            makePicturesTurnable($("loesung"));
            $("loesung").hidden = true;
            practice.args = args;
            practice.total = answer.total;
            showFields(answer.fields);
            $("rueckmeldung").textContent = "";
            $("rueckmeldung").className = "";
            $("hinweis").disabled = false;
            $("loesung-zeigen").disabled = false;
            labelHint();
            $(answer.fields[0].id).focus();
        }, total);
    });
}

function check() {
    const e = practice.exercise;
    if (e === null) return;
    dropCount();
    // The exercise by the arguments that made it: an engine started afresh makes it again.
    const args = [practice.args.join("\t"), practice.total,
                  ...e.fields.map((f) => f.id + "\t" + $(f.id).value)];
    request("check", args, (answer) => {
        if (practice.exercise !== e) return;
        if (answer.status !== 0) {
            showError(answer.message);
            return;
        }
        let feedback = answer.feedback;
        const r = practice.record;
        if (answer.counted) {
            const first = !r.counted;
            countExercise();
            if (answer.right && first && !r.shownResult) {
                r.right = true;
            } else if (answer.right && !r.right && !r.later && !r.solutionShown) {
                r.later = true;
            }
            if (answer.right && !r.right) {
                feedback += r.solutionShown
                    ? " Die Lösung war schon zu sehen, darum zählt die Aufgabe nicht als " +
                      "richtig gelöst."
                    : r.shownResult
                    ? " Ein Hinweis hatte das Ergebnis schon gezeigt, darum zählt die Aufgabe " +
                      "als mit Hilfe gelöst."
                    : practice.repeated
                    ? " Die Aufgabe war schon einmal dran, darum zählt sie als später gelöst."
                    : " Das erste Prüfen war noch nicht richtig, darum zählt die Aufgabe als " +
                      "später gelöst.";
            }
            keepScore();
            showScore();
        }
        $("rueckmeldung").textContent = feedback;
        $("rueckmeldung").className = answer.right ? "richtig" : "falsch";
        if (answer.right) $("naechste").focus();
    });
}

// The hint button says which hint comes and whether it shows the result; the last is the
// solution.
function labelHint() {
    const e = practice.exercise;
    const all = e.hints.length + 1;
    const k = practice.hintsShown + 1;
    $("hinweis").textContent = k === all
        ? "Hinweis " + k + " von " + all + ": die Lösung"
        : "Hinweis " + k + " von " + all +
          (e.hintsShowResult[k - 1] ? " (zeigt das Ergebnis)" : " (ohne das Ergebnis)");
}

// The result has been shown: the exercise is in the score, and not as found alone.
function resultShown() {
    practice.record.shownResult = true;
    countExercise();
    keepScore();
    showScore();
}

// The next hint: n = u × w, then the system (I), (II), then the whole solution; with several
// kinds: the directions, then the point test or the system a + r·u = b + s·w, then the solution.
function nextHint() {
    const e = practice.exercise;
    if (e === null) return;
    if (practice.hintsShown < e.hints.length) {
        const box = document.createElement("div");
        box.className = "hinweis";
        box.innerHTML = e.hints[practice.hintsShown];
        $("hinweise").append(box);
        if (e.hintsShowResult[practice.hintsShown]) resultShown();
        practice.hintsShown += 1;
        labelHint();
    } else {
        showSolution();
    }
}

// The solution holds the hints' steps: they give way to it. The focus goes to it, as the
// buttons that led there have nothing more to give.
function showSolution() {
    if (practice.exercise === null) return;
    practice.record.solutionShown = true;
    resultShown();
    $("hinweise").replaceChildren();
    $("loesung").hidden = false;
    $("loesung").focus();
    $("hinweis").disabled = true;
    $("loesung-zeigen").disabled = true;
    $("hinweis").textContent = "Hinweis";
}

// ---- Pictures that turn ---------------------------------------------------------------------

// Each picture of a solution is drawn as the books draw space, with the engine's numbers
// (engine.projection): (x1, x2, x3) lands at (x2 - recede x1, x3 - recede x1), and the marks
// have the engine's sizes. Its marks carry where they lie in space; turning the figure about the
// x3 axis (a) and then about the x2 axis (b) before that projection draws it anew. a = b = 0 is
// the book's view. The engine chooses each picture's view (data-drehung: its turn about x3 in
// degrees, none for the book's own; data-neigung: its tilt, if any): the turning starts from it,
// and "Schrägbild" brings it back.
function spaceOf(text) {
    return text.split(" ").map(Number);
}

function drawTurned(svg, turn) {
    const scale = Number(svg.dataset.skala);
    const {recede, margin, arrowLength, arrowHalf, tickHalf} = engine.projection;
    const ca = Math.cos(turn.a), sa = Math.sin(turn.a);
    const cb = Math.cos(turn.b), sb = Math.sin(turn.b);
    // In the picture's own coordinates: cm, y downwards.
    const onPaper = ([x1, x2, x3]) => {
        const y1 = x1 * ca - x2 * sa, y2 = x1 * sa + x2 * ca;
        const z1 = y1 * cb - x3 * sb, z3 = y1 * sb + x3 * cb;
        return [(y2 - z1 * recede) * scale, -(z3 - z1 * recede) * scale];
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
            to = [to[0] - d[0] * arrowLength, to[1] - d[1] * arrowLength];
        }
        line.setAttribute("x1", fixed(from[0]));
        line.setAttribute("y1", fixed(from[1]));
        line.setAttribute("x2", fixed(to[0]));
        line.setAttribute("y2", fixed(to[1]));
    }
    // The gap where skew lines cross (a white stroke along the line in front) belongs to the
    // sheet's view: turned further, the lines cross elsewhere or not at all.
    const start = startingTurn(svg);
    const inStart = Math.abs(turn.a - start.a) < 1e-9 && Math.abs(turn.b - start.b) < 1e-9;
    for (const gap of svg.querySelectorAll("line.luecke")) gap.style.display = inStart ? "" : "none";
    for (const arrow of svg.querySelectorAll("polygon[data-achse]")) {
        const {tip, d} = axes[arrow.dataset.achse];
        const back = [tip[0] - d[0] * arrowLength, tip[1] - d[1] * arrowLength];
        const corners = [tip, [back[0] - d[1] * arrowHalf, back[1] + d[0] * arrowHalf],
                         [back[0] + d[1] * arrowHalf, back[1] - d[0] * arrowHalf]];
        arrow.setAttribute("points", corners.map((p) => fixed(p[0]) + "," + fixed(p[1])).join(" "));
    }
    for (const tick of svg.querySelectorAll("line.strich")) {
        const p = put(onPaper(spaceOf(tick.dataset.punkt)));
        const d = axes[tick.dataset.achse].d;
        tick.setAttribute("x1", fixed(p[0] - d[1] * tickHalf));
        tick.setAttribute("y1", fixed(p[1] + d[0] * tickHalf));
        tick.setAttribute("x2", fixed(p[0] + d[1] * tickHalf));
        tick.setAttribute("y2", fixed(p[1] - d[0] * tickHalf));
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
    const left = Math.min(...xs) - margin, top = Math.min(...ys) - margin;
    const width = Math.max(...xs) + margin - left, height = Math.max(...ys) + margin - top;
    svg.setAttribute("viewBox", [left, top, width, height].map(fixed).join(" "));
}

// The view the sheet drew the picture in: turned about x3 (data-drehung), then tipped
// (data-neigung), both in degrees.
function startingTurn(svg) {
    return {a: Number(svg.dataset.drehung || 0) * Math.PI / 180,
            b: Number(svg.dataset.neigung || 0) * Math.PI / 180};
}

function makeTurnable(svg) {
    if (svg.hasAttribute("tabindex") || !svg.dataset.skala) return;
    const turn = startingTurn(svg);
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
    back.title = "Die Ansicht des Blatts wiederherstellen";
    back.addEventListener("click", () => {
        Object.assign(turn, startingTurn(svg));
        drawTurned(svg, turn);
        svg.setAttribute("viewBox", original);
    });
    // Below the picture and the caption that names its view, if it has one.
    const caption = svg.nextElementSibling;
    (caption !== null && caption.classList.contains("ansicht") ? caption : svg).after(back);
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
    $("thema").value = familyNamed(p.get("thema")).name;
    makeKindBoxes();
    const lage = (p.get("lage") || kinds[0]).split(",");
    for (const k of kinds) $("lage-" + k).checked = lage.includes(k);
    namesUsable();
    return true;
}

// ---- The number of all exercises of the bounds ---------------------------------------------

// Counted once for each bounds: on its own as the bounds are typed, or by a sheet or an exercise
// of them; then handed to every sheet and exercise of the same bounds, which do not count again.
const totals = {
    known: new Map(),  // the bounds' arguments, joined -> the number of all exercises (digits)
    counting: null,    // the count of bounds alone under way: {key, id, then: [functions]}
    timer: null,
};

// The bounds of the form, and whether only exercises with a whole distance are asked for.
function boundsArgs() {
    return boundsOf({untere: $("untere").value.trim(), obere: $("obere").value.trim(),
                     ganzzahlig: $("ganzzahlig").checked, thema: $("thema").value,
                     lage: chosenKinds()});
}

function remember(bounds, digits) {
    if (/^\d+$/.test(digits)) totals.known.set(bounds.join(" "), digits);
}

// Calls go with the number of all exercises of these bounds, or with "" when it is not known and
// the request has to count. A count of the same bounds under way is waited for.
function withTotal(bounds, go) {
    const key = bounds.join(" ");
    if (totals.known.has(key)) {
        go(totals.known.get(key));
    } else if (totals.counting !== null && totals.counting.key === key) {
        totals.counting.then.push(go);
    } else {
        dropCount();
        go("");
    }
}

function countBounds() {
    const bounds = boundsArgs();
    const key = bounds.join(" ");
    if (totals.known.has(key) || (totals.counting !== null && totals.counting.key === key)) return;
    const counting = {key: key, id: 0, then: []};
    totals.counting = counting;
    counting.id = request("sheet", [...bounds, "--gesamtzahl"], (answer) => {
        if (totals.counting === counting) totals.counting = null;
        const digits = answer.status === 0 ? answer.output.trim() : "";
        remember(bounds, digits);
        if (digits !== "" && boundsArgs().join(" ") === key) {
            $("gesamtzahl").textContent = grouped(digits);
        }
        for (const go of counting.then) go(digits);
    });
}

// A count of bounds alone that nothing waits for is dropped: the engine, when it does nothing
// else, starts afresh at once.
function dropCount() {
    const c = totals.counting;
    if (c === null || c.then.length > 0) return;
    totals.counting = null;
    if (engine.waiting.has(c.id) && engine.waiting.size === 1 && engine.current.cancellable) {
        restartEngine(true);
    }
}

// The number shown belongs to the bounds in the form: known at once, or counted a moment after
// the bounds were last changed; a count of other bounds is dropped then and there.
function boundsChanged() {
    const key = boundsArgs().join(" ");
    const known = totals.known.get(key);
    $("gesamtzahl").textContent = known === undefined ? "" : grouped(known);
    if (totals.counting !== null && totals.counting.key !== key) dropCount();
    clearTimeout(totals.timer);
    if (known !== undefined) return;
    totals.timer = setTimeout(() => {
        if (engine.waiting.size === 0) countBounds();
    }, 300);
}

// The first engine ready: the form works from now on. A fresh engine after a cancel changes
// nothing the user sees; requests wait for it.
function pageReady() {
    if (engine.started) return;
    engine.started = true;
    makeDownloads();
    $("erzeugen").disabled = false;
    $("ueben").disabled = false;
    // Milliseconds from the start of loading to a page ready for work, for measurements.
    document.documentElement.dataset.bereitNachMs = Math.round(performance.now());
    performance.mark("windschief-bereit");
    if (classLinkOpened()) {
        countBounds();
        $("name").focus();
    } else if (settingsFromAddress()) {
        startFromAddress();
    } else {
        countBounds();
    }
    namesUsable();
}

// An address of a practice starts an exercise; of a sheet, the sheet; of the sheets of the
// class's names, those sheets of the list kept in this browser.
function startFromAddress() {
    const p = new URLSearchParams(location.hash.slice(1));
    if (p.get("ueben") === "ja") {
        newExercise();
    } else if (p.get("blaetter") === "namen" && $("namen").value.trim() !== "") {
        makeNamesSheet(false);
    } else {
        makeSheet(false);
        if (p.get("blaetter") === "namen") {
            setStatus("Die Klassenliste ist in diesem Browser nicht gespeichert: hier das Blatt " +
                      "ohne Namen. Für die Blätter der Namen die Namen eintragen.");
        }
    }
}

$("formular").addEventListener("submit", (e) => {
    e.preventDefault();
    if (engine.started) makeSheet();
});
$("ueben").addEventListener("click", newExercise);
// The number of all exercises belongs to the bounds it was counted for.
for (const id of ["untere", "obere"]) {
    $(id).addEventListener("input", boundsChanged);
}
$("ganzzahlig").addEventListener("change", boundsChanged);
// Another family: its own kinds, its own number.
$("thema").addEventListener("change", () => {
    makeKindBoxes();
    boundsChanged();
});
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
    teacherView();
    if (engine.started && settingsFromAddress()) startFromAddress();
});

// ---- A sheet for every student: the names, the class's link, a student's own exercises ------

const ownSheetButtons = ["namen-blaetter", "klassen-link", "mein-blatt", "meine-uebung"];
// The numbers of a name's exercises, practised in the order of the name's sheet, and each one's
// exerciseId in the score.
const ownExercises = {numbers: [], next: 0, ids: []};

// The sheets of names draw each name's exercises: without numbers chosen by hand. The buttons
// say why they cannot work otherwise.
function namesUsable() {
    const numbers = $("nummern").value.trim() !== "";
    for (const id of ownSheetButtons) $(id).disabled = !engine.started || numbers;
    $("namen-grund").textContent = numbers
        ? "Blätter für Namen ziehen die Aufgaben jedes Namens: dafür das Feld „Nummern statt " +
          "Ziehung“ leeren."
        : "";
    for (const id of ["mein-blatt", "meine-uebung"]) {
        if (numbers) {
            $(id).setAttribute("aria-describedby", "namen-grund");
        } else {
            $(id).removeAttribute("aria-describedby");
        }
    }
}

// The arguments of the sheets of these names: the sheet's, then --namen, and after a line that
// is only a form feed the names themselves, which the engine takes as the file's text.
function namesArgs(s, format, names) {
    return [...sheetArgs({...s, nummern: ""}, format), "--namen", "namen.txt", "\f",
            ...names.split("\n")];
}

// The settings with the seed fixed in the form, so that the class's link and every sheet of
// names keep it.
function settingsWithSeed() {
    const s = settings();
    $("startwert").value = s.startwert;
    return s;
}

// The names as the engine reads them (composed, as the command line reads a file of names) and,
// under the seed, the key and the class link's entry of each (answer.keys, answer.entries); go
// is called with the names and the answer, or the page says what is wrong. label: the field's
// name in the page's message.
function withNames(seed, text, label, go, failed = () => {}) {
    request("names", [seed, text], (answer) => {
        if (answer.status !== 0) {
            failed();
            showError(label + ": " + answer.message);
            return;
        }
        go(answer.names, answer);
    });
}

// The address of the class: the settings (with the kinds) and the seed, and the names'
// entries instead of the names. The sheets show solutions only when the teacher ticks them for
// the class (the page itself gives them to anyone who asks).
function classAddress(s, entries) {
    return namesAddress({...s, loesungen: $("klassen-loesungen").checked}, entries);
}

// The address that opens the page with these settings and the seed, waiting for a name, which
// it finds among the entries of the list (classEntry; none: any name).
function namesAddress(s, entries) {
    const url = new URL(addressOf(s));
    url.hash += "&klasse=ja";
    if (entries.length > 0) url.hash += "&liste=" + entries.slice().sort().join(".");
    return url.href;
}

// Where sheets of names are made again: the command line that the engine would print on them
// names a file of names that the page's users do not have. Instead the sheets name the page's
// address with their settings (solutions as on them) and seed and the names' entries, and what
// to do there: own, the sheet of the student who typed a name; else the teacher's sheets of the
// names of the list.
function namesAgain(s, entries, own) {
    const linked = classKeys() !== null || classEntries() !== null;
    const address = own && linked ? ownAddress(s) : namesAddress(s, entries);
    return {address: address,
            there: own ? "dort Ihren Namen eingeben" : "dort die Namen eingeben"};
}

// The lines of a request's again: the address, and the words after it on the sheet. Opened as
// a file, the address leads to the page on this computer only, which the sheet says.
function againText(again) {
    const notes = [again.there, served ? "" : "die Adresse gilt nur auf diesem Computer"]
        .filter((n) => n !== "");
    return again.address + (notes.length === 0 ? "" : "\n(" + notes.join("; ") + ")");
}

// The keys of the class's names in an address made before the link carried entries (namen=,
// each name's nameKey, which knows a name only as the list spells it), or null when it has none.
function classKeys() {
    const p = new URLSearchParams(location.hash.slice(1));
    return p.get("klasse") === "ja" && p.get("namen") ? p.get("namen").split(".") : null;
}

// The entries of the class's names in the address (liste=, classEntry), or null.
function classEntries() {
    const p = new URLSearchParams(location.hash.slice(1));
    return p.get("klasse") === "ja" && p.get("liste") ? p.get("liste").split(".") : null;
}

// A student's sheet is made again by the class's link as the student opened it, solutions as
// on the sheet.
function ownAddress(s) {
    const url = new URL(location.href);
    const p = new URLSearchParams(url.hash.slice(1));
    p.set("loesungen", s.loesungen ? "ja" : "nein");
    url.hash = p.toString();
    return url.href;
}

// Opened by the class's link: the settings into the form, and the page shows a student what a
// student needs: the name, the own sheet and its practice, nothing of the teacher's form.
function classLinkOpened() {
    const p = new URLSearchParams(location.hash.slice(1));
    if (p.get("klasse") !== "ja") return false;
    settingsFromAddress();
    $("loesungen").checked = p.get("loesungen") === "ja";
    $("klassen-adresse").hidden = true;
    studentView();
    return true;
}

const pageTitle = document.title;

function studentView() {
    if (document.body.classList.contains("schueler")) return;
    document.body.classList.add("schueler");
    // Progress, messages, printing and downloads beside the student's buttons.
    $("schueler-knoepfe").after($("ausgabe"));
    updateDownloads();
    document.title = "Meine Aufgaben – Windschiefe Geraden";
}

// Back from the class's link to the page's own address (in the same tab): the whole form.
function teacherView() {
    if (!document.body.classList.contains("schueler")) return;
    document.body.classList.remove("schueler");
    $("erzeugen").parentElement.after($("ausgabe"));
    updateDownloads();
    document.title = pageTitle;
}

// The teacher's sheets of the names in the field, the class's link under them.
function makeNamesSheet(byUser = true) {
    const job = startJob("names " + formKey() + $("namen").value, $("namen-blaetter"),
                         "Blätter werden erzeugt …");
    if (job === null) return;
    const s = settingsWithSeed();
    clearError();
    setStatus("");
    withNames(s.startwert, $("namen").value, "Namen", (names, answer) => {
        if (jobs.current !== job) return;
        const named = {...s, namen: names, nochmal: namesAgain(s, answer.entries, false)};
        // A reload makes the sheets of the names kept in this browser again.
        history.replaceState(null, "", addressOf(s) + "&blaetter=namen");
        namesSheet(named, names.join("\n"), job, () =>
            setStatus((names.length === 1 ? "Das Blatt für " + names[0] + " ist fertig"
                                          : "Die " + names.length + " Blätter sind fertig") +
                      (s.loesungen ? ", mit Lösungen." : ".")), byUser);
    }, () => endJob(job));
}

// The sheets of names with the settings s, shown with the address that makes them again.
function namesSheet(s, names, job, done, byUser = true) {
    const token = ++sheetToken;
    withTotal(boundsOf(s), (total) => {
        if (token !== sheetToken) return;
        request("sheet", namesArgs(s, "html", names), (answer) => {
            if (token !== sheetToken) return;
            endJob(job);
            if (answer.status !== 0) {
                showSheet(null);
                showError(answer.message);
                return;
            }
            remember(boundsOf(s), answer.total);
            $("gesamtzahl").textContent = grouped(answer.total);
            showSheet(answer.output, s.nochmal.address, s);
            done();
            // Straight to the sheet, for the keyboard and the screen reader.
            if (byUser) $("blatt").querySelector("h2").focus();
        }, total, againText(s.nochmal));
    });
}

// The name typed by a student, as the class's list spells it; go is called with it when it
// stands in the list (or there is none), else the page says it does not. The list: the entries
// of the class's link, else the keys of a link made before there were entries, else the names
// in the field. Capitals and spaces do not matter, but with keys, which know the list's own
// spelling only.
function withOwnName(s, job, go) {
    const typed = $("name").value.trim();
    clearError();
    const refused = (message) => {
        endJob(job);
        showError(message);
        $("name").setAttribute("aria-invalid", "true");
        $("name").focus();
    };
    if (typed === "") {
        refused("Bitte Ihren Namen eingeben, so wie er in der Klassenliste steht.");
        return;
    }
    const notListed = "„" + typed + "“ steht nicht in der Klassenliste. ";
    const keys = classKeys();
    if (keys !== null) {
        withNames(s.startwert, typed, "Ihr Name", (names, own) => {
            if (jobs.current !== job) return;
            if (!keys.includes(own.keys[0])) {
                refused(notListed + "Bitte den Namen genau so eingeben, wie er in der Liste " +
                        "steht, auch in Groß- und Kleinschreibung.");
                return;
            }
            go(names[0]);
        }, () => endJob(job));
        return;
    }
    const find = (entries) => request("ownName", [s.startwert, typed, ...entries], (answer) => {
        if (jobs.current !== job) return;
        if (answer.name === null) {
            refused(notListed + "Bitte den Namen so eingeben, wie er in der Liste steht " +
                    "(Groß- und Kleinschreibung und Leerzeichen zählen nicht).");
            return;
        }
        go(answer.name);
    });
    const entries = classEntries();
    if (entries !== null) {
        find(entries);
    } else if ($("namen").value.trim() !== "") {
        withNames(s.startwert, $("namen").value, "Namen", (names, list) => {
            if (jobs.current === job) find(list.entries);
        }, () => endJob(job));
    } else {
        // No list: any name, as the engine reads it.
        withNames(s.startwert, typed, "Ihr Name", (names) => {
            if (jobs.current === job) go(names[0]);
        }, () => endJob(job));
    }
}

// A student's own sheet.
function ownSheet() {
    const job = startJob("own " + formKey() + $("name").value, $("mein-blatt"),
                         "Blatt wird erzeugt …");
    if (job === null) return;
    const s = settingsWithSeed();
    setStatus("");
    withOwnName(s, job, (name) => {
        const own = {...s, namen: [name], nochmal: namesAgain(s, [], true)};
        namesSheet(own, name, job, () =>
            setStatus("Das Blatt für " + name + " ist fertig" +
                      (s.loesungen ? ", mit Lösungen." : ".")));
    });
}

// Practice of one name's exercises, in the order of the name's sheet.
function practiseOwn() {
    const job = startJob("own practice " + formKey() + $("name").value, $("meine-uebung"),
                         "Aufgaben werden gesucht …");
    if (job === null) return;
    const s = settingsWithSeed();
    withOwnName(s, job, (name) => {
        withTotal(boundsOf(s), (total) => request("sheet", namesArgs(s, "json", name),
                                                  (answer) => {
            endJob(job);
            if (answer.status !== 0) {
                showError(answer.message);
                return;
            }
            remember(boundsOf(s), answer.total);
            // Each exercise by its kind (on a sheet of several kinds) and its number among all
            // exercises of its kind, which -k finds without --ganzzahlig.
            const family = familyNamed(s.thema) === families[0] ? "" : s.thema;
            ownExercises.numbers = answer.output.trim().split("\n").map((line) => {
                const e = JSON.parse(line);
                return {lage: kindArgs(s).includes("--lage") ? e.lage : null,
                        nummer: e.nummer.toString()};
            });
            ownExercises.next = 0;
            ownExercises.ids = ownExercises.numbers.map((e) =>
                [s.untere, s.obere, e.lage || kinds[0], e.nummer, family].join(" ").trim());
            nextOwnExercise();
        }, total));
    });
}

// The name's next exercise, "Aufgabe k von N"; after the last, what the name's sheet came to.
function nextOwnExercise() {
    const numbers = ownExercises.numbers;
    if (ownExercises.next === numbers.length) {
        // Exercises left alone count as not solved.
        countExercise();
        const done = numbers.length;
        const score = scoreOf(ownExercises.ids);
        const right = score.right;
        const later = score.later;
        ownExercises.numbers = [];
        showScore();
        $("fortgang").textContent = "Ihr Blatt ist durchgearbeitet: " + right + " von " + done +
            " Aufgaben beim ersten Prüfen richtig" +
            (later > 0 ? ", " + later + " weitere später oder mit Hilfe" : "") +
            ". „Nächste Aufgabe“ übt mit weiteren Aufgaben der Grenzen.";
        $("fortgang").tabIndex = -1;
        $("fortgang").focus();
        return;
    }
    const e = numbers[ownExercises.next];
    ownExercises.next += 1;
    $("fortgang").textContent = "Aufgabe " + ownExercises.next + " von " + numbers.length +
        " Ihres Blatts";
    const bounds = ["-u", $("untere").value.trim(), "-o", $("obere").value.trim(),
                    ...kindArgs({thema: $("thema").value, lage: [kinds[0]]})];
    // An exercise of a sheet of several kinds is asked with its kind and practised as one of
    // several kinds, whatever its own.
    if (e.lage !== null) bounds.push("--lage", e.lage);
    practiseWith(bounds, ["-k", e.nummer], $("naechste"));
}

// ---- Kept in this browser: the class's list (localStorage), the score of this tab ------------

// The browser's storage of that kind, or null where it has none or refuses it (a strict
// privacy setting): then nothing is kept, and the page works on.
function storage(kind) {
    try {
        const s = window[kind];
        s.getItem("windschief-probe");
        return s;
    } catch (e) {
        return null;
    }
}

const classListKey = "windschief-klassenliste";

function keepClassList() {
    const s = storage("localStorage");
    if (s === null) return;
    try {
        if ($("namen").value.trim() === "") {
            s.removeItem(classListKey);
        } else {
            s.setItem(classListKey, $("namen").value);
        }
    } catch (e) {
        // Full or refused: the list stays in the field only.
    }
}

// The list kept, into the field (a student's view has none).
function restoreClassList() {
    const s = storage("localStorage");
    const kept = s === null ? null : s.getItem(classListKey);
    if (kept !== null && $("namen").value === "") $("namen").value = kept;
}

function forgetClassList() {
    $("namen").value = "";
    keepClassList();
    $("klassen-adresse").hidden = true;
    setStatus("Die Klassenliste ist aus diesem Browser gelöscht.");
}

$("namen").addEventListener("input", keepClassList);
$("namen-vergessen").addEventListener("click", forgetClassList);
$("namen-blaetter").addEventListener("click", () => {
    if (engine.started) makeNamesSheet();
});
$("klassen-link").addEventListener("click", () => {
    if (!engine.started) return;
    const s = settingsWithSeed();
    const show = (keys) => {
        history.replaceState(null, "", addressOf(s));
        const address = classAddress(s, keys);
        $("klassen-verweis").href = address;
        $("klassen-verweis").textContent = address;
        $("klassen-datei").hidden = served;
        $("klassen-adresse").hidden = false;
    };
    clearError();
    if ($("namen").value.trim() === "") {
        show([]);
    } else {
        withNames(s.startwert, $("namen").value, "Namen", (names, answer) =>
            show(answer.entries));
    }
});
$("mein-blatt").addEventListener("click", () => {
    if (engine.started) ownSheet();
});
$("meine-uebung").addEventListener("click", () => {
    if (engine.started) practiseOwn();
});
$("nummern").addEventListener("input", namesUsable);

// A student's view at once, before the engine is there; the teacher's list where it was kept.
if (new URLSearchParams(location.hash.slice(1)).get("klasse") === "ja") {
    studentView();
} else {
    restoreClassList();
}
restoreScore();
startEngine();
