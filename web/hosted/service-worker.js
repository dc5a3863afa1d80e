// Keeps the hosted page's own files for a start without the network. The
// cache's name is the program's version and the files' digest, written in by
// make_hosted.py: a new release changes this file, the browser installs it
// anew, and its cache replaces the old one.

// A copy in another folder of the same server keeps a cache of its own.
const Scope = self.registration.scope;
const CacheName = '@CACHE_NAME@ ' + Scope;
const PageFiles = [
  './',
  'index.html',
  'manifest.webmanifest',
  'icons/geschenk-simulation-192.png',
  'icons/geschenk-simulation-512.png',
];

// The files from the server itself, past the browser's HTTP cache: a server
// that sends no Cache-Control (default Apache and nginx) lets the browser
// keep the last release's files for weeks by their age, and the new cache
// would be filled with the old page.
self.addEventListener('install', (event) => {
  const requests = PageFiles.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

// This folder's other releases' caches go; other folders' and programs' stay.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => names.filter((name) => name.endsWith(' ' + Scope) && name !== CacheName))
      .then((old) => Promise.all(old.map((name) => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

// The cache first, so that the page starts the same with or without the
// network; what it does not hold (the licences beside the page) comes from
// the server.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches
      .open(CacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(event.request))
  );
});
