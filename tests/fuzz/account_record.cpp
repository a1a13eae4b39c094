// The saved account record as it comes from the store: any text builds an
// account, and the record that account saves reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/Terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vs::fuzz::check;
    using namespace vs;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto v = accountRecord::parseNumber(text)) {
        const std::string shown = accountRecord::formatNumber(*v);
        check(accountRecord::parseNumber(shown) == *v);
    }

    const Terminal::SaveData noSave = [](const std::string&) {};
    const Terminal account(text, noSave);
    const std::string saved = account.record();
    const Terminal again(saved, noSave);
    check(again.record() == saved);
    check(again.credits() == account.credits());
    return 0;
}
