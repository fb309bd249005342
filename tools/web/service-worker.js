// The page's service worker: keeps every file of the page in the browser's
// Cache Storage, so that the page starts with no network after one visit,
// and serves them from there (docs/web.md, "Starting with no network").
// Workbox's precaching does the keeping, the serving and the moving from
// one build to the next; its scripts are copied beside this one at build
// time (tools/web/precache.py), never fetched from elsewhere.
//
// - Every file is listed with the SHA-256 digest of its bytes, written in
//   at build time: a new build installs in the background, downloading only
//   the files whose digest changed (each checked against its digest by the
//   browser as it arrives), and waits while a page of the game runs; it
//   takes over when no page of the game is open, or when the page starting
//   asks it to and is the only one (page.js, takeNewBuild).
// - A kept file is served only while its bytes match its digest: one that
//   is missing or damaged is fetched again, kept, and served.
// - Where the browser refuses to keep the files (no room: a quota error,
//   some private windows), the install fails and the page keeps using the
//   network.
'use strict';

importScripts('workbox/workbox-core.prod.js', 'workbox/workbox-routing.prod.js',
  'workbox/workbox-strategies.prod.js', 'workbox/workbox-precaching.prod.js');

// Every file of the page: [{url, revision: SHA-256 in hex, integrity}].
const FILES = self.__WB_MANIFEST;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Workbox keeps each file under its URL with its revision (the digest) as
// the parameter __WB_REVISION__: a kept copy whose bytes do not match it
// counts as missing, which makes Workbox fetch the file again (with its
// integrity) and keep the new copy.
const checkDigest = {
  async cachedResponseWillBeUsed({ request, cachedResponse }) {
    if (!cachedResponse) return null;
    const digest = new URL(request.url).searchParams.get('__WB_REVISION__');
    if (!digest) return cachedResponse;
    const body = await cachedResponse.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== digest) return null;
    return new Response(body, {
      status: cachedResponse.status,
      statusText: cachedResponse.statusText,
      headers: cachedResponse.headers,
    });
  },
};

// The page has just downloaded its files itself when the worker first keeps
// them: a request that asks the server whether a file changed lets the
// browser's HTTP cache give it again when it has not (a static host answers
// 304), so that a first visit does not download everything twice. The
// bytes are checked against their digest all the same (integrity).
const askServer = {
  async requestWillFetch({ request }) {
    return new Request(request, { cache: 'no-cache' });
  },
};

workbox.precaching.addPlugins([checkDigest, askServer]);
workbox.precaching.precacheAndRoute(FILES, { directoryIndex: 'index.html' });

// The page starting asks a waiting build to take over; it does when that
// page is the only one of the game, so that no running page ever mixes the
// files of two builds. The answer says whether it does.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over' || !event.ports[0]) return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((pages) => {
    const alone = pages.length <= 1;
    event.ports[0].postMessage(alone);
    if (alone) return self.skipWaiting();
    return undefined;
  }));
});
