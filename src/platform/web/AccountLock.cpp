/*
 * Turns the browser's answers about an exclusive lock into two C++ callbacks. The request first
 * tries the lock without waiting; when that fails it reports 0 and queues a second request, which
 * reports 1 once granted. A granted lock is held by returning a promise that never settles.
 * Without Web Locks, or when the request fails, a timed lease in local storage makes the same two
 * reports.
 */
#include "platform/web/AccountLock.h"

#include <emscripten.h>

#include <utility>

namespace vs {

namespace {
std::function<void()> g_heldElsewhere, g_granted;

// Reports 0 (held elsewhere, waiting) or 1 (held here) through vs_account_lock_state.
EM_JS(void, vs_account_lock_request, (const char* cname), {
    const name = UTF8ToString(cname);
    const report = (state) => _vs_account_lock_state(state);
    const forever = () => new Promise(() => {});
    // Renewed every 2 s; a lease older than 75 s is a page that went without
    // saying so (a hidden tab's timers may run only once a minute).
    const lease = () => {
        const key = name + ".lease";
        const me = Math.random().toString(36).slice(2);
        const read = () => { try { return JSON.parse(localStorage.getItem(key) || "null"); } catch (e) { return null; } };
        const heldByOther = () => { const v = read(); return !!v && v.id !== me && Date.now() - v.t < 75000; };
        const take = () => { try { localStorage.setItem(key, JSON.stringify({id: me, t: Date.now()})); } catch (e) {} };
        const keep = () => {
            take();
            setInterval(take, 2000);
            addEventListener("pagehide", () => {
                const v = read();
                if (v && v.id === me) { try { localStorage.removeItem(key); } catch (e) {} }
            });
            report(1);
        };
        if (!heldByOther()) return keep();
        report(0);
        const wait = setInterval(() => { if (!heldByOther()) { clearInterval(wait); keep(); } }, 1000);
    };
    if (!(navigator.locks && navigator.locks.request)) {
        console.warn("Web Locks are not available here; a lease in local storage keeps a second tab off the account");
        return lease();
    }
    navigator.locks.request(name, {ifAvailable: true}, (lock) => {
        if (lock) { report(1); return forever(); }
        report(0);
        navigator.locks.request(name, () => { report(1); return forever(); });
        return undefined;
    }).catch((e) => { console.warn("Web Lock failed (" + e + "); a lease in local storage stands in"); lease(); });
});
}  // namespace

// C linkage and the keep-alive mark leave this callable from the script as _vs_account_lock_state.
extern "C" EMSCRIPTEN_KEEPALIVE void vs_account_lock_state(int state) {
    auto& fn = state == 1 ? g_granted : g_heldElsewhere;
    // Emptied before it runs, so each callback runs at most once per request and a repeated report
    // does nothing.
    if (fn) std::exchange(fn, nullptr)();
}

void requestAccountLock(std::function<void()> heldElsewhere, std::function<void()> granted) {
    // Both are stored before the request, because the lease path can report while that call is
    // still running.
    g_heldElsewhere = std::move(heldElsewhere);
    g_granted = std::move(granted);
    vs_account_lock_request(kAccountLockName);
}

}  // namespace vs
