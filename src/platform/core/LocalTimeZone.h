#pragma once

namespace inv {

// Every stored date-time is the workstation's local time, so lists convert many of them. Without
// TZ the C library checks the zone file again at every conversion (a file-system call each);
// naming the system's zone file lets it read the file once. Call first thing in main, before any
// thread starts; a TZ already set is kept. A zone changed while the program runs takes effect at
// its next start.
void readLocalTimeZoneOnce();

}  // namespace inv
