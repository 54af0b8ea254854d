// Mounts the game's data folder on IndexedDB and reads it in before main() runs, so the first
// scene finds the saved settings. The page passes the same folder as --data-dir.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var folder = Module["ringfallDataDir"] || "/ringfall";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("ringfall-data");
  FS.syncfs(true, function (error) {
    if (error) console.error("StoredSettings: the saved settings could not be read from IndexedDB (" + error + "); starting without them");
    removeRunDependency("ringfall-data");
  });
});
