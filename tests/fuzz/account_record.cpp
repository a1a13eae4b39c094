// The saved account as it comes from the store: the record, and after a
// newline the meters stored beside it. Any text builds an account, and the
// record that account saves reads back as itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "account/RecordFields.h"
#include "account/Terminal.h"

namespace {
struct NoSaves : vs::SaveSink {
    void save(const vs::AccountSave&) override {}
    bool failing() const override { return false; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vs::fuzz::check;
    using namespace vs;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto nl = input.find('\n');
    const std::string record = input.substr(0, nl);
    const std::optional<std::string> meters =
        nl == std::string::npos ? std::nullopt : std::optional<std::string>(input.substr(nl + 1));

    if (const auto v = accountRecord::parseNumber(record)) {
        const std::string shown = accountRecord::formatNumber(*v);
        check(accountRecord::parseNumber(shown) == *v);
    }

    NoSaves noSave;
    const RandomStreams draws(1);
    const Terminal account(record, noSave, draws, meters);
    const std::string saved = account.record();
    const Terminal again(saved, noSave, draws);
    check(again.record() == saved);
    check(again.credits() == account.credits());
    return 0;
}
