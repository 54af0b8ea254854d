// Whether work may go to threads of its own. A browser page has threads only when it is built
// for them and served cross-origin isolated; this build is not, so the page has none.
#pragma once

namespace Engine::WorkerThreads {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif

}  // namespace Engine::WorkerThreads
