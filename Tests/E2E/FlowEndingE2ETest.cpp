// The one case of every table of flows that the library ends in a call
// (FlowEnding): the flow sends nothing more, and nothing it would show is
// left open.
#include "E2ELauncher.h"

namespace e2e {

TEST_P(FlowEnding, TheFlowSendsNothingMore)
{
    RunEndedInCall(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

}  // namespace e2e
