// Opens the web build in headless Chromium (Debian's, driven by puppeteer-core) and reads what
// the page shows and prints. Start with `openSite()`, then `site.open(query)` per page.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { startServer } = require("./serve.js");

const siteFolder = process.env.RINGFALL_WEB_SITE;

// The browser: RINGFALL_CHROMIUM, else chromium on PATH.
function findChromium() {
  if (process.env.RINGFALL_CHROMIUM) return process.env.RINGFALL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or set RINGFALL_CHROMIUM)");
}

// A phone-shaped page at the native window's size, so the autopilot's drags are the same pixels.
const phone = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

async function openSite(folder = siteFolder) {
  if (!folder || !fs.existsSync(path.join(folder, "index.html"))) {
    throw new Error(`RINGFALL_WEB_SITE (${folder}) holds no index.html: build it with scripts/web`);
  }
  const { server, url } = await startServer(folder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "ringfall-chromium-"));
  const args = [
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--autoplay-policy=user-gesture-required",
  ];
  // Chromium refuses to start as root with its sandbox; players never run it so.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, dumpio: !!process.env.RINGFALL_WEB_DUMPIO, userDataDir: profile, args, protocolTimeout: 240000,
  });
  return {
    url,
    browser,
    // Each page in a context of its own: its own IndexedDB, so one test's progress never
    // reaches another's (a reload keeps the page's own).
    async open(query = "") {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(phone);
      const lines = [];
      const waiters = [];
      page.on("console", (message) => {
        lines.push(message.text());
        for (const waiter of waiters.splice(0)) waiter();
      });
      page.on("pageerror", (error) => lines.push(`pageerror: ${error.message}\n${error.stack || ""}`));
      const client = await page.createCDPSession();
      const view = {
        page,
        client,
        lines,
        // Resolves with the first console line (from `from` on) that `match` accepts.
        async waitForLine(match, timeoutMs, from = 0) {
          const deadline = Date.now() + timeoutMs;
          for (;;) {
            const index = lines.findIndex((line, i) => i >= from && match(line));
            if (index >= 0) return lines[index];
            const left = deadline - Date.now();
            if (left <= 0) {
              throw new Error(`no console line as expected within ${timeoutMs} ms; the page printed:\n${lines.join("\n")}`);
            }
            await new Promise((resolve) => {
              const timer = setTimeout(resolve, Math.min(left, 1000));
              waiters.push(() => { clearTimeout(timer); resolve(); });
            });
          }
        },
        // The page's first frame has been drawn (the mark the frame loop sets).
        async waitForFirstFrame(timeoutMs = 60000) {
          await page.waitForFunction(() => performance.getEntriesByName("ringfall-first-frame").length > 0,
            { timeout: timeoutMs, polling: 100 });
        },
        async reload() {
          lines.length = 0;
          await page.reload({ waitUntil: "load" });
        },
        // The canvas as the player sees it: a PNG and its RGBA pixels.
        async shot(file) {
          const canvas = await page.$("#canvas");
          const png = await canvas.screenshot({ type: "png" });
          if (file) fs.writeFileSync(file, png);
          return png;
        },
        // The canvas as composited on the screen (WebGL keeps no copy of a shown frame to read).
        async pixels(file) {
          return decodePng(page, await view.shot(file));
        },
        // A finger, through the DevTools protocol, as a phone's touch screen sends it.
        async touch(type, x, y) {
          const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
          await client.send("Input.dispatchTouchEvent", { type, touchPoints });
        },
        async tap(x, y) {
          await view.touch("touchStart", x, y);
          await sleep(80);
          await view.touch("touchEnd", x, y);
        },
        // A sideways drag from x0 to x1 at height y over about `ms` milliseconds, a move every
        // 60 ms or so; a move's own trip through the protocol counts toward the time.
        async drag(x0, x1, y, ms) {
          const steps = Math.max(2, Math.round(ms / 60));
          const start = Date.now();
          await view.touch("touchStart", x0, y);
          for (let i = 1; i <= steps; ++i) {
            const due = start + (ms * i) / steps;
            if (due > Date.now()) await sleep(due - Date.now());
            await view.touch("touchMove", x0 + ((x1 - x0) * i) / steps, y);
          }
          await view.touch("touchEnd", x1, y);
        },
      };
      await page.goto(url + "index.html" + query, { waitUntil: "load" });
      return view;
    },
    async close() {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// RGBA pixels of a PNG, decoded by the browser of `page`.
async function decodePng(page, png) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch("data:image/png;base64," + base64)).blob();
    const bitmap = await createImageBitmap(blob);
    const copy = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = copy.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height);
    return { width: data.width, height: data.height, rgba: Array.from(data.data) };
  }, Buffer.from(png).toString("base64"));
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = { openSite, sleep, phone, decodePng };
