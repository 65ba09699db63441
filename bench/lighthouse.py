#!/usr/bin/python3
"""The web page as a phone on a slow network meets it, measured by Lighthouse (from npm, with
Debian's chromium): the site served from 127.0.0.1 by Python's own HTTP server, uncompressed.

- Lighthouse's four scores, mobile (its default: simulated slow 4G and a 4x slower CPU) and
  desktop, with the metrics behind the performance score;
- ready: the page's own mark "windschief-bereit" (the buttons work) with the throttling applied
  for real (--throttling-method=devtools: 4x slower CPU, 150 ms round trips, 1.6 Mbit/s), since
  the simulation estimates only the browser's own metrics;
- the bytes the page loads, as served.

    bench/lighthouse.py [SITE_DIR] [RUNS]

Defaults: build/web/site, 3 runs each; medians. Lighthouse from build/npm (npm install --prefix
build/npm lighthouse), or LIGHTHOUSE naming its program."""
import functools
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SITE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/web/site"))
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
LIGHTHOUSE = os.environ.get("LIGHTHOUSE") or os.path.join(
    ROOT, "build/npm/node_modules/.bin/lighthouse")
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
METRICS = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
           "cumulative-layout-shift", "speed-index", "interactive"]


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}/index.html"


def lighthouse(url, *options):
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "report.json")
        subprocess.run([LIGHTHOUSE, url, "--quiet", "--output=json", f"--output-path={out}",
                        "--only-categories=" + ",".join(CATEGORIES),
                        "--chrome-path=/usr/bin/chromium",
                        "--chrome-flags=--headless=new --no-sandbox --disable-gpu",
                        *options], check=True)
        with open(out, encoding="utf-8") as f:
            return json.load(f)


def ready_ms(report):
    for item in report["audits"]["user-timings"]["details"].get("items", []):
        if item["name"] == "windschief-bereit":
            return item["startTime"]
    return float("nan")


def failed_audits(report):
    return sorted({a["id"] for c in CATEGORIES for ref in report["categories"][c]["auditRefs"]
                   if ref["weight"] > 0
                   for a in [report["audits"][ref["id"]]]
                   if a["score"] is not None and a["score"] < 1 and c != "performance"})


def main():
    server, url = serve()
    try:
        for name, options in [("mobile", []), ("desktop", ["--preset=desktop"])]:
            reports = [lighthouse(url, *options) for _ in range(RUNS)]
            scores = {c: [round(r["categories"][c]["score"] * 100) for r in reports]
                      for c in CATEGORIES}
            print(f"{name}: " + ", ".join(f"{c} {statistics.median(v):.0f} {v}"
                                          for c, v in scores.items()))
            for m in METRICS:
                values = [r["audits"][m]["numericValue"] for r in reports]
                print(f"  {m}: median {statistics.median(values):.0f} "
                      f"({', '.join(f'{v:.0f}' for v in values)})")
            for r in reports:
                if failed_audits(r):
                    print(f"  not passed: {', '.join(failed_audits(r))}")
            loaded = reports[0]["audits"]["network-requests"]["details"]["items"]
            print(f"  loaded: {sum(i['transferSize'] for i in loaded)} bytes in "
                  f"{len(loaded)} requests")
        ready = [ready_ms(lighthouse(url, "--throttling-method=devtools")) for _ in range(RUNS)]
        print(f"ready, mobile throttling applied: median {statistics.median(ready):.0f} ms "
              f"({', '.join(f'{v:.0f}' for v in ready)})")
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
