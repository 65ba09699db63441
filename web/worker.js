// The engine's side of the page (inside windschiefEngine(post, code), beside createWindschief):
// code is the engine's WebAssembly, compiled by the page (a WebAssembly.Module) or as bytes. It
// answers the page's requests {id, kind, args, total} with {id, ...result}, and reports
// {kind: "ready"} once the module runs and {kind: "progress"} while a count goes on.
let engine = null;
const waiting = [];
// A count reports after each of its steps; the page hears of it at most every 50 ms, the first
// time 50 ms after the request came, and of the end only when it heard of the count before.
let lastReport = 0;
let reported = false;

function onProgress(step, done, total) {
    const now = Date.now();
    if (now - lastReport < 50 && !(done === total && reported)) return;
    lastReport = now;
    reported = true;
    post({kind: "progress", step: step, done: done, total: total});
}

function call(name, text, total) {
    return JSON.parse(engine.ccall(name, "string", ["string", "string"], [text, total || ""]));
}

function answer(request) {
    lastReport = Date.now();
    reported = false;
    let result;
    try {
        if (request.kind === "sheet") {
            result = call("windschiefSheet", request.args.join("\n"), request.total);
        } else if (request.kind === "practice") {
            result = call("windschiefPractice", request.args.join("\n"), request.total);
        } else if (request.kind === "check") {
            result = call("windschiefCheck", request.args.join("\n"));
        } else {
            result = {status: 1, message: "Unbekannte Anfrage " + request.kind + "."};
        }
    } catch (e) {
        result = {status: 1, message: "Interner Fehler: " + e};
    }
    result.id = request.id;
    result.kind = "answer";
    post(result);
}

// The module instantiates the code it is given: compiled once in the page, it is not compiled
// again for each engine started.
function instantiate(imports, give) {
    const made = code instanceof WebAssembly.Module
        ? WebAssembly.instantiate(code, imports).then((instance) => give(instance, code))
        : WebAssembly.instantiate(code, imports).then((r) => give(r.instance, r.module));
    made.catch((e) => post({kind: "failed", message: String(e)}));
    return {};
}

createWindschief({onProgress: onProgress, instantiateWasm: instantiate}).then(function (module) {
    engine = module;
    post({kind: "ready", formats: call("windschiefFormats", ""),
          pictureStyle: engine.ccall("windschiefPictureStyle", "string", [], [])});
    while (waiting.length > 0) answer(waiting.shift());
}, function (e) {
    post({kind: "failed", message: String(e)});
});

return function (request) {
    if (engine === null) {
        waiting.push(request);
    } else {
        answer(request);
    }
};
