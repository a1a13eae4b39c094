/*
 * Makes plain pages with a title and a hint, and registers them for class names that have no page
 * of their own. Both ways out, the bank's control 0 and a click on a side page, end in one control
 * listener that opens the lobby. Whether a class name is taken is tested when
 * registerPlaceholderPages runs, so real pages have to be registered before it.
 */
#include "lobby/PlaceholderPages.h"

#include "client/GameCatalog.h"
#include "client/GameClient.h"
#include "client/PageInstalls.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

namespace {
constexpr int kLeave = 0;

// An id without a listing gives a null pointer and the text "Coming soon", so the title is never
// empty for an unknown game.
std::string gameTitle(int id) {
    const GameListing* game = GameCatalog::opening(id);
    return game ? game->title : std::string("Coming soon");
}

void defineIfAbsent(const std::string& className, PageRegistry::Factory f) {
    if (!PageRegistry::has(className)) PageRegistry::define(className, std::move(f));
}
}  // namespace

const ControlMask PlaceholderPage::mask{1};

PlaceholderPage::PlaceholderPage(GameClient& holder, const std::string& title, bool gamePage)
    : Page(holder), holder(holder) {
    view = ClipRegistry::make("PlaceholderPage");
    view->require("title_txt").setText(title);
    view->require("hint_txt").setText(gamePage ? "Coming soon. Press button 0 for the lobby."
                                               : "Coming soon. Click to return to the lobby.");
    InputInterface& bank = holder.inputInterface();
    if (!gamePage) {
        view->handCursor = true;
        // The click is sent through the bank as control 0, so the listener below does the leaving
        // for both kinds of page.
        view->onClick = [&bank] { bank.ctrlInput(kLeave); };
    }
    installs().controlListener([this](int index) {
        if (index != kLeave) return;
        // The bank is fetched before the page change, so the unblocking afterwards does not read
        // this page again.
        InputInterface& b = this->holder.inputInterface();
        b.setCtrlBlocking("click", true);
        this->holder.initGameSelector();
        b.setCtrlBlocking("click", false);
    });
    bank.setCtrlBtnsEnabled(mask);
}

void registerPlaceholderPages() {
    // The stand-in for any page class that nobody defined, named after its game.
    PageRegistry::define("PlaceholderGame", [](GameClient& holder, const PageArgs& args) {
        return std::make_unique<PlaceholderPage>(holder, gameTitle(args.gameId), true);
    });
    PageRegistry::define("PlaceholderSide", [](GameClient& holder, const PageArgs&) {
        return std::make_unique<PlaceholderPage>(holder, "Coming soon", false);
    });
    for (const GameListing& game : GameCatalog::games()) {
        // The factory keeps its own copy of the title and does not depend on the listing later.
        const std::string title = game.title;
        defineIfAbsent(game.pageClass(), [title](GameClient& holder, const PageArgs&) {
            return std::make_unique<PlaceholderPage>(holder, title, true);
        });
    }
    defineIfAbsent("CardsBonus", [](GameClient& holder, const PageArgs&) {
        return std::make_unique<PlaceholderPage>(holder, "Card Bonus", false);
    });
    defineIfAbsent("GambleBonus", [](GameClient& holder, const PageArgs&) {
        return std::make_unique<PlaceholderPage>(holder, "Gamble", false);
    });
}

}  // namespace vs
