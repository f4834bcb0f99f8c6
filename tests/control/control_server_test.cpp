/*
 * Tests the control server as a client sees it: a line of JSON goes in, and lines of JSON come
 * out, told apart by their "kind". After a hello, a request is answered with done, with the data
 * asked for, or with an error that ends the connection. The parameterized suites run tables of
 * requests that are refused and of dialog changes that must reach the bot unchanged. Further tests
 * cover following the log, clients that stop reading, the window's side of the dialogs, and
 * questions that may be answered in an attached window or on the bot's own screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ControlFixture.h"
#include "control/DialogControls.h"
#include "control/Protocol.h"

namespace fake {

// A line that does not parse fails the test and is left out of the result, so the indexes after it
// shift.
std::vector<json::Value> LocalClient::messages() const {
    std::vector<json::Value> out;
    std::size_t from = 0;
    // After the loop, from stands just behind the last line end. It equals the size of the text
    // when no unfinished message remains, which is the check below.
    for (std::size_t lf; (lf = written.find('\n', from)) != std::string::npos; from = lf + 1) {
        std::optional<json::Value> v = json::Parse(std::string_view(written).substr(from, lf - from));
        EXPECT_TRUE(v) << "every line the server writes is JSON: " << written.substr(from, lf - from);
        if (v) out.push_back(std::move(*v));
    }
    EXPECT_EQ(from, written.size()) << "every message ends with its line end";
    return out;
}

// Takes for granted that a message has a "kind" that is a text; the result is dereferenced without
// a test.
std::vector<std::string> LocalClient::kinds() const {
    std::vector<std::string> out;
    for (const json::Value& m : messages()) out.push_back(*m.find("kind")->asString());
    return out;
}

}  // namespace fake

namespace control {
namespace {

using Kinds = std::vector<std::string>;

class ControlServerTest : public ControlFixture, public ::testing::Test {};

TEST_F(ControlServerTest, GreetsThenAnswersStatusWithTheClientsBesideIt) {
    // Two entries in the user list are what status reports as "users".
    view.listInserted(1, "alice", 3);
    view.listInserted(2, "bob", 4);
    fake::LocalClient* c = connect();
    const json::Value hello = c->messages().at(0);
    EXPECT_EQ(hello.find("kind")->asString()->c_str(), std::string("hello"));
    EXPECT_EQ(hello.find("protocol")->asInteger(), kProtocolVersion);
    EXPECT_EQ(*hello.find("bot")->asString(), "Bot\xc3\xa9") << "UTF-8 on the socket";
    EXPECT_EQ(*hello.find("dir")->asString(), "/srv/bot");

    connect();
    // The 5000 ms and the single steps of connect and request come to slightly more than five
    // seconds, and uptime counts whole ones.
    clock.advance(5000);
    request(c, R"({"kind":"status"})");
    const json::Value status = c->messages().back();
    EXPECT_EQ(*status.find("phase")->asString(), "logged on");
    EXPECT_EQ(*status.find("channel")->asString(), "Home");
    EXPECT_EQ(status.find("users")->asInteger(), 2);
    EXPECT_EQ(status.find("clients")->asInteger(), 1) << "the asking client is not counted";
    EXPECT_EQ(status.find("uptime")->asInteger(), 5);
}

TEST_F(ControlServerTest, ARequestSplitAcrossReadsInputActionsAndBoxesReachTheBot) {
    fake::LocalClient* c = connect();
    // The first read stops in the middle of the word "input", so the server has to keep the piece
    // until the rest comes. The second read finishes that request and brings a whole further one;
    // "\r\n" ends a line as well as "\n" does.
    c->send(R"({"kind":"inp)");
    c->send("ut\",\"text\":\"/addsafe caf\\u00e9\"}\r\n{\"kind\":\"reload\"}\n");
    pass();
    EXPECT_EQ(bot.submitted, std::vector<std::string>{"/addsafe caf\xe9"}) << "Windows-1252 inside";
    EXPECT_EQ(bot.reloads, 1);
    request(c, R"({"kind":"action","action":"ban","user":"caf\u00e9"})");
    // Without a "user" the bot gets an empty text, recorded as "connect|".
    request(c, R"({"kind":"action","action":"connect"})");
    request(c, R"({"kind":"box","box":"protection","on":true})");
    EXPECT_EQ(bot.actions, (std::vector<std::string>{"ban|caf\xe9", "connect|"}));
    EXPECT_EQ(bot.boxes, (std::vector<std::pair<settings::Switch, bool>>{{settings::Switch::Protection, true}}));
    // Five requests, five times done, two of them from the single read above.
    EXPECT_EQ(c->kinds(), (Kinds{"hello", "done", "done", "done", "done", "done"}));
    EXPECT_FALSE(c->closing);
}

struct BadCase {
    const char* name;
    std::string bytes;
    // Compared as a beginning, so a case may stop at the field's name and leave the wording after
    // it open.
    std::string error;  // the start of the error text
};

// GoogleTest calls this to describe a parameter. The name alone keeps failure output short, where
// one case holds a request of 70000 letters.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadRequestTest : public ControlFixture, public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRequestTest, GetsOneErrorAndTheConnectionClosedWhileTheBotGoesOn) {
    fake::LocalClient* c = connect();
    fake::LocalClient* other = connect();
    // The stop arrives in the same read as the bad line. It has to be thrown away with the rest of
    // the input, or a refused client could still end the bot.
    c->send(GetParam().bytes + "\n{\"kind\":\"stop\"}\n");
    pass();
    EXPECT_EQ(c->kinds(), (Kinds{"hello", "error"})) << "nothing after the bad line is carried out";
    // rfind with position 0 looks at the start of the text alone, so a result of 0 means that the
    // error begins with the expected words.
    EXPECT_EQ(c->messages().back().find("error")->asString()->rfind(GetParam().error, 0), 0u)
        << *c->messages().back().find("error")->asString();
    EXPECT_TRUE(c->closing);
    EXPECT_TRUE(bot.submitted.empty());
    EXPECT_EQ(bot.stops, 0);
    // The bot goes on for the others: a client connected before the bad request still gets its
    // status.
    request(other, R"({"kind":"status"})");
    EXPECT_EQ(other->kinds(), (Kinds{"hello", "status"})) << "another client is served as before";
}

// The names end up in the test names, so they must be unique and made of letters, digits or
// underscores. Names in requests are matched exactly: "Protection" is no box, though "protection"
// is. Numbers must be whole and fit the field, so 1.5 and 1e12 are refused, and a number written
// as a text is no number. The last case goes over the limit of 65536 bytes with its 70000 letters.
INSTANTIATE_TEST_SUITE_P(
    Requests, BadRequestTest,
    ::testing::Values(BadCase{"InvalidJson", "{\"kind\":", "invalid JSON"},
                      BadCase{"NotAnObject", "[\"status\"]", "a request is a JSON object"},
                      BadCase{"NoKind", "{\"text\":\"x\"}", "field \"kind\" must be a text"},
                      BadCase{"KindNotAText", "{\"kind\":7}", "field \"kind\" must be a text"},
                      BadCase{"UnknownKind", "{\"kind\":\"format-disk\"}", "unknown kind \"format-disk\""},
                      BadCase{"InputWithoutText", "{\"kind\":\"input\"}", "field \"text\" must be a text"},
                      BadCase{"InputOfTwoLines", "{\"kind\":\"input\",\"text\":\"a\\r\\n/quit\"}", "field \"text\" must be one line"},
                      BadCase{"LinesNotANumber", "{\"kind\":\"tail\",\"lines\":\"20\"}", "field \"lines\""},
                      BadCase{"LinesNegative", "{\"kind\":\"tail\",\"lines\":-1}", "field \"lines\""},
                      BadCase{"UnknownAction", "{\"kind\":\"action\",\"action\":\"reboot\"}", "unknown action \"reboot\""},
                      BadCase{"ActionUserNotAText", "{\"kind\":\"action\",\"action\":\"ban\",\"user\":[]}", "field \"user\""},
                      BadCase{"UnknownBox", "{\"kind\":\"box\",\"box\":\"Protection\",\"on\":true}", "field \"box\""},
                      BadCase{"BoxWithoutState", "{\"kind\":\"box\",\"box\":\"protection\"}", "field \"on\""},
                      BadCase{"FollowNotAFlag", "{\"kind\":\"tail\",\"follow\":1}", "field \"follow\""},
                      BadCase{"UnknownDialog", "{\"kind\":\"controls\",\"dialog\":\"colours\"}", "unknown dialog \"colours\""},
                      BadCase{"DialogNotAText", "{\"kind\":\"controls\",\"dialog\":1}", "field \"dialog\""},
                      BadCase{"ShortcutOutOfRange", "{\"kind\":\"whisper\",\"shortcut\":7}", "field \"shortcut\""},
                      BadCase{"SettingValueNotAText", "{\"kind\":\"setting\",\"section\":\"Options\",\"key\":\"Backup\",\"value\":5}", "field \"value\""},
                      BadCase{"PasswordNotAText", "{\"kind\":\"password\",\"text\":null}", "field \"text\""},
                      BadCase{"UnknownConnection", "{\"kind\":\"connection\",\"type\":\"Direct\",\"proxyHost\":\"\",\"proxyWait\":\"\"}", "field \"type\""},
                      BadCase{"RequirementNotAText", "{\"kind\":\"requirements\",\"texts\":[\"20\",3]}", "field \"texts\""},
                      BadCase{"UnknownList", "{\"kind\":\"listAdd\",\"list\":\"users\",\"name\":\"bob\"}", "field \"list\""},
                      BadCase{"LevelNotANumber", "{\"kind\":\"listAdd\",\"list\":\"database\",\"name\":\"bob\",\"level\":\"50\"}", "field \"level\""},
                      BadCase{"ReplaceWithoutOld", "{\"kind\":\"listReplace\",\"list\":\"safe\",\"name\":\"bob\"}", "field \"old\""},
                      BadCase{"DeleteWithoutName", "{\"kind\":\"listDelete\",\"list\":\"safe\"}", "field \"name\""},
                      BadCase{"AnswerWithoutId", "{\"kind\":\"answer\",\"answer\":true}", "field \"id\""},
                      BadCase{"WindowNotAFlag", "{\"kind\":\"attach\",\"window\":\"yes\"}", "field \"window\""},
                      BadCase{"PaneFontNotAText", "{\"kind\":\"paneFont\",\"family\":[\"Arial\"]}", "field \"family\""},
                      BadCase{"SizeNotANumber", "{\"kind\":\"paneFontSize\",\"points\":\"12\"}", "field \"points\""},
                      BadCase{"SizeBeyondAWholeNumber", "{\"kind\":\"paneFontSize\",\"points\":1e12}", "field \"points\""},
                      BadCase{"ColourPartAFraction", "{\"kind\":\"listColour\",\"red\":1.5,\"green\":0,\"blue\":0}", "field \"red\""},
                      BadCase{"ColourWithoutBlue", "{\"kind\":\"listColour\",\"red\":1,\"green\":0}", "field \"blue\""},
                      BadCase{"ListFontMissing", "{\"kind\":\"listFont\"}", "field \"family\""},
                      BadCase{"LineOver64KB", "{\"kind\":\"input\",\"text\":\"" + std::string(70000, 'a') + "\"}",
                              "a request line is longer than 65536 bytes"}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// Each change a dialog makes reaches the bot's controls; an entry is found by its name.
struct DialogChange {
    // Becomes the last part of the test's name, so it has to be unique in the table.
    const char* name;
    std::string request;
    std::string change;  // as the controls record it; empty for none
};

// Keeps the request's text out of the test listing and shows the case's name.
void PrintTo(const DialogChange& c, std::ostream* os) { *os << c.name; }

class DialogChangeTest : public ControlFixture, public ::testing::TestWithParam<DialogChange> {};

// A request that changes nothing is still answered with done, so the recorded changes are what
// tells the two apart.
TEST_P(DialogChangeTest, IsCarriedOutThroughTheBotsControlsAndDone) {
    fake::LocalClient* c = connect();
    request(c, GetParam().request);
    EXPECT_EQ(c->kinds(), (Kinds{"hello", "done"}));
    EXPECT_EQ(bot.dialogControls.changes,
              GetParam().change.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().change});
}

// The numbers in the changes are enum values and indexes: the database list is 0, safe 1, shit 3,
// and bob is entry 1 of the fake's database. A level or reason left out becomes 0 or an empty
// text. "ListReplaceOfAGoneEntry" names an entry that is not there: the request counts as done,
// but the controls see no call.
INSTANTIATE_TEST_SUITE_P(
    Requests, DialogChangeTest,
    ::testing::Values(
        DialogChange{"Setting", R"({"kind":"setting","section":"Users","key":"User1","value":"caf\u00e9"})",
                     "setting Users/User1=caf\xe9"},
        DialogChange{"Password", R"({"kind":"password","text":"new one"})", "password new one"},
        DialogChange{"PasswordCleared", R"({"kind":"password","text":""})", "password "},
        DialogChange{"Connection", R"({"kind":"connection","type":"socks4","proxyHost":"p:1","proxyWait":"30"})",
                     "connection 0 p:1 30"},
        DialogChange{"Requirements", R"({"kind":"requirements","texts":["20","61"]})", "requirements 20 61"},
        DialogChange{"ListAdd", R"({"kind":"listAdd","list":"shit","name":"x","reason":"Tagbanned."})", "add 3 x 0 Tagbanned."},
        DialogChange{"ListReplaceByName", R"({"kind":"listReplace","list":"database","old":"bob","name":"bobby","level":30})",
                     "replace 0 #1 bobby 30"},
        DialogChange{"ListReplaceOfAGoneEntry", R"({"kind":"listReplace","list":"database","old":"zed","name":"z"})", ""},
        DialogChange{"ListDeleteByName", R"({"kind":"listDelete","list":"database","name":"bob"})", "delete 0 #1"},
        DialogChange{"ListSave", R"({"kind":"listSave","list":"safe"})", "save 1"},
        DialogChange{"PaneFont", R"({"kind":"paneFont","family":"Caf\u00e9 Mono"})", "paneFont Caf\xe9 Mono"},
        DialogChange{"PaneFontSize", R"({"kind":"paneFontSize","points":14})", "paneFontSize 14"},
        // A colour the bot refuses is still its to refuse: it reaches the look as sent.
        DialogChange{"ListColour", R"({"kind":"listColour","red":300,"green":0,"blue":-1})", "listColour 300 0 -1"},
        DialogChange{"ListFont", R"({"kind":"listFont","family":"Tahoma"})", "listFont Tahoma"}),
    [](const ::testing::TestParamInfo<DialogChange>& i) { return std::string(i.param.name); });

TEST_F(ControlServerTest, ADialogsCopyHoldsWhatItReadsButNeverThePassword) {
    fake::LocalClient* c = connect();
    request(c, R"({"kind":"controls","dialog":"options"})");
    request(c, R"({"kind":"controls","dialog":"accessList"})");
    request(c, R"({"kind":"controls","dialog":"connection"})");
    const std::vector<json::Value> m = c->messages();
    ASSERT_EQ(c->kinds(), (Kinds{"hello", "controls", "controls", "controls"}));
    // The fake answers a setting with its own section and key, so this value shows that the right
    // one was read. Messages that were parsed and written again list their fields in alphabetical
    // order, which the expected texts here rely on.
    EXPECT_EQ(json::Write(*m[1].find("settings")->find("InterBot")->find("Leave")), R"("InterBot/Leave")");
    EXPECT_EQ(json::Write(*m[1].find("long")), R"({"Options":{"Anti-Idle":"a long idle"}})");
    // The copy says that a password is set, not what it is; the next line searches all that was
    // written to the client for the word the fake would have given.
    EXPECT_EQ(json::Write(*m[1].find("password")), "true");
    EXPECT_EQ(c->written.find("secret"), std::string::npos);
    EXPECT_EQ(m[1].find("lists"), nullptr) << "only what that dialog reads";
    EXPECT_EQ(json::Write(*m[2].find("lists")->find("database")),
              R"([{"level":50,"name":"alice","reason":""},{"level":20,"name":"bob","reason":""}])");
    EXPECT_EQ(json::Write(*m[3].find("connection")), R"({"proxyHost":"proxy:1080","proxyTimeoutMs":9000,"type":"socks5"})");
}

TEST_F(ControlServerTest, TheFontsDialogsCopyHoldsTheLookAndRemoteAppearanceSendsEachChange) {
    fake::LocalClient* c = connect();
    request(c, R"({"kind":"controls","dialog":"fonts"})");
    const json::Value copy = c->messages().back();
    // The colour 255, 128, 0 becomes "#ff8000", two hexadecimal digits a part. The accented letter
    // in the expected text is UTF-8, as on the socket.
    EXPECT_EQ(json::Write(*copy.find("appearance")),
              R"({"listColour":"#ff8000","listFont":"Café Sans","paneFont":"Courier New","paneFontSize":11})");

    std::string sent;
    // Collects what the window's side wants to send; the lines bring their own line ends, so the
    // whole can go to the server in one piece later.
    RemoteAppearance remote(copy, [&](const std::string& line) { sent += line; });
    EXPECT_EQ(remote.paneFont(), "Courier New");
    EXPECT_EQ(remote.paneSize(), 11);
    EXPECT_EQ(remote.listColour(), (output::Rgb{255, 128, 0}));
    EXPECT_EQ(remote.listFont(), "Caf\xe9 Sans") << "Windows-1252 inside";
    remote.SaveFont("Verdana");
    EXPECT_TRUE(remote.SetSize(16));
    EXPECT_TRUE(remote.SaveColors(0, 255, 64));
    // False tells the dialog that the colour did not take, yet the request is sent all the same:
    // "listColour -1 0 0" appears among the bot's changes.
    EXPECT_FALSE(remote.SaveColors(-1, 0, 0)) << "a part that is not a number: the bot refuses it";
    EXPECT_TRUE(remote.SetListFont("Caf\xe9 Sans"));
    // The refused colour has not replaced the last good one.
    EXPECT_EQ(remote.listColour(), (output::Rgb{0, 255, 64})) << "the copy keeps the colour set";
    c->send(sent);
    pass();
    EXPECT_EQ(bot.dialogControls.changes,
              (std::vector<std::string>{"paneFont Verdana", "paneFontSize 16", "listColour 0 255 64", "listColour -1 0 0",
                                        "listFont Caf\xe9 Sans"}));
    EXPECT_FALSE(c->closing);
}

// The answer is a "fill" message in place of done, with the text the bot gives for that shortcut.
// It goes to the client that asked, since the line belongs in its input field.
TEST_F(ControlServerTest, AWhisperShortcutIsAnsweredWithTheLineForTheAskingWindow) {
    fake::LocalClient* c = connect();
    request(c, R"({"kind":"whisper","shortcut":3})");
    EXPECT_EQ(json::Write(c->messages().back()), R"({"kind":"fill","text":"/w user3 "})");
}

// The attached window's side: the dialog works on the copy, and every change it makes, sent
// back over the socket, arrives at the bot's controls as the same change.
TEST_F(ControlServerTest, RemoteControlsWorkOnTheCopyAndSendEachChangeToTheBot) {
    fake::LocalClient* c = connect();
    request(c, R"({"kind":"controls","dialog":"accessList"})");
    std::string sent;
    RemoteControls remote(c->messages().back(), [&](const std::string& line) { sent += line; });
    using List = session::Controls::List;
    // The copy starts as alice and bob, the two entries of the fake's database.
    ASSERT_EQ(remote.listSize(List::Database), 2u);
    EXPECT_EQ(remote.findEntry(List::Database, "BOB"), 1) << "the bot's rule: names ignore case";
    remote.AddEntry(List::Database, {"carol", 40, {}});
    // Replacing alice by "Bob" drops the old bob from the copy, so alice, bob, carol become Bob,
    // carol. The returned index is where the entry stands afterwards.
    EXPECT_EQ(remote.ReplaceEntry(List::Database, 0, {"Bob", 70, {}}), 0) << "took the place of the other bob";
    EXPECT_EQ(remote.listSize(List::Database), 2u);
    // Entry 1 is now carol. The request carries her name, and the fake, which has kept its old
    // bob, finds her at index 2: hence "delete 0 #2" in the expected changes.
    remote.DeleteEntry(List::Database, 1);
    remote.DeleteEntry(List::Database, 5);  // no such entry: nothing sent
    remote.SaveList(List::Database);
    EXPECT_EQ(remote.listEntry(List::Database, 0), (session::ListEntry{"Bob", 70, {}}));
    // Reading gives the mask, as the copy has no password to show. Writing the mask back must send
    // nothing, or the mask itself would become the password.
    remote.WritePassword(remote.ReadPassword(49));  // the field left as it opened
    c->send(sent);
    pass();
    EXPECT_EQ(bot.dialogControls.changes,
              (std::vector<std::string>{"add 0 carol 40 ", "replace 0 #0 Bob 70", "delete 0 #2", "save 0"}));
    EXPECT_FALSE(c->closing);
}

// As in the bot's own Options dialog, an emptied field clears the password.
TEST_F(ControlServerTest, AnEmptiedPasswordFieldClearsThePasswordAndTheMaskLeftAloneChangesNothing) {
    fake::LocalClient* c = connect();
    request(c, R"({"kind":"controls","dialog":"options"})");
    std::string sent;
    RemoteControls remote(c->messages().back(), [&](const std::string& line) { sent += line; });
    ASSERT_EQ(remote.ReadPassword(49), RemoteControls::kPasswordMask);
    remote.WritePassword(RemoteControls::kPasswordMask);
    // The mask stands for a field left alone, so no request may have gone out yet.
    EXPECT_EQ(sent, "");
    remote.WritePassword("");
    EXPECT_EQ(remote.ReadPassword(49), "") << "no mask once cleared";
    // The password is already cleared in the copy, so this second write sends nothing, and the bot
    // records a single change.
    remote.WritePassword("");
    c->send(sent);
    pass();
    EXPECT_EQ(bot.dialogControls.changes, std::vector<std::string>{"password "});
}

TEST_F(ControlServerTest, AnEndlessLineIsRefusedBeforeItsEnd) {
    fake::LocalClient* c = connect();
    // No line end among the 100000 bytes. Three pieces make 60000, the fourth brings 80000 and
    // passes the limit of 65536, so the refusal cannot wait for a line to finish. The piece after
    // that brings no second error.
    for (int i = 0; i < 5; ++i) c->send(std::string(20000, 'x'));
    pass();
    EXPECT_EQ(c->kinds(), (Kinds{"hello", "error"}));
    EXPECT_TRUE(c->closing);
}

TEST_F(ControlServerTest, TailGivesTheNewestLinesOfBothPanesInOrderThenFollows) {
    talk(output::Pane::Log, "one");
    // The stamp changes between the lines, so the time checked below has to be the one at which
    // "two" was said, not the time of the request.
    time.stamp.time = "14:05:10";
    talk(output::Pane::Whisper, "two");
    // One line made by two appends: it is complete with the "\r\n" of the second, and the colours
    // stay apart as runs.
    view.append(output::Pane::Log, "<alice> ", output::colour::kYellow);
    view.append(output::Pane::Log, "three\r\n", output::colour::kWhite);
    fake::LocalClient* c = connect();
    request(c, R"({"kind":"tail","lines":2,"follow":true})");
    talk(output::Pane::Log, "four");
    pass();
    const auto m = c->messages();
    // Two of the three kept lines are wanted, so "one" is left out. "end" closes the backlog; what
    // comes behind it has been said since.
    ASSERT_EQ(c->kinds(), (Kinds{"hello", "line", "line", "end", "line"}));
    EXPECT_EQ(*m[1].find("pane")->asString(), "whisper");
    EXPECT_EQ(*m[1].find("time")->asString(), "14:05:10");
    EXPECT_EQ(*m[1].find("text")->asString(), "two");
    EXPECT_EQ(*m[2].find("text")->asString(), "<alice> three");
    // A run is a length and a colour: "<alice> " has 8 characters in yellow, "three" has 5 in
    // white.
    EXPECT_EQ(json::Write(*m[2].find("runs")), R"([[8,"#ffff00"],[5,"#ffffff"]])");
    EXPECT_EQ(*m[4].find("text")->asString(), "four");
}

// The kept lines are a ring of 50 a pane here: once it wraps, each new line takes the storage
// of the oldest, and nothing of the old line may show through in the new one.
TEST_F(ControlServerTest, TailAfterTheHistoryWrapsHoldsOnlyTheNewestLinesWhole) {
    for (int i = 0; i < 130; ++i) {
        const output::Pane pane = i % 3 == 0 ? output::Pane::Whisper : output::Pane::Log;
        if (i % 2 == 0) view.append(pane, "<user" + std::to_string(i) + "> ", output::colour::kYellow);
        view.append(pane, std::string(static_cast<std::size_t>(i % 7 == 0 ? 40 : 3), 'a' + static_cast<char>(i % 26)) +
                              "\r\n", output::colour::kWhite);
    }
    fake::LocalClient* c = connect();
    // More than the two panes can hold, so the answer is all that is kept.
    request(c, R"({"kind":"tail","lines":200})");
    const auto m = c->messages();
    // Each pane keeps its newest 50; the tail gives both together in the order they came.
    std::vector<int> logKept, whisperKept;
    // Goes back from the newest line and inserts at the front, so both lists end up in rising
    // order, as std::merge requires. The number of a line is also its place in time, so merging by
    // number gives the order of arrival.
    for (int i = 129; i >= 0; --i) {
        auto& pane = i % 3 == 0 ? whisperKept : logKept;
        if (pane.size() < 50) pane.insert(pane.begin(), i);
    }
    std::vector<int> kept;
    std::merge(logKept.begin(), logKept.end(), whisperKept.begin(), whisperKept.end(), std::back_inserter(kept));
    // 44 whispers and 50 log lines make 94, and 96 messages with the hello and the end.
    ASSERT_EQ(m.size(), kept.size() + 2) << "hello, the lines, end";
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const int i = kept[k];
        const std::string tag = i % 2 == 0 ? "<user" + std::to_string(i) + "> " : "";
        const std::string said(static_cast<std::size_t>(i % 7 == 0 ? 40 : 3), 'a' + static_cast<char>(i % 26));
        const json::Value& line = m[k + 1];
        EXPECT_EQ(*line.find("pane")->asString(), i % 3 == 0 ? "whisper" : "log") << "line " << i;
        EXPECT_EQ(*line.find("text")->asString(), tag + said) << "line " << i;
        // A line without a tag has a single white run; one with a tag has a yellow run before it.
        const std::string runs = tag.empty() ? "[[" + std::to_string(said.size()) + R"(,"#ffffff"]])"
                                             : "[[" + std::to_string(tag.size()) + R"(,"#ffff00"],[)" +
                                                   std::to_string(said.size()) + R"(,"#ffffff"]])";
        EXPECT_EQ(json::Write(*line.find("runs")), runs) << "line " << i;
    }
}

TEST_F(ControlServerTest, AStalledClientLosesLinesWithinItsBufferAndIsToldHowMany) {
    fake::LocalClient* c = connect();
    c->stalled = true;
    request(c, R"({"kind":"tail","lines":0,"follow":true})");
    const std::string filler(200, 'x');
    constexpr int kLines = 40000;  // about 9 MB of messages
    for (int i = 0; i < kLines; ++i) {
        talk(output::Pane::Log, filler);
        // Lets the server work now and then, so the buffer fills up over many turns and not in
        // one.
        if (i % 1000 == 0) pass();
    }
    pass();
    EXPECT_LE(c->unsent, ControlServer::kClientBuffer) << "what waits for the client stays within its buffer";
    // Everything written so far counts, read or not, because the fake client records it all. What
    // comes after the drain can then be found by its index.
    const std::size_t before = c->messages().size();
    c->drain();
    talk(output::Pane::Log, "after");
    pass();
    const auto m = c->messages();
    // Two messages more: the count of lost lines, then "after". The loss is told first, at the
    // place in the stream where the lines are missing.
    ASSERT_EQ(m.size(), before + 2);
    EXPECT_EQ(*m[before].find("kind")->asString(), "dropped");
    const std::int64_t delivered = std::count_if(m.begin(), m.end(), [](const json::Value& v) {
        return *v.find("kind")->asString() == "line" && *v.find("text")->asString() == std::string(200, 'x');
    });
    // No line may vanish without a trace: those that arrived and those reported as dropped add up
    // to the 40000 that were said.
    EXPECT_EQ(delivered + *m[before].find("lines")->asInteger(), kLines) << "every line is delivered or counted";
    EXPECT_EQ(*m.back().find("text")->asString(), "after") << "it goes on from the newest";
}

TEST_F(ControlServerTest, APeerOfAnotherUserIsRefusedAndToldOnceInTheLog) {
    // A user id other than the 1000 that the server is told to serve. Two clients come from it, to
    // see whether the second adds another log line.
    fake::LocalClient* first = connect(65534);
    fake::LocalClient* second = connect(65534);
    EXPECT_TRUE(first->closing);
    EXPECT_TRUE(second->closing);
    EXPECT_TRUE(first->written.empty()) << "not even the hello";
    const std::string log = screen.logText();
    const std::string line = "Control socket: refused a client of user id 65534 (pid 4242); only user id 1000 is served.";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and the last place of the text are the same, so it occurs once.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "once per user\n" << log;
    EXPECT_EQ(server.clientCount(), 0u);
}

TEST_F(ControlServerTest, AttachGivesTheSnapshotThenEveryChange) {
    view.botNamed("Bot");
    view.channelCounted("Home", 2);
    view.ShowStatusPanel(2, "Users: 2");
    // Stands in the list when the client attaches, so it belongs to the snapshot and must not come
    // again as a change.
    view.listInserted(1, "alice", 3);
    view.ShowBox(settings::Switch::Protection, true);
    talk(output::Pane::Log, "before");
    fake::LocalClient* c = connect();
    request(c, R"({"kind":"attach"})");
    // Indexes start at 1. bob goes in front of alice and moves her to 2, so removing 2 takes alice
    // away. A client that applies the changes in order to its snapshot arrives at the same list.
    view.listInserted(1, "bob", 5);
    view.listRemoved(2);
    talk(output::Pane::Whisper, "after");
    pass();
    ASSERT_EQ(c->kinds(), (Kinds{"hello", "snapshot", "line", "end", "change", "change", "line"}));
    const auto m = c->messages();
    const json::Value& snapshot = m[1];
    EXPECT_EQ(json::Write(*snapshot.find("list")), R"([["alice",3]])");
    EXPECT_EQ(*snapshot.find("channelLabel")->asString(), "Home  (2)");
    // Four panels, counted from 1: the text set for panel 2 stands in second place, and the
    // untouched ones are empty.
    EXPECT_EQ(json::Write(*snapshot.find("statusPanels")), R"(["","Users: 2","",""])");
    EXPECT_EQ(*snapshot.find("boxes")->find("protection")->asBool(), true);
    EXPECT_EQ(*m[4].find("change")->asString(), "ListInsert");
    EXPECT_EQ(*m[4].find("text")->asString(), "bob");
    EXPECT_EQ(m[4].find("index")->asInteger(), 1);
    EXPECT_EQ(*m[5].find("change")->asString(), "ListRemove");
    EXPECT_EQ(m[5].find("index")->asInteger(), 2);
}

// Sends the fixture's questions by way of the server, so that an attached window can be asked
// before the bot's own screen. Its tests look at who is asked, who is told, and what the asker
// gets in the end.
class ControlQuestionTest : public ControlServerTest {
protected:
    void SetUp() override { questions.route(&server); }
    // "window" marks a client that can show questions and messages; with no lines asked for, the
    // attach ends with the "end" message.
    fake::LocalClient* window() {
        fake::LocalClient* c = connect();
        request(c, R"({"kind":"attach","lines":0,"window":true})");
        return c;
    }
    // An entry stays empty until its question is settled, which tells "no" apart from "not
    // answered".
    std::vector<std::optional<bool>> choices;
    void askYesNo() {
        choices.push_back(std::nullopt);
        const std::size_t k = choices.size() - 1;
        // The callback holds the index and not a reference to the entry, since a later question
        // may make the vector move its elements.
        questions.askYesNo("", "Disconnect while holding ops?", [this, k](bool yes) { choices[k] = yes; });
        pass();
    }
};

TEST_F(ControlQuestionTest, WithoutAWindowTheBotsOwnScreenAsks) {
    fake::LocalClient* follower = connect();
    request(follower, R"({"kind":"attach"})");  // attached, but not a window
    askYesNo();
    EXPECT_EQ(screen.questionsAsked, std::vector<std::string>{"|Disconnect while holding ops?"});
    // The screen that answers at once gives false, so the question does not stay open.
    EXPECT_EQ(choices, (std::vector<std::optional<bool>>{false}));
}

TEST_F(ControlQuestionTest, TheFirstWindowAnswersAndAPromptGetsItsText) {
    fake::LocalClient* first = window();
    fake::LocalClient* second = window();
    askYesNo();
    EXPECT_TRUE(screen.questionsAsked.empty());
    EXPECT_EQ(second->kinds().back(), "end") << "only the window that attached first is asked";
    const json::Value q = first->messages().back();
    EXPECT_EQ(*q.find("question")->asString(), "yesNo");
    EXPECT_EQ(*q.find("text")->asString(), "Disconnect while holding ops?");
    // The answer names the question by the id it came with. Its type has to fit the question: true
    // or false here, a text for the prompt below.
    request(first, "{\"kind\":\"answer\",\"id\":" + std::to_string(*q.find("id")->asInteger()) + ",\"answer\":true}");
    EXPECT_EQ(choices, (std::vector<std::optional<bool>>{true}));

    // A value that neither a cancelled nor an answered prompt would leave, so a callback that did
    // not run can be told from one that did.
    std::optional<std::string> idle = "untouched";
    questions.prompt("New Idle", "Enter a new idle to add", [&](std::optional<std::string> t) { idle = t; });
    pass();
    const json::Value p = first->messages().back();
    EXPECT_EQ(*p.find("question")->asString(), "prompt");
    // This is an ordinary literal, so the accented letter itself is sent, where the raw literals
    // in other requests send JSON's escape for it. Either way the bot gets the one byte of
    // Windows-1252.
    request(first, "{\"kind\":\"answer\",\"id\":" + std::to_string(*p.find("id")->asInteger()) + ",\"answer\":\"caf\u00e9\"}");
    EXPECT_EQ(idle, "caf\xe9");
    // The id is used up. A second answer is no error, though: it changes nothing and the window
    // stays connected.
    request(first, "{\"kind\":\"answer\",\"id\":" + std::to_string(*p.find("id")->asInteger()) + ",\"answer\":\"again\"}");
    EXPECT_EQ(idle, "caf\xe9") << "a question is answered once";
    EXPECT_FALSE(first->closing);
}

TEST_F(ControlQuestionTest, AWindowThatGoesBeforeAnsweringLeavesTheQuestionToTheBotsScreen) {
    fake::LocalClient* w = window();
    askYesNo();
    // Plays the end of the connection. The server owns the client, so w is not used after this.
    w->listener->onClosed();
    pass();
    EXPECT_EQ(screen.questionsAsked, std::vector<std::string>{"|Disconnect while holding ops?"});
    EXPECT_EQ(choices, (std::vector<std::optional<bool>>{false})) << "the screen's answer";
}

TEST_F(ControlQuestionTest, AMessageARequestBringsAboutIsShownByTheWindowThatAskedOnly) {
    fake::LocalClient* first = window();
    fake::LocalClient* asking = window();
    fake::LocalClient* follower = connect();
    request(follower, R"({"kind":"attach","lines":0})");  // attached, but no window
    // The bot refuses a size of 0 with a message while the request is being carried out, which is
    // why the message stands before done and goes to the window that caused it.
    request(asking, R"({"kind":"paneFontSize","points":0})");
    ASSERT_EQ(asking->kinds(), (Kinds{"hello", "snapshot", "end", "message", "done"}));
    EXPECT_EQ(json::Write(asking->messages()[3]),
              R"({"icon":"error","kind":"message","text":"Font size not supported","title":"Error"})");
    EXPECT_EQ(first->kinds().back(), "end") << "not the window that attached first";
    EXPECT_TRUE(screen.messages.empty()) << "nor the bot's own screen";

    // A client that is not a window cannot show it: the bot's own screen does.
    fake::LocalClient* tool = connect();
    request(tool, R"({"kind":"paneFontSize","points":-3})");
    // The request counts as done here too; the refusal itself was shown elsewhere.
    EXPECT_EQ(tool->kinds(), (Kinds{"hello", "done"}));
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].text, "Font size not supported");

    // Outside a request, a message is the bot's own: its screen and every window show it.
    questions.showMessage(output::MessageIcon::Information, "Info", "Notes");
    pass();
    EXPECT_EQ(screen.messages.size(), 2u);
    EXPECT_EQ(asking->kinds().back(), "message");
    EXPECT_EQ(first->kinds().back(), "message");
    EXPECT_EQ(tool->kinds().back(), "done") << "a client that is no window shows no boxes";
    EXPECT_EQ(follower->kinds().back(), "end");
}

TEST_F(ControlQuestionTest, AnAnswerOfTheWrongTypeIsABadRequest) {
    fake::LocalClient* w = window();
    askYesNo();
    // The question has id 1, the first that this server gives out. A yes or no question takes true
    // or false, so a text ends the connection like any bad request, and the question goes back to
    // the bot's screen.
    request(w, R"({"kind":"answer","id":1,"answer":"yes"})");
    EXPECT_EQ(w->kinds().back(), "error");
    EXPECT_TRUE(w->closing);
    EXPECT_EQ(choices, (std::vector<std::optional<bool>>{false})) << "not that answer: the screen's";
}

// Each way a question in a window ends without that window's answer: the window is told it is
// withdrawn while it is still served, the question is settled once, and a late answer from the
// window is let go.
struct QuestionEnd {
    const char* name;
    // Chooses the router: one whose screen shows a box beside the window's question, or one whose
    // screen answers by itself as soon as it is asked.
    QuestionRouter::OwnScreen own;
    // Brings the end about; it gets the fixture, for its screen and requests, and the window that
    // was asked.
    void (*end)(ControlFixture& f, fake::LocalClient* window);
    bool toldWithdrawn;
    std::optional<bool> choice;  // how the question was settled; nullopt: still open
};

void PrintTo(const QuestionEnd& c, std::ostream* os) { *os << c.name; }

class QuestionEndTest : public ControlFixture, public ::testing::TestWithParam<QuestionEnd> {
protected:
    // A second router on the same screen, built for every case; the test routes the one that its
    // case needs to the server.
    QuestionRouter desktop{screen, QuestionRouter::OwnScreen::ShowsBoxes};
    QuestionRouter& router() { return GetParam().own == QuestionRouter::OwnScreen::ShowsBoxes ? desktop : questions; }
};

TEST_P(QuestionEndTest, WithdrawsItFromTheWindowAndSettlesItOnce) {
    router().route(&server);
    // A screen that shows boxes must leave them open, or the question would be settled before the
    // window could be involved.
    screen.answerLater = GetParam().own == QuestionRouter::OwnScreen::ShowsBoxes;
    fake::LocalClient* w = connect();
    request(w, R"({"kind":"attach","lines":0,"window":true})");
    std::vector<bool> answers;
    router().askYesNo("", "Disconnect while holding ops?", [&](bool yes) { answers.push_back(yes); });
    pass();
    ASSERT_EQ(w->kinds().back(), "question");
    // Marks where the messages caused by the end begin. The withdrawal has to be the very first of
    // them, so a refused window hears of it before its error.
    const std::size_t before = w->messages().size();
    GetParam().end(*this, w);
    pass();
    const std::vector<json::Value> all = w->messages();
    const std::vector<json::Value> after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    const bool told = !after.empty() && *after.front().find("kind")->asString() == "withdrawn";
    EXPECT_EQ(told, GetParam().toldWithdrawn) << w->written;
    if (told) {
        EXPECT_EQ(after.front().find("id")->asInteger(), 1);
    }
    // A client that is being closed takes no more requests, so the late answer is tried where the
    // window is still served. It must neither settle the question again nor count as a second
    // answer.
    if (!w->closing && w->listener) request(w, R"({"kind":"answer","id":1,"answer":true})");
    EXPECT_EQ(answers.empty() ? std::nullopt : std::optional<bool>(answers.front()), GetParam().choice);
    EXPECT_LE(answers.size(), 1u) << "settled once";
    EXPECT_EQ(screen.questionsAsked.size(), 1u) << "asked on the bot's screen once, whichever way it ends";
}

// In the first case the user's own true counts. In the other two the window drops out, by a bad
// request or by attaching again without "window", and the screen that answers at once settles the
// question with false.
INSTANTIATE_TEST_SUITE_P(
    Ways, QuestionEndTest,
    ::testing::Values(
        QuestionEnd{"AnsweredOnTheBotsOwnWindow", QuestionRouter::OwnScreen::ShowsBoxes,
                    [](ControlFixture& f, fake::LocalClient*) { f.screen.answer(true); }, true, true},
        QuestionEnd{"TheWindowRefusedForABadRequest", QuestionRouter::OwnScreen::AnswersAtOnce,
                    [](ControlFixture& f, fake::LocalClient* w) { f.request(w, R"({"kind":"fonts!"})"); }, true, false},
        QuestionEnd{"TheWindowAttachesAgainAsNoWindow", QuestionRouter::OwnScreen::AnswersAtOnce,
                    [](ControlFixture& f, fake::LocalClient* w) { f.request(w, R"({"kind":"attach","lines":0})"); }, true,
                    false}),
    [](const ::testing::TestParamInfo<QuestionEnd>& i) { return std::string(i.param.name); });

TEST_F(ControlQuestionTest, AWindowThatGoesLeavesTheBoxOnTheBotsOwnWindowToAnswer) {
    QuestionRouter desktop{screen, QuestionRouter::OwnScreen::ShowsBoxes};
    // From here on the server works with this router in place of the one set up for the fixture.
    desktop.route(&server);
    screen.answerLater = true;
    fake::LocalClient* w = window();
    std::vector<bool> answers;
    desktop.askOkCancel("FeLK`BoT", "Quit?", [&](bool ok) { answers.push_back(ok); });
    pass();
    w->listener->onClosed();
    pass();
    // The box was opened along with the window's question, so it is still there when the window
    // goes, and its answer has to count.
    EXPECT_EQ(screen.questionsAsked, std::vector<std::string>{"FeLK`BoT|Quit?"}) << "not asked a second time";
    screen.answer(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ControlQuestionTest, TheWindowsAnswerClosesTheBoxOnTheBotsOwnWindow) {
    QuestionRouter desktop{screen, QuestionRouter::OwnScreen::ShowsBoxes};
    desktop.route(&server);
    screen.answerLater = true;
    fake::LocalClient* w = window();
    std::vector<std::optional<std::string>> idles;
    desktop.prompt("New Idle", "Enter a new idle to add", [&](std::optional<std::string> t) { idles.push_back(t); });
    pass();
    // The box on the screen waits for an answer while the window has the same question.
    ASSERT_EQ(screen.openQuestions.size(), 1u) << "asked on both";
    request(w, R"({"kind":"answer","id":1,"answer":"from afar"})");
    EXPECT_EQ(idles, (std::vector<std::optional<std::string>>{"from afar"}));
    EXPECT_TRUE(screen.openQuestions.empty());
    // The window was faster, so the box is taken back from the screen; its text names the question
    // that was withdrawn.
    EXPECT_EQ(screen.withdrawn, std::vector<std::string>{"New Idle|Enter a new idle to add"});
    EXPECT_NE(w->kinds().back(), "withdrawn") << "the window that answered is not told";
}

TEST_F(ControlQuestionTest, TheQuestionsStillOpenAreWithdrawnWhenTheBotEnds) {
    // A server of its own, so that the test can end it while the fixture lives on. It takes over
    // the transport's acceptor, so the window below connects to this one.
    auto ending = std::make_unique<ControlServer>(transport, view, bot, clock, clock, time,
                                                  ControlServer::Identity{"felkbotd", "0.98", kOwnUid});
    questions.route(ending.get());
    std::string written;
    // The client is destroyed with its server, so its text is saved here for the checks
    // afterwards.
    window()->keep = &written;
    askYesNo();
    // Detached before the server is destroyed, so that the router does not keep a pointer to it.
    questions.route(nullptr);
    ending.reset();
    const std::size_t question = written.find("{\"kind\":\"question\",\"id\":1,");
    ASSERT_NE(question, std::string::npos) << written;
    // The withdrawal has to be all that follows the question's line, up to the last byte written.
    EXPECT_EQ(written.substr(written.find('\n', question) + 1), "{\"kind\":\"withdrawn\",\"id\":1}\n")
        << "written before the socket closes";
    EXPECT_EQ(choices, (std::vector<std::optional<bool>>{std::nullopt})) << "a question answered nowhere is dropped";
}

TEST_F(ControlServerTest, StopIsAnsweredBeforeTheBotEnds) {
    fake::LocalClient* c = connect();
    // Without a pass: the answer and the stop both have to come while the bytes are being taken
    // in, as an ending bot may not get another turn.
    c->send("{\"kind\":\"stop\"}\n");
    EXPECT_EQ(bot.stops, 1);
    EXPECT_EQ(c->kinds(), (Kinds{"hello", "done"})) << "written before the bot is told to end";
}

}  // namespace
}  // namespace control
