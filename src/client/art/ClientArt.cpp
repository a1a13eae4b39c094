/*
 * Defines the client's clip classes by running the three part registrations.
 */
#include "client/art/ClientArt.h"

#include "client/art/FrameArt.h"

namespace vs {

void registerClientArt() {
    registerFrameArt();
    registerButtonArt();
    registerSplashArt();
}

}  // namespace vs
