#pragma once
#include <string>

namespace platform::posix {

// Standard output is the journal: $JOURNAL_STREAM names the device and inode of a stream the
// service manager connected, and standard output is that stream. Lines then carry a syslog
// priority instead of a time and colours.
bool StandardOutputIsJournal();

// Standard input is a terminal or a pipe, where someone could type or send console lines; under
// a service it is /dev/null, whose end is no news.
bool StandardInputIsInteractive();

// Tells the service manager a state change ("READY=1", "STATUS=...", "RELOADING=1") through
// $NOTIFY_SOCKET; nothing when the bot does not run under one.
void NotifyServiceManager(const std::string& state);

}  // namespace platform::posix
