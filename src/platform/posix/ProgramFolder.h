#pragma once
#include <string>

namespace platform::posix {

// Makes the folder and its missing parents (mode 0700) and checks that a file can be made in
// it. False with the reason in *error when it cannot be used; nothing is left behind.
bool PrepareWritableFolder(const std::string& dir, std::string* error);

bool FileExists(const std::string& path);

// $HOME, or the account's home folder when HOME is unset.
std::string HomeFolder();

}  // namespace platform::posix
