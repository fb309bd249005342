// The page around the game: fits the picture to the window or the screen,
// shows the download's progress, tells the player in words when something
// goes wrong, keeps the keys and the touches for the game, gives a touch
// screen the buttons the keyboard has, keeps the player's files in the
// browser's storage and the page itself for starting with no network. Then
// it loads tessellux.js, emscripten's loader of the game, which takes its
// settings from the global Module.
//
// Each part is a section of its own below; the game's hooks into the page
// are gathered in window.Module at the end.
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  // Keys the browser would scroll the page with.
  const SCROLL_KEYS = new Set([
    'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'Spacebar',
    'PageUp', 'PageDown', 'Home', 'End',
  ]);

  const root = document.documentElement;
  const game = document.getElementById('game');
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const display = document.getElementById('display');
  const bar = document.getElementById('bar');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const loadingBar = document.getElementById('loading-bar');
  const fullscreenButton = document.getElementById('fullscreen');

  let running = false;
  let failed = false;

  // --- The picture's size ---------------------------------------------------
  //
  // The game draws 640 x 480 pixels into the canvas's 2D context (SDL's
  // software renderer). The page shows them as large as the room allows,
  // as the desktop game does (src/platform/sdl/Scaling.cpp): at a whole
  // multiple of the game's pixels in device pixels (every pixel a sharp
  // square) where that fills at least 85 % of the window's limiting side;
  // otherwise at the largest size that fits, the picture first enlarged with
  // sharp pixels to the next whole multiple and then filtered down, so that
  // every game pixel covers an even share of the screen. The enlarged copy
  // is the display canvas under the game's, drawn once each time the game
  // presents a frame; the game's canvas then stays on top, transparent, and
  // still takes the touches and the mouse.

  // A whole multiple is kept while it fills this share of the limiting side.
  const SHARP_SHARE = 0.85;
  // The largest side of the enlarged copy, in pixels.
  const LARGEST_COPY = 4096;
  // The gap between the picture and the bar, in CSS pixels (page.css).
  const GAP = 8;

  let displayContext = null;  // the copy's 2D context while the copy is shown
  let presentsHooked = false; // each frame the game presents reaches the copy

  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  // The picture in a room of roomWidth x roomHeight device pixels, in a
  // window whose widest 4:3 picture is limitWidth device pixels wide: its
  // size in device pixels, and how it is brought there.
  function planPicture(roomWidth, roomHeight, limitWidth) {
    let fitWidth = roomWidth;
    let fitHeight = Math.floor(roomWidth * HEIGHT / WIDTH);
    if (fitHeight > roomHeight) {
      fitHeight = roomHeight;
      fitWidth = Math.floor(roomHeight * WIDTH / HEIGHT);
    }
    const multiple = Math.floor(Math.min(roomWidth / WIDTH, roomHeight / HEIGHT));
    if (multiple >= 1 && WIDTH * multiple >= SHARP_SHARE * limitWidth) {
      return { width: WIDTH * multiple, height: HEIGHT * multiple, sharp: true, prescale: 1 };
    }
    const prescale = Math.min(Math.ceil(fitWidth / WIDTH), Math.floor(LARGEST_COPY / WIDTH));
    return { width: Math.max(1, fitWidth), height: Math.max(1, fitHeight), sharp: false, prescale: prescale };
  }

  // The room for the picture: the page less the notch's and the rounded
  // corners' insets (page.css pads the page with them) and less the bar,
  // put below the picture or beside it, whichever leaves the larger picture.
  function layOut(ratio) {
    const style = getComputedStyle(game);
    const width = game.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = game.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const limitWidth = Math.floor(Math.min(width, height * WIDTH / HEIGHT) * ratio);
    let best = null;
    for (const beside of [false, true]) {
      game.classList.toggle('beside', beside);
      const box = bar.getBoundingClientRect();
      const shown = box.width > 0 && box.height > 0;
      const roomWidth = Math.max(0, beside && shown ? width - box.width - GAP : width);
      const roomHeight = Math.max(0, !beside && shown ? height - box.height - GAP : height);
      const plan = planPicture(Math.floor(roomWidth * ratio), Math.floor(roomHeight * ratio), limitWidth);
      if (!best || plan.width > best.plan.width) best = { beside: beside, plan: plan };
    }
    game.classList.toggle('beside', best.beside);
    return best.plan;
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const plan = layOut(ratio);
    stage.style.setProperty('--canvas-width', plan.width / ratio + 'px');
    stage.style.setProperty('--canvas-height', plan.height / ratio + 'px');
    const copied = !plan.sharp && plan.prescale > 1 && presentsHooked;
    stage.classList.toggle('filtered', !plan.sharp && !copied);
    stage.classList.toggle('copied', copied);
    display.hidden = !copied;
    if (!copied) {
      displayContext = null;
      return;
    }
    if (display.width !== WIDTH * plan.prescale) {
      display.width = WIDTH * plan.prescale;
      display.height = HEIGHT * plan.prescale;
    }
    displayContext = display.getContext('2d', { alpha: false });
    displayContext.imageSmoothingEnabled = false;  // reset with each size
    copyPicture();
  }

  // The game's last frame, enlarged with sharp pixels into the copy.
  function copyPicture() {
    if (displayContext) displayContext.drawImage(canvas, 0, 0, display.width, display.height);
  }

  // SDL presents each frame with one putImageData on the canvas's 2D context
  // (Module.SDL2.ctx): the copy follows right after it. Without that context
  // (a renderer of another kind) the page filters the canvas itself.
  function hookPresents() {
    const context = window.Module.SDL2 && window.Module.SDL2.ctx;
    if (!context || typeof context.putImageData !== 'function') return;
    const put = context.putImageData;
    context.putImageData = function () {
      put.apply(this, arguments);
      copyPicture();
    };
    presentsHooked = true;
    fit();
  }

  // A change of the device pixel ratio (zoom, another screen) fires no
  // resize everywhere: a media query on the current ratio notices it.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    const changed = () => {
      query.removeEventListener('change', changed);
      fit();
      watchPixelRatio();
    };
    query.addEventListener('change', changed);
  }

  function watchSize() {
    watchPixelRatio();
    window.addEventListener('resize', fit);
    // A turn of the device: some browsers tell it before the resize.
    window.addEventListener('orientationchange', fit);
    if (screen.orientation) screen.orientation.addEventListener('change', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  }

  // --- Touch screens and the page's buttons ----------------------------------
  //
  // The bar beside or under the picture has buttons for what is no game key:
  // pause and settings send the game the keys the keyboard would (P, and S
  // on the title), as key events on the window, where SDL listens. On a
  // touch screen the keyboard's line gives way to "Tap to start" until a
  // game starts (Module.onGameStarted).

  // The keys the buttons press, as a keyboard reports them to SDL: the key,
  // its code (SDL's scancode) and its number (SDL's keycode).
  const BUTTON_KEYS = {
    p: { key: 'p', code: 'KeyP', keyCode: 80 },
    s: { key: 's', code: 'KeyS', keyCode: 83 },
  };
  // How long a button holds its key: a few of the game's frames, which read
  // the keys once each.
  const BUTTON_HOLD_MS = 100;

  function sendKey(type, key) {
    const event = new KeyboardEvent(type, { key: key.key, code: key.code, bubbles: true, cancelable: true });
    // Not settable through the constructor, and what SDL reads the keycode from.
    for (const name of ['keyCode', 'which']) {
      Object.defineProperty(event, name, { get: () => key.keyCode });
    }
    window.dispatchEvent(event);
  }

  function pressKey(name) {
    const key = BUTTON_KEYS[name];
    if (!key) return;
    sendKey('keydown', key);
    setTimeout(() => sendKey('keyup', key), BUTTON_HOLD_MS);
  }

  function isTouchScreen() {
    return navigator.maxTouchPoints > 0
      || Boolean(window.matchMedia && window.matchMedia('(any-pointer: coarse)').matches);
  }

  function markTouchScreen() {
    if (root.classList.contains('touch')) return;
    root.classList.add('touch');
    fit();
  }

  function gameStarted() {
    if (root.classList.contains('started')) return;
    root.classList.add('started');
    fit();
  }

  function watchButtons() {
    for (const button of bar.querySelectorAll('button[data-key]')) {
      button.addEventListener('click', () => {
        pressKey(button.dataset.key);
        canvas.focus();
      });
    }
    if (isTouchScreen()) root.classList.add('touch');
    // A touch screen not known as one until touched (some laptops).
    window.addEventListener('touchstart', markTouchScreen, { capture: true, passive: true, once: true });
  }

  // --- Fullscreen -------------------------------------------------------------

  function toggleFullscreen() {
    if (fullscreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      const request = game.requestFullscreen || game.webkitRequestFullscreen;
      const result = request.call(game);
      if (result && result.catch) result.catch(() => {});
    }
    canvas.focus();
  }

  function fullscreenChanged() {
    fullscreenButton.textContent = fullscreenElement() ? 'Leave fullscreen' : 'Fullscreen';
    fit();
    canvas.focus();
  }

  // --- Loading ----------------------------------------------------------------

  // emscripten reports the data's download as "Downloading data...
  // (1234/5678)", other steps in words, and "" once everything is in. The
  // bar and the percentage only grow.
  let shown = 0;
  function setStatus(text) {
    if (running || failed) return;
    const progress = /^Downloading[^(]*\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (progress && Number(progress[2]) > 0) {
      shown = Math.max(shown, Math.min(1, Number(progress[1]) / Number(progress[2])));
      loadingBar.style.width = (100 * shown).toFixed(1) + '%';
      loadingText.textContent = 'Loading… ' + Math.floor(100 * shown) + '%';
    } else if (text) {
      loadingText.textContent = text.replace(/\s*\(\d+\/\d+\)$/, '').replace(/\.\.\.$/, '…');
    } else {
      loadingBar.style.width = '100%';
      loadingText.textContent = 'Starting…';
    }
  }

  // What is left to do before the program starts: the data's files to
  // unpack, the WebAssembly to compile. Once the download is complete the
  // page says it is preparing.
  function monitorRunDependencies(left) {
    if (left > 0 && shown >= 1) setStatus('Preparing…');
  }

  // The measurements read these two: the program ready to start (downloads
  // in, WebAssembly compiled) and the first frame presented.
  function runtimeReady() {
    window.tesselluxRuntimeReady = performance.now();
  }

  function firstFrame() {
    window.tesselluxFirstFrame = performance.now();
    running = true;
    loading.hidden = true;
    hookPresents();
    // The page is kept for starting offline once the files that come after
    // the title are in, so that keeping it does not slow the music.
    downloadLaterFiles().then(laterFilesIn, laterFilesIn);
  }

  // --- Errors -----------------------------------------------------------------

  // Shows what went wrong over the picture: a title, a sentence for the
  // player, and the technical detail below it. The first error stays: what
  // follows is usually its consequence.
  function showError(title, text, detail) {
    if (failed) return;
    failed = true;
    loading.hidden = true;
    document.getElementById('error-title').textContent = title;
    document.getElementById('error-text').textContent = text;
    document.getElementById('error-detail').textContent = detail ? String(detail) : '';
    document.getElementById('error').hidden = false;
  }

  function cannotStart(detail) {
    const text = String(detail || '');
    if (/\.data\b|data file|NetworkError|Not Found|File not found/i.test(text)) {
      showError('The game could not start',
        'The game\'s data (tessellux.data) could not be downloaded. Check the connection and reload the page.',
        text);
    } else if (/wasm/i.test(text)) {
      showError('The game could not start',
        'The game\'s program (tessellux.wasm) could not be downloaded or started. Reload the page to try again.',
        text);
    } else {
      showError('The game could not start', 'Something went wrong while the game was starting. Reload the page to try again.', text);
    }
  }

  // --- Sound ---------------------------------------------------------------
  //
  // The game's audio, made while its files download: starting the browser's
  // audio takes a good part of a second, which would otherwise hold back
  // the title. SDL plays into this one (Module.SDL2.audioContext). Browsers
  // let it sound only after a user's gesture, and some mobile browsers only
  // at the end of a touch (touchend, pointerup), not at its start: the page
  // resumes it at each of them while it is not running, at the latest the Z
  // or the tap that starts a game (the title is silent); and again when the
  // page comes back from the background, where a phone may have stopped it.
  const SOUND_GESTURES = ['keydown', 'mousedown', 'touchstart', 'touchend', 'pointerup', 'click'];

  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    let context;
    try {
      context = new Context();
    } catch (error) {
      return;  // SDL tries again itself, and plays silently if it cannot.
    }
    window.Module.SDL2 = { audioContext: context };
    function resume() {
      // 'interrupted': Safari's state after a call or another app's sound.
      if (context.state === 'suspended' || context.state === 'interrupted') context.resume().catch(() => {});
    }
    for (const name of SOUND_GESTURES) window.addEventListener(name, resume, { capture: true, passive: true });
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') resume();
    });
  }

  // --- The screen stays on ---------------------------------------------------
  //
  // Playing a falling-block game is watching it: the page holds a screen
  // wake lock from the player's first gesture on (a key, a click, a tap)
  // for as long as the page is visible. The browser lets it go when the
  // page is hidden; it is asked for again when the page comes back. Where
  // the browser has none or refuses it (battery saver), the screen sleeps
  // as it would.
  const wakeLock = {
    wanted: false,
    held: null,     // the WakeLockSentinel while held
    asking: false,

    want() {
      if (this.wanted) return;
      this.wanted = true;
      this.ask();
    },

    ask() {
      if (!this.wanted || this.held || this.asking || !navigator.wakeLock
          || document.visibilityState !== 'visible') return;
      this.asking = true;
      navigator.wakeLock.request('screen').then((sentinel) => {
        this.asking = false;
        this.held = sentinel;
        root.dataset.wakeLock = 'held';
        sentinel.addEventListener('release', () => {
          this.held = null;
          delete root.dataset.wakeLock;
        });
      }, () => {
        this.asking = false;
      });
    },

    watch() {
      const want = () => this.want();
      for (const name of ['keydown', 'pointerup', 'touchend']) {
        window.addEventListener(name, want, { capture: true, passive: true });
      }
      document.addEventListener('visibilitychange', () => this.ask());
    },
  };

  // --- Starting with no network ----------------------------------------------
  //
  // A service worker (service-worker.js, written at build time with the
  // digest of every file of the page) keeps the page's files once the title
  // shows, so that the first visit is not slowed, and serves them from then
  // on, with no network if need be. A new build is installed in the
  // background and waits while a page of the game is open, so that a page
  // never mixes the files of two builds; it takes over at the next start of
  // the page once none is.

  function keepForOffline() {
    if (!navigator.serviceWorker || location.protocol === 'file:') return;
    // Refused where the browser keeps nothing (some private windows) or the
    // page is not served over HTTPS: the page then simply uses the network.
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.log('tessellux: the page is not kept for starting with no network (' + error + ')');
    });
  }

  // --- The files that come after the title -------------------------------------

  // The title needs neither the sounds of play nor the music nor the end
  // screens' jingles: the build leaves them out of tessellux.data and lists
  // them in Module.laterFiles ('Data/land.wav', ..., 'Data/mainBGM.ogg',
  // ...), plain files of the page's Data/ folder. Once the title shows they
  // are downloaded one after the other, in that order, and each is put
  // where the game reads it (/Data/...). The game asks whether a file is
  // still coming (Module.laterFile) and holds a start until the music
  // (Module.laterMusic) is in, saying when it waits (Module.onMusicWait),
  // while the page shows the download of the music and of what comes before
  // it. A file that cannot be downloaded is not there for the game, which
  // plays without it; the music's failure is said over the picture for a
  // while.
  const LATER_COMING = 1;
  const LATER_IN = 2;
  const LATER_FAILED = 3;
  const LATER_NOTE_SECONDS = 8;
  let laterFiles = null;     // page path -> { state, received, size }
  let musicWaiting = false;  // a start waits for the music
  let laterShown = '';       // what the loading box shows now: 'progress', 'note' or ''
  let laterNoteTimer = 0;

  function laterFileTable() {
    if (!laterFiles) {
      laterFiles = new Map();
      for (const path of window.Module.laterFiles || []) {
        laterFiles.set(path, { state: LATER_COMING, received: 0, size: 0 });
      }
    }
    return laterFiles;
  }

  // The page's path of a file as the game names it ('./Data/mainBGM.ogg').
  function pagePath(path) {
    return String(path).replace(/^\.?\/+/, '');
  }

  // Whether the game's file at path is still coming.
  function laterFileComing(path) {
    const file = laterFileTable().get(pagePath(path));
    return Boolean(file && file.state === LATER_COMING);
  }

  // The files a waiting start waits for: the music and those before it.
  function waitedFiles() {
    const files = [];
    for (const [path, file] of laterFileTable()) {
      files.push(file);
      if (path === window.Module.laterMusic) return files;
    }
    return [];
  }

  function joinParts(parts, length) {
    const bytes = new Uint8Array(length);
    let offset = 0;
    for (const part of parts) {
      bytes.set(part, offset);
      offset += part.length;
    }
    return bytes;
  }

  // The file's bytes, its progress noted as they come.
  function fetchLaterFile(path, file) {
    return fetch(path).then((response) => {
      if (!response.ok) throw new Error(path + ' answered ' + response.status + ' ' + response.statusText);
      // The length as sent, which is the file's unless the server compressed it.
      if (!response.headers.get('Content-Encoding')) file.size = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body) return response.arrayBuffer().then((buffer) => new Uint8Array(buffer));
      const reader = response.body.getReader();
      const parts = [];
      const next = () => reader.read().then((chunk) => {
        if (chunk.done) return joinParts(parts, file.received);
        parts.push(chunk.value);
        file.received += chunk.value.length;
        showMusicProgress();
        return next();
      });
      return next();
    });
  }

  function downloadLaterFile(path, file) {
    return fetchLaterFile(path, file).then((bytes) => {
      FS.writeFile('/' + path, bytes);
      file.state = LATER_IN;
    }).catch((error) => {
      file.state = LATER_FAILED;
      console.warn('tessellux: ' + path + ' could not be downloaded, the game goes on without it: ' + error);
      if (path !== window.Module.laterMusic) return;
      showLaterNote('The music could not be downloaded: the game plays without it.');
    });
  }

  // Once every file that comes after the title is in or has failed: the
  // time is noted (window.tesselluxLaterFilesIn, for the tests and the
  // measurements) and the page is kept for starting offline.
  function laterFilesIn() {
    window.tesselluxLaterFilesIn = performance.now();
    keepForOffline();
  }

  function downloadLaterFiles() {
    let chain = Promise.resolve();
    for (const [path, file] of laterFileTable()) chain = chain.then(() => downloadLaterFile(path, file));
    return chain;
  }

  function showLaterBox(text, share) {
    if (failed) return;
    loadingText.textContent = text;
    const track = document.getElementById('loading-track');
    track.hidden = share === null;
    if (share !== null) loadingBar.style.width = (100 * share).toFixed(1) + '%';
    loading.hidden = false;
  }

  function hideLaterBox() {
    clearTimeout(laterNoteTimer);
    laterShown = '';
    loading.hidden = true;
    document.getElementById('loading-track').hidden = false;
  }

  // While a start waits: how much of what it waits for is in (of the
  // files whose length is known by now).
  function showMusicProgress() {
    if (!musicWaiting || laterShown === 'note') return;
    let received = 0;
    let size = 0;
    for (const file of waitedFiles()) {
      received += file.state === LATER_COMING ? file.received : file.size;
      size += file.size;
    }
    const share = size > 0 ? Math.min(1, received / size) : 0;
    showLaterBox('Loading the music…' + (size > 0 ? ' ' + Math.floor(100 * share) + '%' : ''), share);
    laterShown = 'progress';
  }

  function showLaterNote(text) {
    showLaterBox(text, null);
    laterShown = 'note';
    clearTimeout(laterNoteTimer);
    laterNoteTimer = setTimeout(hideLaterBox, LATER_NOTE_SECONDS * 1000);
  }

  // The game's Module.onMusicWait(waiting).
  function musicWait(waiting) {
    musicWaiting = waiting;
    if (waiting) showMusicProgress();
    else if (laterShown === 'progress') hideLaterBox();
  }

  // The WebAssembly and the data package, asked for now, beside the loader
  // that asks for them: their downloads start a round trip and the loader's
  // own download sooner, and the loader's requests take these (a first
  // visit's title comes that much sooner).
  function preloadGameFiles() {
    for (const name of ['tessellux.wasm', 'tessellux.data']) {
      const link = document.createElement('link');
      link.rel = 'preload';
      link.as = 'fetch';
      link.href = name;
      link.crossOrigin = 'anonymous';
      if (name.endsWith('.wasm')) link.type = 'application/wasm';
      document.head.appendChild(link);
    }
  }

  // --- The player's files ------------------------------------------------------

  // The game keeps its records, settings and recordings in SDL's folder for
  // the player, /libsdl/tessellux/, in emscripten's file system, which lives
  // in memory. IndexedDB keeps them between visits (emscripten's IDBFS):
  // they are copied in before the game starts, and out again after every
  // change the game reports (Module.savePlayerFolder) and, should one still
  // wait, when the page is hidden or left. Without IndexedDB (storage
  // blocked, some private windows) the game plays on and keeps nothing.
  const PLAYER_FILES = '/libsdl';
  let storing = false;   // IndexedDB holds the player's files
  let saving = false;    // a copy to IndexedDB is under way
  let unsaved = false;   // a change no copy has taken yet

  function storageUnavailable(reason) {
    storing = false;
    console.warn('tessellux: records and settings will not be kept after this page closes:'
      + ' the browser\'s storage (IndexedDB) cannot be used (' + reason + ')');
  }

  function indexedDBReachable() {
    try {
      return Boolean(window.indexedDB);
    } catch (error) {
      return false;  // a browser that blocks storage may throw here
    }
  }

  // Before the game's main: the stored files, back in place. The game
  // starts once they are, or once it is clear that they cannot be.
  function loadPlayerFiles() {
    if (!indexedDBReachable()) {
      storageUnavailable('not available');
      return;
    }
    try {
      FS.mkdir(PLAYER_FILES);
      FS.mount(IDBFS, {}, PLAYER_FILES);
    } catch (error) {
      storageUnavailable(error);
      return;
    }
    Module.addRunDependency('player files');
    FS.syncfs(true, (error) => {
      if (error) storageUnavailable(error);
      else storing = true;
      Module.removeRunDependency('player files');
    });
  }

  // One copy at a time: a change made meanwhile is copied right after it.
  // A copy that fails leaves the change waiting for the next.
  function copyOut() {
    saving = true;
    unsaved = false;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) {
        unsaved = true;
        console.warn('tessellux: the player\'s files could not be stored: ' + error);
      } else if (unsaved) {
        copyOut();
      }
    });
  }

  function savePlayerFiles() {
    if (!storing) return;
    unsaved = true;
    if (!saving) copyOut();
  }

  function saveWaitingFiles() {
    if (storing && unsaved && !saving) copyOut();
  }

  // --- Start ------------------------------------------------------------------

  watchButtons();
  fit();
  watchSize();
  document.addEventListener('fullscreenchange', fullscreenChanged);
  document.addEventListener('webkitfullscreenchange', fullscreenChanged);

  if (document.fullscreenEnabled || document.webkitFullscreenEnabled) {
    fullscreenButton.addEventListener('click', toggleFullscreen);
  } else {
    fullscreenButton.hidden = true;
  }

  // The game listens for keys on the whole window; the page only keeps the
  // browser from scrolling with them.
  window.addEventListener('keydown', (event) => {
    if (SCROLL_KEYS.has(event.key)) event.preventDefault();
  }, { capture: true });
  // A click anywhere gives the keys back to the game (and selects no text);
  // the buttons take their click and give the keys back themselves.
  document.addEventListener('mousedown', (event) => {
    if (event.target.closest && event.target.closest('button')) return;
    event.preventDefault();
    canvas.focus();
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // A touch the system takes away (a call, a notification) reaches the game
  // as a plain lift, which would read as a tap: the game asks here which
  // lifts were such cancels (pageCancelledTouch). A touch starting afresh
  // with the same number is a new one.
  const cancelledTouches = new Set();
  window.addEventListener('touchcancel', (event) => {
    for (const touch of event.changedTouches) cancelledTouches.add(touch.identifier);
  }, { capture: true });
  window.addEventListener('touchstart', (event) => {
    for (const touch of event.changedTouches) cancelledTouches.delete(touch.identifier);
  }, { capture: true });
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    showError('The game stopped', 'The browser took the graphics away from the game. Reload the page to play again.');
  });
  canvas.focus();
  wakeLock.watch();

  if (typeof WebAssembly !== 'object') {
    showError('The game cannot run here', 'This browser cannot run WebAssembly, which the game needs.');
    return;
  }

  // Until the game draws, an uncaught error is the loading's failure (the
  // data package reports a failed download by throwing).
  function loadingFailed(event) {
    if (running) return;
    const reason = event.error || event.reason || event.message;
    cannotStart(reason && reason.message ? reason.message : reason);
  }
  window.addEventListener('error', loadingFailed);
  window.addEventListener('unhandledrejection', loadingFailed);

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveWaitingFiles();
  });
  window.addEventListener('pagehide', saveWaitingFiles);

  window.Module = {
    canvas: canvas,
    setStatus: setStatus,
    monitorRunDependencies: monitorRunDependencies,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      if (running) showError('The game stopped', 'The game met an error it cannot go on from:', what);
      else cannotStart(what);
    },
    preRun: [loadPlayerFiles],
    onRuntimeInitialized: runtimeReady,
    savePlayerFolder: savePlayerFiles,
    onFirstFrame: firstFrame,
    onGameStarted: gameStarted,
    cancelledTouches: cancelledTouches,
    laterFile: laterFileComing,
    onMusicWait: musicWait,
    onGameError: (text) => showError('The game stopped', 'The game met an error it cannot go on from:', text),
  };
  setStatus('Loading…');

  preloadGameFiles();
  const script = document.createElement('script');
  script.src = 'tessellux.js';
  script.async = true;
  script.onerror = () => showError('The game could not start',
    'The game\'s files could not be downloaded. Check the connection and reload the page.',
    'tessellux.js could not be loaded');
  document.body.appendChild(script);
  // Once the game's files are asked for.
  startAudio();
}());
