// The stored settings' writer thread: writes the latest text handed to it (older ones not yet
// started are dropped) and, before it, every text asked to be kept aside. A text is replaced
// only once every aside text before it reached the disk, so a store that could not keep its
// damaged file aside never writes over it. Start with `Write`, then `Wait` or `TakeReports`.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/WorkerThreads.h"
#include "engine/settings/ISettingsFile.h"

namespace Engine {

class SettingsWriter {
public:
    /// What became of the writes since the last `TakeReports`, in order.
    struct Report {
        enum class Kind { Saved, KeptAside, Failed };
        Kind kind;
        std::string detail;  ///< the aside's name, or the error
        std::string reason;  ///< for an aside: why it was kept
    };

    explicit SettingsWriter(std::shared_ptr<ISettingsFile> file);
    /// Finishes what was handed over, then ends the thread.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    /// Keeps `text` aside before any later replace; `reason` returns in the report.
    void KeepAside(std::string text, std::string reason);
    /// Replaces the stored text with `text` (after the asides), on the writer thread.
    void Write(std::string text);
    /// Blocks until everything handed over was tried.
    void Wait();
    std::vector<Report> TakeReports();
    /// True while texts to keep aside wait for a disk that takes them.
    bool asidePending() const;

private:
    struct Aside {
        std::string text;
        std::string reason;
    };
    /// Hands new work to the writer.
    void Wake();
    /// Tries the next aside or write; `lock` holds the mutex, released while the disk works.
    void WorkOnce(std::unique_lock<std::mutex>& lock);
#if RINGFALL_WORKER_THREADS
    void Run(std::stop_token stop);
#else
    /// Without threads (a browser page) the work is done at once, in the caller's thread.
    void Drain();
#endif
    bool HasWork() const { return next_.has_value() || (!asides_.empty() && !asideFailed_); }

    std::shared_ptr<ISettingsFile> file_;
    mutable std::mutex mutex_;
#if RINGFALL_WORKER_THREADS
    std::condition_variable_any wake_;
#endif
    std::condition_variable idle_;
    std::deque<Aside> asides_;
    std::optional<std::string> next_;
    bool busy_ = false;
    bool asideFailed_ = false;  ///< the first aside failed; tried again with the next write
    std::vector<Report> reports_;
#if RINGFALL_WORKER_THREADS
    std::jthread thread_;
#endif
};

}  // namespace Engine
