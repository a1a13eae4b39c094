#pragma once
// A page of the frame: the lobby, a slot game, the card-pick bonus or the gamble
// page. Pages are made by class name through the page registry. What a page
// installs in the frame's services it owns: it all goes when the page's
// installs end, at the switch away from it, or with the page.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Keys.h"
#include "platform/display/Clip.h"

namespace vs {

class GameClient;
class IntervalsHolder;
class PageInstalls;

struct PageArgs {
    int gameId = 0;     // initGame
    int win = 0;        // initGambleBonus: stake in whole credits
    int fromPage = 0;
    int fromGame = 0;
};

class Page {
public:
    // A stand-in that installs nothing.
    Page();
    explicit Page(GameClient& frame);
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // The page's display clip, added to page_frame_mc while the page is shown.
    Clip::Ptr view;
    // Ends everything the page installed. The page itself may live on a
    // little: it is often torn down from inside one of its own callbacks.
    void endInstalls();

    // A key for the page to read first; true when it meant something here.
    // Keys a page leaves press the control buttons (digits and Space).
    virtual bool onKey(const KeyEvent&) { return false; }
    // The app lost the player's attention (another window has the focus, or
    // it was minimised): a page that plays by itself stops at a safe point.
    virtual void onFocusLost() {}

protected:
    // Asserts that the page was built with its frame and is still current.
    PageInstalls& installs();
    // The named timers, the page's ending with it.
    IntervalsHolder& timers();

private:
    std::unique_ptr<PageInstalls> installs_;
};

class PageRegistry {
public:
    using Factory = std::function<std::unique_ptr<Page>(GameClient&, const PageArgs&)>;
    // An empty factory removes the class again.
    static void define(const std::string& className, Factory f);
    static bool has(const std::string& className);
    // The factory defined under className, empty when none (lets a test wrap one).
    static Factory factory(const std::string& className);
    // An unknown class is logged and gives a placeholder page.
    static std::unique_ptr<Page> make(const std::string& className, GameClient& holder,
                                      const PageArgs& args);
};

}  // namespace vs
