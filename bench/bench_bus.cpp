// A post on the message bus to fifteen listeners (the fifteen plates hearing AddFoodToPlate).
#include "engine/core/ResetRegistry.h"
#include "game/core/message/MessageManager.h"

#include <benchmark/benchmark.h>

namespace {

// Times a post on the message bus with fifteen listeners, first without arguments and then with
// two. Each benchmark binds the plates of a local vector to one message, posts it once per
// iteration, and calls ResetAll before the vector and the bound pointers' targets go away.
struct Plate {
    int position = 0;
    int hits = 0;
    void OnMessage(const Message::MessageBody& body) {
        if (body.Count() == 0 || position == 3) ++hits;
    }
};

void BM_PostToFifteenListeners(benchmark::State& state) {
    auto& bus = Message::MessageManager::Instance();
    // Sized once and never grown: the bus is given pointers to the elements, which a reallocation
    // would leave dangling.
    std::vector<Plate> plates(15);
    for (std::size_t i = 0; i < plates.size(); ++i) {
        plates[i].position = static_cast<int>(i);
        bus.RegisterMessage(Message::MessageName::OnMoneyChanged, Message::MessageDelegate::Bind(&plates[i], &Plate::OnMessage));
    }
    for (auto _ : state) {
        bus.SendMessage(Message::MessageName::OnMoneyChanged);
    }
    // Uses a listener's result, so that the counting isn't optimized away.
    benchmark::DoNotOptimize(plates[3].hits);
    engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_PostToFifteenListeners);

void BM_PostWithArgumentsToFifteenListeners(benchmark::State& state) {
    auto& bus = Message::MessageManager::Instance();
    std::vector<Plate> plates(15);
    for (auto& p : plates) bus.RegisterMessage(Message::MessageName::AddFoodToPlate, Message::MessageDelegate::Bind(&p, &Plate::OnMessage));
    for (auto _ : state) {
        bus.SendMessage(Message::MessageName::AddFoodToPlate, {3, false});
    }
    engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_PostWithArgumentsToFifteenListeners);

}  // namespace
