// Load to first frame of the web build in headless Chromium, beside the native game's start to
// its first frame, in one run: `scripts/web --measure` (RUNS=5 by default). Prints medians in ms.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { openSite, sleep } = require("../../tests/web/browser.js");

const runs = Number(process.env.RUNS || 5);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const site = await openSite();
  const web = [];
  for (let run = 0; run < runs; ++run) {
    const view = await site.open(`?run=${run}`);
    let mark = [];
    for (let tries = 0; tries < 600 && mark.length === 0; ++tries) {
      mark = await view.page.evaluate(() => performance.getEntriesByName("ringfall-first-frame").map((m) => m.startTime));
      if (mark.length === 0) await sleep(50);
    }
    if (mark.length === 0) throw new Error("the page drew no frame within 30 s");
    web.push(mark[0]);
    await view.page.close();
  }
  await site.close();
  const native = [];
  for (let run = 0; run < runs; ++run) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "ringfall-start-"));
    const start = process.hrtime.bigint();
    execFileSync(process.env.RINGFALL_NATIVE, ["--screenshot", path.join(dir, "first.png"), "--frames", "1",
      "--size", "540x960", "--data-dir", dir, "--mute"], { stdio: "ignore", env: { ...process.env, ALSOFT_DRIVERS: "null" } });
    native.push(Number(process.hrtime.bigint() - start) / 1e6);
    fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(`web: load to first frame, median of ${runs}: ${median(web).toFixed(0)} ms (${web.map((v) => v.toFixed(0)).join(", ")})`);
  console.log(`native: start to first frame (offscreen, exit included), median of ${runs}: ${median(native).toFixed(0)} ms (${native.map((v) => v.toFixed(0)).join(", ")})`);
})().catch((error) => { console.error(`measure: ${error.message}`); process.exit(1); });
