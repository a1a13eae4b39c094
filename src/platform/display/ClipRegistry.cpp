/*
 * Keeps one process-wide table from class name to either frame data or a factory, and builds clips
 * from it. Defining a name again replaces what it held. make looks the name up and falls back to a
 * placeholder clip when the name has no entry, its factory returns null or the nesting is too
 * deep, so callers get a clip in those cases too. Nothing here locks the tables, so calls must not
 * overlap between threads.
 */
#include "platform/display/ClipRegistry.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/display/DisplayLog.h"

namespace vs {

namespace {

// Never holds both: define clears the factory and defineFactory clears cls, so make can tell the
// two kinds apart by testing the factory.
struct Entry {
    std::shared_ptr<const ClipClass> cls;
    std::function<Clip::Ptr()> factory;
};

// The map is built on the first call, so classes can be defined even during static initialisation
// of other files.
std::map<std::string, Entry>& entries() {
    static std::map<std::string, Entry> map;
    return map;
}

std::set<std::string>& reportedMissing() {
    static std::set<std::string> set;
    return set;
}

// A class that places itself (directly or through others) would recurse forever.
int g_makeDepth = 0;
// Counts make calls nested inside one another, not clips made: with 64 under way, the 65th returns
// a placeholder.
constexpr int kMaxMakeDepth = 64;

struct DepthGuard {
    DepthGuard() { ++g_makeDepth; }
    ~DepthGuard() { --g_makeDepth; }
};

}  // namespace

void ClipRegistry::define(ClipClass cls) {
    std::string name = cls.name;
    Entry& e = entries()[name];
    // A new object replaces the old one, so clips that still share the old description keep their
    // frames.
    e.cls = std::make_shared<const ClipClass>(std::move(cls));
    e.factory = nullptr;
}

void ClipRegistry::defineFactory(const std::string& name, std::function<Clip::Ptr()> factory) {
    Entry& e = entries()[name];
    e.cls = nullptr;
    e.factory = std::move(factory);
}

bool ClipRegistry::has(const std::string& name) { return entries().count(name) != 0; }

Clip::Ptr ClipRegistry::makePlaceholder(const std::string& missingName) {
    constexpr double kSize = 50, kCell = 12.5;
    auto cls = std::make_shared<ClipClass>();
    cls->name = missingName;
    FrameDesc f;
    f.stop = true;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            RectPiece r;
            r.x = col * kCell;
            r.y = row * kCell;
            r.w = kCell;
            r.h = kCell;
            // Odd and even cells alternate: row 0, column 0 is magenta, while row 0, column 1 is
            // black.
            r.color = (row + col) % 2 == 0 ? Color{255, 0, 255, 255} : Color{0, 0, 0, 255};
            f.rects.push_back(r);
        }
    }
    TextDesc t;
    t.x = 0;
    t.y = 0;
    t.w = kSize;
    t.h = kSize;
    t.style.size = 8;
    t.style.bold = true;
    t.style.align = TextAlign::Center;
    t.style.shadow = true;
    t.text = missingName;
    f.texts.push_back(t);
    cls->frames.push_back(std::move(f));
    auto clip = std::make_shared<Clip>(cls);
    clip->markPlaceholder();
    return clip;
}

Clip::Ptr ClipRegistry::make(const std::string& name) {
    if (g_makeDepth >= kMaxMakeDepth) {
        displayLog("clip class '" + name + "' nests too deep (does it contain itself?)");
        return makePlaceholder(name);
    }
    DepthGuard guard;
    auto it = entries().find(name);
    if (it == entries().end()) {
        // insert reports true only for a new name, so a name requested repeatedly is logged once
        // until reset.
        if (reportedMissing().insert(name).second) displayLog("unknown clip class '" + name + "'");
        return makePlaceholder(name);
    }
    if (it->second.factory) {
        auto factory = it->second.factory;  // the factory may redefine classes
        Clip::Ptr c = factory();
        if (c) return c;
        displayLog("factory of clip class '" + name + "' made nothing");
        return makePlaceholder(name);
    }
    return std::make_shared<Clip>(it->second.cls);
}

// Null means either an unknown name or a class made by a factory; has tells them apart.
std::shared_ptr<const ClipClass> ClipRegistry::classOf(const std::string& name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : it->second.cls;
}

std::vector<std::string> ClipRegistry::allArtPaths() {
    // The set drops duplicates and sorts the paths. Art inside factory-made clips is not found
    // here.
    std::set<std::string> paths;
    for (const auto& [name, e] : entries()) {
        if (!e.cls) continue;
        for (const auto& f : e.cls->frames)
            for (const auto& a : f.art) paths.insert(a.svg);
    }
    return {paths.begin(), paths.end()};
}

std::vector<std::string> ClipRegistry::allClassNames() {
    std::vector<std::string> names;
    names.reserve(entries().size());
    for (const auto& [name, e] : entries()) names.push_back(name);
    return names;
}

void ClipRegistry::reset() {
    entries().clear();
    reportedMissing().clear();
}

}  // namespace vs
