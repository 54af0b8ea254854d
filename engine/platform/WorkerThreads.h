// Whether work may go to threads of its own. A browser page has threads only when it is built
// for them and served cross-origin isolated; this build is not, so the page has none.
// RINGFALL_WORKER_THREADS is for code whose thread types exist only where threads do.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define RINGFALL_WORKER_THREADS 0
#else
#define RINGFALL_WORKER_THREADS 1
#endif

namespace Engine::WorkerThreads {

inline constexpr bool kAvailable = RINGFALL_WORKER_THREADS != 0;

}  // namespace Engine::WorkerThreads
