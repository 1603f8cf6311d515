// What the page says about the program: while it loads, how much of it has
// come; nothing while it runs; in plain words what went wrong and what to do
// if it cannot load or run; that it has ended, and how to start it again.
// Runs before the program's script (index.js) and sets up its Module.
'use strict';

var canvas = document.getElementById('canvas');
var statusLine = document.getElementById('status');
var lastError = '';
var stopped = false;
function say(text) { statusLine.textContent = text; }
// A reason the viewer cannot start: said once, and nothing said after it.
function stop(text) {
  stopped = true;
  say(text);
}
var reload = 'Reload the page to start it again.';
// The program itself, beside this script in the page folder.
var kProgram = 'index.wasm';

// Opened from the file system the browser refuses to fetch the program: the
// folder must be served. The command names the folder the page is in.
function servingAdvice() {
  var folder = decodeURIComponent(location.pathname.replace(/\/[^\/]*$/, ''));
  if (/^\/[A-Za-z]:/.test(folder)) folder = folder.slice(1);  // file:///C:/...
  if (/[^\w\/.:\\-]/.test(folder)) folder = '"' + folder + '"';
  return 'This page must be served by a web server, not opened as a file: run ' +
         'python3 -m http.server -d ' + folder + ' 8000 and open http://localhost:8000/';
}

function megabytes(bytes) { return (bytes / 1e6).toFixed(1); }

// Fetches the program, saying how much of it has come, and compiles it as
// it comes where the browser can. Every failure ends in one plain line.
function loadProgram(imports, receiveInstance) {
  if (stopped) return {};
  if (location.protocol === 'file:') {
    stop(servingAdvice());
    return {};
  }
  say('Loading the viewer\u2026');
  fetch(kProgram, { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) {
      throw { plain: response.status === 404
        ? 'The viewer cannot start: its program file ' + kProgram + ' is not on the server ' +
          '(HTTP 404). Copy the whole page folder to the server, ' + kProgram + ' included.'
        : 'The viewer cannot start: the server refused ' + kProgram + ' (HTTP ' +
          response.status + '). Check that the server may send every file of the page folder.' };
    }
    var total = Number(response.headers.get('Content-Length')) || 0;
    // A compressed download's length is not the program's: no share then.
    if (response.headers.get('Content-Encoding')) total = 0;
    var loaded = 0;
    function progress() {
      say(total > 0
        ? 'Loading the viewer\u2026 ' + Math.min(99, Math.floor(100 * loaded / total)) + ' % (' +
          megabytes(loaded) + ' of ' + megabytes(total) + ' MB)'
        : 'Loading the viewer\u2026 ' + megabytes(loaded) + ' MB');
    }
    progress();
    var body = response.body;
    if (body && typeof TransformStream === 'function') {
      body = body.pipeThrough(new TransformStream({
        transform: function (chunk, controller) {
          loaded += chunk.byteLength;
          progress();
          controller.enqueue(chunk);
        }
      }));
    }
    var counted = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
    if (typeof WebAssembly.instantiateStreaming === 'function') {
      return WebAssembly.instantiateStreaming(counted, imports);
    }
    return counted.arrayBuffer().then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    });
  }).then(function (result) {
    if (stopped) return;
    say('Starting the viewer\u2026');
    receiveInstance(result.instance, result.module);
  }, function (failure) {
    stop(failure && failure.plain ? failure.plain : explain(failure));
  });
  return {};
}

// The plain words for a failure to fetch or compile the program.
function explain(failure) {
  var text = String(failure && failure.message || failure);
  if (/Content.Security.Policy|unsafe-eval/i.test(text)) {
    return 'The viewer cannot start: the server\'s Content-Security-Policy forbids ' +
           'WebAssembly. Allow it with script-src \'self\' \'wasm-unsafe-eval\'.';
  }
  if (failure instanceof WebAssembly.CompileError || failure instanceof WebAssembly.LinkError) {
    return 'The viewer cannot start: its program file ' + kProgram + ' is damaged or ' +
           'incomplete. Copy the whole page folder to the server again.';
  }
  if (failure instanceof TypeError) {
    return 'The viewer cannot start: its program file ' + kProgram + ' could not be ' +
           'fetched (the connection failed or was blocked). Check the connection and reload.';
  }
  return 'The viewer cannot start: ' + text + ' ' + reload;
}

var Module = {
  canvas: canvas,
  print: function () {},
  // The program's only output is its one line when it cannot go on.
  printErr: function (text) { lastError = text; },
  instantiateWasm: loadProgram,
  onRuntimeInitialized: function () { if (!stopped) say(''); },
  onExit: function (code) {
    document.title = 'DornavelVVA viewer (ended)';
    say(code === 0 ? 'The viewer has ended. ' + reload
                   : lastError + '\nThe viewer has stopped. ' + reload);
  },
  onAbort: function (what) {
    if (stopped) return;
    say((lastError || String(what)) + '\nThe viewer has stopped. ' + reload);
  }
};

// No menu over the picture: its right button is the program's.
canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
// The keys of the caption work at once: the picture holds the focus from
// the start and takes it back on a click.
canvas.focus();
canvas.addEventListener('mousedown', function () { canvas.focus(); });
// SDL 2.26's web backend counts the keypad's keys among the navigation
// keys (its F1-F15 range spans their codes) and cancels their keydown, so
// the browser never types their characters. Their keydown is kept from
// SDL, so that they type + - * / . as on the desktop, where the program
// takes the characters, not the keys. Registered before SDL's listeners,
// in the capture phase, it runs first; with an SDL that types them, it
// changes nothing.
window.addEventListener('keydown', function (event) {
  if (event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD && event.key.length === 1 &&
      !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.stopImmediatePropagation();
  }
}, true);
if (typeof WebAssembly !== 'object') {
  // The program's script stops at once without WebAssembly; the page has
  // said why, so its stop is not reported again as a script error.
  stop('This browser cannot run WebAssembly, which the viewer needs: open the page in a ' +
       'current browser.');
  Module = { canvas: canvas, onAbort: function () {}, printErr: function () {} };
  window.addEventListener('error', function (event) { event.preventDefault(); });
} else if (location.protocol === 'file:') {
  stop(servingAdvice());
}
