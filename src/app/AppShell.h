#pragma once
// What every host of the app does around it (the desktop shell, the tools,
// the benchmarks, the test harness): installs one set of platform services,
// defines the art and pages the app builds from, and on the way out ends the
// app and every shared instance of the game while the services still exist.
// The shared instances (the store's holder, the server clock, the cue
// register) call their platform; left alone they would outlive it until
// static destruction. The app goes first so that its last save is issued
// before the store drains its queue and closes.

#include <memory>

#include "app/VarentoSlotsAndroid.h"
#include "platform/core/Services.h"
#include "platform/display/Clip.h"

namespace vs {

// Drops the shared instances of the game: the store's holder, the server
// clock, the cue register and the process-wide random pool.
void resetSharedInstances();

class AppShell {
public:
    explicit AppShell(const Services& services);
    // end(), then the services go.
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Builds the app's entry on root; once.
    VarentoSlotsAndroid& build(Clip& root);
    // The entry; nullptr before build() and after end().
    VarentoSlotsAndroid* app() { return app_.get(); }
    // Ends the app and the shared instances; the services stay installed for
    // what the host still tears down (its stage, its store).
    void end();

private:
    std::unique_ptr<VarentoSlotsAndroid> app_;
};

}  // namespace vs
