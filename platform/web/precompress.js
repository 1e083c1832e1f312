// Writes each of the page's files a gzip (NAME.gz) and a brotli (NAME.br) sibling, the most
// each format packs, for the server to send as they are; prints the sizes and fails when the
// page is more than 2 MiB gzipped in all. Run by scripts/web:
//   node precompress.js FOLDER FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const limit = 2 * 1024 * 1024;
const [dir, ...names] = process.argv.slice(2);
if (!dir || names.length === 0) {
  console.error('usage: node precompress.js FOLDER FILE...');
  process.exit(2);
}
const total = { raw: 0, gz: 0, br: 0 };
console.log(`web page in ${dir}:`);
for (const name of names) {
  const file = path.join(dir, name);
  const body = fs.readFileSync(file);
  const gz = zlib.gzipSync(body, { level: 9 });
  const br = zlib.brotliCompressSync(body, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
              [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
  fs.writeFileSync(file + '.gz', gz);
  fs.writeFileSync(file + '.br', br);
  // The same time as the file: the server's validator names the three together.
  const { atime, mtime } = fs.statSync(file);
  fs.utimesSync(file + '.gz', atime, mtime);
  fs.utimesSync(file + '.br', atime, mtime);
  total.raw += body.length;
  total.gz += gz.length;
  total.br += br.length;
  console.log(`  ${name.padEnd(22)} ${String(body.length).padStart(9)} bytes, ` +
              `${String(gz.length).padStart(9)} gzipped, ${String(br.length).padStart(9)} brotli`);
}
const mib = (n) => (n / 1048576).toFixed(2);
console.log(`  ${'in all'.padEnd(22)} ${String(total.raw).padStart(9)} bytes, ` +
            `${String(total.gz).padStart(9)} gzipped, ${String(total.br).padStart(9)} brotli ` +
            `(${mib(total.gz)} MiB gzipped, at most ${mib(limit)})`);
if (total.gz > limit) {
  console.error(`precompress: the page is ${mib(total.gz)} MiB gzipped, over ${mib(limit)} MiB`);
  process.exit(1);
}
