#pragma once

// A pseudo-terminal on standard input, as when the tests are typed at a terminal rather than run
// by CI: what a test runs must take its input from the test, and leave the terminal's echo alone.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace test_support {

class TerminalOnStandardInput {
public:
    TerminalOnStandardInput() {
        controller_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (controller_ >= 0 && grantpt(controller_) == 0 && unlockpt(controller_) == 0)
            terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
        saved_ = dup(STDIN_FILENO);
        if (terminal_ >= 0)
            dup2(terminal_, STDIN_FILENO);
    }
    ~TerminalOnStandardInput() {
        dup2(saved_, STDIN_FILENO);
        for (int fd : {saved_, terminal_, controller_})
            if (fd >= 0)
                close(fd);
    }
    TerminalOnStandardInput(const TerminalOnStandardInput&) = delete;
    TerminalOnStandardInput& operator=(const TerminalOnStandardInput&) = delete;

    bool isTerminal() const { return terminal_ >= 0 && isatty(STDIN_FILENO) != 0; }
    bool echoes() const {
        termios settings{};
        return tcgetattr(terminal_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

private:
    int controller_ = -1;
    int terminal_ = -1;
    int saved_ = -1;
};

}  // namespace test_support
