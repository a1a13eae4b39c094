// Links to an object that callbacks may outlive: they reach it while it lives
// and nothing after, also when the callback itself ends it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/WeakLink.h"

namespace vs {
namespace {

struct Receiver {
    int calls = 0;
    // A callback that reaches this receiver through a link, the way a store
    // completion or a timer does.
    std::function<void()> callback() {
        return [self = weak_.link()] {
            if (Receiver* r = self.get()) ++r->calls;
        };
    }
    Weakable<Receiver> weak_{this};
};

TEST(WeakLinkTest, ReachesItsObjectWhileItLivesAndNothingAfter) {
    auto receiver = std::make_unique<Receiver>();
    const WeakLink<Receiver> link = receiver->weak_.link();
    std::function<void()> late = receiver->callback();
    late();
    EXPECT_EQ(link.get(), receiver.get());
    EXPECT_TRUE(link);
    EXPECT_EQ(receiver->calls, 1);

    receiver.reset();
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_FALSE(link.alive());
    late();  // touches nothing (the sanitizers would say so)
}

TEST(WeakLinkTest, ADefaultLinkReachesNothing) {
    const WeakLink<Receiver> none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_FALSE(none);
}

TEST(WeakLinkTest, EachObjectCutsOnlyItsOwnLinks) {
    auto a = std::make_unique<Receiver>();
    auto b = std::make_unique<Receiver>();
    const WeakLink<Receiver> toA = a->weak_.link();
    const WeakLink<Receiver> toB = b->weak_.link();
    a.reset();
    EXPECT_FALSE(toA);
    EXPECT_EQ(toB.get(), b.get());
}

// A listener may end the object that is calling it; the caller asks its link
// again before it goes on.
struct Dispatcher {
    std::vector<std::function<void()>> listeners;
    int reachedAfter = 0;
    void dispatch() {
        const WeakLink<Dispatcher> self = weak_.link();
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            auto fn = listeners[i];
            fn();
            if (!self) return;
            ++reachedAfter;
        }
    }
    Weakable<Dispatcher> weak_{this};
};

TEST(WeakLinkTest, ACallbackThatEndsItsObjectCutsTheLinkAtOnce) {
    auto d = std::make_unique<Dispatcher>();
    int second = 0;
    d->listeners = {[&] { d.reset(); }, [&] { ++second; }};
    Dispatcher* raw = d.get();
    raw->dispatch();
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(second, 0) << "nothing runs on an object that is gone";
}

}  // namespace
}  // namespace vs
