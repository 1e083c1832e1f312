// Serves the built page on 127.0.0.1 only: files inside its folder, read-only, nothing else.
// Used by `scripts/web --serve` and by the browser test. A file's precompressed sibling made by
// scripts/web (NAME.br, NAME.gz) goes to a browser that takes it, and every answer carries a
// validator, so a reload asks "still the same?" and gets a few bytes back.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Brotli first: it is the smaller of the two for the WebAssembly.
const encodings = [['br', '.br'], ['gzip', '.gz']];

function chooseEncoding(req, file, done) {
  const accepts = String(req.headers['accept-encoding'] || '').split(',')
    .map((t) => t.trim().split(';')[0]);
  const wanted = encodings.filter(([token]) => accepts.includes(token));
  (function next(i) {
    if (i === wanted.length) return done(null, file);
    fs.stat(file + wanted[i][1], (error, st) =>
      error || !st.isFile() ? next(i + 1) : done(wanted[i][0], file + wanted[i][1]));
  })(0);
}

// Resolves with the listening server; port 0 picks a free one.
function serve(root, port) {
  const top = path.resolve(root);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(top, '.' + name);
    const type = types[path.extname(file)];
    // Only the page's own files: nothing outside its folder, no other kinds of file.
    if (!type || (file !== top && !file.startsWith(top + path.sep))) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (error, st) => {
      if (error || !st.isFile()) {
        res.writeHead(404).end();
        return;
      }
      chooseEncoding(req, file, (encoding, sent) => {
        // The file's size and time name this build's copy; the encoding is part of the name.
        const tag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}` +
                    `${encoding ? '-' + encoding : ''}"`;
        // Cross-origin isolation: the game's threads need the shared memory only such a page
        // is given. no-cache: the browser may keep a copy but asks first (the service worker
        // answers a repeat visit before that).
        const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: tag,
                          'Last-Modified': st.mtime.toUTCString(), Vary: 'Accept-Encoding',
                          'Cross-Origin-Opener-Policy': 'same-origin',
                          'Cross-Origin-Embedder-Policy': 'require-corp' };
        if (encoding) headers['Content-Encoding'] = encoding;
        const asked = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
        if (asked.includes(tag) || asked.includes('*')) {
          res.writeHead(304, headers).end();
          return;
        }
        fs.readFile(sent, (readError, body) => {
          if (readError) {
            res.writeHead(404).end();
            return;
          }
          headers['Content-Length'] = body.length;
          res.writeHead(200, headers);
          res.end(req.method === 'HEAD' ? undefined : body);
        });
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root || !/^\d+$/.test(port) || Number(port) > 65535) {
    console.error('usage: node serve.js FOLDER [PORT]');
    process.exit(2);
  }
  serve(root, Number(port)).then(
    (server) => console.log(`serving ${root} at http://127.0.0.1:${server.address().port}/`),
    (error) => {
      console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
