#pragma once
#include <string>
#include <vector>

namespace platform::posix {

// Makes the folder and its missing parents (mode 0700) and checks that a file can be made in
// it. False with the reason in *error when it cannot be used; nothing is left behind.
bool PrepareWritableFolder(const std::string& dir, std::string* error);

bool FileExists(const std::string& path);

// What makes the program directory or its Options.ini unsafe, one reason each: writable by its
// group or by others, or owned by a user other than us and root. Whoever can change Options.ini
// can point Server elsewhere and receive the password at the next logon. Empty when all is well.
std::vector<std::string> SharedFolderReasons(const std::string& dir);

// The effective user is root.
bool RunsAsRoot();

// $HOME, or the account's home folder when HOME is unset.
std::string HomeFolder();

}  // namespace platform::posix
