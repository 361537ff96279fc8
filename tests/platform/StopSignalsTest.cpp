// Stop requests from outside: the first of SIGTERM, SIGHUP or SIGINT is noted for the frame loop and the
// process goes on; a second, while the first is not yet taken, ends it at once with 128 + the signal.
#include "platform/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

TEST(StopSignals, TheFirstRequestIsNotedTheSecondEndsTheProcess) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                plat::Install_Stop_Signals();
                if (plat::Stop_Requested()) _exit(3);
                std::raise(signal);
                if (!plat::Stop_Requested()) _exit(4);
                std::raise(signal);
                _exit(5);
            },
            testing::ExitedWithCode(128 + signal), "");
    }
}

} // namespace
