/*
 * Keeps the run profile in one file-scope variable that starts as Game.
 */
#include "core/base/Profile.h"

namespace {
TRun_Profile Current_Profile = TRun_Profile::Game;
}

void Set_Run_Profile(TRun_Profile profile) {
    Current_Profile = profile;
}
TRun_Profile Run_Profile() {
    return Current_Profile;
}
