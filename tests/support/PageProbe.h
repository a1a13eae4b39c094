#pragma once
// Wraps a defined page class for one test: counts the builds, keeps the last
// arguments and what the control bank looked like when the page was built,
// then builds the defined page, a replacement, or an empty stand-in.

#include <memory>
#include <string>
#include <utility>

#include "client/GameClient.h"
#include "client/Page.h"
#include "platform/display/Clip.h"

namespace vs::test {

class PageProbe {
public:
    // replacement: what to build instead of the defined page (none: the defined one).
    explicit PageProbe(std::string className, PageRegistry::Factory replacement = {})
        : className_(std::move(className)) {
        original_ = PageRegistry::factory(className_);
        build_ = replacement ? replacement : original_;
        PageRegistry::define(className_, [this](GameClient& holder, const PageArgs& args) {
            ++built;
            lastArgs = args;
            maskAtBuild = holder.inputInterface().ctrlBtnsEnabled();
            blockedAtBuild = !holder.inputInterface().ctrlBlocking().empty();
            buttonsEnabledAtBuild = holder.inputInterface().buttonsEnabled();
            return build_(holder, args);
        });
    }
    ~PageProbe() { PageRegistry::define(className_, original_); }
    PageProbe(const PageProbe&) = delete;
    PageProbe& operator=(const PageProbe&) = delete;

    // A page with an empty view and no behaviour, to see how a page was asked for.
    static PageRegistry::Factory emptyPage() {
        return [](GameClient&, const PageArgs&) {
            auto page = std::make_unique<Page>();
            page->view = Clip::makeEmpty("spy_page");
            return page;
        };
    }

    int built = 0;
    PageArgs lastArgs;
    ControlMask maskAtBuild;
    bool blockedAtBuild = false;
    bool buttonsEnabledAtBuild = false;

private:
    std::string className_;
    PageRegistry::Factory original_;
    PageRegistry::Factory build_;
};

}  // namespace vs::test
