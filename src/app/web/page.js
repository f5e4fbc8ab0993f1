// The page's side of the game: the WebGL 2 check, the loading bar, the canvas kept at its shown
// size in device pixels, the address's query as the game's flags, then the game's own scripts.
(function () {
  'use strict';
  var panel = document.getElementById('panel');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function fail(text) {
    panel.style.display = 'flex';
    document.getElementById('bar').style.display = 'none';
    message.textContent = text;
    window.hmPage.failed = text;
  }

  // What the page's test reads: when the menu showed, and why the page failed if it did.
  window.hmPage = { started: performance.now(), ready: 0, failed: '' };

  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fail('This browser cannot show the game: it needs WebGL 2, which is switched off or ' +
         'missing here. Try an up-to-date Chrome, Firefox or Safari.');
    return;
  }

  // Phones have screens three pixels to the point; past two the picture costs far more than it
  // shows, so the canvas stops there.
  function fit() {
    var scale = Math.min(window.devicePixelRatio || 1, 2);
    var width = Math.max(1, Math.round(canvas.clientWidth * scale));
    var height = Math.max(1, Math.round(canvas.clientHeight * scale));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }
  window.addEventListener('resize', fit);
  fit();

  // A phone's browser grants full screen and a locked orientation only inside a tap; the first
  // one asks for both, and a refusal leaves the page as it is.
  function takeScreen() {
    document.removeEventListener('touchend', takeScreen, true);
    var root = document.documentElement;
    var ask = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!ask || document.fullscreenElement)
      return;
    Promise.resolve(ask.call(root, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  document.addEventListener('touchend', takeScreen, true);

  // ?world=Hill&generator=Flat&world-seed=2 becomes --world Hill --generator Flat ...
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (key === 'data-dir' || key === 'script')
      return;
    args.push('--' + key);
    if (value !== '')
      args.push(value);
  });

  var downloads = {};
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The data package reports "Downloading data... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        fill.style.width = Math.min(100, 100 * Number(m[1]) / Number(m[2])) + '%';
        message.textContent = 'Downloading the world… ' +
          Math.round(Number(m[1]) / 1048576) + ' of ' + Math.round(Number(m[2]) / 1048576) + ' MB';
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0) {
        fill.style.width = '100%';
        message.textContent = 'Starting…';
      }
    },
    onRuntimeInitialized: function () {
      panel.style.display = 'none';
      window.hmPage.ready = performance.now();
      canvas.focus();
    },
    hmFail: fail,
    onAbort: function (what) { fail('The game stopped: ' + what); },
  };

  function load(src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () { fail('Part of the game did not download (' + src + ').'); };
    document.body.appendChild(script);
  }
  // Served cross-origin isolated, the page has shared memory and plays the threaded build,
  // whose workers generate and mesh chunks; elsewhere the main thread does it in slices.
  window.hmPage.threaded = window.crossOriginIsolated === true;
  load('pako.es5.min.js');
  load('hollowmere-data.js');
  load(window.hmPage.threaded ? 'hollowmere-mt.js' : 'hollowmere.js');
})();
