// The check program runs under node, which has no Web Audio and no page.
// SDL's browser audio output needs an AudioContext to open its device,
// emscripten's hook that resumes it at the first key press needs a
// document, and SDL asks the navigator about the browser: these stand-ins accept everything and play nothing, so that the
// mixer opens and the sound decoders are put to work.
if (typeof AudioContext === 'undefined') {
  globalThis.AudioContext = class {
    constructor() { this.sampleRate = 44100; this.currentTime = 0; this.state = 'running'; this.destination = {}; }
    createScriptProcessor() { return { connect() {}, disconnect() {} }; }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  };
}
if (typeof document === 'undefined') {
  globalThis.document = { getElementById() { return null; }, addEventListener() {}, removeEventListener() {} };
}
if (typeof navigator === 'undefined') {
  globalThis.navigator = { userAgent: 'node', getGamepads() { return []; } };
}
