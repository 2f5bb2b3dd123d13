/*
 * Keeps the delay and the rules behind one mutex, so that requests can use them while another
 * thread changes them. Take chooses a rule and counts its use under a single lock, so two requests
 * cannot both spend the last use.
 */
#include "server/FaultInjector.h"

#include <algorithm>
#include <chrono>

namespace devserver {

void FaultInjector::SetDelayMs(int ms) {
    std::lock_guard lock(mutex_);
    delayMs_ = std::max(0, ms);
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
    std::lock_guard lock(mutex_);
    delayMs_ = 0;
    rules_.clear();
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
    if (delayMs_ <= 0 || interrupted_) return;
    // The wait releases the mutex, so other requests are not held up, and the predicate ignores
    // spurious wake-ups.
    wake_.wait_for(lock, std::chrono::milliseconds(delayMs_), [this] { return interrupted_; });
}

void FaultInjector::Interrupt() {
    {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    wake_.notify_all();
}

}  // namespace devserver
