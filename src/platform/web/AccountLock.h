#pragma once
// One page at a time on the browser's account: two tabs would each save
// their own balance over the other's. The lock is a Web Lock, held until the
// page goes (the browser drops it however the page ends). A page that finds
// it held says so and waits: it never opens the store, and starts once the
// other page is gone. Where the browser has no Web Locks (a page served
// over plain HTTP from another machine is not a secure context) a lease in
// the page's local storage, renewed while the page lives, stands in.

#include <functional>

namespace vs {

inline constexpr const char* kAccountLockName = "varento-slots-account";

// heldElsewhere runs first when another page holds the lock; granted runs
// once this page holds it. Call once.
void requestAccountLock(std::function<void()> heldElsewhere, std::function<void()> granted);

}  // namespace vs
