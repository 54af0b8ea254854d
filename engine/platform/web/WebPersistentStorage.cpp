#include <emscripten.h>

#include "engine/platform/PersistentStorage.h"

namespace Engine::PersistentStorage {

void Flush() {
    // Asynchronous: IndexedDB takes the files after this frame; a failure reaches the console.
    EM_ASM({
        FS.syncfs(false, function(error) {
            if (error) console.error("StoredSettings: the saved settings could not be written to IndexedDB: " + error);
        });
    });
}

}  // namespace Engine::PersistentStorage
