// Serves a folder on 127.0.0.1 with the types a browser wants (application/wasm streams the
// code in while it downloads). Start with `node serve.js FOLDER [PORT]`; port 0 picks a free one.
// The address goes to stdout as its first line; tests start it through `startServer`.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

function startServer(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) {
      response.writeHead(403).end("outside the site");
      return;
    }
    if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end(`not found: ${url.pathname}`);
        return;
      }
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { startServer };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`serve: ${folder || "(no folder given)"} has no index.html; build it with scripts/web`);
    process.exit(2);
  }
  startServer(folder, Number(port || 8080)).then(
    ({ url }) => console.log(url),
    (error) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port || 8080}: ${error.message}`);
      process.exit(1);
    });
}
