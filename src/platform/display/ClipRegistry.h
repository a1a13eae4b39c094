#pragma once
// Clips are made by class name, some from names put together at run time
// ("card_icon_" + i, "LumarelSlot"). An unknown name is logged and gives a
// visible placeholder, never a crash.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/ClipClass.h"

namespace vs {

class ClipRegistry {
public:
    // Defines (or redefines) a class from its frames.
    static void define(ClipClass cls);
    // Defines a class by a factory, for clips that build themselves.
    static void defineFactory(const std::string& name, std::function<Clip::Ptr()> factory);
    static bool has(const std::string& name);
    // A new clip of the class, stopped on frame 1 (or playing when the class says so).
    static Clip::Ptr make(const std::string& name);
    static std::shared_ptr<const ClipClass> classOf(const std::string& name);
    // Every SVG path the defined classes draw (for asset checks).
    static std::vector<std::string> allArtPaths();
    static std::vector<std::string> allClassNames();
    // Forgets every class (test isolation).
    static void reset();
    // The stand-in for an unknown class: a magenta/black checker with the name on it.
    static Clip::Ptr makePlaceholder(const std::string& missingName);
};

}  // namespace vs
