// Serves the built page's folder on 127.0.0.1 as a static host would: each file with its
// type, compressed with gzip when the browser accepts it, nothing outside the folder.
//
//   node tests/web/serve.mjs [FOLDER] [PORT]   (build-web/web/site, 8000)
// The browser tests and the measurements import serve() instead.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const Types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
    '.csv': 'text/csv; charset=utf-8', '.webmanifest': 'application/manifest+json',
};
// PNG is compressed already.
const Compressible = new Set(['.html', '.js', '.css', '.wasm', '.csv', '.webmanifest']);

export function serve(folder, port = 0) {
    const root = resolve(folder);
    const server = createServer(async (request, response) => {
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
        } catch {
            path = null;
        }
        const file = path === null ? null
            : resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
        if (file === null || !(file + sep).startsWith(root + sep) || !(extname(file) in Types)
            || !['GET', 'HEAD'].includes(request.method)) {
            response.writeHead(404).end();
            return;
        }
        let body;
        try {
            body = await readFile(file);
        } catch {
            response.writeHead(404).end();
            return;
        }
        const headers = {'Content-Type': Types[extname(file)], 'Cache-Control': 'no-cache'};
        const accepted = request.headers['accept-encoding'] ?? '';
        if (Compressible.has(extname(file)) && /\bgzip\b/.test(accepted)) {
            body = gzipSync(body, {level: 9});
            headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
    });
    return new Promise((resolveServer) => {
        server.listen(port, '127.0.0.1', () => resolveServer({
            url: `http://127.0.0.1:${server.address().port}/`,
            close: () => new Promise((done) => server.close(done)),
        }));
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const root = fileURLToPath(new URL('../..', import.meta.url));
    const {url} = await serve(process.argv[2] ?? join(root, 'build-web/web/site'),
        Number(process.argv[3] ?? 8000));
    console.log(`Serving on ${url} (Ctrl+C stops)`);
}
