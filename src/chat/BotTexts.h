#pragma once
#include "text/Version.h"

// The texts that name this program to the channel.
namespace chat {

// The away line set after the logon and when the interbot box changes; other bots of this
// kind read the "[IB]" mark.
inline constexpr const char* kAwayInterbot = "/away " FELK_VERSION_TEXT " [IB]";
inline constexpr const char* kAwayPlain = "/away " FELK_VERSION_TEXT;
inline const char* AwayLine(bool interbot) { return interbot ? kAwayInterbot : kAwayPlain; }

// The interbot id whisper.
inline constexpr const char* kIdMessage = "//id;1;FeLK`BoT;" FELK_VERSION ";";

}  // namespace chat
