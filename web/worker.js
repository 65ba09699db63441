// The engine's side of the page (inside windschiefEngine(post), beside createWindschief): it
// answers the page's requests {id, kind, args} with {id, ...result}, and reports {kind: "ready"}
// once the module runs and {kind: "progress"} while a count goes on.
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

function call(name, text) {
    return JSON.parse(engine.ccall(name, "string", ["string"], [text]));
}

function answer(request) {
    lastReport = Date.now();
    reported = false;
    let result;
    try {
        if (request.kind === "sheet") {
            result = call("windschiefSheet", request.args.join("\n"));
        } else if (request.kind === "practice") {
            result = call("windschiefPractice", request.args.join("\n"));
        } else if (request.kind === "check") {
            result = call("windschiefCheck", request.args.join("\n"));
        } else if (request.kind === "checkLage") {
            result = call("windschiefCheckLage", request.args.join("\n"));
        } else {
            result = {status: 1, message: "unbekannte Anfrage " + request.kind};
        }
    } catch (e) {
        result = {status: 1, message: "interner Fehler: " + e};
    }
    result.id = request.id;
    result.kind = "answer";
    post(result);
}

createWindschief({onProgress: onProgress}).then(function (module) {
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
