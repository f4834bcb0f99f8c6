#pragma once
#include <clocale>
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace fake {

// Switches the C library's number format to one with a decimal comma for the life of the
// object, as a desktop with such a format does once the toolkit starts (it sets the C locale
// from the environment). active() is false where no such locale could be made.
class CommaDecimalNumbers {
public:
    CommaDecimalNumbers() {
        dir_.write("comma.src", "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
        const std::string make = "localedef -c -f UTF-8 -i '" + dir_.file("comma.src") + "' '" +
                                 dir_.file("comma.UTF-8") + "' >/dev/null 2>&1";
        [[maybe_unused]] int rc = std::system(make.c_str());  // warns (and exits 1) for the categories left out
        setenv("LOCPATH", dir_.path().c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
    }
    ~CommaDecimalNumbers() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    bool active() const { return active_; }

private:
    fake::TempDir dir_;
    bool active_ = false;
};

}  // namespace fake
