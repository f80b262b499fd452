#pragma once

namespace shell {

// Gives the business objects their window side: failures shown in message boxes and searches
// run through the lookup windows; and names the procedures a report file may read its data from.
// The program calls it once at start, before any window opens.
void installBusinessFrontends();

}  // namespace shell
