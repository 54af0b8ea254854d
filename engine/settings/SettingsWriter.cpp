#include "engine/settings/SettingsWriter.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Engine {

SettingsWriter::SettingsWriter(std::shared_ptr<ISettingsFile> file) : file_(std::move(file)) {
    if (!file_) {
        throw std::invalid_argument("file");
    }
#if RINGFALL_WORKER_THREADS
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
#endif
}

SettingsWriter::~SettingsWriter() {
    Wait();
#if RINGFALL_WORKER_THREADS
    thread_.request_stop();
    wake_.notify_all();
#endif
}

void SettingsWriter::KeepAside(std::string text, std::string reason) {
    {
        std::lock_guard lock(mutex_);
        asides_.push_back({std::move(text), std::move(reason)});
        asideFailed_ = false;
    }
    Wake();
}

void SettingsWriter::Write(std::string text) {
    {
        std::lock_guard lock(mutex_);
        next_ = std::move(text);
        asideFailed_ = false;  // a disk that refused the aside may take it now
    }
    Wake();
}

void SettingsWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !HasWork(); });
}

std::vector<SettingsWriter::Report> SettingsWriter::TakeReports() {
    std::lock_guard lock(mutex_);
    return std::exchange(reports_, {});
}

bool SettingsWriter::asidePending() const {
    std::lock_guard lock(mutex_);
    return !asides_.empty();
}

#if RINGFALL_WORKER_THREADS
void SettingsWriter::Wake() { wake_.notify_all(); }

void SettingsWriter::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, stop, [this] { return HasWork(); });
        if (!HasWork()) {
            return;  // stopped with nothing left
        }
        WorkOnce(lock);
    }
}
#else
void SettingsWriter::Wake() { Drain(); }

void SettingsWriter::Drain() {
    std::unique_lock lock(mutex_);
    while (HasWork()) {
        WorkOnce(lock);
    }
}
#endif

void SettingsWriter::WorkOnce(std::unique_lock<std::mutex>& lock) {
    busy_ = true;
    if (!asides_.empty()) {
        const Aside aside = asides_.front();
        lock.unlock();
        std::optional<std::string> name, error;
        try {
            name = file_->KeepAside(aside.text);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        lock.lock();
        if (name) {
            asides_.pop_front();
            reports_.push_back({Report::Kind::KeptAside, *name, aside.reason});
        } else {
            // Writing over the original now would lose what could not be kept.
            asideFailed_ = true;
            next_.reset();
            reports_.push_back({Report::Kind::Failed, *error, aside.reason});
        }
    } else {
        std::string text = std::move(*next_);
        next_.reset();
        lock.unlock();
        std::optional<std::string> error;
        try {
            file_->Replace(text);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        lock.lock();
        reports_.push_back(error ? Report{Report::Kind::Failed, *error, {}} : Report{Report::Kind::Saved, {}, {}});
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace Engine
