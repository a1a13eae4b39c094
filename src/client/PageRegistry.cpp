/*
 * Keeps one process-wide table from page class names to factories and builds pages from it. The
 * table is filled through define, and has and factory report just what it holds; make alone
 * substitutes, first the placeholder class and then a bare page with an empty clip.
 */
#include "client/Page.h"

#include <map>
#include <utility>

#include "client/Log.h"
#include "platform/core/Services.h"

namespace vs {

namespace {
// The local static is built on first use, so define also works from static initialisers in other
// files, whatever their order.
std::map<std::string, PageRegistry::Factory>& factories() {
    static std::map<std::string, PageRegistry::Factory> table;
    return table;
}

// The class that stands in for any page that nobody has defined yet.
const char* const kFallbackClass = "PlaceholderGame";
}  // namespace

// An empty factory removes the name, and a second define for a name replaces the first.
void PageRegistry::define(const std::string& className, Factory f) {
    if (f) {
        factories()[className] = std::move(f);
    } else {
        factories().erase(className);
    }
}

bool PageRegistry::has(const std::string& className) { return factories().contains(className); }

PageRegistry::Factory PageRegistry::factory(const std::string& className) {
    auto it = factories().find(className);
    return it == factories().end() ? Factory{} : it->second;
}

std::unique_ptr<Page> PageRegistry::make(const std::string& className, GameClient& holder, const PageArgs& args) {
    auto it = factories().find(className);
    if (it == factories().end()) {
        devLog().warning("PageRegistry", "no page class \"" + className + "\", showing a placeholder");
        it = factories().find(kFallbackClass);
        if (it == factories().end() || className == kFallbackClass) {
            // Not even the stand-in exists: an empty page still keeps the frame whole.
            auto page = std::make_unique<Page>();
            page->view = Clip::makeEmpty(className);
            return page;
        }
        PageArgs named = args;
        return it->second(holder, named);
    }
    return it->second(holder, args);
}

}  // namespace vs
