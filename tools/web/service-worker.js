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
//   browser as it arrives), and waits while a page of the game is open; it
//   takes over at the next start once none is (no skipWaiting, no
//   clients.claim).
// - A kept file is served only while its bytes match its digest: one that
//   is missing or damaged is fetched again, kept, and served (Workbox alone
//   would not keep it again for the page's scripts and style, which are
//   requested without CORS).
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

// Each file's integrity, by its address.
const INTEGRITY = new Map(FILES.map((file) => [new URL(file.url, self.location).href, file.integrity]));

// Workbox keeps each file under its URL with its revision (the digest) as
// the parameter __WB_REVISION__. A kept copy is used only while its bytes
// match that digest; a copy that is missing or damaged is fetched again
// (checked against the digest as it arrives: integrity), kept in its place,
// and used. Should that fetch fail, Workbox goes to the network itself.
const checkDigest = {
  async cachedResponseWillBeUsed({ cacheName, request, cachedResponse }) {
    const address = new URL(request.url);
    const digest = address.searchParams.get('__WB_REVISION__');
    if (!digest) return cachedResponse || null;
    if (cachedResponse) {
      const body = await cachedResponse.arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', body)) === digest) {
        return new Response(body, {
          status: cachedResponse.status,
          statusText: cachedResponse.statusText,
          headers: cachedResponse.headers,
        });
      }
    }
    address.searchParams.delete('__WB_REVISION__');
    try {
      const response = await fetch(address.href, {
        integrity: INTEGRITY.get(address.href), cache: 'no-cache', credentials: 'same-origin',
      });
      if (!response.ok) return null;
      await (await caches.open(cacheName)).put(request, response.clone());
      return response;
    } catch (error) {
      return null;
    }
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
