// What the page says about the program: while it loads, how much of it has
// come; nothing while it runs; in plain words what went wrong and what to do
// if it cannot load or run; that it has ended, and how to start it again.
// It starts the program (the factory createViewer of index.js, which runs
// first) and starts it anew on "Start again"; it shares the keyboard with
// the browser, gives touch the pointer's meaning and works the controls.
'use strict';

var canvas = document.getElementById('canvas');
var statusLine = document.getElementById('status');
var restart = document.getElementById('restart');
var controls = document.querySelectorAll('#controls button');
var titleText = document.querySelector('title').textContent;
var lastError = '';
var stopped = false;
// The running program's Module while it runs, null before and after.
var viewer = null;
// The program compiled once, for every start after the first.
var compiled = null;
function say(text) { statusLine.textContent = text; }
// A reason the viewer cannot start: said once, and nothing said after it.
function stop(text) {
  stopped = true;
  say(text);
}
var reload = 'Reload the page to start it again.';
var ended = 'The viewer has ended. Press \u201cStart again\u201d to start it anew.';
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
  if (compiled) {
    say('Starting the viewer\u2026');
    WebAssembly.instantiate(compiled, imports).then(function (instance) {
      receiveInstance(instance, compiled);
    }, function (failure) {
      stop(explain(failure));
    });
    return {};
  }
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
    compiled = result.module;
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

function enableControls(on) {
  for (var i = 0; i < controls.length; ++i) controls[i].disabled = !on;
}

// Starts the program, a fresh instance of it each time: an ended runtime
// does not start again.
function startViewer() {
  lastError = '';
  var module = {
    canvas: canvas,
    print: function () {},
    // The program's only output is its one line when it cannot go on.
    printErr: function (text) { lastError = text; },
    instantiateWasm: loadProgram,
    onRuntimeInitialized: function () {
      if (stopped) return;
      say('');
      viewer = module;
      enableControls(true);
    },
    // Once the program has put its first frame on the canvas (main has run
    // up to its loop) and the browser has shown it.
    postRun: function () {
      requestAnimationFrame(function () {
        setTimeout(function () { offer2xFrames(module); }, 0);
      });
    },
    onExit: function (code) {
      viewer = null;
      enableControls(false);
      document.title = 'DornavelVVA viewer (ended)';
      say(code === 0 ? ended : lastError + '\nThe viewer has stopped. ' + ended);
      restart.hidden = false;
      restart.focus();
    },
    onAbort: function (what) {
      viewer = null;
      enableControls(false);
      if (stopped) return;
      say((lastError || String(what)) + '\nThe viewer has stopped. ' + reload);
    }
  };
  // Its failures are told by the handlers above.
  createViewer(module).catch(function () {});
}

// The 2x frames, for a screen with more device pixels than CSS pixels: the
// canvas then holds as many pixels as the screen shows it with, and the
// picture is as sharp as the screen. They are a file of
// their own, fetched once the first frame shows and only where the program
// asks for them (a ratio that it lays out as 1 never fetches them), and
// kept for a start again. Without them the picture shows at its own size,
// scaled by the browser; the page says why and goes on.
var kFramePack2x = 'frames-2x.pack';
var frames2x = null;  // their bytes, once fetched
var fetching2xFrames = false;
function frames2xRefused(why) {
  say('The sharper pictures for this screen cannot be shown (' + why + '); the viewer ' +
      'goes on at its own size.');
}
function offer2xFrames(module) {
  if (viewer !== module || !module._VvaPageWants2xFrames()) return;
  if (frames2x) {
    give2xFrames(module);
    return;
  }
  if (fetching2xFrames) return;
  fetching2xFrames = true;
  fetch(kFramePack2x, { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw { plain: kFramePack2x + ': HTTP ' + response.status };
    return response.arrayBuffer();
  }).then(function (bytes) {
    frames2x = new Uint8Array(bytes);
    fetching2xFrames = false;
    if (viewer) give2xFrames(viewer);
  }, function (failure) {
    // Tried again on the next change of ratio or start.
    fetching2xFrames = false;
    if (viewer === module) {
      frames2xRefused(failure && failure.plain ? failure.plain
                                               : kFramePack2x + ' could not be fetched');
    }
  });
}
// Hands the program the 2x frames, in memory it then owns.
function give2xFrames(module) {
  var at = module._malloc(frames2x.length);
  if (!at) {
    frames2xRefused('not enough memory');
    return;
  }
  module.HEAPU8.set(frames2x, at);
  var refused = module.UTF8ToString(module._VvaPage2xFrames(at, frames2x.length));
  if (refused) frames2xRefused(kFramePack2x + ': ' + refused);
}

// The ratio of device to CSS pixels changes with the page's zoom and when
// the browser's window moves to a screen of another scale: the program then
// lays the picture out anew for it, and the 2x frames are fetched if
// they are wanted now and were not before. A media query matches the ratio
// of the moment only, so each change listens for the next ratio's end. A
// zoom also resizes the page's viewport, which every browser reports.
var watchedRatio = 0;
var ratioQuery = null;
function watchRatio() {
  watchedRatio = devicePixelRatio;
  if (typeof matchMedia !== 'function') return;
  if (ratioQuery) ratioQuery.removeEventListener('change', ratioMayHaveChanged);
  ratioQuery = matchMedia('(resolution: ' + watchedRatio + 'dppx)');
  ratioQuery.addEventListener('change', ratioMayHaveChanged);
}
function ratioMayHaveChanged() {
  if (devicePixelRatio === watchedRatio) return;
  watchRatio();
  if (!viewer) return;
  viewer._VvaPageScaleChanged();
  offer2xFrames(viewer);
}
watchRatio();
window.addEventListener('resize', ratioMayHaveChanged);

restart.addEventListener('click', function () {
  restart.hidden = true;
  document.querySelector('title').textContent = titleText;
  say('Starting the viewer\u2026');
  canvas.focus();
  startViewer();
});

// The controls send what their keys send.
function sendKey(event) {
  if (!viewer) return;
  var key = event.currentTarget.getAttribute('data-key');
  viewer._VvaPageKey(key === 'Escape' ? 27 : key.charCodeAt(0));
  // After a click or a tap the keys go on to the picture; a control worked
  // from the keyboard keeps the focus.
  if (event.detail > 0) canvas.focus();
}
for (var i = 0; i < controls.length; ++i) controls[i].addEventListener('click', sendKey);

// No menu over the picture: its right button is the program's.
canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
// The keys of the caption work at once: the picture holds the focus from
// the start and takes it back on a click.
canvas.focus();
canvas.addEventListener('mousedown', function () { canvas.focus(); });

// The keyboard is shared with the browser. The program listens on the
// picture alone (src/ui/web/platform.cpp), so it hears keys only while the picture
// has the focus; and of those only its own: the caption's characters, typed
// or from the keypad, and Esc. Every other key, Tab, the browser's
// shortcuts, the arrows, is kept from the program here, before its
// listeners, and does what it does in the browser: it is never cancelled.
function viewersKey(event) {
  if (event.metaKey) return false;
  if ((event.ctrlKey || event.altKey) && !event.getModifierState('AltGraph')) return false;
  return event.key === 'Escape' || (event.key.length === 1 && '+-*/,. '.indexOf(event.key) >= 0);
}
function sortKey(event) {
  if (event.target !== canvas) return;
  if (!viewersKey(event)) {
    event.stopImmediatePropagation();
    return;
  }
  // SDL 2.26's web backend counts the keypad's keys among the navigation
  // keys (its F1-F15 range spans their codes) and cancels their keydown, so
  // the browser never types their characters. Their keydown is kept from
  // SDL, so that they type + - * / . as on the desktop, where the program
  // takes the characters, not the keys. With an SDL that types them, it
  // changes nothing.
  if (event.type === 'keydown' && event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD) {
    event.stopImmediatePropagation();
  }
}
// Registered in the capture phase on the window, these run before the
// program's listeners on the picture.
window.addEventListener('keydown', sortKey, true);
window.addEventListener('keypress', sortKey, true);
window.addEventListener('keyup', sortKey, true);

// Touch on the picture has the pointer's meaning: a tap is a click (turning
// by hand on or off), a drag moves the pointer (the speed, or the steps
// when turning by hand) and clicks nothing. SDL's own touch handling would
// press the button at every touch, so that every drag toggled and a double
// tap ended the program: it never sees the touches. The page moves SDL's
// pointer with mouse moves on the picture, which SDL scales from the
// picture's size on the page to its own pixels, and has the program click
// once for a tap (VvaPageTap: never counted into a double click).
// Cancelling the touches keeps the page from scrolling or zooming under the
// finger and the browser from making mouse clicks of them.
var kTapTravel = 10;  // CSS pixels a finger may wander and still tap
var kTapTime = 500;   // milliseconds a tap may last
var finger = null;    // the one finger followed on the picture
function touchOf(list, id) {
  for (var i = 0; i < list.length; ++i) {
    if (list[i].identifier === id) return list[i];
  }
  return null;
}
function movePointer(touch) {
  canvas.dispatchEvent(new MouseEvent('mousemove', {
    clientX: touch.clientX, clientY: touch.clientY, bubbles: true, cancelable: true, view: window
  }));
}
function onTouch(event) {
  if (event.target !== canvas || !viewer) return;
  event.stopImmediatePropagation();
  event.preventDefault();
  if (event.type === 'touchstart') {
    canvas.focus();
    // A second finger makes no tap; the first one goes on moving.
    if (finger || event.touches.length > 1) {
      if (finger) finger.tap = false;
      return;
    }
    var first = event.changedTouches[0];
    finger = { id: first.identifier, x: first.clientX, y: first.clientY, time: event.timeStamp,
               moved: false, tap: true };
    return;
  }
  if (!finger) return;
  var touch = touchOf(event.changedTouches, finger.id);
  if (!touch) return;
  if (event.type === 'touchmove') {
    if (!finger.moved &&
        Math.abs(touch.clientX - finger.x) + Math.abs(touch.clientY - finger.y) > kTapTravel) {
      finger.moved = true;
    }
    if (finger.moved) movePointer(touch);
    return;
  }
  if (event.type === 'touchend' && finger.tap && !finger.moved &&
      event.timeStamp - finger.time < kTapTime) {
    movePointer(touch);
    viewer._VvaPageTap();
  }
  finger = null;
}
['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
  window.addEventListener(type, onTouch, { capture: true, passive: false });
});

if (typeof WebAssembly !== 'object') {
  stop('This browser cannot run WebAssembly, which the viewer needs: open the page in a ' +
       'current browser.');
} else if (location.protocol === 'file:') {
  stop(servingAdvice());
} else if (typeof createViewer !== 'function') {
  stop('The viewer cannot start: its script index.js is not on the server or could not be ' +
       'fetched. Copy the whole page folder to the server, index.js included.');
} else {
  startViewer();
}
