#pragma once
// References to components of the same template tree, named in the template. Components are
// attached only after the tree is built, so the lookups wait until the owner wakes.
#include <functional>
#include <utility>
#include <vector>

class TemplateRefs {
public:
    // Queues a lookup to run when the owner wakes.
    void AddRef(std::function<void()> resolve) { pendingRefs.push_back(std::move(resolve)); }
    // Runs the queued lookups once.
    void ResolveRefs() {
        auto refs = std::move(pendingRefs);
        pendingRefs.clear();
        for (auto& resolve : refs) resolve();
    }

private:
    std::vector<std::function<void()>> pendingRefs;
};
