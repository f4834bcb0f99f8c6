/*
 * Feeds numbered event lines to the chat parser and checks what follows in the view, the roster,
 * the channel state, the sent lines and the hooks into moderation and commands. Many tests begin
 * with LogOn, which fills a channel with six users, and then clear the log so that only later
 * lines count. State builds up within a test, so the order of the Feed calls matters: a flag
 * change or a leave acts on what earlier lines stored. The last test checks the hex decoder alone.
 */
#include "ChatFixture.h"

namespace {

using chattest::ChatFixture;
using ui::colour::kCyan;
using ui::colour::kGreen;
using ui::colour::kWhite;
using ui::colour::kYellow;
using Piece = fake::RecordingView::Piece;

class ChatEventsTest : public ChatFixture {
protected:
    // Logon, the channel, and the users already there (the bot's own entry last).
    void LogOn() {
        // The NAME line has to come before the listing: the bot's own entry is recognised by that
        // name and gets its own icon.
        Feed({"2010 NAME FeLKBot", "1007 CHANNEL \"Op Home\"", "1001 USER Alice 0010 [STAR]",
              "1001 USER Oper 0002 [W2BN]", "1001 USER Rep 0001 [CHAT]", "1001 USER Hush 0030 [SEXP]",
              "1001 USER Odd 0010 [XXXX]", "1001 USER FeLKBot 0012 [CHAT]"});
    }
};

TEST_F(ChatEventsTest, LogonChannelAndListing) {
    boxes.Set(ui::Box::InterBot, true);
    options.showEnterLeave = true;
    LogOn();
    EXPECT_EQ(send.raw, (std::vector<std::string>{"/join Op Home\r\n"}));
    // The " [IB]" at the end comes from the InterBot box; with the box off the line ends at the
    // version.
    EXPECT_EQ(send.said, (std::vector<std::string>{"/away FeLK`BoT 0.98 [IB]"}));
    EXPECT_EQ(view.label1, "FeLKBot");
    EXPECT_EQ(channel.botName(), "FeLKBot");
    EXPECT_EQ(channel.server(), "useast.example");
    EXPECT_EQ(view.status[2], "Connected to: useast.example");
    EXPECT_EQ(connectedCalls, 1);
    EXPECT_EQ(channel.currentChannel(), "Op Home");
    // Users listed on entry (1001) get no "has joined" line, even with showEnterLeave on.
    EXPECT_EQ(view.log, (std::vector<Piece>{{"Assigned name: FeLKBot\r\n", kGreen},
                                            {"Joining channel: Op Home\r\n", kGreen}}));
    // Operator and representative at the top (latest first), the bot itself at the end with its
    // own icon even though its flags say operator.
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"Rep", "Oper", "Alice", "Hush", "Odd", "FeLKBot"}));
    EXPECT_EQ(Icons(), (std::vector<int>{21, 1, 6, 10, 0, 20}));
    EXPECT_EQ(view.channelLabel, "Op Home  (6)");
    // The roster keeps the order of arrival; operators and representatives move up only in the
    // shown list.
    EXPECT_EQ(RosterNames(), (std::vector<std::string>{"Alice", "Oper", "Rep", "Hush", "Odd", "FeLKBot"}));
    EXPECT_EQ(roster.at(0).product, "STAR");
    EXPECT_EQ(roster.at(0).joinTick, clock.tickMs());
    // The bot was listed with flags 0012, yet the listing does not count as gaining ops; the tests
    // that need ops send a 1009 line.
    EXPECT_FALSE(channel.haveOps());
}

TEST_F(ChatEventsTest, TheBotsOwnEntryIsMatchedByItsExactName) {
    Feed({"2010 NAME FeLKBot", "1007 CHANNEL \"Op Home\"", "1001 USER felkbot 0010 [CHAT]",
          "1001 USER FeLKBot 0010 [CHAT]"});
    // The names differ only in case, so felkbot is an ordinary chat user with the product's icon.
    EXPECT_EQ(view.listNames(), (std::vector<std::string>{"felkbot", "FeLKBot"}));
    EXPECT_EQ(Icons(), (std::vector<int>{chat::icon::kChat, chat::icon::kSelf}));
}

TEST_F(ChatEventsTest, AwayLineWithoutInterbotAndNoLinesInDebugView) {
    boxes.Set(ui::Box::DebugView, true);
    LogOn();
    EXPECT_EQ(send.said, (std::vector<std::string>{"/away FeLK`BoT 0.98"}));
    EXPECT_EQ(view.logText(), "");
    EXPECT_EQ(view.channelLabel, "Op Home  (6)");
}

TEST_F(ChatEventsTest, JoinsLeavesAndFlagChanges) {
    options.showEnterLeave = true;
    LogOn();
    view.log.clear();
    // Moves the clock so that a join tick taken now differs from those of the listing.
    clock.advance(500);
    Feed({"1002 JOIN Newbie 0010 [D2DV]", "1002 JOIN NewOp 0002 [STAR]", "1002 JOIN Muted 0020 [DRTL]"});
    EXPECT_EQ(view.listNames(),
              (std::vector<std::string>{"NewOp", "Rep", "Oper", "Alice", "Hush", "Odd", "FeLKBot", "Newbie", "Muted"}));
    EXPECT_EQ(Icons(), (std::vector<int>{1, 21, 1, 6, 10, 0, 20, 4, 10}));
    EXPECT_EQ(view.channelLabel, "Op Home  (9)");
    EXPECT_EQ(view.logText(),
              "Newbie has joined. [Product: (D2DV) Flags: (0010)]\r\n"
              "NewOp has joined. [Product: (STAR) Flags: (0002)]\r\n"
              "Muted has joined. [Product: (DRTL) Flags: (0020)]\r\n");
    EXPECT_EQ(roster.at(roster.GetRosterIndex("Newbie")).joinTick, clock.tickMs());
    // Without ops, nobody is checked by protection.
    EXPECT_TRUE(moderation.calls.empty());

    view.log.clear();
    Feed({"1003 LEAVE Newbie 0010"});
    EXPECT_EQ(view.logText(), "Newbie has left the channel.\r\n");
    EXPECT_EQ(roster.GetRosterIndex("Newbie"), -1);
    EXPECT_EQ(list.FindName("Newbie"), 0);
    EXPECT_EQ(view.channelLabel, "Op Home  (8)");

    // Flags: squelch, plain again (product icon comes back from the roster), unchanged, other.
    Feed({"1009 USER Alice 0020"});
    EXPECT_EQ(view.items[list.FindName("Alice") - 1].icon, 10);
    EXPECT_EQ(roster.at(roster.GetRosterIndex("Alice")).flags, "0020");
    Feed({"1009 USER Alice 0010"});
    EXPECT_EQ(view.items[list.FindName("Alice") - 1].icon, 6);
    view.items[list.FindName("Alice") - 1].icon = 14;  // marked as a bot meanwhile
    // The first line repeats the stored flags and the second brings 0110, which is not acted on:
    // both leave the hand-set icon and the stored 0010 alone. Ghost is not in the channel, and its
    // line must not disturb Alice's entry.
    Feed({"1009 USER Alice 0010", "1009 USER Alice 0110", "1009 USER Ghost 0020"});
    EXPECT_EQ(view.items[list.FindName("Alice") - 1].icon, 14);
    EXPECT_EQ(roster.at(roster.GetRosterIndex("Alice")).flags, "0010");

    // Another user gains ops: moved to the top, product forgotten, tick restarted.
    clock.advance(1000);
    // Only the operator bit is new in 0012, but Alice's entry is stored afresh: STAR becomes NONE,
    // so icon 6 cannot come back when ops are lost below.
    Feed({"1009 USER Alice 0012"});
    EXPECT_EQ(view.listNames().front(), "Alice");
    EXPECT_EQ(view.items.front().icon, 1);
    const auto& alice = roster.at(roster.GetRosterIndex("Alice"));
    EXPECT_EQ(alice.product, "NONE");
    EXPECT_EQ(alice.joinTick, clock.tickMs());
    EXPECT_FALSE(channel.haveOps());
    EXPECT_TRUE(moderation.calls.empty());
    // Losing ops leaves no product picture.
    Feed({"1009 USER Alice 0010"});
    EXPECT_EQ(view.items.front().icon, 0);
    Feed({"1009 USER Alice 0001"});
    EXPECT_EQ(view.items.front().icon, 21);

    // Flags saying both representative and squelched: listed as representative at the top, but
    // a flags update tests squelched first.
    Feed({"1002 JOIN Both 0021 [STAR]"});
    EXPECT_EQ(view.items.front().text, "Both");
    EXPECT_EQ(view.items.front().icon, 21);
    // The same flags 0021 give 21 on joining and 10 on an update, so the two paths cannot be
    // merged into one rule.
    Feed({"1009 USER Both 0021"});
    EXPECT_EQ(view.items.front().icon, 10);
}

TEST_F(ChatEventsTest, WithoutEnterLeaveLinesTheListStillFollowsJoinsAndLeaves) {
    LogOn();
    view.log.clear();
    Feed({"1002 JOIN Quiet 0010 [STAR]"});
    EXPECT_EQ(view.listNames().back(), "Quiet");
    EXPECT_NE(roster.GetRosterIndex("Quiet"), -1);
    EXPECT_EQ(view.channelLabel, "Op Home  (7)");
    Feed({"1003 LEAVE Quiet 0010"});
    EXPECT_EQ(list.FindName("Quiet"), 0);
    EXPECT_EQ(roster.GetRosterIndex("Quiet"), -1);
    EXPECT_EQ(view.channelLabel, "Op Home  (6)");
    EXPECT_EQ(view.logText(), "");
}

TEST_F(ChatEventsTest, TheBotGainingOpsProtectsAndDesignates) {
    LogOn();
    // An heir from before must not survive: gaining ops resets it to "no one" and asks for a new
    // one, after the protection of all present.
    channel.SetHeir("Alice");
    Feed({"1009 USER FeLKBot 0002"});
    EXPECT_TRUE(channel.haveOps());
    EXPECT_EQ(channel.heir(), "no one");
    EXPECT_EQ(moderation.calls, (std::vector<std::string>{"ProtectAll()", "DesignateNext()"}));
    EXPECT_EQ(view.items.front().text, "FeLKBot");
    EXPECT_EQ(view.items.front().icon, 1);

    moderation.calls.clear();
    boxes.Set(ui::Box::Protection, true);
    // With protection on, a plain joiner goes through AutoDesignate first and ProtectUser second;
    // an operator and a representative are spared ProtectUser.
    Feed({"1002 JOIN Stranger 0010 [STAR]", "1002 JOIN OtherOp 0002 [STAR]", "1002 JOIN Rep2 0001 [STAR]"});
    EXPECT_EQ(moderation.calls,
              (std::vector<std::string>{"AutoDesignate(Stranger)", "ProtectUser(Stranger)", "AutoDesignate(OtherOp)",
                                        "AutoDesignate(Rep2)"}));
    moderation.calls.clear();
    boxes.Set(ui::Box::Protection, false);
    // The heir is set by hand so that its leave can be seen to clear it and call DesignateNext.
    // With the box off, the joiner Tagged gets TagCheck in place of ProtectUser.
    channel.SetHeir("OtherOp");
    Feed({"1002 JOIN Tagged 0010 [STAR]", "1003 LEAVE OtherOp 0002"});
    EXPECT_EQ(moderation.calls, (std::vector<std::string>{"TagCheck(Tagged)", "DesignateNext()"}));
    EXPECT_EQ(channel.heir(), "no one");

    // Losing operator status ends the protection of joiners; another user's change does not.
    Feed({"1009 USER Someone 0010"});
    EXPECT_TRUE(channel.haveOps());
    Feed({"1009 USER FeLKBot 0010"});
    EXPECT_FALSE(channel.haveOps());
    moderation.calls.clear();
    Feed({"1002 JOIN Late 0010 [STAR]"});
    EXPECT_EQ(moderation.calls, std::vector<std::string>{});
}

TEST_F(ChatEventsTest, AJoinGoesOnAfterAFailingStep) {
    LogOn();
    Feed({"1009 USER FeLKBot 0002"});
    options.showEnterLeave = true;
    boxes.Set(ui::Box::Protection, true);
    // This hook runs before ProtectUser, so the ProtectUser call expected below proves that the
    // throw ended only its own step.
    moderation.failOn = "AutoDesignate";
    view.log.clear();
    Feed({"1002 JOIN Later 0010 [CHAT]"});
    EXPECT_EQ(view.logText(), "Later has joined. [Product: (CHAT) Flags: (0010)]\r\n");
    EXPECT_EQ(view.listNames().back(), "Later");
    EXPECT_EQ(probe.GetZero(), "Later");
    EXPECT_EQ(moderation.calls.back(), "ProtectUser(Later)");
    // A failing step of a leave does not keep the user in the list.
    moderation.failOn = "DesignateNext";
    channel.SetHeir("Later");
    Feed({"1003 LEAVE Later 0010"});
    EXPECT_EQ(list.FindName("Later"), 0);
    EXPECT_EQ(view.logText().find("Error"), std::string::npos);
}

TEST_F(ChatEventsTest, RejoinWhenLeftAloneWithoutOps) {
    struct Case {
        const char* channel;
        int rejoins;
    } cases[] = {{"Op Home", 1}, {"Clan Test", 0}, {"CLAN x", 0}, {"clanx", 1}};
    // A bot without ops that is left alone rejoins in "Op Home" and "clanx", but not where the
    // name starts with "Clan " in either spelling. The space counts, which is why "clanx" differs
    // from "CLAN x".
    for (const Case& c : cases) {
        commands.rejoins = 0;
        // Entering a channel empties the list and the roster, so no user of the row before
        // remains.
        Feed({"1007 CHANNEL \"\""});
        channel.SetCurrentChannel(c.channel);
        Feed({"1001 USER FeLKBot 0000 [CHAT]", "1001 USER Alice 0010 [STAR]", "1001 USER Bob 0010 [STAR]"});
        channel.SetCurrentChannel(c.channel);
        Feed({"1003 LEAVE Alice 0010"});
        // Bob is still there after Alice leaves, so the bot is not alone yet and must stay.
        EXPECT_EQ(commands.rejoins, 0) << c.channel;
        Feed({"1003 LEAVE Bob 0010"});
        EXPECT_EQ(commands.rejoins, c.rejoins) << c.channel;
    }
}

TEST_F(ChatEventsTest, EnteringAChannelEmptiesEverythingAndEscapesTheVoid) {
    LogOn();
    probe.AddWhois("Someone");
    Feed({"1009 USER FeLKBot 0002"});
    view.log.clear();
    // This name gets no "Joining channel" line, yet ops, the pending whois, the roster and the
    // list are all cleared and the label shows the name with a count of 0.
    Feed({"1007 CHANNEL \"\xA6\""});
    EXPECT_EQ(view.logText(), "");
    EXPECT_FALSE(channel.haveOps());
    EXPECT_EQ(probe.GetZero(), "");
    EXPECT_EQ(RosterNames(), (std::vector<std::string>{""}));
    EXPECT_EQ(view.items.size(), 0u);
    EXPECT_EQ(view.channelLabel, "\xA6  (0)");
    EXPECT_EQ(send.raw.size(), 1u);
    Feed({"1007 CHANNEL \"The VOID\""});
    EXPECT_EQ(send.raw.back(), "/join Backup\r\n");
    EXPECT_EQ(view.logText(), "Joining channel: The VOID\r\n");
}

TEST_F(ChatEventsTest, TalkEmotesWhispersBroadcastsInfoAndErrors) {
    LogOn();
    view.log.clear();
    // Flags pick the colours: a plain user's talk is two pieces, a yellow name and white text,
    // while an operator's or representative's line is one piece in white or cyan. The three texts
    // about being away log nothing, whether they arrive as 1016, 1018 or 3000. 1014 and 1015 cut
    // the last character of the name: "Nowhere." gives "Nowhere".
    Feed({"1005 TALK Alice 0010 \"hello\"", "1005 TALK Oper 0002 \"order\"", "1005 TALK Rep 0001 \"notice\"",
          "1023 EMOTE Alice 0010 \"waves\"", "1023 EMOTE Oper 0002 \"nods\"", "1023 EMOTE Rep 0001 \"smiles\"",
          "1006 BROADCAST \"maintenance\"", "1016 INFO \"Alice is using StarCraft.\"",
          "1016 INFO \"You are now marked as being away.\"", "3000 INFO \"You are still marked as being away.\"",
          "1018 INFO \"You are no longer marked as away.\"", "1019 ERROR \"That user is not logged on.\"",
          "1013 CHANNELFULL \"Busy \"", "1014 CHANNELDOESNOTEXIST \"Nowhere.\"",
          "1015 CHANNELRESTRICTED \"Secret.\""});
    EXPECT_EQ(view.log, (std::vector<Piece>{
                            {"<Alice> ", kYellow},
                            {"hello\r\n", kWhite},
                            {"<Oper> order\r\n", kWhite},
                            {"<Rep> notice\r\n", kCyan},
                            {"<Alice waves>\r\n", kYellow},
                            {"<Oper nods>\r\n", kWhite},
                            {"<Rep smiles>\r\n", kCyan},
                            {"maintenance\r\n", kYellow},
                            {"Alice is using StarCraft.\r\n", kYellow},
                            {"That user is not logged on.\r\n", ui::colour::kRed},
                            {"ERROR:Busy is full.\r\n", ui::colour::kRed},
                            {"ERROR:Nowheredoes not exist\r\n", ui::colour::kRed},
                            {"Secretis a restricted channel.\r\n", ui::colour::kRed},
                        }));

    Feed({"1004 WHISPER Alice 0010 \"psst\"", "1010 WHISPER Alice 0010 \"back\""});
    EXPECT_EQ(view.whisper, (std::vector<Piece>{{"<From: Alice> ", kCyan},
                                                {"psst\r\n", ui::colour::kLightGrey},
                                                {"<To: Alice> ", ui::colour::kBlue},
                                                {"back\r\n", ui::colour::kLightGrey}}));
    EXPECT_EQ(channel.lastWhisperer(), "Alice");
    EXPECT_TRUE(commands.runs.empty());

    // An empty text cannot lose its last character: reported by the parser, the next line runs.
    view.log.clear();
    Feed({"1014 CHANNELDOESNOTEXIST \"\"", "1006 BROADCAST \"next\""});
    EXPECT_EQ(view.logText(),
              "Error Occured in event parser, Nunber: 5, Description: Invalid procedure call or argument\r\n"
              "next\r\n");
    EXPECT_EQ(view.log[0].colour, ui::colour::kBlue);
}

TEST_F(ChatEventsTest, DebugViewHidesFormattedLinesButCommandsAndHexStillRun) {
    LogOn();
    view.log.clear();
    boxes.Set(ui::Box::DebugView, true);
    options.useCommands = true;
    options.trigger = "!";
    Feed({"1005 TALK Oper 0002 \"!say hi\"", "1023 EMOTE Alice 0010 \"x\"", "1006 BROADCAST \"b\"",
          "1016 INFO \"i\"", "1019 ERROR \"e\"", "1003 LEAVE Alice 0010"});
    EXPECT_EQ(commands.runs, (std::vector<std::string>{"Oper:say hi"}));
    EXPECT_EQ(view.logText(), "");
    // The literal is split because a hex escape takes in every hex digit after it; unsplit, \xA3
    // would swallow 48656c6c6f. That byte in front marks the text as hex, and the decoded "Hello"
    // is logged even in the debug view.
    Feed({"1005 TALK Alice 0010 \"\xA3" "48656c6c6f\""});
    EXPECT_EQ(view.log, (std::vector<Piece>{{"Alice says with hex: (Hello )\r\n", ui::colour::kDeepGreen}}));
}

TEST_F(ChatEventsTest, DesignatedHeirInformation) {
    // The heir's name is the text before " is your new designated heir."; the line is still shown
    // as ordinary information.
    Feed({"1016 INFO \"Bob is your new designated heir.\""});
    EXPECT_EQ(channel.heir(), "Bob");
    EXPECT_EQ(view.logText(), "Bob is your new designated heir.\r\n");
}

TEST_F(ChatEventsTest, InterbotWhisperRouting) {
    struct Case {
        bool showInterbot, interbotBox;
        bool shown, parsed, lastWhisperer;
    } cases[] = {
        {false, true, false, true, false},
        {true, true, true, true, false},
        {false, false, false, false, true},
        {true, false, true, false, true},
    };
    options.useCommands = true;
    // The two settings act apart: showInterbot alone decides whether the "//" whisper is shown and
    // run as a command, the InterBot box alone whether it is parsed. With the box off the sender
    // becomes the last whisperer.
    for (const Case& c : cases) {
        view.whisper.clear();
        commands.runs.clear();
        moderation.calls.clear();
        // A known name first, so a sender left from the row before cannot pass for a new one.
        channel.SetLastWhisperer("Anonymous");
        options.showInterbot = c.showInterbot;
        boxes.Set(ui::Box::InterBot, c.interbotBox);
        Feed({"1004 WHISPER OtherBot 0010 \"//id;1;chaz;1.0\""});
        const std::string where = std::to_string(c.showInterbot) + std::to_string(c.interbotBox);
        EXPECT_EQ(!view.whisper.empty(), c.shown) << where;
        EXPECT_EQ(!commands.runs.empty(), c.shown) << where;
        // The "//" is taken off before the text is handed to moderation; comparing the whole
        // vector also rules out further calls.
        EXPECT_EQ(moderation.calls == std::vector<std::string>{"ParseInterbot(OtherBot,id;1;chaz;1.0)"}, c.parsed)
            << where;
        EXPECT_EQ(channel.lastWhisperer() == "OtherBot", c.lastWhisperer) << where;
    }
    // An ordinary whisper runs as a command without a trigger.
    commands.runs.clear();
    Feed({"1004 WHISPER Alice 0010 \"say hi\""});
    EXPECT_EQ(commands.runs, (std::vector<std::string>{"Alice:say hi"}));
    // A sent "//" whisper is hidden while interbot whispers are hidden.
    view.whisper.clear();
    options.showInterbot = false;
    Feed({"1010 WHISPER OtherBot 0010 \"//id;1;FeLK`BoT;0.98;\""});
    EXPECT_TRUE(view.whisper.empty());
}

TEST_F(ChatEventsTest, TalkReachesTheInterpreterOnlyBehindTheTrigger) {
    options.trigger = ".";
    Feed({"1005 TALK Alice 0010 \".ver\""});
    EXPECT_TRUE(commands.runs.empty());
    options.useCommands = true;
    Feed({"1005 TALK Alice 0010 \".ver\"", "1005 TALK Alice 0010 \"ver\"", "1005 TALK Alice 0010 \"\""});
    // Only ".ver" runs, as "ver"; the text without the trigger and the empty text do not.
    EXPECT_EQ(commands.runs, (std::vector<std::string>{"Alice:ver"}));
}

TEST(HexDecodeTest, PairsOfDigits) {
    struct Case {
        const char* in;
        // A std::string, since "zz41" decodes to a zero byte and then A; a C string would end at
        // the zero.
        std::string out;
    } cases[] = {
        {"48656c6c6f", "Hello"},
        {"48656C6C6F4", std::string("Hello\x04")},
        {"", ""},
        {"4g41", "\x04" "A"},  // a pair reads up to its first non-hex digit
        {"zz41", std::string("\0A", 2)},
        {"ff", "\xff"},
    };
    // A digit left over at the end makes a byte by itself: the last 4 of "48656C6C6F4" gives \x04.
    // A pair with no leading hex digit gives zero, so "zz" becomes a zero byte and is not skipped.
    for (const Case& c : cases) EXPECT_EQ(chat::HexDecode(c.in), c.out) << c.in;
}

}  // namespace
