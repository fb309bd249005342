// The page around the game: fits the picture to the window, shows the
// download's progress, tells the player in words when something goes wrong,
// keeps the keys for the game and the player's files in the browser's
// storage. Then it loads tessellux.js, emscripten's loader of the game, which
// takes its settings from the global Module.
'use strict';

(function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  // Keys the browser would scroll the page with.
  const SCROLL_KEYS = new Set([
    'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'Spacebar',
    'PageUp', 'PageDown', 'Home', 'End',
  ]);

  const game = document.getElementById('game');
  const canvas = document.getElementById('canvas');
  const bar = document.getElementById('bar');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const loadingBar = document.getElementById('loading-bar');
  const fullscreenButton = document.getElementById('fullscreen');

  let running = false;
  let failed = false;

  // --- The picture's size ---------------------------------------------------

  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  // The largest whole multiple of the game's pixels in device pixels that
  // fits; when not even one does, the largest size that fits.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const barHeight = fullscreenElement() ? 0 : bar.getBoundingClientRect().height + 8;
    const width = window.innerWidth;
    const height = Math.max(0, window.innerHeight - barHeight);
    const whole = Math.floor(Math.min(width * ratio / WIDTH, height * ratio / HEIGHT));
    let cssWidth;
    let cssHeight;
    if (whole >= 1) {
      cssWidth = WIDTH * whole / ratio;
      cssHeight = HEIGHT * whole / ratio;
    } else {
      const scale = Math.min(width / WIDTH, height / HEIGHT);
      cssWidth = Math.max(1, Math.floor(WIDTH * scale));
      cssHeight = Math.max(1, Math.floor(HEIGHT * scale));
    }
    canvas.style.setProperty('--canvas-width', cssWidth + 'px');
    canvas.style.setProperty('--canvas-height', cssHeight + 'px');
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
    downloadLaterFiles();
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

  // --- Start ------------------------------------------------------------------

  fit();
  watchPixelRatio();
  window.addEventListener('resize', fit);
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
  // A click anywhere gives the keys back to the game (and selects no text).
  document.addEventListener('mousedown', (event) => {
    if (event.target === fullscreenButton) return;
    event.preventDefault();
    canvas.focus();
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    showError('The game stopped', 'The browser took the graphics away from the game. Reload the page to play again.');
  });
  canvas.focus();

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

  // --- Sound ---------------------------------------------------------------

  // The game's audio, made while its files download: starting the browser's
  // audio takes a good part of a second, which would otherwise hold back
  // the title. SDL plays into this one (Module.SDL2.audioContext). Browsers
  // let it sound only after a key press or a click: it is resumed at the
  // first, at the latest the Z that starts a game (the title is silent).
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
    const events = ['keydown', 'mousedown', 'touchstart'];
    function resume() {
      if (context.state !== 'suspended') return;
      context.resume().then(() => {
        for (const name of events) window.removeEventListener(name, resume, true);
      }, () => {});
    }
    for (const name of events) window.addEventListener(name, resume, true);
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

  function downloadLaterFiles() {
    let chain = Promise.resolve();
    for (const [path, file] of laterFileTable()) chain = chain.then(() => downloadLaterFile(path, file));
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
