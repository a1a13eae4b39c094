/*
 * Brackets the life of the app: services go in first, then art and pages are registered, and at
 * the end the app and the shared instances go before the services.
 */
#include "app/AppShell.h"

#include <cassert>

#include "app/ArtCatalog.h"
#include "client/Common.h"
#include "app/PageCatalog.h"
#include "client/SoundManager.h"
#include "client/SyncTimer.h"
#include "properties/PropertiesHolder.h"

namespace vs {

void resetSharedInstances() {
    PropertiesHolder::resetInstance();
    SyncTimer::resetSharedInstance();
    SoundManager::reset();
    Common::reset();
}

AppShell::AppShell(const Services& services) {
    Services::install(services);
    try {
        registerAllArt();
        registerAllPages();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the services are taken out
        // here.
        Services::uninstall();
        throw;
    }
}

AppShell::~AppShell() {
    end();
    if (Services::installed()) Services::uninstall();
}

VarentoSlotsAndroid& AppShell::build(Clip& root) {
    assert(!app_ && "the app is built once");
    app_ = std::make_unique<VarentoSlotsAndroid>(root);
    return *app_;
}

void AppShell::end() {
    app_.reset();
    resetSharedInstances();
}

}  // namespace vs
