#pragma once

namespace shell {

// Gives the business objects their window side: failures shown in message boxes and searches
// run through the lookup windows. The program calls it once at start, before any window opens.
void installBusinessFrontends();

}  // namespace shell
