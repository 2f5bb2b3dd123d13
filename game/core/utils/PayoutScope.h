#pragma once
// Names who pays while a payout runs (a dish's coin pop, the offline earnings, a reward claim),
// so that a tool that watches the balances, such as the balance simulator, can tell the income
// apart by its source. Nothing in the game reads it; without an observer it does nothing.
class PayoutScope {
public:
    // Told at the start (`begin` true) and at the end of every payout scope, innermost last.
    using Observer = void (*)(const char* source, bool begin);

    explicit PayoutScope(const char* source) : source_(source) {
        if (observer_) observer_(source_, true);
    }
    ~PayoutScope() {
        if (observer_) observer_(source_, false);
    }
    PayoutScope(const PayoutScope&) = delete;
    PayoutScope& operator=(const PayoutScope&) = delete;

    // One observer for the process; nullptr removes it.
    static void SetObserver(Observer observer) { observer_ = observer; }

private:
    const char* source_;
    static inline Observer observer_ = nullptr;
};
