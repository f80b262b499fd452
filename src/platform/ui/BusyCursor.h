#pragma once

namespace ui {

// The hourglass while a piece of work runs; restored when the scope ends, on error too.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace ui
