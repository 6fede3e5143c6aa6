// Runs inside the game's module before main(): where the resources and the save live, and the save
// folder loaded back from IndexedDB before the game opens its store.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.KELVANE_RESOURCES = '/resources';
  ENV.KELVANE_DATA_DIR = '/save';
  // Keys reach the game from its canvas alone, so the page's form fields can be typed in.
  ENV.SDL_EMSCRIPTEN_KEYBOARD_ELEMENT = '#canvas';
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed && /^[0-9]+$/.test(seed)) ENV.KELVANE_SEED = seed;
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save');
  FS.syncfs(true, function (error) {
    if (error) console.error('store: cannot read the save from IndexedDB', error);
    removeRunDependency('save');
  });
});
