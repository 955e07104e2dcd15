// The web edition's service worker: Workbox's precache of the site's files and its route to
// them. The build bundles it with Workbox and puts the list of files in place of
// self.__WB_MANIFEST (web/sw/genera.cjs).
import { clientsClaim, setCacheNameDetails } from 'workbox-core';
import { addPlugins, precacheAndRoute } from 'workbox-precaching';
import { registerRoute } from 'workbox-routing';
import { CacheFirst } from 'workbox-strategies';

// Workbox waits on a handler's promises with Promise.allSettled, which Safari before 13 and
// Chrome before 76 lack: there it is given here (it is only called once the worker runs).
if (typeof Promise.allSettled !== 'function') {
    Promise.allSettled = (promesse) =>
        Promise.all(
            Array.from(promesse, (promessa) =>
                Promise.resolve(promessa).then(
                    (value) => ({ status: 'fulfilled', value }),
                    (reason) => ({ status: 'rejected', reason }),
                ),
            ),
        );
}

// The cache is named after the app and the worker's scope: a copy in another folder of the
// same server, or another app, keeps caches of its own.
setCacheNameDetails({ prefix: 'bilurna' });

// A new version takes over as soon as it has stored every file: the next opening runs it. The
// page loads nothing after its start, so the running one is not disturbed.
self.skipWaiting();
clientsClaim();

// Workbox fetches a file kept by its revision (index.html, the licences) past the browser's
// cache, and so index.html a second time right after the page has fetched it. Asked to
// revalidate instead, the server answers "not modified" for the copy the browser has, or sends
// the new one: either way the precache stores what the server holds now.
addPlugins([
    {
        requestWillFetch: async ({ request }) =>
            request.cache === 'reload' ? new Request(request, { cache: 'no-cache' }) : request,
    },
]);

// Workbox would delete every precache whose name merely contains this scope, and so the cache
// of a copy in a folder inside this one: no cleanupOutdatedCaches. Its precache removes the
// entries of older versions from its own cache anyway.
precacheAndRoute(self.__WB_MANIFEST, {
    // index.html?classe=3B is index.html: a school may give each class its own link.
    ignoreURLParametersMatching: [/.*/],
    directoryIndex: 'index.html',
});

// The module's other forms, which a page loads only where the .wasm cannot serve (its
// WebAssembly as base64, the module as JavaScript), are not precached: a first visit would
// fetch them for nothing. A page that needed one keeps it, so it starts offline too, in
// Workbox's runtime cache, named after the scope as the precache is. Each is named by its
// revision, so a kept one is never stale, and a new revision replaces the old one.
const UnaRevisione = {
    cacheDidUpdate: async ({ cacheName, request }) => {
        const cache = await caches.open(cacheName);
        const percorso = new URL(request.url).pathname;
        for (const vecchia of await cache.keys()) {
            if (vecchia.url !== request.url && new URL(vecchia.url).pathname === percorso) {
                await cache.delete(vecchia);
            }
        }
    },
};
registerRoute(
    ({ url }) =>
        url.origin === self.location.origin && /\/bilurna-(wasm|js)\.js$/.test(url.pathname),
    new CacheFirst({ plugins: [UnaRevisione] }),
);
