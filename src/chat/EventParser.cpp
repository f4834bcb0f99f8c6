#include "chat/EventParser.h"

#include <cassert>
#include <new>
#include <stdexcept>

#include "text/Text.h"

namespace chat {

namespace {

// The leading digits of the event number field; anything else reads as 0, and a number too
// long for any event stops growing so it matches none.
long ReadEventNumber(std::string_view field) {
    long n = 0;
    for (char c : field) {
        if (c < '0' || c > '9') break;
        if (n < 1'000'000) n = n * 10 + (c - '0');
    }
    return n;
}

// An exception no handler may throw by design reached the parser: a debug build stops here so
// the fault is seen; a release build reports it like any failure and goes on with the next line.
void ProgrammingError() { assert(false && "programming error while handling an event line"); }

}  // namespace

int SplitFields(std::string_view text, std::string_view separator, std::vector<std::string_view>& fields) {
    fields.clear();
    if (separator.empty()) {
        if (!text.empty()) fields.push_back(text);
        return static_cast<int>(fields.size());
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t at = std::string_view::npos;
        if (separator == " ") {
            at = text.find(' ', start);  // the event lines' separator: no letter case to fold
        } else {
            for (std::size_t i = start; i + separator.size() <= text.size(); ++i)
                if (text::IEquals(text.substr(i, separator.size()), separator)) {
                    at = i;
                    break;
                }
        }
        if (at == std::string_view::npos) {
            if (start < text.size()) fields.push_back(text.substr(start));
            break;
        }
        if (at > start) fields.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return static_cast<int>(fields.size());
}

void EventParser::ParseEvent(std::string_view line) {
    try {
        if (!line.empty() && line.front() == '\n') line.remove_prefix(1);
        std::string_view head = line, textPart;
        const std::size_t q = line.find('"');
        if (q != std::string_view::npos) {
            // The head is everything before the quote less the space in front of it; the text
            // runs from after the quote up to the line's last character (the closing quote).
            if (q == 0) throw InvalidCall();
            if (q + 1 == line.size()) throw InvalidCall();
            head = line.substr(0, q - 1);
            textPart = line.substr(q + 1, line.size() - q - 2);
        }
        SplitFields(head, " ", fields_);
        if (fields_.empty()) throw SubscriptOutOfRange();
        dispatch(textPart);
    } catch (const EventFailure& e) {
        report(e.number, e.description);
    } catch (const std::bad_alloc&) {
        report(7, "Out of memory");
    } catch (const std::runtime_error&) {
        report(5, "Invalid procedure call or argument");
    } catch (const std::out_of_range&) {
        ProgrammingError();
        report(9, "Subscript out of range");
    } catch (...) {
        ProgrammingError();
        report(5, "Invalid procedure call or argument");
    }
    fields_.clear();
}

void EventParser::dispatch(std::string_view text) {
    const auto& f = fields_;
    const std::size_t n = f.size();
    switch (ReadEventNumber(f[0])) {
        case 1001:
            if (n >= 5) SkipOnFailure([&] { sink_.EventUser(f[2], f[3], f[4]); });
            break;
        case 1002:
            if (n >= 5) SkipOnFailure([&] { sink_.EventJoin(f[2], f[3], f[4]); });
            break;
        case 1003:
            if (n >= 4) SkipOnFailure([&] { sink_.EventLeave(f[2]); });
            break;
        case 1004:
            if (n >= 4) SkipOnFailure([&] { sink_.EventWhisper(f[2], text); });
            break;
        case 1005:
            if (n >= 4) SkipOnFailure([&] { sink_.EventTalk(f[2], f[3], text); });
            break;
        case 1006: sink_.EventBroadcast(text); break;
        case 1007: sink_.EventChannel(text); break;
        case 1009:
            if (n >= 4) SkipOnFailure([&] { sink_.EventFlags(f[2], f[3]); });
            break;
        case 1010:
            if (n >= 4) SkipOnFailure([&] { sink_.EventWhisperSent(f[2], text); });
            break;
        case 1013: sink_.EventChannelFull(text); break;
        case 1014: sink_.EventChannelMissing(text); break;
        case 1015: sink_.EventChannelRestricted(text); break;
        case 1016:
        case 1018:
        case 3000: sink_.EventInfo(text); break;
        case 1019: sink_.EventError(text); break;
        case 1023:
            if (n >= 4) SkipOnFailure([&] { sink_.EventEmote(f[2], f[3], text); });
            break;
        case 2010:
            if (n >= 3) SkipOnFailure([&] { sink_.EventName(f[2]); });
            break;
        default: break;  // no handler: dropped without a trace
    }
}

void EventParser::report(int number, std::string_view description) {
    try {
        std::string s = "Error Occured in event parser, Nunber: ";
        s += text::ToDecimal(number);
        s += ", Description: ";
        s += description;
        s += text::kCrLf;
        out_.ShowTxt(s);
    } catch (const std::bad_alloc&) {
        // Nothing more can be shown without memory.
    }
}

}  // namespace chat
