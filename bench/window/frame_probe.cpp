// Loaded into a program with LD_PRELOAD, it watches the program's SDL_GL_SwapWindow calls:
// the wall clock when the first swap returned (the first frame shown), and the whole process's
// CPU time and frame rate over a run of frames after a warm-up. It writes them as
// `key value` lines to $FRAME_PROBE_OUT and ends the process once it has them, so the program
// under test needs no change.
//   FRAME_PROBE_OUT=FILE         where the figures go (unset: the probe does nothing)
//   FRAME_PROBE_SKIP=N           frames before the measured run (default 120)
//   FRAME_PROBE_FRAMES=M         frames measured; 0 ends after the first frame (default 0)
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

namespace {

long long Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// User and system time of every thread of the process.
long long CpuNanoseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ns = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_usec * 1000LL; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

struct Probe {
    const char* out = std::getenv("FRAME_PROBE_OUT");
    long skip = EnvNumber("FRAME_PROBE_SKIP", 120);
    long frames = EnvNumber("FRAME_PROBE_FRAMES", 0);
    long swaps = 0;
    long long runWall = 0;
    long long runCpu = 0;

    [[noreturn]] void Finish(const char* lines) {
        if (FILE* file = std::fopen(out, "w")) {
            std::fputs(lines, file);
            std::fclose(file);
        }
        _exit(0);
    }

    void AfterSwap() {
        ++swaps;
        char lines[256];
        if (swaps == 1 && frames == 0) {
            std::snprintf(lines, sizeof lines, "first_frame_realtime_ns %lld\n", Nanoseconds(CLOCK_REALTIME));
            Finish(lines);
        }
        if (swaps == skip) {
            runWall = Nanoseconds(CLOCK_MONOTONIC);
            runCpu = CpuNanoseconds();
        } else if (swaps == skip + frames) {
            const double wall = static_cast<double>(Nanoseconds(CLOCK_MONOTONIC) - runWall);
            const double cpu = static_cast<double>(CpuNanoseconds() - runCpu);
            std::snprintf(lines, sizeof lines, "cpu_ms_per_frame %.3f\nfps %.2f\n", cpu / 1e6 / frames,
                          frames / (wall / 1e9));
            Finish(lines);
        }
    }
};

Probe& TheProbe() {
    static Probe probe;
    return probe;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    next(window);
    if (TheProbe().out != nullptr) {
        TheProbe().AfterSwap();
    }
}
