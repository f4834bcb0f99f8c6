#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "chat/EventParser.h"
#include "support/RecordingView.h"

namespace {

// Writes each handler call as "Handler|arg|arg".
struct RecordingSink : chat::EventSink {
    void EventUser(std::string_view n, std::string_view f, std::string_view p) override { note("User", {n, f, p}); }
    void EventJoin(std::string_view n, std::string_view f, std::string_view p) override { note("Join", {n, f, p}); }
    void EventLeave(std::string_view n) override { note("Leave", {n}); }
    void EventWhisper(std::string_view n, std::string_view m) override { note("Whisper", {n, m}); }
    void EventTalk(std::string_view n, std::string_view f, std::string_view m) override { note("Talk", {n, f, m}); }
    void EventBroadcast(std::string_view m) override { note("Broadcast", {m}); }
    void EventChannel(std::string_view c) override { note("Channel", {c}); }
    void EventFlags(std::string_view n, std::string_view f) override { note("Flags", {n, f}); }
    void EventWhisperSent(std::string_view n, std::string_view m) override { note("WhisperSent", {n, m}); }
    void EventChannelFull(std::string_view t) override { note("Full", {t}); }
    void EventChannelMissing(std::string_view t) override { note("Missing", {t}); }
    void EventChannelRestricted(std::string_view t) override { note("Restricted", {t}); }
    void EventInfo(std::string_view t) override { note("Info", {t}); }
    void EventError(std::string_view t) override { note("Error", {t}); }
    void EventEmote(std::string_view n, std::string_view f, std::string_view t) override { note("Emote", {n, f, t}); }
    void EventName(std::string_view n) override { note("Name", {n}); }
    void note(const char* what, std::initializer_list<std::string_view> args) {
        std::string s = what;
        for (auto a : args) (s += "|") += a;
        calls.push_back(s);
        if (throwNext) {
            throwNext = false;
            throw chat::SubscriptOutOfRange();
        }
        if (programmingError) {
            programmingError = false;
            throw std::out_of_range("vector::_M_range_check");
        }
    }
    std::vector<std::string> calls;
    bool throwNext = false;         // a failure a handler may meet
    bool programmingError = false;  // what an at() past the end throws
};

constexpr const char* kMalformed =
    "Error Occured in event parser, Nunber: 5, Description: Invalid procedure call or argument\r\n";
constexpr const char* kNoFields = "Error Occured in event parser, Nunber: 9, Description: Subscript out of range\r\n";

struct Case {
    const char* line;
    const char* call;  // "" when no handler is called
    const char* log;   // "" when nothing is shown
};
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ParseEventTableTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseEventTableTest, CallsTheHandlerWithItsFields) {
    const Case& c = GetParam();
    RecordingSink sink;
    fake::RecordingView view;
    std::string botName;
    output::Output out{view, botName};
    chat::EventParser parser{sink, out};
    parser.ParseEvent(c.line);
    if (*c.call)
        EXPECT_EQ(sink.calls, std::vector<std::string>{c.call});
    else
        EXPECT_TRUE(sink.calls.empty()) << sink.calls.front();
    EXPECT_EQ(view.logText(), c.log);
    for (const auto& p : view.log) EXPECT_EQ(p.colour, ui::colour::kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseEventTableTest,
    ::testing::Values(
        Case{"1005 TALK someone 0010 \"hello there\"", "Talk|someone|0010|hello there", ""},
        Case{"\n1005 TALK someone 0010 \"hi\"", "Talk|someone|0010|hi", ""},
        Case{"1005   TALK  someone    0010   \"hi\"", "Talk|someone|0010|hi", ""},
        // Only the first quote opens the text and only the last character is dropped.
        Case{"1005 TALK a 0010 \"say \"this\" now\"", "Talk|a|0010|say \"this\" now", ""},
        Case{"1004 WHISPER a 0010 \"\"", "Whisper|a|", ""},
        Case{"1004 WHISPER a 0010 \"no closing", "Whisper|a|no closin", ""},
        Case{"1001 USER bob 0010 [STAR]", "User|bob|0010|[STAR]", ""},
        Case{"1001 USER bob 0010", "", ""},
        Case{"1002 JOIN bob 0002 [CHAT]", "Join|bob|0002|[CHAT]", ""},
        Case{"1002 JOIN bob 0002", "", ""},
        Case{"1002 JOIN bob", "", ""},
        Case{"1003 LEAVE bob 0010", "Leave|bob", ""},
        Case{"1003 LEAVE bob", "", ""},
        Case{"1006 BROADCAST \"server down\"", "Broadcast|server down", ""},
        Case{"1007 CHANNEL \"Op Home\"", "Channel|Op Home", ""},
        Case{"1009 USER bob 0012", "Flags|bob|0012", ""},
        Case{"1010 WHISPER bob 0010 \"sent\"", "WhisperSent|bob|sent", ""},
        Case{"1013 CHANNELFULL \"x\"", "Full|x", ""},
        Case{"1014 CHANNELDOESNOTEXIST \"x\"", "Missing|x", ""},
        Case{"1015 CHANNELRESTRICTED \"x\"", "Restricted|x", ""},
        Case{"1016 INFO \"i1\"", "Info|i1", ""},
        Case{"1018 INFO \"i2\"", "Info|i2", ""},
        Case{"3000 INFO \"i3\"", "Info|i3", ""},
        Case{"1019 ERROR \"bad\"", "Error|bad", ""},
        Case{"1023 EMOTE bob 0010 \"waves\"", "Emote|bob|0010|waves", ""},
        Case{"1023 EMOTE bob \"waves\"", "", ""},
        Case{"2010 NAME FeLK", "Name|FeLK", ""},
        Case{"2010 NAME", "", ""},
        Case{"1005abc TALK a 0010 \"x\"", "Talk|a|0010|x", ""},
        Case{"1008 X a b c", "", ""},
        Case{"1017 X a b c", "", ""},
        Case{"9999 X a b c", "", ""},
        Case{"TALK 1005 a b", "", ""},
        Case{"99999999999999999999 X", "", ""},
        Case{"    ", "", kNoFields},
        Case{"\n", "", kNoFields},
        Case{"1\"x\"", "", kNoFields},
        Case{"\"1005 TALK a 0010 hi\"", "", kMalformed},
        Case{"1005 TALK a 0010 \"", "", kMalformed}),
    [](const auto& info) { return "Case" + std::to_string(info.index) + "_" + fake::NamePart(info.param.line).substr(0, 40); });

// A parser over a recording sink, for the failures the handlers raise.
class ParseEventTest : public ::testing::Test {
protected:
    RecordingSink sink;
    fake::RecordingView view;
    std::string botName;
    output::Output out{view, botName};
    chat::EventParser parser{sink, out};
};

TEST_F(ParseEventTest, AFailureIsReportedOnlyForTheReportingHandlersAndTheNextLineRuns) {
    sink.throwNext = true;
    parser.ParseEvent("1019 ERROR \"x\"");
    EXPECT_EQ(view.logText(), kNoFields);
    view.log.clear();
    for (const char* silent : {"1005 TALK a 0010 \"x\"", "1002 JOIN a 0010 [STAR]", "2010 NAME me"}) {
        sink.throwNext = true;
        parser.ParseEvent(silent);
        EXPECT_EQ(view.logText(), "") << silent;
    }
    parser.ParseEvent("1016 INFO \"next\"");
    EXPECT_EQ(sink.calls.back(), "Info|next");
}

TEST_F(ParseEventTest, AProgrammingErrorInAHandlerIsNeverSwallowed) {
    // A debug build stops on it; a release build reports it even for a silent handler.
    sink.programmingError = true;
    EXPECT_DEBUG_DEATH(parser.ParseEvent("1005 TALK a 0010 \"x\""), "programming error");
#ifdef NDEBUG
    EXPECT_EQ(view.logText(), kNoFields);
#endif
}

TEST(SplitFieldsTest, SkipsEmptyPiecesAndMatchesTheSeparatorIgnoringCase) {
    std::vector<std::string_view> f;
    EXPECT_EQ(chat::SplitFields("  a  b c ", " ", f), 3);
    EXPECT_EQ(f, (std::vector<std::string_view>{"a", "b", "c"}));
    EXPECT_EQ(chat::SplitFields("oneXtwoxxthree", "x", f), 3);
    EXPECT_EQ(f, (std::vector<std::string_view>{"one", "two", "three"}));
    EXPECT_EQ(chat::SplitFields("a--B--", "--", f), 2);
    EXPECT_EQ(chat::SplitFields("", " ", f), 0);
    EXPECT_TRUE(f.empty());
}

}  // namespace
