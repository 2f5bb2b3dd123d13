// The message bus: identity of listeners, dispatch on a snapshot, exceptions reach the poster.
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "game/core/ComponentBase.h"
#include "game/core/message/MessageManager.h"

#include <gtest/gtest.h>

using Message::MessageBody;
using Message::MessageDelegate;
using Message::MessageManager;
using Message::MessageName;
using testing_support::TestWorld;

namespace {

struct Counter {
    int calls = 0;
    std::vector<int> seen;
    void OnMessage(const MessageBody& body) {
        ++calls;
        // The count check lets the same listener serve posts that carry no parameters.
        if (body.Count() > 0) seen.push_back(body.Get<int>(0));
    }
};

class MessageManagerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the world exists before the bus instance is
    // fetched.
    TestWorld world;
    MessageManager& bus = MessageManager::Instance();
};

TEST_F(MessageManagerTest, ListenerRegisteredTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Counter c;
    auto listener = MessageDelegate::Bind(&c, &Counter::OnMessage);
    bus.RegisterMessage(MessageName::OnMoneyChanged, listener);
    bus.RegisterMessage(MessageName::OnMoneyChanged, listener);
    bus.SendMessage(MessageName::OnMoneyChanged);
    EXPECT_EQ(c.calls, 2);
    bus.RemoveMessageListener(MessageName::OnMoneyChanged, listener);
    bus.SendMessage(MessageName::OnMoneyChanged);
    // The first post made two calls and this one adds a single call, since one of the two
    // registrations is gone.
    EXPECT_EQ(c.calls, 3);
    bus.RemoveMessageListener(MessageName::OnMoneyChanged, listener);
    EXPECT_FALSE(bus.HasMessageListener(MessageName::OnMoneyChanged));
}

TEST_F(MessageManagerTest, IdentityIsObjectAndOperation) {
    Counter a, b;
    bus.RegisterMessage(MessageName::OnCashChanged, MessageDelegate::Bind(&a, &Counter::OnMessage));
    bus.RegisterMessage(MessageName::OnCashChanged, MessageDelegate::Bind(&b, &Counter::OnMessage));
    // This delegate is built afresh, yet it matches the registered one because the object and the
    // method are the same; b shares the method but stays registered.
    bus.RemoveMessageListener(MessageName::OnCashChanged, MessageDelegate::Bind(&a, &Counter::OnMessage));
    // Removing a listener under a name it was not registered for does nothing, and its
    // OnCashChanged registration survives.
    bus.RemoveMessageListener(MessageName::OnTicketChanged, MessageDelegate::Bind(&b, &Counter::OnMessage));  // not there
    bus.SendMessage(MessageName::OnCashChanged);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
}

TEST_F(MessageManagerTest, DispatchUsesTheListWhenThePostStarted) {
    std::vector<std::string> order;
    // Only the addresses of these integers matter: they give each lambda an identity, and their
    // values are not read.
    int lateKey = 0, selfKey = 0;
    auto late = MessageDelegate::Make(&lateKey, nullptr, [&](const MessageBody&) { order.push_back("late"); });
    // Declared before it is assigned, because the lambda captures it by reference and needs the
    // finished delegate to remove itself. A capture by value would hold the empty one.
    MessageDelegate self;
    self = MessageDelegate::Make(&selfKey, nullptr, [&](const MessageBody&) {
        order.push_back("self");
        bus.RemoveMessageListener(MessageName::DeleteFood, self);
        bus.RegisterMessage(MessageName::DeleteFood, late);
    });
    auto other = MessageDelegate::Make(&order, nullptr, [&](const MessageBody&) { order.push_back("other"); });
    bus.RegisterMessage(MessageName::DeleteFood, self);
    bus.RegisterMessage(MessageName::DeleteFood, other);
    bus.SendMessage(MessageName::DeleteFood, {3});
    // Removing self mid-post did not make the bus skip other, and late, added mid-post, was not
    // called.
    EXPECT_EQ(order, (std::vector<std::string>{"self", "other"}));
    order.clear();
    bus.SendMessage(MessageName::DeleteFood, {3});
    // The changes made during the first post apply now: other has moved up and late stands at the
    // end.
    EXPECT_EQ(order, (std::vector<std::string>{"other", "late"}));
}

TEST_F(MessageManagerTest, ListenerExceptionReachesThePosterAndSkipsTheRest) {
    int keyA = 0, keyB = 0, after = 0;
    bus.RegisterMessage(MessageName::MergeFood,
                        MessageDelegate::Make(&keyA, nullptr, [](const MessageBody&) { throw std::logic_error("bad listener"); }));
    bus.RegisterMessage(MessageName::MergeFood, MessageDelegate::Make(&keyB, nullptr, [&](const MessageBody&) { ++after; }));
    // Listeners run in order of registration inside SendMessage, so the throw from the first one
    // goes straight to the caller before the second is reached.
    EXPECT_THROW(bus.SendMessage(MessageName::MergeFood), std::logic_error);
    EXPECT_EQ(after, 0);
}

TEST_F(MessageManagerTest, WrongArgumentTypeIsACastErrorInTheListener) {
    int key = 0;
    bus.RegisterMessage(MessageName::AddFoodToPlate,
                        MessageDelegate::Make(&key, nullptr, [](const MessageBody& body) { (void)body.Get<int>(0); }));
    // The stored type must match the requested one exactly; nothing is converted, and the error
    // passes through the bus like any other listener exception.
    EXPECT_THROW(bus.SendMessage(MessageName::AddFoodToPlate, {std::string("three")}), std::bad_any_cast);
}

TEST_F(MessageManagerTest, PostWithoutListenersIsDroppedNotQueued) {
    bus.SendMessage(MessageName::OnWindowShow, {1});
    Counter c;
    // Registering after the post is the point here: a queued message would be delivered now and
    // raise the count.
    bus.RegisterMessage(MessageName::OnWindowShow, MessageDelegate::Bind(&c, &Counter::OnMessage));
    EXPECT_EQ(c.calls, 0);
}

TEST_F(MessageManagerTest, SenderFormCarriesTheArgsObject) {
    auto args = std::make_shared<Message::MessageArgs>();
    args->ParamArray.push_back(7);
    std::shared_ptr<Message::MessageArgs> received;
    engine::GameObject* sender = nullptr;
    int key = 0;
    bus.RegisterMessage(MessageName::EmailChanged, MessageDelegate::Make(&key, nullptr, [&](const MessageBody& body) {
                            received = body.Args();
                            sender = body.sender;
                        }));
    auto& poster = engine::GameObject::Create("Poster");
    bus.SendMessage(MessageName::EmailChanged, &poster, args);
    // Comparing shared pointers checks that it is the same object, not a copy with equal contents.
    EXPECT_EQ(received, args);
    EXPECT_EQ(sender, &poster);
    bus.SendMessage(MessageName::EmailChanged, {1});
    // The list form has no args object of its own, so the listener sees the shared empty one
    // instead of null.
    EXPECT_EQ(received, Message::MessageArgs::Empty());
}

// A stand-in for a plate: it listens to AddFoodToPlate and reacts only to its own position.
class FakePlate : public ComponentBase {
public:
    explicit FakePlate(int position) : position_(position) {}
    int filled = 0;
    int updates = 0;
    std::vector<Message::MessageName>& AddMessage() override {
        // ComponentBase subscribes the component to the names collected here and routes those
        // messages to HandleMessage.
        messageList.push_back(MessageName::AddFoodToPlate);
        return messageList;
    }
    void HandleMessage(const MessageBody& message) override {
        // Parameter 0 is the position and must be an int. The second parameter that the tests send
        // is ignored.
        if (message.Get<int>(0) == position_) ++filled;
    }
    void OnComponentUpdate() override { ++updates; }

private:
    int position_;
};

TEST_F(MessageManagerTest, BroadcastReachesEveryPlateAndOnlyTheAddressedOneChanges) {
    std::vector<FakePlate*> plates;
    for (int i = 0; i < 15; ++i) plates.push_back(&engine::GameObject::Create(std::to_string(i)).AddComponent<FakePlate>(i));
    // A frame passes first so that the plates are subscribed; a post without listeners is dropped,
    // not kept for them.
    world.Step();
    bus.SendMessage(MessageName::AddFoodToPlate, {3, false});
    // All 15 handlers get the message, but only the plate built with position 3 counts it.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(plates[static_cast<std::size_t>(i)]->filled, i == 3 ? 1 : 0);
}

TEST_F(MessageManagerTest, InactiveViewStillHearsMessagesButGetsNoUpdates) {
    auto& plate = engine::GameObject::Create("Plate").AddComponent<FakePlate>(5);
    world.Step();
    plate.gameObject().SetActive(false);
    // Taken after deactivation, so updates from the first frame don't count against the comparison
    // below.
    const int updates = plate.updates;
    world.Step(3);
    bus.SendMessage(MessageName::AddFoodToPlate, {5, true});
    EXPECT_EQ(plate.filled, 1);
    EXPECT_EQ(plate.updates, updates);
}

TEST_F(MessageManagerTest, DestroyedViewUnsubscribes) {
    auto& plate = engine::GameObject::Create("Plate").AddComponent<FakePlate>(1);
    world.Step();
    EXPECT_EQ(bus.ListenerCount(MessageName::AddFoodToPlate), 1u);
    engine::GameObject::Destroy(plate.gameObject());
    // Destruction is given a frame to take effect before the subscription is expected to be gone.
    world.Step();
    EXPECT_FALSE(bus.HasMessageListener(MessageName::AddFoodToPlate));
}

TEST(MessageNameTest, AllThirtySevenNamesHaveTheirValues) {
    EXPECT_EQ(Message::kMessageNameCount, 37);
    EXPECT_EQ(static_cast<int>(MessageName::OnFoodDragStart), 21);
    // With 37 names numbered from 0 the highest value is 36. Inserting a name earlier in the list
    // shifts this value, and one placed before OnFoodDragStart shifts the 21 above as well.
    EXPECT_EQ(static_cast<int>(MessageName::MilestoneReceiveAction), 36);
    EXPECT_STREQ(Message::ToString(MessageName::CheckMysteriouBoxGuide), "CheckMysteriouBoxGuide");
}

}  // namespace
