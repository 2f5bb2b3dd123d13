#pragma once
// The fault options in force: a delay before every answer and a list of spoiled routes.
// Shared by all request threads; changed at start-up from the command line and later through
// the test-control routes.
#include "server/FaultRule.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace devserver {

class FaultInjector {
public:
    void SetDelayMs(int ms);
    int DelayMs() const;
    // Adds a rule; a rule for the same route is replaced.
    void AddRule(FaultRule rule);
    // No delay, no rules.
    void Clear();
    std::vector<FaultRule> Rules() const;

    // The rule that spoils this answer, counting it against the rule's uses: an exact route
    // wins over a prefix, a longer prefix over a shorter one.
    std::optional<FaultRule> Take(std::string_view path);

    // Waits the configured delay, counted from the call; a delay changed meanwhile applies at
    // once (shortened to zero, the answer goes). Returns at once after Interrupt().
    void Delay();
    // Answers waiting in Delay() now.
    int Waiting() const;
    // Cuts every current and later delay short (the server is stopping).
    void Interrupt();

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool interrupted_ = false;
    int delayMs_ = 0;
    int waiting_ = 0;
    std::vector<FaultRule> rules_;
};

}  // namespace devserver
