// Keeps the served page for when the network is gone: each file as last fetched, in a cache
// named by the version of the site it came with. Online, the network answers first, so that
// a new version shows as soon as it is served; the worker of a new version caches all of it
// and removes the caches of the others.
const Version = '@VERSION@';
const CacheName = `kentrikh-${Version}`;
const Files = ['./', 'page.js', 'kentrikh.js', 'kentrikh.wasm', 'manifest.webmanifest',
    'icons/kentrikh-192.png', 'icons/kentrikh-512.png', 'icons/kentrikh-maskable-512.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Files))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith('kentrikh-') && name !== CacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// A file kept by its address without the link's setting: the page reads that itself. The
// answer goes to the page as it arrives, the WebAssembly compiled while it downloads, and is
// kept meanwhile (event.waitUntil).
async function answer(event, request, address) {
    const cache = await caches.open(CacheName);
    const kept = new URL(address);
    kept.search = '';
    try {
        const response = await fetch(request);
        if (response.ok)
            event.waitUntil(cache.put(kept.href, response.clone()));
        return response;
    } catch (error) {
        const found = await cache.match(kept.href)
            ?? (request.mode === 'navigate' ? await cache.match('./') : undefined);
        if (found)
            return found;
        throw error;
    }
}

// The manifest asked for with a link's setting starts the installed page with that setting.
async function manifestFor(event, address) {
    const base = new URL(address);
    base.search = '';
    const manifest = await (await answer(event, new Request(base.href), base.href)).json();
    manifest.start_url = './' + address.search;
    return new Response(JSON.stringify(manifest),
        {headers: {'Content-Type': 'application/manifest+json'}});
}

self.addEventListener('fetch', (event) => {
    const address = new URL(event.request.url);
    if (event.request.method !== 'GET' || address.origin !== self.location.origin)
        return;
    event.respondWith(address.pathname.endsWith('/manifest.webmanifest') && address.search !== ''
        ? manifestFor(event, address) : answer(event, event.request, address));
});
