#include <gtest/gtest.h>

#include <array>

#include "CommandFixture.h"
#include "text/Text.h"

namespace {

using cmdtest::Stage;
using R = settings::CommandRequirements;

// What a command did, in one text: list and pane changes first, then the lines queued and calls
// in order.
class Observed {
public:
    explicit Observed(Stage& s) : s_(s), before_(Snap()) { s_.events.clear(); }
    std::string Effects() {
        const Snapshot after = Snap();
        std::vector<std::string> parts;
        cmdtest::ListTexts::Changes(before_.lists, after.lists, parts);
        if (after.log < before_.log) parts.push_back("log-cleared");
        if (after.idles != before_.idles) parts.push_back("idles:" + after.idles);
        for (const auto& e : s_.events) parts.push_back(e);
        for (std::size_t i = std::min(before_.log, after.log); i < s_.view.log.size(); ++i)
            parts.push_back("show:" + s_.view.log[i].text);
        std::string joined;
        for (const auto& p : parts) joined += (joined.empty() ? "" : "|") + p;
        return joined;
    }

private:
    struct Snapshot {
        cmdtest::ListTexts lists;
        std::size_t log;
        std::string idles;
    };
    Snapshot Snap() { return {cmdtest::ListTexts(s_.lists), s_.view.log.size(), s_.Ini("Idles", "Numbers")}; }
    Stage& s_;
    Snapshot before_;
};

enum class Cmp { AtLeast, Above, Exactly, Fixed, Never };

struct Row {
    const char* text;
    Cmp cmp;
    int level;     // the row's level (all command levels are set to 50; fixed rows name their own)
    bool ops;      // needs operator status
    const char* effect;  // "$u" is the speaker, "$l" the speaker's level
};

// Every row of the command table with a typical argument.
const Row kRows[] = {
    {"say Hello World", Cmp::AtLeast, 50, false, "add:Hello World"},
    {"server", Cmp::AtLeast, 50, false, "add:/w $u Current Server is: srv.example"},
    {"join Clan Home", Cmp::AtLeast, 50, false, "add:/join Clan Home"},
    {"ban Foo*", Cmp::AtLeast, 50, true, "add:/ban Foobar "},
    {"kick Foo* go", Cmp::AtLeast, 50, true, "add:/kick Foobar go"},
    {"disconnect", Cmp::Never, 50, false, ""},
    {"adduser Bob 20", Cmp::AtLeast, 50, false, "users+Bob:20|add:/w $u added Bob to access with 20 privileges."},
    {"deluser VICTIM", Cmp::AtLeast, 50, false, "users-1"},
    {"idleadd Keep Talking", Cmp::AtLeast, 50, false, "idles:1"},
    {"unban Foo", Cmp::AtLeast, 50, true, "add:/unban Foo"},
    {"designated", Cmp::AtLeast, 50, true, "add:/w $u Currently have no one designated."},
    {"designate Bob", Cmp::AtLeast, 50, true, "add:/designate Bob|add:/w $u designated: Bob"},
    {"rejoin", Cmp::AtLeast, 50, false, "clear|wsend:/join \xA6\r\n|wsend:/join Home\r\n"},
    {"ping 10.0.0.1", Cmp::AtLeast, 50, false, "resolve:10.0.0.1"},
    {"lag", Cmp::AtLeast, 50, false, "resolve:srv.example"},
    {"whoami", Cmp::Above, 50, false, "add:/w $u You currently have: $l privileges."},
    {"whois Bob", Cmp::Above, 50, false, "add:/w $u Bob has: 10 privileges."},
    {"resources", Cmp::AtLeast, 50, false, "add:Current resources left: 37%."},
    {"showidle", Cmp::AtLeast, 50, false,
     "add:/me - FeLK`BoT 0.98 Beta - Bot Uptime: 0 Days, 1 Hours, 0 Minutes, 0 seconds"},
    {"delqueue", Cmp::AtLeast, 50, false, "clear"},
    {"clearsend", Cmp::AtLeast, 50, false, "clear"},
    {"addsafe Bob", Cmp::AtLeast, 50, false, "safe+Bob|add:/w $u Added: Bob to safelist."},
    {"safeadd Bob", Cmp::AtLeast, 50, false, "safe+Bob|add:/w $u Added: Bob to safelist."},
    {"adddes Bob", Cmp::AtLeast, 50, false, "des+Bob|add:/w $u Added: Bob to autodes list."},
    {"delsafe Victim", Cmp::AtLeast, 50, false, "safe-1"},
    {"safedel Victim", Cmp::AtLeast, 50, false, "safe-1"},
    {"deldes Victim", Cmp::AtLeast, 50, false, "des-1"},
    {"addshit Foo Bad guy", Cmp::AtLeast, 50, false, "shit+Foo:Bad guy|add:/w $u Added: Foo to shitlist."},
    {"shitadd Foo", Cmp::AtLeast, 50, false, "shit+Foo:Tagbanned.|add:/w $u Added: Foo to shitlist."},
    {"delshit victim", Cmp::AtLeast, 50, false, "shit-1"},
    {"shitdel Victim", Cmp::AtLeast, 50, false, "shit-1"},
    {"clearlog", Cmp::Exactly, 50, false, "log-cleared"},
    {"listrank 5", Cmp::AtLeast, 50, false, "add:/w $u Users with 5 priviliges: Victim, "},
    {"listusers", Cmp::AtLeast, 50, false, "add:/w $u Accesslist: Victim - 5, u49 - 49, u50 - 50, u51 - 51, "},
    {"listaccess", Cmp::AtLeast, 50, false, "add:/w $u Accesslist: Victim - 5, u49 - 49, u50 - 50, u51 - 51, "},
    {"accesslist", Cmp::AtLeast, 50, false, "add:/w $u Accesslist: Victim - 5, u49 - 49, u50 - 50, u51 - 51, "},
    {"listsafe", Cmp::AtLeast, 50, false, "add:/w $u Safelist: Victim, "},
    {"safelist", Cmp::AtLeast, 50, false, "add:/w $u Safelist: Victim, "},
    {"listdes", Cmp::AtLeast, 50, false, "add:/w $u Autodes list: Victim, "},
    {"listshit", Cmp::AtLeast, 50, false, "add:/w $u Shitlist: Victim, "},
    {"shitlist", Cmp::AtLeast, 50, false, "add:/w $u Shitlist: Victim, "},
    {"about", Cmp::Fixed, 11, false,
     "add:/w $u FeLK`BoT 0.98 - a chat bot for Battle.net's chat gateway, for Linux."},
    {"ib on", Cmp::AtLeast, 50, false, "box:InterBot:1|add:/w $u Interbot Enabled."},
    {"ib OFF now", Cmp::AtLeast, 50, false, "box:InterBot:0|add:/w $u Interbot Disabled."},
    {"ib maybe", Cmp::AtLeast, 50, false, ""},
    {"protect On", Cmp::AtLeast, 50, false, "box:Protection:1|add:/w $u Protection Enabled."},
    {"protect off", Cmp::AtLeast, 50, false, "box:Protection:0|add:/w $u Protection Disabled."},
    {"?trigger", Cmp::Fixed, 10, false, "add:/w $u Current trigger: !"},
    {"trigger", Cmp::Fixed, 10, false, "add:/w $u Current trigger: !"},
    {"relay trigger", Cmp::Fixed, 10, false, "add:/w $u Current trigger: !"},
    {"idle int 300", Cmp::AtLeast, 50, false, "add:/w $u Set idle interval to: 300"},
    {"seen Alice Bob", Cmp::AtLeast, 50, false,
     "add:/w $u I have seen Alice in the channel continuously for 0 Days, 1 Hours, 5 Minutes, 12 seconds"},
    {"seen Carol", Cmp::AtLeast, 50, false, "add:/w $u I do not see Carol in the channel."},
    {"shutdown", Cmp::AtLeast, 50, false, "shutdown"},
    {"reload", Cmp::AtLeast, 50, false, "refresh"},
    {"setname x", Cmp::Never, 50, false, ""},
    {"setpass x", Cmp::Never, 50, false, ""},
    {"settrigger x", Cmp::Never, 50, false, ""},
    {"setserver x", Cmp::Never, 50, false, ""},
    {"setprivs x", Cmp::Never, 50, false, ""},
};

// A stage with every level at 50, speakers one below, at and one above the row's level, and one
// entry named Victim in each list.
std::unique_ptr<Stage> MakeStage(int level) {
    auto s = std::make_unique<Stage>();
    for (const auto& k : commands::RequirementKeys()) s->reqs.*(k.field) = 50;
    std::vector<moderation::AccessEntry> users{{5, "Victim"}};  // in memory: no file written per case
    for (int l = level - 1; l <= level + 1; ++l) users.push_back({l, "u" + text::ToDecimal(l)});
    s->lists.SetUsers(users);
    s->lists.SetSafe({"Victim"});
    s->lists.SetDes({"Victim"});
    s->lists.SetShit({{"Victim", "Tagbanned."}});
    s->roster.AddRoster("Alice", "CHAT", "0000", false, s->clock.tickMs() - 3'912'000);
    s->roster.AddRoster("Foobar", "CHAT", "0000", false, s->clock.tickMs());
    s->options.idleType = 3;
    s->idle.SetStartTick(s->clock.tickMs() - 3'600'000);
    s->output.ShowTxt("earlier line\r\n");
    s->resolver.hold = true;  // a ping shows as the resolution it starts
    return s;
}

bool Allowed(const Row& r, int speaker) {
    switch (r.cmp) {
        case Cmp::AtLeast: case Cmp::Fixed: return speaker >= r.level;
        case Cmp::Above: return speaker > r.level;
        case Cmp::Exactly: return speaker == r.level;
        case Cmp::Never: return false;
    }
    return false;
}

std::string Expand(std::string e, const std::string& user, int level) {
    for (std::size_t at; (at = e.find("$u")) != std::string::npos;) e.replace(at, 2, user);
    for (std::size_t at; (at = e.find("$l")) != std::string::npos;) e.replace(at, 2, text::ToDecimal(level));
    return e;
}

std::string Say(Stage& s, const std::string& user, const std::string& text) {
    Observed o(s);
    s.interpreter.RunCommand(user, text);
    return o.Effects();
}

// The other form of the word: with its blank taken away, or with a blank added.
std::string OtherForm(const std::string& text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string::npos ? text + " " : text.substr(0, blank);
}

TEST(InterpreterTest, EveryRowByLevelOperatorStatusAndWordForm) {
    for (const Row& r : kRows) {
        for (int speaker = r.level - 1; speaker <= r.level + 1; ++speaker) {
            for (bool ops : {false, true}) {
                auto s = MakeStage(r.level);
                s->channel.SetOps(ops);
                const std::string user = "u" + text::ToDecimal(speaker);
                const bool runs = Allowed(r, speaker) && (ops || !r.ops);
                SCOPED_TRACE(std::string(r.text) + " from " + user + (ops ? " with ops" : " without ops"));
                EXPECT_EQ(Say(*s, user, r.text), runs ? Expand(r.effect, user, speaker) : "");
            }
        }
        // The word is lower-cased before it is compared; the argument keeps its case.
        {
            auto s = MakeStage(r.level);
            s->channel.SetOps(true);
            std::string upper = r.text;
            const std::size_t wordEnd = upper.find(' ');
            for (std::size_t i = 0; i < std::min(wordEnd, upper.size()); ++i)
                upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
            const std::string user = "u" + text::ToDecimal(r.level + 1);
            SCOPED_TRACE(upper);
            EXPECT_EQ(Say(*s, user, upper), Allowed(r, r.level + 1) ? Expand(r.effect, user, r.level + 1) : "");
        }
        // A word with an argument needs its blank; one without must be the whole text.
        {
            auto s = MakeStage(r.level);
            s->channel.SetOps(true);
            const std::string other = OtherForm(r.text);
            SCOPED_TRACE("'" + other + "'");
            EXPECT_EQ(Say(*s, "u" + text::ToDecimal(r.level + 1), other), "");
        }
    }
}

TEST(InterpreterTest, UnlistedSpeakerCountsAsLevelTen) {
    auto s = MakeStage(50);
    EXPECT_EQ(Say(*s, "stranger", "?trigger"), "add:/w stranger Current trigger: !");
    EXPECT_EQ(Say(*s, "stranger", "about"), "");
    s->reqs.Say = 10;
    EXPECT_EQ(Say(*s, "stranger", "say hi"), "add:hi");
}

TEST(InterpreterTest, NoCommandTexts) {
    auto s = MakeStage(50);
    for (const char* t : {"", " ", "say", "server now", "about ", "hello there", "sayhi", "relay", "relay "}) {
        SCOPED_TRACE(std::string("'") + t + "'");
        EXPECT_EQ(Say(*s, "u51", t), "");
    }
}

TEST(InterpreterTest, EarlierWordBeatsBotName) {
    auto s = MakeStage(50);
    s->channel.SetBotName("Server");
    // "server " is not the server command (it takes no argument), so the name form runs.
    EXPECT_EQ(Say(*s, "u51", "server trigger"), "add:/w u51 Current trigger: !");
    s->channel.SetBotName("Say");
    EXPECT_EQ(Say(*s, "u51", "say trigger"), "add:trigger");
}

TEST(InterpreterTest, BotNameChainOfAHundredThousandRunsInALoop) {
    auto s = MakeStage(50);
    std::string text;
    text.reserve(700'000);
    for (int i = 0; i < 100'000; ++i) text += (i % 2 ? "RELAY " : "relay ");
    text += "say hi";
    EXPECT_EQ(Say(*s, "u50", text), "add:hi");
    // Each step needs level 10: a speaker below it stops at the first name.
    s->lists.AddAccess("u9", 9);
    EXPECT_EQ(Say(*s, "u9", "relay relay trigger"), "");
}

TEST(InterpreterTest, DisabledPrefixes) {
    struct Case {
        std::array<std::string, 4> prefixes;
        const char* said;
        bool sent;
    };
    const Case cases[] = {
        {{"/ba", "<>", "<>", "<>"}, "/ban x", false},
        {{"/ba", "<>", "<>", "<>"}, "/kick x", true},
        {{"/ba", "<>", "<>", "<>"}, "/BAN x", true},  // prefixes compare exactly
        {{"<>", "<>", "<>", "/ki"}, "/kick x", false},
        {{"<>", "<>", "<>", "<>"}, "/ban x", true},
        {{"<>", "<>", "", "<>"}, "hello", false},      // an empty prefix blocks everything
        {{"/w", "<>", "<>", "<>"}, "/", true},         // shorter than the prefix
        {{"<>", "/d", "/w", "<>"}, "/whisper", false},
    };
    for (const Case& c : cases) {
        auto s = MakeStage(50);
        s->options.disabledPrefixes = c.prefixes;
        SCOPED_TRACE(c.said);
        EXPECT_EQ(Say(*s, "u50", std::string("say ") + c.said), c.sent ? std::string("add:") + c.said : "");
    }
}

TEST(InterpreterTest, LineBreaksNeverReachTheQueue) {
    auto s = MakeStage(50);
    EXPECT_EQ(Say(*s, "u50", std::string("say hi\r\n/ban everyone")), "add:hi");
    EXPECT_EQ(Say(*s, "u50", std::string("join a\0/designate b", 20)), "add:/join a");
    s->channel.SetCurrentChannel("Home\r\n/ban x");
    EXPECT_EQ(Say(*s, "u50", "rejoin"), "clear|wsend:/join \xA6\r\n|wsend:/join Home\r\n");
}

TEST(InterpreterTest, RejoinMarksTheTickAndEndsNotRejoining) {
    auto s = MakeStage(50);
    s->clock.advance(1234);
    s->interpreter.RejoinChannel();
    EXPECT_EQ(s->out.rejoinTick, s->clock.tickMs());
}

TEST(InterpreterTest, SeenWithAnEmptyNameSeesNobody) {
    auto s = MakeStage(50);
    EXPECT_EQ(Say(*s, "u50", "seen "), "add:/w u50 I do not see  in the channel.");
    EXPECT_EQ(Say(*s, "u50", "seen  Alice"), "add:/w u50 I do not see  in the channel.");
}

TEST(InterpreterTest, ShutdownStopsTheAntiIdleTimer) {
    auto s = MakeStage(50);
    s->options.idleIntervalMs = 1000;
    s->idle.Start();
    ASSERT_TRUE(s->idle.running());
    EXPECT_EQ(Say(*s, "u50", "shutdown"), "shutdown");
    EXPECT_FALSE(s->idle.running());
}

}  // namespace
