#pragma once
#include <ostream>
#include <string>

namespace launch {

// felkbotd --set-password: reads the account password from standard input (not echoed on a
// terminal), stores it sealed in the program directory's Options.ini exactly as the Options
// dialog does (made from the default file when missing), and says where. The exit status: 0
// when stored, 1 when there was no password or it could not be stored.
int SetPassword(const std::string& programDir, std::ostream& out, std::ostream& err);

}  // namespace launch
