// Where saved files outlive the program. On the desktop the disk keeps them; a browser page keeps
// its data folder in IndexedDB, read in before the game starts (engine/platform/web/storage.js)
// and written back by `Flush` after each save.
#pragma once

namespace Engine::PersistentStorage {

/// Sends what was saved to lasting storage; nothing to do on the desktop. Never throws: a page
/// that cannot write logs why, and the saved files stay in the page's memory.
void Flush();

}  // namespace Engine::PersistentStorage
