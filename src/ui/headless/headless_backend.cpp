/*
 * Plays the terminal with an input queue, a copy of the last screen and a few counters, which
 * share one mutex because program and test run on different threads. poll is the meeting point:
 * when it has to wait, it raises the idle generation, wakes the test and blocks. The test side
 * notes the generation, pushes input, then waits for a higher one.
 */
#include "ui/headless/headless_backend.h"

namespace snibox::ui {

HeadlessBackend::HeadlessBackend(int width, int height) : width_(width), height_(height), shown_(width, height) {}

int HeadlessBackend::width() const {
    std::lock_guard lock(mutex_);
    return width_;
}
int HeadlessBackend::height() const {
    std::lock_guard lock(mutex_);
    return height_;
}

void HeadlessBackend::present(const ScreenBuffer& screen) {
    std::lock_guard lock(mutex_);
    shown_ = screen;
    ++presents_;
}

// With a driver attached a positive timeout is not measured: poll blocks until input, wake() or a
// stop, and wake() yields nullopt as a timeout would.
std::optional<InputEvent> HeadlessBackend::poll(int timeoutMs) {
    std::unique_lock lock(mutex_);
    if (stop_) throw HeadlessStop{};
    if (!input_.empty()) {
        InputEvent e = input_.front();
        input_.pop_front();
        return e;
    }
    if (timeoutMs <= 0) return std::nullopt;
    if (!driver_) throw HeadlessInputExhausted{};
    // The program waits: the test may look and act now.
    ++idleGeneration_;
    // A wake() from before this wait must not end it.
    woken_ = false;
    cv_.notify_all();
    cv_.wait(lock, [&] { return stop_ || woken_ || !input_.empty(); });
    if (stop_) throw HeadlessStop{};
    woken_ = false;
    if (!input_.empty()) {
        InputEvent e = input_.front();
        input_.pop_front();
        return e;
    }
    return std::nullopt;
}

void HeadlessBackend::bell() {
    std::lock_guard lock(mutex_);
    ++bells_;
}

void HeadlessBackend::suspend() {
    std::lock_guard lock(mutex_);
    ++suspends_;
}

void HeadlessBackend::resume() {}

void HeadlessBackend::push(const InputEvent& event) {
    std::lock_guard lock(mutex_);
    input_.push_back(event);
    cv_.notify_all();
}

void HeadlessBackend::push(std::initializer_list<InputEvent> events) {
    // One lock for the whole batch, so poll cannot run between two of its events.
    std::lock_guard lock(mutex_);
    input_.insert(input_.end(), events.begin(), events.end());
    cv_.notify_all();
}

void HeadlessBackend::resizeTerminal(int width, int height) {
    std::lock_guard lock(mutex_);
    // The new size holds at once, before the program reads the Resize event; shown_ keeps the old
    // size until the next present.
    width_ = width;
    height_ = height;
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.width = width;
    e.height = height;
    input_.push_back(e);
    cv_.notify_all();
}

ScreenBuffer HeadlessBackend::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

int HeadlessBackend::bells() const {
    std::lock_guard lock(mutex_);
    return bells_;
}

int HeadlessBackend::presents() const {
    std::lock_guard lock(mutex_);
    return presents_;
}

int HeadlessBackend::suspends() const {
    std::lock_guard lock(mutex_);
    return suspends_;
}

void HeadlessBackend::attachDriver(bool attached) {
    std::lock_guard lock(mutex_);
    driver_ = attached;
}

void HeadlessBackend::wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    cv_.notify_all();
}

void HeadlessBackend::requestStop() {
    std::lock_guard lock(mutex_);
    // Stays set until markStarted, so a further poll during the unwinding throws again.
    stop_ = true;
    cv_.notify_all();
}

void HeadlessBackend::waitUntilIdle(std::uint64_t afterGeneration) {
    std::unique_lock lock(mutex_);
    // The generation must have been read before the input was pushed: if it was 5, the program
    // takes the input, polls again and makes it 6. finished_ covers a program that will not poll
    // any more.
    cv_.wait(lock, [&] { return finished_ || (idleGeneration_ > afterGeneration && input_.empty()); });
}

std::uint64_t HeadlessBackend::idleGeneration() const {
    std::lock_guard lock(mutex_);
    return idleGeneration_;
}

void HeadlessBackend::markStarted() {
    std::lock_guard lock(mutex_);
    finished_ = false;
    stop_ = false;
}

void HeadlessBackend::markFinished() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    cv_.notify_all();
}

bool HeadlessBackend::finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

bool HeadlessBackend::copyToTerminalClipboard(std::string_view utf8) {
    if (!terminalClipboardOn_) return false;
    std::lock_guard lock(mutex_);
    terminalClipboard_.assign(utf8);
    return true;
}

std::string HeadlessBackend::terminalClipboard() const {
    std::lock_guard lock(mutex_);
    return terminalClipboard_;
}

}  // namespace snibox::ui
