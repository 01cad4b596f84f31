// The page's service worker: after one visit the page starts with no network. Every file of one
// build sits in a cache named by that build (scripts/build-web.sh writes BUILD, a hash of the
// site's files, and FILES when it copies this file), so a page always runs one build whole. A new
// build on the server is a new sw.js: the browser installs it beside the running one, the page
// says an update is ready, and it takes over when the player taps that or when every tab of the
// old build is gone.
const BUILD = "@BUILD@";
const FILES = "@FILES@".split(" ");
const CACHE = "vantile-" + BUILD;
// Made by the server, not the build (and absent on a plain static host): from the network while
// there is one, else its last copy.
const SETTINGS = "vantile-web.json";

self.addEventListener("install", (event) => {
    // Past the HTTP cache, so a new build never takes an old file.
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"})))));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(names.filter((n) => n.startsWith("vantile-") && n !== CACHE)
                                                         .map((n) => caches.delete(n))))
                        .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
    if (event.data === "take-update") self.skipWaiting();
});

function fromCache(request) {
    return caches.open(CACHE).then((cache) => cache.match(request, {ignoreVary: true}));
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== "GET" || url.origin !== self.location.origin) return;
    const scope = new URL(self.registration.scope);
    const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
    if (request.mode === "navigate") {
        event.respondWith(fromCache("index.html").then((r) => r || fetch(request)));
    } else if (name === SETTINGS) {
        event.respondWith(fetch(request)
                              .then((r) => {
                                  if (r.ok) {
                                      const copy = r.clone();
                                      event.waitUntil(caches.open(CACHE).then((c) => c.put(SETTINGS, copy)));
                                  }
                                  return r;
                              })
                              .catch(() => fromCache(SETTINGS).then((r) => r || Response.error())));
    } else if (name !== null && FILES.includes(name)) {
        event.respondWith(fromCache(request).then((r) => r || fetch(request)));
    }
    // Everything else (the record routes) goes to the network untouched.
});
