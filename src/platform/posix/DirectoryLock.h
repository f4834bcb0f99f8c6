#pragma once
#include <memory>
#include <string>
#include <sys/types.h>

namespace platform::posix {

// One bot per program directory: an exclusive lock (flock) on a file of the directory, held
// from Acquire until the object is destroyed or the process ends, however it ends. The file
// holds the holder's process id, so a second start can say which bot has the directory. A lock
// left by a killed process goes with it: the kernel releases it.
class DirectoryLock {
public:
    struct Attempt {
        std::unique_ptr<DirectoryLock> lock;  // set when this process holds the directory now
        pid_t holder = 0;                     // otherwise the running bot's pid (0 when unknown)
        std::string error;                    // or why the lock file could not be used
    };

    static constexpr const char* kFileName = "felkbot.lock";

    static Attempt Acquire(const std::string& dir);

    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    // Empties the file (the pid is no longer running a bot) and lets the lock go. The file
    // stays: removing it would let two later starts lock two different files.
    ~DirectoryLock();

private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform::posix
