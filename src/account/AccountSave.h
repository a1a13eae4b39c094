#pragma once
// What one save of the account stores, and where the account's saves go: the
// saver that carries them to the store in the app, a recorder in a test.

#include <string>
#include <vector>

#include "platform/core/StoreBackend.h"

namespace vs {

// The account record and, beside it, the meters and the history rows whose
// balance it holds.
struct AccountSave {
    std::string record;
    std::string meters;
    std::vector<HistoryRow> history;
};

class SaveSink {
public:
    virtual ~SaveSink() = default;
    virtual void save(const AccountSave& s) = 0;
    // The latest save has failed and no later one has been stored yet.
    virtual bool failing() const = 0;
};

}  // namespace vs
