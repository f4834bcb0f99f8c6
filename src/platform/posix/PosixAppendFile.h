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
    LocalStamp now() const override;

private:
    mutable long long second_ = -1;
    mutable LocalStamp stamp_;
};

}  // namespace platform::posix
