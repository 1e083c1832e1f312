// The page's service worker: keeps one build's files in a cache named for that build, so the
// game starts and plays with no network once it has been opened, and a repeat visit is answered
// at once. scripts/web writes the build's name in below. A new build installs a cache of its
// own, whole, and takes over only once no page of the old one is open: a page never mixes the
// files of two builds.
'use strict';
const build = '@BUILD@';
const cacheName = 'shelfsort-' + build;
const files = ['./', 'shelfsort.js', 'shelfsort.worker.js', 'shelfsort.wasm', 'shelfsort.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // Straight from the server, past the browser's own cache, so the copy is this build's.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('shelfsort-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Every address of the page (?level=3, a shared link's keys) is the one page.
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
