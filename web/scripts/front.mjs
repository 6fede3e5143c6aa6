// The browser build's files and the cloud API on one origin, for a kelvane-cloud that cannot serve
// files itself: files from --root (gzip for clients that take it, ETags, revalidation), every
// /api/ request passed on to --api unchanged. Node's standard library only.
//   node front.mjs --root build/web/out --api http://127.0.0.1:8788 [--listen 127.0.0.1] [--port 8080]
import { createServer, request as forward } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) =>
  arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs, []));
if (!args.root || !args.api) {
  console.error('usage: node front.mjs --root DIR --api URL [--listen ADDR] [--port N]');
  process.exit(2);
}
const root = resolve(args.root);
const api = new URL(args.api);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.css': 'text/css; charset=utf-8',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.json', '.css']);
const cache = new Map();  // path → { mtime, body, gzip, etag }

async function load(path) {
  const info = await stat(path);
  if (!info.isFile()) return null;
  const known = cache.get(path);
  if (known && known.mtime === info.mtimeMs) return known;
  const body = await readFile(path);
  const entry = {
    mtime: info.mtimeMs, body,
    gzip: compressible.has(extname(path)) ? gzipSync(body, { level: 6 }) : null,
    etag: '"' + createHash('sha256').update(body).digest('hex').slice(0, 20) + '"',
  };
  cache.set(path, entry);
  return entry;
}

async function serveFile(req, res) {
  let name;
  try { name = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { name = null; }
  if (name === null || name.includes('\0')) { res.writeHead(400).end(); return; }
  if (name.endsWith('/')) name += 'index.html';
  const path = normalize(join(root, name));
  if (path !== root && !path.startsWith(root + sep)) { res.writeHead(404).end(); return; }
  let entry = null;
  try { entry = await load(path); } catch { entry = null; }
  if (!entry) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n'); return; }
  // The names carry no version, so every file is revalidated; an unchanged one costs a 304.
  const headers = { 'Cache-Control': 'no-cache', ETag: entry.etag, Vary: 'Accept-Encoding',
    'Content-Type': types[extname(path)] || 'application/octet-stream' };
  if (req.headers['if-none-match'] === entry.etag) { res.writeHead(304, headers).end(); return; }
  const gzip = entry.gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  if (gzip) headers['Content-Encoding'] = 'gzip';
  const body = gzip ? entry.gzip : entry.body;
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

function passOn(req, res) {
  const upstream = forward({ hostname: api.hostname, port: api.port, path: req.url, method: req.method,
    headers: { ...req.headers, host: api.host } }, (answer) => {
    res.writeHead(answer.statusCode, answer.headers);
    answer.pipe(res);
  });
  upstream.on('error', () => { if (!res.headersSent) res.writeHead(502).end(); else res.destroy(); });
  req.pipe(upstream);
}

const server = createServer((req, res) => {
  if (req.url.startsWith('/api/')) return passOn(req, res);
  if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405, { Allow: 'GET, HEAD' }).end(); return; }
  serveFile(req, res).catch(() => { if (!res.headersSent) res.writeHead(500).end(); });
});
server.listen(Number(args.port ?? 8080), args.listen ?? '127.0.0.1', () => {
  const { address, port } = server.address();
  console.log(`http://${address}:${port}/`);
});
