#!/usr/bin/env python3
"""Makes the web page keep itself for starting with no network (docs/web.md,
"Starting with no network"): copies Workbox's precaching scripts and their
licence into the page's folder and writes its service worker,
service-worker.js, from tools/web/service-worker.js with the list of every
file of the page and the SHA-256 digest of each in place of
self.__WB_MANIFEST.

    precache.py PAGE_FOLDER WORKER_SOURCE NODE_MODULES

PAGE_FOLDER is the page put together (every other file of it in place: run
last); NODE_MODULES holds the npm packages of package-lock.json
(scripts/deps.sh --web installs them). The worker is rewritten only when its
text changes.
"""

import base64
import hashlib
import json
import os
import shutil
import sys

WORKER = "service-worker.js"
# Workbox's scripts, in the order the worker imports them, each the
# production build its npm package ships.
WORKBOX_MODULES = ("workbox-core", "workbox-routing", "workbox-strategies", "workbox-precaching")
WORKBOX_FOLDER = "workbox"
PLACEHOLDER = "self.__WB_MANIFEST"


def copy_if_changed(source, target):
    with open(source, "rb") as new:
        data = new.read()
    write_if_changed(target, data)


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as old:
            if old.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as new:
        new.write(data)
    os.replace(path + ".tmp", path)


def copy_workbox(page, node_modules):
    for module in WORKBOX_MODULES:
        source = os.path.join(node_modules, module, "build", module + ".prod.js")
        if not os.path.isfile(source):
            sys.exit("precache.py: %s is missing: install the page's npm packages with"
                     " 'bash scripts/deps.sh --web'" % source)
        copy_if_changed(source, os.path.join(page, WORKBOX_FOLDER, module + ".prod.js"))
    copy_if_changed(os.path.join(node_modules, "workbox-precaching", "LICENSE"),
                    os.path.join(page, "licenses", "Workbox", "LICENSE.txt"))


def page_files(page):
    """Every file of the page but the worker and its own scripts, which the
    browser keeps with the worker: paths relative to the page, with '/'."""
    found = []
    for folder, folders, files in os.walk(page):
        folders.sort()
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), page).replace(os.sep, "/")
            if path != WORKER and not path.startswith(WORKBOX_FOLDER + "/") and not name.endswith(".tmp"):
                found.append(path)
    return found


def entry(page, path):
    digest = hashlib.sha256()
    with open(os.path.join(page, path), "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return {"url": path, "revision": digest.hexdigest(),
            "integrity": "sha256-" + base64.b64encode(digest.digest()).decode()}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    page, source, node_modules = sys.argv[1:]
    copy_workbox(page, node_modules)
    with open(source, encoding="utf-8") as file:
        worker = file.read()
    if worker.count(PLACEHOLDER) != 1:
        sys.exit("precache.py: %s must name %s exactly once" % (source, PLACEHOLDER))
    files = json.dumps([entry(page, path) for path in page_files(page)], indent=1)
    write_if_changed(os.path.join(page, WORKER), worker.replace(PLACEHOLDER, files).encode("utf-8"))


if __name__ == "__main__":
    main()
