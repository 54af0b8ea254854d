#include "framework/dev/LogPanel.h"

#include <mutex>

#include "engine/debuggui/DebugGui.h"

namespace Quor::Dev {

// Lines and the previous handler live apart from the panel so the handler the logger keeps can
// outlive a panel that ends with its scene. The logger may be called from worker threads, so
// the lines are guarded.
struct LogPanel::Shared {
    std::mutex mutex;
    bool alive = true;
    Engine::LogHandler originLogHandler;
    std::vector<std::string> logs;
    std::string logForDisplay;

    void Forward(const Engine::LogLine& line) {
        Engine::LogHandler origin;
        {
            std::lock_guard lock(mutex);
            origin = originLogHandler;
        }
        if (origin) {
            origin(line);
        } else {
            Engine::Log::WriteToStandardError(line);
        }
    }

    void Keep(const Engine::LogLine& line) {
        std::lock_guard lock(mutex);
        if (!alive) {
            return;
        }
        logs.push_back(line.tag.empty() ? line.message : line.tag + ": " + line.message);
        while (logs.size() > MAX_LOG_COUNT) {
            logs.erase(logs.begin());
        }
        logForDisplay.clear();
        for (auto it = logs.rbegin(); it != logs.rend(); ++it) {
            logForDisplay += *it;
            logForDisplay += '\n';
        }
    }
};

// The handler a panel puts in the logger; a named type so the chain can be walked.
struct LogPanel::Link {
    std::shared_ptr<Shared> shared;

    void operator()(const Engine::LogLine& line) const {
        shared->Forward(line);
        shared->Keep(line);
    }
};

LogPanel::LogPanel(float width, float height) : shared_(std::make_shared<Shared>()), width_(width), height_(height) {
    // Set the handler first, then store what it replaced; lines arriving in between are kept
    // and written to standard error.
    auto previous = Engine::Log::SetHandler(Link{shared_});
    std::lock_guard lock(shared_->mutex);
    shared_->originLogHandler = std::move(previous);
}

LogPanel::~LogPanel() {
    Engine::LogHandler origin;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->alive = false;
        shared_->logs.clear();
        shared_->logForDisplay.clear();
        origin = shared_->originLogHandler;
    }
    auto isMine = [this](const Engine::LogHandler& handler) {
        const Link* link = handler.target<Link>();
        return link != nullptr && link->shared == shared_;
    };
    // Scene loads may end a panel after the next one wrapped it, so it is unlinked wherever it
    // stands among the panel links.
    Engine::LogHandler current = Engine::Log::handler();
    if (isMine(current)) {
        Engine::Log::SetHandler(std::move(origin));
        return;
    }
    while (const Link* link = current.target<Link>()) {
        Engine::LogHandler next;
        {
            std::lock_guard lock(link->shared->mutex);
            if (isMine(link->shared->originLogHandler)) {
                link->shared->originLogHandler = std::move(origin);
                return;
            }
            next = link->shared->originLogHandler;
        }
        current = std::move(next);
    }
}

std::size_t LogPanel::LinksInChain() {
    std::size_t count = 0;
    Engine::LogHandler current = Engine::Log::handler();
    while (const Link* link = current.target<Link>()) {
        ++count;
        Engine::LogHandler next;
        {
            std::lock_guard lock(link->shared->mutex);
            next = link->shared->originLogHandler;
        }
        current = std::move(next);
    }
    return count;
}

void LogPanel::LogFormat(const Engine::LogLine& line) {
    shared_->Forward(line);
    shared_->Keep(line);
}

std::vector<std::string> LogPanel::logs() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->logs;
}

std::string LogPanel::logForDisplay() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->logForDisplay;
}

void LogPanel::Draw(Engine::DebugGui& gui) {
    if (!visible_) {
        return;
    }
    const bool wasEnabled = gui.enabled();
    gui.enabled_set(true);
    if (gui.Button({width_ - 30.0f, 0.0f, 30.0f, HEIGHT_OFFSET}, "X")) {
        Hide();
    }
    std::string text = logForDisplay();
    gui.TextArea({0.0f, HEIGHT_OFFSET, width_, height_ - HEIGHT_OFFSET}, text);
    gui.enabled_set(wasEnabled);
}

}  // namespace Quor::Dev
