/*
 * An event keeps an ordered list of subscriptions and calls them in that order with the payload of
 * a raise. The tests pin down how an entry is matched for removal, by object and method or by
 * owner token, and that a raise goes by the list it began with even if a callback changes, clears
 * or destroys the event. Entries of destroyed engine objects are passed over and dropped by the
 * next raise, which the later tests check with real components and a process-wide entry count.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

using Calls = std::vector<std::string>;

// Writes to a list it does not own, so listeners that share one list show the order of calls
// across them.
struct Listener {
    std::string id;
    Calls* calls;
    void On() { calls->push_back(id); }
    void Other() { calls->push_back(id + ".Other"); }
    void OnValue(int v) { calls->push_back(id + "=" + std::to_string(v)); }
};

TEST(EventTest, SubscribedTwiceAndUnsubscribedOnceLeavesOneEntry) {
    Calls calls;
    Listener a{"a", &calls};
    Event<> e;
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&a, &Listener::On);
    e.Unsubscribe(&a, &Listener::On);
    e.Invoke();
    EXPECT_EQ(calls, Calls{"a"});
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, UnsubscribeRemovesTheLastEqualEntryAndOnlyThatMethod) {
    Calls calls;
    Listener a{"a", &calls}, b{"b", &calls};
    Event<> e;
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::Other);
    e.Subscribe(&a, &Listener::On);
    // The first and fourth entries are equal. Taking off the last leaves a, b, a.Other; taking off
    // the first would give b, a.Other, a.
    e.Unsubscribe(&a, &Listener::On);
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"a", "b", "a.Other"}));
}

TEST(EventTest, RaiseCallsSubscribersInOrderWithThePayload) {
    Calls calls;
    Listener a{"a", &calls}, b{"b", &calls};
    Event<int> e;
    e.Invoke(0);  // nobody listens: nothing happens
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnValue);
    e(7);
    EXPECT_EQ(calls, (Calls{"b=7", "a=7"}));
}

TEST(EventTest, ARaiseCallsTheListAsItWasWhenTheRaiseBegan) {
    Calls calls;
    Listener late{"late", &calls}, added{"added", &calls};
    Event<> e;
    e.Subscribe(&calls, [&] {
        calls.push_back("first");
        // From here on late is off the list and added is about to join it, yet the running raise
        // still calls late and leaves added for a later one.
        e.Unsubscribe(&late, &Listener::On);
        e.Subscribe(&added, &Listener::On);
    });
    e.Subscribe(&late, &Listener::On);
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "late"}));
    calls.clear();
    e.Unsubscribe(&added, &Listener::On);  // the first callback adds it again on each raise
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"first"}));
    calls.clear();
    // The raise before left added on the list, so this one calls it. The callback adds a second
    // entry meanwhile, which this raise must not call.
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "added"}));
}

TEST(EventTest, ListsChangedInRaiseAfterRaiseAndInNestedRaisesCallWhatEachRaiseBeganWith) {
    // Every raise takes `a` off and puts it back at the end; a raise at depth 0 also raises again
    // inside, whose own change the outer raise must not see. The changed lists reuse each other's
    // storage from the second raise on.
    Calls calls;
    Listener a{"a", &calls}, b{"b", &calls};
    Event<int> e;
    int depth = 0;
    e.Subscribe(&calls, [&](int v) {
        calls.push_back("t" + std::to_string(v));
        e.Unsubscribe(&a, &Listener::OnValue);
        e.Subscribe(&a, &Listener::OnValue);
        // Only the outermost callback raises again, which keeps the recursion at two levels.
        if (depth++ == 0) e.Invoke(v * 10);
        --depth;
    });
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    for (int v = 1; v <= 3; ++v) e.Invoke(v);
    // Raise 1 begins with t, a, b. Its callback turns the list into t, b, a, so the inner raise
    // gives b=10, a=10 while the outer one still goes a=1, b=1. Raises 2 and 3 begin with t, b, a.
    EXPECT_EQ(calls, (Calls{"t1", "t10", "b=10", "a=10", "a=1", "b=1", "t2", "t20", "b=20", "a=20", "b=2",
                            "a=2", "t3", "t30", "b=30", "a=30", "b=3", "a=3"}));
    EXPECT_EQ(e.Count(), 3u);
}

TEST(EventTest, ACallbackMayDestroyTheEventItWasRaisedBy) {
    Calls calls;
    auto* e = new Event<>;
    e->AddListener([&] {
        calls.push_back("1");
        e->Unsubscribe(&calls);  // a change first, so the raise walks a replaced list
        // The second entry is unsubscribed and the event is gone, but "2" is still expected, so
        // the raise needs its own hold on the list it walks.
        delete e;
    });
    e->Subscribe(&calls, [&] { calls.push_back("2"); });
    e->Invoke();
    EXPECT_EQ(calls, (Calls{"1", "2"}));
}

TEST(EventTest, ClearDuringARaiseLetsThatRaiseFinish) {
    Calls calls;
    Event<> e;
    e.AddListener([&] {
        calls.push_back("1");
        e.Clear();
    });
    e.AddListener([&] { calls.push_back("2"); });
    e.Invoke();
    // Finds an empty list, so it adds nothing to the calls of the first raise.
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"1", "2"}));
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, AnonymousSubscriptionsAreRemovedByTheirOwnerToken) {
    Calls calls;
    Listener a{"a", &calls};
    int ownerA = 0, ownerB = 0;
    Event<> e;
    e.Subscribe(&ownerA, [&] { calls.push_back("anonymous A"); });
    e.Subscribe(&ownerB, [&] { calls.push_back("anonymous B"); });
    e.Subscribe(&a, &Listener::On);
    e.Unsubscribe(&ownerA);
    e.Unsubscribe(&a);  // a has no anonymous entry; its method entry stays
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"anonymous B", "a"}));
}

/// A component that subscribes and never unsubscribes.
class Forgetful : public Behaviour {
public:
    Calls* calls = nullptr;
    // Reads the component's own fields, so a call after its destruction would touch a dead object.
    void On() { calls->push_back(name()); }
};

struct ForgottenCase {
    const char* name;
    void (*subscribe)(Event<>&, Forgetful&);
};

void PrintTo(const ForgottenCase& c, std::ostream* os) {
    *os << c.name;
}

class ForgottenSubscriberTest : public test::EngineFixture,
                                public ::testing::WithParamInterface<ForgottenCase> {};

TEST_P(ForgottenSubscriberTest, DestroyedSubscriberIsNeverCalledAndItsEntryIsDropped) {
    Calls calls;
    Event<> e;
    auto* gone = GameObject::Create("gone")->AddComponent<Forgetful>();
    auto* kept = GameObject::Create("kept")->AddComponent<Forgetful>();
    gone->calls = kept->calls = &calls;
    GetParam().subscribe(e, *gone);
    GetParam().subscribe(e, *kept);
    Destroy(&gone->gameObject());
    // Destruction happens at the end of a frame; without this one, gone would still be alive at
    // the raise.
    RunFrames(1);
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"kept"}));
    EXPECT_EQ(e.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ForgottenSubscriberTest,
    ::testing::Values(
        ForgottenCase{"Method", [](Event<>& e, Forgetful& f) { e.Subscribe(&f, &Forgetful::On); }},
        ForgottenCase{"OwnedCallback", [](Event<>& e, Forgetful& f) { e.Subscribe(&f, [&f] { f.On(); }); }},
        ForgottenCase{"OwnedByItsGameObject",
                      [](Event<>& e, Forgetful& f) { e.Subscribe(&f.gameObject(), [&f] { f.On(); }); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForgottenSubscriberTest, DroppingDeadEntriesKeepsTheIdentityOfTheLiveOnes) {
    Calls calls;
    Event<> e;
    auto* gone = GameObject::Create("gone")->AddComponent<Forgetful>();
    auto* kept = GameObject::Create("kept")->AddComponent<Forgetful>();
    gone->calls = kept->calls = &calls;
    e.Subscribe(kept, &Forgetful::On);
    e.Subscribe(gone, &Forgetful::On);
    e.Subscribe(kept, &Forgetful::On);
    Destroy(&gone->gameObject());
    RunFrames(1);
    // Drops the dead entry in the middle and calls kept twice. The two that remain must still
    // match their object and method, so that one Unsubscribe() removes exactly one and the next
    // raise makes the third call.
    e.Invoke();
    e.Unsubscribe(kept, &Forgetful::On);
    e.Invoke();
    EXPECT_EQ(calls, (Calls{"kept", "kept", "kept"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(ForgottenSubscriberTest, TheProcessWideEntryCountFollowsEveryWayAnEntryEnds) {
    auto* gone = GameObject::Create("gone")->AddComponent<Forgetful>();
    RunFrames(1);
    // The count covers events of the whole process, so the test compares against this base and not
    // against 0.
    const size_t base = EventCount::Live();
    {
        Event<> e;
        Event<int> other;
        e.Subscribe(gone, &Forgetful::On);
        e.AddListener([] {});
        other.Subscribe(gone, [](int) {});
        EXPECT_EQ(EventCount::Live(), base + 3);
        e.Unsubscribe(gone, &Forgetful::On);
        EXPECT_EQ(EventCount::Live(), base + 2);
        Destroy(&gone->gameObject());
        RunFrames(1);
        EXPECT_EQ(EventCount::Live(), base + 2) << "a dead entry is held until a raise drops it";
        // Raising other drops only its own dead entry; what is left above the base is the
        // anonymous listener of e.
        other.Invoke(1);
        EXPECT_EQ(EventCount::Live(), base + 1);
        e.Clear();
        EXPECT_EQ(EventCount::Live(), base);
        // Puts one live entry in each event, so that the end of the scope has something to
        // release.
        e.AddListener([] {});
        other.AddListener([](int) {});
    }
    EXPECT_EQ(EventCount::Live(), base) << "destroyed events release their entries";
}

}  // namespace
}  // namespace rd
