// The engine's side of the page (the body of a function (post, code), after createWindschief):
// code is the engine's WebAssembly, packed as windschief.js holds it (gzip, seven bits to a
// character) or already compiled (a WebAssembly.Module); unpackedBytes comes from the script
// around this one (page.js). It answers the page's requests {id, kind, args, total, again} with
// {id, ...result}, and reports {kind: "compiled"} with the module it compiled, {kind: "ready"}
// once the module runs and {kind: "progress"} (step, done, total, pass) while a count goes on.
let engine = null;
const waiting = [];
// A count reports after each of its steps; the page hears of it at most every 50 ms, the first
// time 50 ms after the request came, and of the end only when it heard of the count before.
let lastReport = 0;
let reported = false;

function onProgress(step, done, total, pass) {
    const now = Date.now();
    if (now - lastReport < 50 && !(done === total && reported)) return;
    lastReport = now;
    reported = true;
    post({kind: "progress", step: step, done: done, total: total, pass: pass});
}

// The engine's function with these texts as its arguments.
function call(name, ...texts) {
    return JSON.parse(engine.ccall(name, "string", texts.map(() => "string"), texts));
}

function answer(request) {
    lastReport = Date.now();
    reported = false;
    let result;
    try {
        if (request.kind === "sheet") {
            result = call("windschiefSheet", request.args.join("\n"), request.total || "",
                          request.again || "");
        } else if (request.kind === "practice") {
            result = call("windschiefPractice", request.args.join("\n"), request.total || "");
        } else if (request.kind === "check") {
            result = call("windschiefCheck", request.args.join("\n"));
        } else if (request.kind === "names") {
            result = call("windschiefNames", request.args.join("\n"));
        } else if (request.kind === "ownName") {
            result = call("windschiefOwnName", request.args.join("\n"));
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

// The packed WebAssembly unpacked with DecompressionStream and compiled as it is unpacked, here,
// away from the page's thread; the page keeps the module for every engine after this one.
function compiled() {
    if (code instanceof WebAssembly.Module) return Promise.resolve(code);
    const stream = new Blob([unpackedBytes(code)]).stream()
        .pipeThrough(new DecompressionStream("gzip"));
    const wasm = new Response(stream, {headers: {"Content-Type": "application/wasm"}});
    const module = typeof WebAssembly.compileStreaming === "function"
        ? WebAssembly.compileStreaming(wasm)
        : wasm.arrayBuffer().then((b) => WebAssembly.compile(b));
    return module.then((m) => {
        try {
            post({kind: "compiled", code: m});
        } catch (e) {
            // A browser that cannot hand a module to the page: the next engine compiles anew.
        }
        return m;
    });
}

// The module instantiates the code it is given.
function instantiate(imports, give) {
    compiled().then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => give(instance, module)))
        .catch((e) => post({kind: "failed", message: e instanceof Error ? e.message : String(e)}));
    return {};
}

createWindschief({onProgress: onProgress, instantiateWasm: instantiate}).then(function (module) {
    engine = module;
    post({kind: "ready", formats: call("windschiefFormats"), families: call("windschiefKinds"),
          pictureStyle: engine.ccall("windschiefPictureStyle", "string", [], []),
          projection: call("windschiefProjection")});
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
