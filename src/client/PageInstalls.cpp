/*
 * Ties a page's callbacks, captions, sounds and timers to the lifetime of one object. The
 * constructor binds each handle to the service it must put back, and the setters then fill the
 * slots. Destruction runs the undos whether or not the page used the matching setter, so the old
 * page's object has to end before the next page installs anything.
 */
#include "client/PageInstalls.h"

#include <algorithm>

#include "client/GameClient.h"
#include "client/SoundManager.h"
#include "client/SyncTimer.h"
#include "platform/core/Services.h"

namespace vs {

namespace {
const std::function<void()> kIdle = [] {};
}  // namespace

PageInstalls::PageInstalls(GameClient& frame)
    : frame_(frame),
      clipCallbacks_([this] {
          // framedClips_ is declared before this handle, so the list still exists when the undo
          // walks it.
          for (const Clip::Ptr& clip : framedClips_) clip->onEnterFrame = nullptr;
      }),
      listener_(frame.inputInterface().ctrlInputListener, nullptr),
      // The shared clock outlives the frame: its callback must not reach a gone page.
      clockTick_([] {
          // Asking for sharedInstance() without this check could create a clock, and start its
          // synchronisation, just to clear it.
          if (!SyncTimer::hasSharedInstance()) return;
          SyncTimer::sharedInstance().onTick = kIdle;
          SyncTimer::sharedInstance().onSet = kIdle;
      }),
      showDenomination_(frame.showDenomination, kIdle),
      showCurrency_(frame.showCurrency, kIdle),
      showCredits_(frame.showCredits, kIdle),
      sounds_([] {
          if (Services::installed()) SoundManager::removeAllSounds();
      }),
      blockings_([&bank = frame.inputInterface()] { bank.clearCtrlBlocking(); }),
      captions_([&bank = frame.inputInterface()] {
          for (int b = 0; b < static_cast<int>(bank.ctrlBtns().size()); ++b) bank.setCaption(b, Caption::full);
      }),
      mask_([&bank = frame.inputInterface()] { bank.disableCtrlBtns(); }),
      timers_([&timers = frame.intervalsHolder()] {
          if (Services::installed() && Services::get().loop) timers.clearAll();
      }) {}

PageInstalls::~PageInstalls() = default;

void PageInstalls::clockTick(std::function<void()> fn) { SyncTimer::sharedInstance().onTick = std::move(fn); }

void PageInstalls::clockSet(std::function<void()> fn) { SyncTimer::sharedInstance().onSet = std::move(fn); }

void PageInstalls::caption(int button, Caption c) { frame_.inputInterface().setCaption(button, c); }

void PageInstalls::onEnterFrame(Clip& clip, std::function<void()> fn) {
    clip.onEnterFrame = std::move(fn);
    // Holding the clip keeps it alive until the undo clears its callback; a clip given twice gets
    // the new callback but one entry.
    Clip::Ptr held = clip.shared_from_this();
    if (std::find(framedClips_.begin(), framedClips_.end(), held) == framedClips_.end()) framedClips_.push_back(held);
}

IntervalsHolder& PageInstalls::timers() { return frame_.intervalsHolder(); }

}  // namespace vs
