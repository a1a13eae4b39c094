/*
 * Wraps text fields and single frames as clip classes; placedText registers its class itself,
 * while single leaves that to the caller.
 */
#include "slots/engine/art/ArtKit.h"

#include "platform/display/ClipRegistry.h"

namespace vs::artkit {

ChildDesc placedText(const std::string& owner, const TextDesc& desc) {
    std::string cls = owner + "." + desc.name;
    // The returned child carries the position, so the field's own is zeroed; otherwise the offset
    // would count twice.
    TextDesc local = desc;
    local.x = 0;
    local.y = 0;
    ClipRegistry::defineFactory(cls, [local] { return Clip::makeText(local); });
    return child(cls, desc.name, desc.x, desc.y);
}

ClipClass single(const std::string& name, FrameDesc frame) {
    frame.stop = true;
    return artbuild::single(name, std::move(frame));
}

}  // namespace vs::artkit
