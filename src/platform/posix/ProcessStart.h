#pragma once

namespace platform::posix {

// The first thing main does, before anything opens a descriptor or a signal can be lost:
// descriptors 0-2 that are closed are opened on /dev/null (so no socket or log lands on them);
// SIGTERM, SIGINT and SIGHUP are caught into a pipe that the event loop reads once it runs (a
// signal before that is remembered); SIGPIPE, SIGTTIN and SIGTTOU are ignored, so a reader
// that goes away or a terminal we are in the background of never stops the process.
// Once the event loop runs, SIGTERM and SIGINT also start a deadline: when the loop has not
// taken the signal up a second later (something holds it), the process ends at once, without
// its orderly end. A signal before the loop runs is only remembered: the start is not stuck.
void PrepareProcess();

// The event loop runs: from now on SIGTERM and SIGINT start the deadline.
void LoopIsRunning();
// The loop has taken SIGTERM or SIGINT up and ends in order: the deadline becomes
// kOrderlyEndSeconds, time enough to save the lists on a busy disk.
void EndingInOrder();

// The read end of the signal pipe (non-blocking): one byte per signal caught, the signal's
// number. PrepareProcess runs first when it has not.
int SignalPipe();

// The exit status when the deadline after SIGTERM or SIGINT ends the process.
constexpr int kStuckExitStatus = 3;
constexpr unsigned kStuckDeadlineSeconds = 1;
constexpr unsigned kOrderlyEndSeconds = 10;

}  // namespace platform::posix
