/*
 * Presses buttons and stores and reads rows against the virtual event loop. The two store helpers
 * turn a callback into a blocking call by running the loop until a flag is set or the wait is
 * over.
 */
#include "app/AppDriver.h"

#include <memory>

#include "properties/PropertiesHolder.h"

namespace vs {

bool visibleUpTo(const Clip* c) {
    for (; c; c = c->parent())
        if (!c->visible()) return false;
    return true;
}

void pressControl(InputInterface& bank, int button, std::int64_t holdMs, VirtualEventLoop& loop) {
    Clip::Ptr btn = bank.ctrlBtns().at(static_cast<std::size_t>(button));
    if (auto down = btn->onMouseDown) down();
    if (holdMs > 0) loop.advance(holdMs);
    // onClick is looked up after the held time, so a handler replaced by the press or meanwhile is
    // the one that runs.
    if (auto click = btn->onClick) click();
}

bool storeThroughHolder(VirtualEventLoop& loop, const std::string& name, const std::string& value,
                        std::int64_t realMs) {
    bool done = false;
    PropertiesHolder& holder = PropertiesHolder::instance();
    // Listening starts before the write, so its result cannot slip past. done lives in this frame,
    // which is why the listener is removed after a timeout too.
    auto id = holder.addEventListener(PropertiesEvent::WRITE_RESULT, [&done](const PropertiesEvent&) { done = true; });
    holder.setValue(name, value);
    const bool ok = loop.runPendingUntil([&] { return done; }, realMs);
    holder.removeEventListener(PropertiesEvent::WRITE_RESULT, id);
    return ok;
}

StoredRow readStoredRow(VirtualEventLoop& loop, StoreBackend& store, const std::string& name, std::int64_t realMs) {
    StoredRow row;
    if (!store.isOpen()) {
        row.answered = true;
        return row;
    }
    // Shared with the completion: one that comes after the wait gave up must
    // not write into a frame that is gone.
    auto answer = std::make_shared<StoredRow>();
    store.read(name, [answer](const StoreCompletion& c) {
        // A failed read also counts as answered, with no value.
        answer->value = c.ok ? c.value : std::nullopt;
        answer->answered = true;
    });
    if (loop.runPendingUntil([&] { return answer->answered; }, realMs)) row = *answer;
    return row;
}

}  // namespace vs
