#include "engine/platform/PersistentStorage.h"

namespace Engine::PersistentStorage {

// Save already flushed the file to the disk and renamed it into place.
void Flush() {}

}  // namespace Engine::PersistentStorage
