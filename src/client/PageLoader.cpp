/*
 * Swaps the page shown in the frame; unloadPage has to run before loadPage, which replaces
 * current_mc without detaching the old view.
 */
#include <utility>

#include "client/GameClient.h"

namespace vs {

void PageLoader::unloadPage() {
    if (!current_mc) return;
    if (current_mc->view) holder.pageFrame_->removeChild(current_mc->view.get());
    current_mc->endInstalls();
    retired_ = std::move(current_mc);
}

void PageLoader::loadPage(std::unique_ptr<Page> page) {
    current_mc = std::move(page);
    if (current_mc && current_mc->view) holder.pageFrame_->addChild(current_mc->view);
}

}  // namespace vs
