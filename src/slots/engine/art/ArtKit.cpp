#include "slots/engine/art/ArtKit.h"

#include "platform/display/ClipRegistry.h"

namespace vs::artkit {

ChildSpec placedText(const std::string& owner, const TextSpec& spec) {
    std::string cls = owner + "." + spec.name;
    TextSpec local = spec;
    local.x = 0;
    local.y = 0;
    ClipRegistry::defineFactory(cls, [local] { return Clip::makeText(local); });
    return child(cls, spec.name, spec.x, spec.y);
}

ClipClass single(const std::string& name, FrameSpec frame) {
    frame.stop = true;
    return artbuild::single(name, std::move(frame));
}

}  // namespace vs::artkit
