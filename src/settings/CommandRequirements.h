#pragma once
#include <cstdint>

namespace settings {

// One required access level per bot command, fed from [Commands] in Options.ini.
// The commands check them; designation reads the Designate level.
struct CommandRequirements {
    std::uint8_t Rejoin = 0, Say = 0, Join = 0, AddUser = 0, DelUser = 0, IdleAdd = 0, Designate = 0,
                 Designated = 0, Server = 0, Ban = 0, Kick = 0, Unban = 0, ListDes = 0, ListShit = 0,
                 ListSafe = 0, ListRank = 0, ListUsers = 0, Shutdown = 0, Disconnect = 0, ClearLog = 0,
                 Idle = 0, IB = 0, Reload = 0, Protect = 0, AddSafe = 0, AddShit = 0, AddDes = 0, Seen = 0,
                 Dnd = 0, Squelch = 0, Unsquelch = 0, SetTrigger = 0, SetPrivs = 0, SetName = 0,
                 SetPass = 0, SetServer = 0, Lag = 0, Whois = 0, ShowIdle = 0, DelQueue = 0, DelShit = 0,
                 DelSafe = 0, DelDes = 0, Resources = 0;
};

}  // namespace settings
