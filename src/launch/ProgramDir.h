#pragma once
#include <optional>
#include <string>

// Where the program directory is: --dir when given; else the executable's folder when it holds
// an Options.ini (a portable copy); else $XDG_CONFIG_HOME/felkbot, or ~/.config/felkbot when
// that is unset or not an absolute path.
namespace launch {

enum class DirSource { Option, Portable, Config };

struct DirChoice {
    std::string dir;
    DirSource source = DirSource::Config;
    friend bool operator==(const DirChoice&, const DirChoice&) = default;
};

struct DirFacts {
    std::optional<std::string> dirOption;
    std::string executableDir;
    bool executableDirHasOptions = false;
    std::string xdgConfigHome;  // empty when unset
    std::string home;
};

DirChoice ChooseProgramDir(const DirFacts& facts);

}  // namespace launch
