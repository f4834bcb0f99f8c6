#include <gtest/gtest.h>

#include "CommandFixture.h"

namespace {

using cmdtest::Stage;

std::unique_ptr<Stage> MakeStage() {
    auto s = std::make_unique<Stage>();
    s->lists.SetUsers({{5, "Victim"}});  // in memory: no file written per case
    s->lists.SetSafe({"Victim"});
    s->lists.SetDes({"Victim"});
    s->lists.SetShit({{"Victim", "Tagbanned."}});
    s->options.idleType = 3;
    s->idle.SetStartTick(s->clock.tickMs() - 61'000);
    s->roster.AddRoster("Foobar", "CHAT", "0000", false, s->clock.tickMs());
    s->roster.AddRoster("Bigfoo", "CHAT", "0000", false, s->clock.tickMs());
    s->output.ShowTxt("earlier line\r\n");
    s->events.clear();
    return s;
}

// Lists changed, then the lines queued and calls in order, then each line shown (its CR LF checked and dropped).
std::string Do(Stage& s, const std::string& line) {
    const cmdtest::ListTexts before(s.lists);
    const auto log = s.view.log.size();
    const std::string idles = s.Ini("Idles", "Numbers");
    s.events.clear();
    s.console.ConsoleCommand(line);
    std::vector<std::string> parts;
    cmdtest::ListTexts::Changes(before, cmdtest::ListTexts(s.lists), parts);
    if (s.view.log.size() < log) parts.push_back("log-cleared");
    if (s.Ini("Idles", "Numbers") != idles) parts.push_back("idle:" + s.Ini("Idles", "IdleNumber1"));
    for (const auto& e : s.events) parts.push_back(e);
    for (std::size_t i = std::min(log, s.view.log.size()); i < s.view.log.size(); ++i) {
        std::string t = s.view.log[i].text;
        EXPECT_TRUE(t.size() >= 2 && t.substr(t.size() - 2) == "\r\n") << t;
        EXPECT_EQ(s.view.log[i].colour, ui::colour::kBlue);
        parts.push_back("show:" + t.substr(0, t.size() - 2));
    }
    std::string joined;
    for (const auto& p : parts) joined += (joined.empty() ? "" : "|") + p;
    return joined;
}

TEST(ConsoleTest, EveryCommand) {
    struct Case {
        const char* line;
        bool interbot, ops;
        const char* effect;
    };
    const Case cases[] = {
        {"/rejoin", false, false, "clear|wsend:/join \xA6\r\n|wsend:/join Home\r\n"},
        {"/away", true, false, "add:/away FeLK`BoT 0.98 [IB]"},
        {"/away", false, false, "add:/away FeLK`BoT 0.98"},
        {"/away back soon", false, false, "add:/away back soon (FeLK`BoT 0.98)"},
        {"/away back soon", true, false, "add:/away back soon [FeLK`BoT 0.98 [IB]]"},
        {"/dnd", true, false, "add:/dnd"},
        {"/DND", false, false, "add:/DND"},
        {"/dnd busy", false, false, "add:/dnd busy [FeLK`BoT 0.98]"},
        {"/dnd busy", true, false, "add:/dnd busy [FeLK`BoT 0.98 [IB]]"},
        {"/server", false, false, "show:Current server is: srv.example"},
        {"/server now please", false, false, "show:Current server is: srv.example"},
        {"/SERVER", false, false, "show:Current server is: srv.example"},
        {"/adduser Bob 20", false, false, "users+Bob:20|show:Added Bob to access with 20 privileges."},
        {"/adduser", false, false, ""},
        {"/deluser Nobody", false, false, "show:Deleted user: Nobody"},
        {"/deluser victim extra", false, false, "users-1|show:Deleted user: victim"},
        {"/deluser", false, false, ""},
        {"/idleadd Keep it up", false, false, "idle:Keep it up|show:Added new Idle"},
        {"/idleadd", false, false, ""},
        {"/designated", false, true, "show:Currently have no one designated."},
        {"/designated", false, false, ""},
        {"/whois Bob", false, false, "add:/whois Bob|show:Bob has: 10 privileges."},
        {"/whois", false, false, ""},
        {"/resources", false, false, "show:Current resources left: 37%."},
        {"/showidle", false, false, "add:/me - FeLK`BoT 0.98 Beta - Bot Uptime: 0 Days, 0 Hours, 1 Minutes, 1 seconds"},
        {"/delqueue", false, false, "clear|show:Deleted send buffer."},
        {"/addsafe Bob", false, false, "safe+Bob|show:Added: Bob to safelist."},
        {"/addsafe", false, false, ""},
        {"/adddes Bob x", false, false, "des+Bob|show:Added: Bob to Auto-Des list."},
        {"/delsafe Victim", false, false, "safe-1|show:Deleted Victim from safelist."},
        {"/delsafe victim", false, false, "show:Deleted victim from safelist."},  // the safelist is exact
        {"/deldes Victim", false, false, "des-1|show:Deleted Victim from Auto-Des list."},
        {"/addshit Foo Bad guy", false, false, "shit+Foo:Bad guy|show:Added: Foo to Shit list."},
        {"/delshit VICTIM", false, false, "shit-1|show:Deleted VICTIM from shit list."},
        {"/clearlog", false, false, "log-cleared"},
        {"/listrank 5", false, false, "show:Users with 5 priviliges: Victim, "},
        {"/listrank abc", false, false,
         "show:Error in formating rank, check to make sure that the rank provided is valid."},
        {"/listsafe", false, false, "show:Safelist: Victim, "},
        {"/listdes", false, false, "show:Autodes list: Victim, "},
        {"/listshit", false, false, "show:Shitlist: Victim, "},
        {"/listaccess", false, false, "show:Accesslist: Victim - 5, "},
        {"/listusers", false, false, "show:Accesslist: Victim - 5, "},
        {"/ban *foo", false, false, "add:/ban Bigfoo "},
        {"/ban foo* spamming", false, false, "add:/ban Foobar spamming"},
        {"/ban foo", false, false, "add:/ban foo"},
        {"/ban foo *bar", false, false, "add:/ban foo *bar"},  // only field 1 counts
        {"/ban", false, false, "add:/ban"},
        {"/kick *foo bye", false, false, "add:/kick Bigfoo bye"},
        {"/kick foo", false, false, "add:/kick foo"},
        {"/hello", false, false, "add:/hello"},
        {"/w bob see you", false, false, "add:/w bob see you"},
        {"/join Clan Home", false, false, "add:/join Clan Home"},
    };
    for (const Case& c : cases) {
        auto s = MakeStage();
        s->boxes.Set(ui::Box::InterBot, c.interbot);
        s->channel.SetOps(c.ops);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Do(*s, c.line), c.effect);
    }
}

TEST(ConsoleTest, RunsWhateverTheLevelsAndRemoteSwitch) {
    auto s = MakeStage();
    for (const auto& k : commands::RequirementKeys()) s->reqs.*(k.field) = 255;
    s->options.useCommands = false;
    EXPECT_EQ(Do(*s, "/deluser Victim"), "users-1|show:Deleted user: Victim");
}

TEST(ConsoleTest, IdleAddStoresTheTextAfterTheEightCharactersOfTheWord) {
    auto s = MakeStage();
    EXPECT_EQ(Do(*s, "/idleadd x"), "idle:x|show:Added new Idle");
    // The blank after the word belongs to the stored text.
    EXPECT_NE(s->dir.read("Options.ini").find("IdleNumber1= x\r\n"), std::string::npos);
}

TEST(ConsoleTest, LineBreaksAreCut) {
    auto s = MakeStage();
    EXPECT_EQ(Do(*s, "/w bob hi\r\n/ban everyone"), "add:/w bob hi");
}

}  // namespace
