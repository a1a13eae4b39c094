/*
 * Defines what each word of a scenario script does, as one table that drives parsing, running and
 * help. The parser finds an entry by name and applies its place, word count and check; during the
 * run the entry's action gets the Scene, the step and an output stream. Actions either change the
 * scene, hand the app an input, or compare what the app shows, plays or stores with the script. A
 * comparison that doesn't hold throws StepFailure with the reason, so an action that returns has
 * passed.
 */
#include "ScenarioVerbs.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>

#include "ScenarioScene.h"
#include "app/AppDriver.h"
#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "client/InputInterface.h"
#include "platform/display/Clip.h"
#include "platform/sdl/SdlWindow.h"

namespace vs::scenario {

namespace {

// The time given is tied to the virtual clock at this moment: after "server 1700000000" a request
// made 2500 ms later is answered with 1700000002, as whole seconds are counted.
void answerOrFail(Scene& s, const Step& step) {
    if (step.args[0] == "fail") s.http.fail();
    else s.http.answer(intArg(step, 0));
}

// The checks from here on read the step's words into a throwaway value; only the verdict and the
// message matter. Using the same readers as the run keeps the two from disagreeing about what is
// valid.
bool checkKey(const Step& step, std::string& why) {
    KeyEvent key;
    return readKey(step, key, why);
}

bool checkScreen(const Step& step, std::string& why) {
    ChosenScreen screen;
    return readChosenScreen(step, screen, why);
}

bool checkChance(const Step& step, std::string& why) {
    double chance = 0;
    return readChance(step, chance, why);
}

// Writes its own message because findCard reports an unknown name only as nullptr.
bool checkCard(const Step& step, std::string& why) {
    if (findCard(step.args[0])) return true;
    why = "unknown card '" + step.args[0] + "': hearts, diamonds, clubs or spades";
    return false;
}

bool checkDeal(const Step& step, std::string& why) {
    std::vector<int> order;
    return readCardOrder(step, order, why);
}

using std::ostream;

// The array's size follows from its entries, and their order is the order of the help. Designated
// initialisers must keep the order of Verb's fields. A field left out takes its default: one word
// after the name, a place among the steps, no free text and no check. The actions capture nothing,
// which is what lets them convert to plain function pointers.
const std::array kVerbs{
    Verb{.name = "store", .place = Place::SetUp, .words = {1, -1}, .usage = "NAME VALUE",
         .help = "stores VALUE under NAME before the app starts", .freeText = true,
         .act = [](Scene& s, const Step& st, ostream&) { s.storedRows.emplace_back(st.args[0], st.rest); }},
    Verb{.name = "seed", .place = Place::SetUp, .usage = "N",
         .help = "seeds the generator behind every draw the script does not choose (1 when not given)",
         .act = [](Scene& s, const Step& st, ostream&) {
             // Replaces the whole source, so the last of several seed lines counts. As a set-up
             // verb it can't restart the draws in the middle of a run.
             s.random = Scene::sourceOf(static_cast<std::uint64_t>(intArg(st, 0)));
         }},
    Verb{.name = "size", .place = Place::SetUp, .words = {2, 2}, .usage = "W H",
         .help = "the picture's width and height (1280 by 720 when not given)",
         .act = [](Scene& s, const Step& st, ostream&) {
             s.width = static_cast<int>(intArg(st, 0));
             s.height = static_cast<int>(intArg(st, 1));
         }},
    Verb{.name = "server", .place = Place::Either, .usage = "SECONDS|fail",
         .help = "the time server answers SECONDS, counting on with the clock, or fails every request",
         .act = [](Scene& s, const Step& st, ostream&) { answerOrFail(s, st); }},
    Verb{.name = "wait", .usage = "MS", .help = "moves the virtual clock on by MS milliseconds",
         .act = [](Scene& s, const Step& st, ostream&) { s.loop.advance(intArg(st, 0)); }},
    Verb{.name = "press", .usage = "N", .help = "presses and lets go of control button N (0 to 9)",
         .act = [](Scene& s, const Step& st, ostream&) { s.choosing([&] { s.pressButton(intArg(st, 0), 0); }); }},
    Verb{.name = "hold", .words = {2, 2}, .usage = "N MS", .help = "holds control button N down for MS milliseconds",
         .act = [](Scene& s, const Step& st, ostream&) {
             // The same call as press, which passes 0 as the time held.
             s.choosing([&] { s.pressButton(intArg(st, 0), intArg(st, 1)); });
         }},
    Verb{.name = "input", .usage = "N", .help = "gives the control bank input N, as its buttons and keys do",
         .act = [](Scene& s, const Step& st, ostream&) {
             // Goes straight to the bank's input, without pressing a button or holding it for a
             // time.
             s.choosing([&] { s.bank().ctrlInput(static_cast<int>(intArg(st, 0))); });
         }},
    Verb{.name = "key", .usage = "NAME", .help = "taps a key as the window delivers it (ALT+ in front: Alt held)",
         .check = checkKey,
         .act = [](Scene& s, const Step& st, ostream&) {
             KeyEvent key;
             std::string why;
             // The result can be ignored because checkKey accepted these same words when the
             // script was parsed.
             readKey(st, key, why);
             // A tap: down, then up with nothing between.
             s.choosing([&] {
                 VarentoSlotsAndroid& app = *s.shell->app();
                 app.onKey(key);
                 // Reusing the event gives the release the same key and Alt state as the press.
                 key.down = false;
                 app.onKey(key);
             });
         }},
    Verb{.name = "click", .usage = "NAME", .help = "clicks the visible element NAME (a.b.c for one inside another)",
         .act = [](Scene& s, const Step& st, ostream&) {
             Clip& c = s.find(st.args[0]);
             // Refusing a hidden element keeps a script from using a control that the picture
             // doesn't show.
             if (!visibleUpTo(&c)) throw StepFailure{st.args[0] + " is not visible"};
             auto down = c.onMouseDown;
             auto click = c.onClick;
             // One handler is enough. When both are set, the mouse-down one runs first, and c
             // isn't read again after that, since the first handler may already have removed it.
             if (!down && !click) throw StepFailure{st.args[0] + " takes no click"};
             // The click may tear the element's page down: run copies.
             s.choosing([&] {
                 if (down) down();
                 if (click) click();
             });
         }},
    Verb{.name = "notify", .usage = "ID", .help = "the scheduled weekly notification ID fires while the game runs",
         .act = [](Scene& s, const Step& st, ostream&) {
             const long long id = intArg(st, 0);
             const auto& scheduled = s.notifications.scheduled();
             const auto it = scheduled.find(static_cast<int>(id));
             // Only a notification the app has scheduled itself can fire, so a script also fails
             // here when the scheduling didn't happen.
             if (it == scheduled.end()) throw StepFailure{"no notification " + std::to_string(id) + " is scheduled"};
             s.notifications.fire({NotificationEventKind::Received, it->first, it->second.payload, s.loop.nowMs()});
             // Runs the work already waiting on the loop, so the next step can see the effect
             // without a wait in between.
             s.loop.runPending();
         }},
    Verb{.name = "next-screen", .words = {1, -1}, .usage = "S0 ... S14 [xN]",
         .help = "the next spin (the next N) lands on these symbols, at reel x 3 + row; nine for three reels",
         .check = checkScreen,
         .act = [](Scene& s, const Step& st, ostream&) { s.outcomes->chooseScreen(st, s.client()); }},
    Verb{.name = "next-chance", .usage = "U", .help = "the next pooled draw is U, from 0 up to but not including 1",
         .check = checkChance, .act = [](Scene& s, const Step& st, ostream&) { s.outcomes->chooseChance(st); }},
    Verb{.name = "next-card", .usage = "hearts|diamonds|clubs|spades", .help = "the next gamble shows this card",
         .check = checkCard, .act = [](Scene& s, const Step& st, ostream&) { s.outcomes->chooseCard(st); }},
    Verb{.name = "next-cards", .words = {1, -1}, .usage = "V0 ... V15",
         .help = "the card-pick bonus's next ticket deals these card values, row by row",
         .check = checkDeal, .act = [](Scene& s, const Step& st, ostream&) { s.outcomes->chooseDeal(st); }},
    Verb{.name = "expect-text", .words = {1, -1}, .usage = "NAME TEXT", .help = "the element NAME shows TEXT",
         .freeText = true,
         .act = [](Scene& s, const Step& st, ostream&) {
             Clip& c = s.find(st.args[0]);
             // The comparison is exact, case and inner spaces included. The parser trims the ends
             // of the expected text, so blanks around an element's own text make it differ. With
             // NAME alone the element must show no text.
             if (c.text() != st.rest) throw StepFailure{"text is \"" + c.text() + "\", expected \"" + st.rest + "\""};
         }},
    Verb{.name = "expect-frame", .words = {2, 2}, .usage = "NAME N", .help = "the element NAME stands on frame N",
         .act = [](Scene& s, const Step& st, ostream&) {
             Clip& c = s.find(st.args[0]);
             if (c.currentFrame() != intArg(st, 1)) throw StepFailure{"frame is " + std::to_string(c.currentFrame())};
         }},
    Verb{.name = "expect-visible", .words = {2, 2}, .usage = "NAME yes|no",
         .help = "the element NAME is shown, or is hidden or missing",
         .act = [](Scene& s, const Step& st, ostream&) {
             bool want = st.args[1] == "yes";
             if (!want && st.args[1] != "no") throw StepFailure{"expect-visible takes yes or no"};
             // Looks the element up by pointer because a missing one is a valid answer here: it
             // counts as not visible, so "no" passes and "yes" fails.
             Clip* c = s.window->stage().root().find(st.args[0]);
             bool is = c && visibleUpTo(c);
             if (is != want) throw StepFailure{st.args[0] + (is ? " is visible" : " is not visible")};
         }},
    Verb{.name = "expect-sound", .usage = "CUE", .help = "the cue was started since the previous expect-sound",
         .act = [](Scene& s, const Step& st, ostream&) {
             // The prefix may be left out: "Bet" and "SoundBet" both look for "SoundBet".
             std::string cue = st.args[0].rfind("Sound", 0) == 0 ? st.args[0] : "Sound" + st.args[0];
             const auto& entries = s.audio.entries();
             bool found = false;
             for (std::size_t i = s.soundMark; i < entries.size(); ++i)
                 if (entries[i].action == RecordingAudio::Action::Play && entries[i].cue == cue) found = true;
             // The mark moves past everything recorded so far, found or not. With the mark at 6
             // and ten entries, this step looks at 6 to 9 and the next one starts at 10. Two cues
             // started by the same press therefore can't be confirmed by two expect-sound steps in
             // a row.
             s.soundMark = entries.size();
             if (!found) throw StepFailure{cue + " was not started since the previous expect-sound"};
         }},
    Verb{.name = "expect-stored", .words = {1, -1}, .usage = "NAME VALUE", .help = "the store holds VALUE under NAME",
         .freeText = true,
         .act = [](Scene& s, const Step& st, ostream&) {
             auto value = s.readStored(st.args[0]);
             // A name that was never stored gets its own message, apart from one stored with
             // another value.
             if (!value) throw StepFailure{"nothing is stored under " + st.args[0]};
             if (*value != st.rest) throw StepFailure{"stored \"" + *value + "\", expected \"" + st.rest + "\""};
         }},
    Verb{.name = "print", .usage = "NAME", .help = "prints the element's frame, visibility and text",
         .act = [](Scene& s, const Step& st, ostream& out) { out << s.describe(st.args[0]) << "\n"; }},
    Verb{.name = "shot", .usage = "FILE", .help = "writes the picture as a PNG; fails on a blank picture or missing art",
         .act = [](Scene& s, const Step& st, ostream& out) {
             s.shot(st.args[0]);
             // Printed after the shot, so a step that throws names no file. If FILE is an absolute
             // path, the / operator drops outDir from the path shown.
             out << "shot " << (std::filesystem::path(s.options.outDir) / st.args[0]).string() << "\n";
         }},
};

}  // namespace

// The span and the pointers from findVerb refer to the table itself, which lasts as long as the
// program, so callers may keep them.
std::span<const Verb> verbs() { return kVerbs; }

const Verb* findVerb(std::string_view name) {
    // Names must match in full and in case. The table is short enough to be searched from the
    // front for each lookup.
    const auto it = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const Verb& v) { return v.name == name; });
    return it == kVerbs.end() ? nullptr : &*it;
}

std::string verbsHelp() {
    std::ostringstream out;
    for (const Verb& v : kVerbs) {
        std::string form = std::string(v.name) + " " + std::string(v.usage);
        // Pads the form to 40 columns with at least two blanks before the help. "wait MS" has 7
        // characters and gets 33 blanks; the longest form, next-card with its four suits, has 38
        // and just fits. A form of 39 would push its own help one column to the right.
        form.resize(std::max<std::size_t>(form.size() + 2, 40), ' ');
        // Only verbs bound to the set-up are marked; server, which may stand in either place,
        // isn't.
        out << "  " << form << (v.place == Place::SetUp ? "set-up: " : "") << v.help << "\n";
    }
    return out.str();
}

}  // namespace vs::scenario
