/*
 * Ties a page to its installs: they are made with the frame and undone by endInstalls or the
 * destructor, whichever comes first.
 */
#include "client/Page.h"

#include <cassert>

#include "client/PageInstalls.h"

namespace vs {

Page::Page() = default;

Page::Page(GameClient& frame) : installs_(std::make_unique<PageInstalls>(frame)) {}

// Defined here because the header only declares PageInstalls, and deleting it needs the full type.
Page::~Page() = default;

void Page::endInstalls() { installs_.reset(); }

PageInstalls& Page::installs() {
    assert(installs_ && "a page installs only while it is the frame's page");
    return *installs_;
}

IntervalsHolder& Page::timers() { return installs().timers(); }

}  // namespace vs
