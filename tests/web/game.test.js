// The web build in a real browser, as a phone's player meets it: the title screen, a finger that
// turns the tower and plays a level, the seeded demo's level lines against the native game's,
// and a best score that outlives a reload. Run by `scripts/web --test` (node's test runner).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { openSite, sleep, phone, decodePng } = require("./browser.js");

const levelLine = /^level \d+: (cleared|failed), score \d+, \d+ pads, [\d.]+ s$/;
// Pictures of each run, to look at: build-web/shots/ (or RINGFALL_WEB_SHOTS).
const shots = process.env.RINGFALL_WEB_SHOTS || path.join(path.dirname(process.env.RINGFALL_WEB_SITE || "."), "shots");
fs.mkdirSync(shots, { recursive: true });

// Share of the pixels of `region` (fractions of the picture) that differ between two RGBA pictures.
function changedShare(a, b, region) {
  const x0 = Math.floor(region.left * a.width), x1 = Math.floor(region.right * a.width);
  const y0 = Math.floor(region.top * a.height), y1 = Math.floor(region.bottom * a.height);
  let changed = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = 4 * (y * a.width + x);
      const d = Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) + Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
      if (d > 48) ++changed;
    }
  }
  return changed / ((x1 - x0) * (y1 - y0));
}

// Pixels brighter than the background (the title's letters), as a set of pixel indices.
function brightPixels(picture) {
  const bright = new Set();
  for (let i = 0; i < picture.rgba.length; i += 4) {
    if (picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] > 3 * 128) bright.add(i / 4);
  }
  return bright;
}

// The native game's picture of the same screen, by the same sources, offscreen.
function nativeTitleScreen() {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "ringfall-native-")), "title.png");
  execFileSync(native(), ["--screenshot", file, "--frames", "120", "--size", `${phone.width}x${phone.height}`,
    "--data-dir", path.dirname(file), "--mute"], { stdio: "pipe", env: { ...process.env, ALSOFT_DRIVERS: "null" } });
  return file;
}

function native() {
  const binary = process.env.RINGFALL_NATIVE;
  if (!binary || !fs.existsSync(binary)) throw new Error(`RINGFALL_NATIVE (${binary}) is not the desktop ringfall: build it with scripts/setup`);
  return binary;
}

// Where a finger meets the game: the middle of the canvas, below the ball.
const middle = { x: phone.width / 2, y: phone.height * 0.7 };

let site;
test.before(async () => { site = await openSite(); });
test.after(async () => { if (site) await site.close(); });

test("the page shows the game's title screen, no blank canvas and no loading bar left", { timeout: 120000 }, async () => {
  const view = await site.open("");
  await view.waitForFirstFrame();
  await sleep(1500);
  const web = await view.pixels(path.join(shots, "web-title.png"));
  assert.equal(web.width, phone.width);
  assert.equal(web.height, phone.height);
  assert.equal(await view.page.$eval("#loading", (e) => getComputedStyle(e).display), "none");
  assert.equal(await view.page.title(), "Ringfall");
  const letters = brightPixels(web);
  assert.ok(letters.size > 2000, `the canvas shows ${letters.size} bright pixels: it is blank, not the title`);
  // The same screen drawn natively: its letters stand where the page's do.
  const picture = nativeTitleScreen();
  const nativePixels = await decodePng(view.page, fs.readFileSync(picture));
  const nativeLetters = brightPixels(nativePixels);
  let both = 0;
  for (const pixel of nativeLetters) if (letters.has(pixel)) ++both;
  const overlap = both / Math.max(letters.size, nativeLetters.size);
  assert.ok(overlap > 0.8, `only ${(100 * overlap).toFixed(0)}% of the title's letters stand where the native game draws them`);
  const corner = [0, 1, 2].map((c) => Math.abs(web.rgba[c] - nativePixels.rgba[c]));
  assert.ok(Math.max(...corner) <= 8, `the page's background ${web.rgba.slice(0, 3)} is not the game's ${nativePixels.rgba.slice(0, 3)}`);
  await view.page.close();
});

test("a finger's first drag starts the level and turns the tower, and a finger plays the level to its end", { timeout: 240000 }, async () => {
  const view = await site.open("?game");
  await view.waitForFirstFrame();
  await sleep(2500);
  const from = view.lines.length;
  // On the title the tower stands: the lower pads do not move between two pictures.
  const lowerPads = { left: 0.05, right: 0.95, top: 0.86, bottom: 0.99 };
  const beforePng = await view.shot();
  await sleep(300);
  const stillPng = await view.shot();
  // The first touch is a drag: it starts the level and turns the tower (at once: a pad darkens
  // under a ball that bounces on it, and soon kills it).
  await view.drag(middle.x - 50, middle.x + 50, middle.y, 300);
  const turnedPng = await view.shot(path.join(shots, "web-turned.png"));
  assert.ok(!view.lines.slice(from).some((line) => levelLine.test(line)),
    "the level ended before the drag's picture was taken: the picture would show its end, not a turn");
  const [before, still, turned] = await Promise.all([beforePng, stillPng, turnedPng].map((png) => decodePng(view.page, png)));
  const quiet = changedShare(before, still, lowerPads);
  const moved = changedShare(still, turned, lowerPads);
  assert.ok(moved > 0.05 && moved > 4 * quiet,
    `a drag changed ${(100 * moved).toFixed(1)}% of the lower pads, standing still ${(100 * quiet).toFixed(1)}%`);
  // Sweeps back and forth, as a player hunting for the gaps, until the level ends.
  const ended = () => view.lines.slice(from).find((line) => levelLine.test(line));
  const deadline = Date.now() + 150000;
  for (let sweep = 0; !ended() && Date.now() < deadline; ++sweep) {
    const direction = sweep % 2 ? 1 : -1;
    await view.drag(middle.x - 60 * direction, middle.x + 60 * direction, middle.y, 250);
    await sleep(150);
  }
  assert.ok(ended(), `no level ended after the sweeps; the page printed:\n${view.lines.join("\n")}`);
  assert.match(ended(), /^level 1: /);
  await sleep(1500);
  await view.shot(path.join(shots, "web-level-end.png"));
  await view.page.close();
});

test("the seeded demo prints the native game's level lines, and its best score outlives a reload", { timeout: 900000 }, async () => {
  const expected = execFileSync(native(), ["--scene", "Game", "--demo", "--headless", "--levels", "3", "--seed", "1",
    "--data-dir", fs.mkdtempSync(path.join(os.tmpdir(), "ringfall-native-"))], { env: { ...process.env, ALSOFT_DRIVERS: "null" } })
    .toString().split("\n").filter((line) => levelLine.test(line));
  assert.ok(expected.filter((line) => line.includes("cleared")).length === 3, `native: ${expected.join("\n")}`);

  const view = await site.open("?demo&seed=1&levels=3&game");
  const printed = () => view.lines.filter((line) => levelLine.test(line));
  await view.waitForLine(() => printed().length >= expected.length, 840000);
  assert.deepEqual(printed().slice(0, expected.length), expected);

  // The clears were saved: a new page starts past the best level, with the best score kept.
  const best = Math.max(...expected.map((line) => Number(line.match(/score (\d+)/)[1])));
  await sleep(500);
  await view.page.goto(site.url + "index.html?demo&levels=1&game", { waitUntil: "load" });
  view.lines.length = 0;
  const first = await view.waitForLine((line) => levelLine.test(line), 600000);
  assert.match(first, /^level 4: /, "after three levels cleared the next page starts at level 4");
  const stored = await view.page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/ringfall");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = open.result.transaction("FILE_DATA").objectStore("FILE_DATA");
      const all = files.getAll();
      all.onsuccess = () => resolve(all.result.filter((f) => f.contents).map((f) => new TextDecoder().decode(f.contents)));
    };
  }));
  assert.ok(stored.some((text) => text.includes(String(best))), `the best score ${best} is not in the stored settings: ${stored.join("\n")}`);
  await view.page.close();
});

test("a page whose data file is missing says so and names it, with no loading bar left", { timeout: 120000 }, async () => {
  const broken = fs.mkdtempSync(path.join(os.tmpdir(), "ringfall-broken-site-"));
  for (const file of fs.readdirSync(process.env.RINGFALL_WEB_SITE)) {
    if (file !== "index.data") fs.copyFileSync(path.join(process.env.RINGFALL_WEB_SITE, file), path.join(broken, file));
  }
  const other = await openSite(broken);
  try {
    const view = await other.open("");
    await view.page.waitForFunction(() => getComputedStyle(document.getElementById("error")).display !== "none", { timeout: 60000 });
    const shown = await view.page.$eval("#error", (e) => e.textContent);
    assert.match(shown, /could not load .*index\.data.*Reload the page/);
    assert.equal(await view.page.$eval("#loading", (e) => getComputedStyle(e).display), "none");
    await view.shot(path.join(shots, "web-missing-data.png"));
  } finally {
    await other.close();
    fs.rmSync(broken, { recursive: true, force: true });
  }
});
