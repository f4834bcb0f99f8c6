#pragma once
#include "platform/AppendFile.h"
#include "platform/LocalTime.h"

namespace platform::posix {

class PosixAppendFile : public AppendFile {
public:
    Outcome append(const std::string& path, std::string_view bytes, std::string* error) override;
    bool makeFolder(const std::string& path, std::string* error) override;
};

// The local time zone's calendar; the texts are made again only when the second changes.
class PosixLocalTime : public LocalTime {
public:
    const LocalStamp& now() const override;
    // The stamp of second t since the epoch: made again whenever t is not the second asked
    // last, forward or back (a clock set back).
    const LocalStamp& at(long long t) const;

private:
    mutable long long second_ = -1;
    mutable LocalStamp stamp_;
};

}  // namespace platform::posix
