#pragma once
// Replaces some of the mini-games' hooks for a scope; the others stay as they are, and the
// hooks in place before come back at its end. Scopes nest.
//
//   testsupport::ScopedMiniGameHooks hooks([&](EMiniJeuHooks& h) { h.playSound = record; });
#include <functional>
#include <utility>

#include "game/minigames/EMiniJeuBase.h"

namespace testsupport {

class ScopedMiniGameHooks {
public:
    explicit ScopedMiniGameHooks(const std::function<void(EMiniJeuHooks&)>& change) {
        EMiniJeuHooks hooks = EMiniJeuBase::Hooks();
        change(hooks);
        saved_ = EMiniJeuBase::SetHooks(std::move(hooks));
    }
    ~ScopedMiniGameHooks() { EMiniJeuBase::SetHooks(std::move(saved_)); }
    ScopedMiniGameHooks(const ScopedMiniGameHooks&) = delete;
    ScopedMiniGameHooks& operator=(const ScopedMiniGameHooks&) = delete;

private:
    EMiniJeuHooks saved_;
};

}  // namespace testsupport
