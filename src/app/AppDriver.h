#pragma once
// Driving the whole app on the virtual clock from outside, as a player at the
// cabinet would, and reading back what it stored: the steps the test harness
// and the scenario tool share. Waits are in real time, for the store's thread.

#include <cstdint>
#include <optional>
#include <string>

#include "client/InputInterface.h"
#include "platform/core/StoreBackend.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/display/Clip.h"

namespace vs {

// Visible itself and through every parent up to the root.
bool visibleUpTo(const Clip* c);

// Control button `button` of the bank: pointer down, holdMs of virtual time,
// then the click. Copies of the handlers run, since a click may tear the page down.
void pressControl(InputInterface& bank, int button, std::int64_t holdMs, VirtualEventLoop& loop);

// Saves name=value through the store's holder and runs completions until the
// write is confirmed. False when it is not within realMs.
bool storeThroughHolder(VirtualEventLoop& loop, const std::string& name, const std::string& value,
                        std::int64_t realMs);

struct StoredRow {
    bool answered = false;              // false: the store did not answer within the wait
    std::optional<std::string> value;   // none: no such row, or the store is not open
};

// The row as stored now: statements run in issue order, so this read sees
// every save issued before it.
StoredRow readStoredRow(VirtualEventLoop& loop, StoreBackend& store, const std::string& name, std::int64_t realMs);

}  // namespace vs
