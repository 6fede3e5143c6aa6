// The page around the game: the loading screen while the resources download, the Back keys of
// television remotes that the browser does not name, the tab's visibility, and the cloud-save login
// form.
'use strict';
(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');

  function showProgress(text) {
    // The runtime reports downloads as "… (done/total)".
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) {
      var share = Number(m[1]) / Number(m[2]);
      fill.style.width = (100 * share).toFixed(1) + '%';
      status.textContent = 'Loading… ' + Math.round(100 * share) + ' % of ' +
        (Number(m[2]) / 1048576).toFixed(1) + ' MB';
      window.kelvaneProgress = share;
    } else if (text) {
      status.textContent = text;
    }
  }

  window.Module = {
    canvas: canvas,
    setStatus: showProgress,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      loading.classList.add('hidden');
      document.getElementById('cloud-button').classList.remove('hidden');
      canvas.focus();
      window.kelvaneReady = true;
    },
    onAbort: function (what) {
      loading.classList.remove('hidden');
      status.textContent = 'The game stopped: ' + what;
    },
  };

  // The canvas takes the keys; a touch or click on it takes them back from the form.
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });

  // webOS (461), Tizen (10009) and others send Back under names SDL does not map.
  function isBack(event) {
    return event.keyCode === 461 || event.keyCode === 10009 || event.key === 'GoBack' ||
      event.key === 'BrowserBack';
  }
  ['keydown', 'keyup'].forEach(function (type) {
    window.addEventListener(type, function (event) {
      if (!isBack(event) || !window.kelvaneReady) return;
      event.preventDefault();
      if (type === 'keydown' && event.repeat) return;
      Module._kelvane_back_key(type === 'keydown' ? 1 : 0);
    }, true);
  });

  document.addEventListener('visibilitychange', function () {
    if (window.kelvaneReady) Module._kelvane_visibility(document.visibilityState === 'visible' ? 1 : 0);
  });

  var form = document.getElementById('cloud');
  document.getElementById('cloud-button').addEventListener('click', function () {
    form.classList.toggle('open');
  });
  form.addEventListener('submit', function (event) {
    event.preventDefault();
    var note = document.getElementById('cloud-status');
    Module.ccall('kelvane_login', null, ['string', 'string', 'number'],
      [document.getElementById('account').value, document.getElementById('password').value,
        document.getElementById('register').checked ? 1 : 0]);
    document.getElementById('password').value = '';
    note.textContent = 'Logging in…';
    var timer = setInterval(function () {
      var login = JSON.parse(Module.UTF8ToString(Module._kelvane_state())).login;
      if (login === 'logged in' || login === 'failed') {
        clearInterval(timer);
        note.textContent = login === 'logged in' ? 'Logged in: the save goes to the cloud.' :
          'The login failed.';
        if (login === 'logged in') setTimeout(function () { form.classList.remove('open'); canvas.focus(); }, 800);
      }
    }, 200);
  });
})();
