#pragma once
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "output/Output.h"

namespace chat {

// A failure inside the handling of an event line, with the number and description the
// parser's report shows.
struct EventFailure {
    int number;
    std::string description;
};
inline EventFailure InvalidCall() { return {5, "Invalid procedure call or argument"}; }
inline EventFailure SubscriptOutOfRange() { return {9, "Subscript out of range"}; }

// Runs one piece of a handler under the rule that a failure ends that piece without a message
// (a handler that stops silently, or one independent step of a handler whose next step still
// runs). Only the failures a handler may meet by design are taken: an EventFailure, a
// subsystem that could not do its work (std::runtime_error), memory running out. A programming
// error, such as the std::out_of_range of an at(), goes on to the parser, which stops a debug
// build on it.
template <class F>
void SkipOnFailure(F&& piece) {
    try {
        piece();
    } catch (const EventFailure&) {
    } catch (const std::runtime_error&) {
    } catch (const std::bad_alloc&) {
    }
}

// Cuts text at every occurrence of separator (compared ignoring case), skipping empty pieces.
// fields is cleared first; field 1 is fields[0]. The views point into text. Returns the count.
int SplitFields(std::string_view text, std::string_view separator, std::vector<std::string_view>& fields);

// The handlers of the event lines, by event number. Every view is valid only during the call.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void EventUser(std::string_view name, std::string_view flags, std::string_view productField) = 0;
    virtual void EventJoin(std::string_view name, std::string_view flags, std::string_view productField) = 0;
    virtual void EventLeave(std::string_view name) = 0;
    virtual void EventWhisper(std::string_view name, std::string_view message) = 0;
    virtual void EventTalk(std::string_view name, std::string_view flags, std::string_view message) = 0;
    virtual void EventBroadcast(std::string_view message) = 0;
    virtual void EventChannel(std::string_view channelName) = 0;
    virtual void EventFlags(std::string_view name, std::string_view flags) = 0;
    virtual void EventWhisperSent(std::string_view name, std::string_view message) = 0;
    virtual void EventChannelFull(std::string_view text) = 0;
    virtual void EventChannelMissing(std::string_view text) = 0;
    virtual void EventChannelRestricted(std::string_view text) = 0;
    virtual void EventInfo(std::string_view text) = 0;
    virtual void EventError(std::string_view text) = 0;
    virtual void EventEmote(std::string_view name, std::string_view flags, std::string_view text) = 0;
    virtual void EventName(std::string_view name) = 0;
};

// Splits one received event line into its fields and quoted text and calls its handler. It is
// the one place where a failure is reported, with its number and description in the log pane.
class EventParser {
public:
    EventParser(EventSink& sink, output::Output& out) : sink_(sink), out_(out) {}

    void ParseEvent(std::string_view line);

private:
    void dispatch(std::string_view text);
    void report(int number, std::string_view description);
    EventSink& sink_;
    output::Output& out_;
    std::vector<std::string_view> fields_;  // kept between lines so its storage is reused
};

}  // namespace chat
