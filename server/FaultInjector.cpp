#include "server/FaultInjector.h"

#include <algorithm>
#include <chrono>

namespace devserver {

void FaultInjector::SetDelayMs(int ms) {
    {
        std::lock_guard lock(mutex_);
        delayMs_ = std::max(0, ms);
    }
    // Answers already waiting measure themselves against the new delay.
    wake_.notify_all();
}

int FaultInjector::DelayMs() const {
    std::lock_guard lock(mutex_);
    return delayMs_;
}

void FaultInjector::AddRule(FaultRule rule) {
    std::lock_guard lock(mutex_);
    std::erase_if(rules_, [&](const FaultRule& r) { return r.route == rule.route; });
    rules_.push_back(std::move(rule));
}

void FaultInjector::Clear() {
    {
        std::lock_guard lock(mutex_);
        delayMs_ = 0;
        rules_.clear();
    }
    wake_.notify_all();
}

int FaultInjector::Waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

std::vector<FaultRule> FaultInjector::Rules() const {
    std::lock_guard lock(mutex_);
    return rules_;
}

std::optional<FaultRule> FaultInjector::Take(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto best = rules_.end();
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (!it->Matches(path)) continue;
        if (best == rules_.end()) {
            best = it;
        } else if (best->IsPrefix() && (!it->IsPrefix() || it->route.size() > best->route.size())) {
            best = it;
        }
    }
    if (best == rules_.end()) return std::nullopt;
    FaultRule taken = *best;
    // `taken` is copied first because the erase destroys the rule. A count of 2 goes to 1, then to
    // 0 and out of the list; a negative count is never lowered.
    if (best->remaining > 0 && --best->remaining == 0) rules_.erase(best);
    return taken;
}

void FaultInjector::Delay() {
    std::unique_lock lock(mutex_);
    const auto start = std::chrono::steady_clock::now();
    ++waiting_;
    // The delay is read again at every wake, so a test can hold an answer with a long delay and
    // let it go the moment it sets a short one.
    while (!interrupted_ && delayMs_ > 0) {
        const auto until = start + std::chrono::milliseconds(delayMs_);
        if (std::chrono::steady_clock::now() >= until) break;
        wake_.wait_until(lock, until);
    }
    --waiting_;
}

void FaultInjector::Interrupt() {
    {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    wake_.notify_all();
}

}  // namespace devserver
