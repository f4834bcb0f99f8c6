/*
 * Picks the program directory from facts the caller has gathered; the first matching rule wins,
 * and a relative XDG_CONFIG_HOME such as "conf" counts as unset.
 */
#include "launch/ProgramDir.h"

#include "platform/Files.h"

namespace launch {

DirChoice ChooseProgramDir(const DirFacts& f) {
    if (f.dirOption) return {*f.dirOption, DirSource::Option};
    if (f.executableDirHasOptions) return {f.executableDir, DirSource::Portable};
    const std::string config = !f.xdgConfigHome.empty() && f.xdgConfigHome.front() == '/'
                                   ? f.xdgConfigHome
                                   : platform::JoinPath(f.home, ".config");
    return {platform::JoinPath(config, "felkbot"), DirSource::Config};
}

}  // namespace launch
