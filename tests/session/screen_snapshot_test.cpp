// The presenter's snapshot: a front-end that appears in the middle of a session and is drawn
// from it shows what a front-end that saw every change shows, and stays so when it follows the
// changes from then on.
#include "SessionFixture.h"

#include <array>
#include <utility>

#include "presenter/Screen.h"
#include "ui/Appearance.h"

namespace {

// What a recording view shows besides the panes' text; a part it was never told shows as a
// fresh front-end shows it.
struct Shown {
    std::string botName, channel;
    std::array<std::string, 4> panels;
    bool connectButton, connectMenu, disconnectMenu;
    std::vector<std::pair<std::string, int>> items;
    ui::Rgb listColour;
    std::string listFont;
    std::array<bool, 4> boxes;
    std::vector<std::string> history;
    std::string paneFont;
    int paneSize;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownOn(const fake::RecordingView& v) {
    Shown s{v.label1, v.channelLabel, {}, v.connectVisible, v.connectMenuEnabled, v.disconnectMenuEnabled, {},
            v.listColour, v.listFont, {}, v.history, v.paneFont, v.paneSize};
    for (int panel = 1; panel <= 4; ++panel)
        if (auto it = v.status.find(panel); it != v.status.end()) s.panels[panel - 1] = it->second;
    for (const auto& item : v.items) s.items.emplace_back(item.text, item.icon);
    for (const auto& [box, on] : v.boxes) s.boxes[static_cast<std::size_t>(box)] = on;
    return s;
}

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.botName << "|" << s.channel << "|";
    for (const auto& p : s.panels) *os << p << ";";
    *os << "|" << s.connectButton << s.connectMenu << s.disconnectMenu << "|";
    for (const auto& [text, icon] : s.items) *os << text << ":" << icon << ",";
    *os << "|" << s.listFont << "|" << s.boxes[0] << s.boxes[1] << s.boxes[2] << s.boxes[3] << "|";
    for (const auto& h : s.history) *os << h << ",";
    *os << "|" << s.paneFont << " " << s.paneSize << "}";
}

// A second front-end that follows the presenter's changes and pane text.
struct Follower final : presenter::ScreenObserver {
    explicit Follower(ui::View& view) : view(view) {}
    void screenChanged(const presenter::ScreenChange& c) override { presenter::Show(view, c); }
    void paneAppended(output::Pane pane, std::string_view text, output::Rgb colour) override {
        view.append(pane, text, colour);
    }
    void paneCleared(output::Pane pane) override { view.clearPane(pane); }
    ui::View& view;
};

class ScreenSnapshotTest : public SessionFixture {
protected:
    void SetUp() override {
        std::string ini = defaults();
        ini = withValue(ini, "Botname", "Relay");
        ini = withValue(ini, "Password", "secret");
        ini = withValue(ini, "Homechannel", "Home");
        ini = withValue(ini, "ConnectionType", "2");
        ini = withValue(ini, "EnableAnti-Idle", "1");
        start(&ini, secrets);
    }
    void say(const std::string& text) {
        view.input = text;
        session->SubmitInput();
    }
};

TEST_F(ScreenSnapshotTest, AFrontEndDrawnMidSessionShowsWhatOneThatSawEveryChangeShows) {
    session->ConnectAction();
    socket.acceptConnection();
    receive("2010 NAME Relay\r\n1007 CHANNEL \"Home\"\r\n1001 USER Relay 0010 [CHAT]\r\n"
            "1001 USER amy 0000 [STAR]\r\n1002 JOIN bob 0002 [W2BN]\r\n1002 JOIN carl 0000 [SEXP]\r\n");
    receive("1009 USER amy 0002\r\n1003 LEAVE carl 0010\r\n");
    say("hello there");
    say("/clearlog");
    session->BoxChanged(ui::Box::Protection, true);
    session->appearance().SetSize(12);
    session->appearance().SetListFont("Sans");

    fake::RecordingView late;
    presenter::Draw(late, session->presenter().screen());
    EXPECT_EQ(ShownOn(late), ShownOn(view));
    EXPECT_EQ(ShownOn(late).items.size(), 3u);  // the drawing has something to show

    Follower follower(late);
    session->presenter().subscribe(follower);
    const std::size_t logBefore = view.log.size();
    receive("1002 JOIN dave 0000 [D2DV]\r\n1003 LEAVE bob 0010\r\n1004 WHISPER amy 0000 \"hi\"\r\n");
    session->BoxChanged(ui::Box::AntiIdle, false);
    say("again");
    EXPECT_EQ(ShownOn(late), ShownOn(view));

    session->DisconnectMenu();  // torn down, still trying: labels and list go
    EXPECT_EQ(ShownOn(late), ShownOn(view));
    EXPECT_EQ(view.label1, "");
    clock.advance(4000);  // the reconnect tick
    socket.acceptConnection();
    receive("2010 NAME Relay#2\r\n1007 CHANNEL \"Home\"\r\n1001 USER Relay#2 0010 [CHAT]\r\n");
    EXPECT_EQ(ShownOn(late), ShownOn(view));

    // The pane text from the subscription on reached the follower too, piece for piece.
    ASSERT_EQ(late.log.size(), view.log.size() - logBefore);
    for (std::size_t i = 0; i < late.log.size(); ++i) EXPECT_EQ(late.log[i].text, view.log[logBefore + i].text);
    EXPECT_EQ(late.whisperText(), view.whisperText().substr(view.whisperText().size() - late.whisperText().size()));
    EXPECT_FALSE(late.whisperText().empty());

    session->presenter().unsubscribe(follower);
    session->BoxChanged(ui::Box::AntiIdle, true);
    EXPECT_NE(ShownOn(late), ShownOn(view));
}

// Every kind of change does to a snapshot what it does to a View.
TEST(ScreenChangeTest, ApplyingAChangeToTheSnapshotMatchesShowingIt) {
    using Kind = presenter::ScreenChange::Kind;
    auto make = [](Kind k, int index, std::string text = {}, int icon = 0, bool on = false) {
        presenter::ScreenChange c = presenter::ScreenChange::Of(k, index);
        c.text = std::move(text);
        c.icon = icon;
        c.on = on;
        return c;
    };
    auto colour = presenter::ScreenChange::Of(Kind::ListColour);
    colour.colour = {1, 2, 3};
    auto history = presenter::ScreenChange::Of(Kind::InputHistory);
    history.entries = {"b", "a"};
    const std::vector<presenter::ScreenChange> changes = {
        make(Kind::BotNameLabel, 0, "Relay"), make(Kind::ChannelLabel, 0, "Home  (2)"),
        make(Kind::StatusPanel, 2, "Connected to: x"), make(Kind::StatusPanel, 4, "Botname: Relay"),
        make(Kind::ConnectButton, 0, {}, 0, false), make(Kind::ConnectMenu, 0, {}, 0, false),
        make(Kind::DisconnectMenu, 0, {}, 0, true), make(Kind::ListInsert, 1, "amy", 6),
        make(Kind::ListInsert, 1, "bob", 1), make(Kind::ListInsert, 3, "carl", 5), make(Kind::ListIcon, 3, {}, 10),
        make(Kind::ListRemove, 2), colour, make(Kind::ListFont, 0, "Sans"),
        make(Kind::Box, static_cast<int>(ui::Box::InterBot), {}, 0, true), history, make(Kind::PaneFont, 0, "Mono"),
        make(Kind::PaneFontSize, 14)};
    fake::RecordingView seen, drawn;
    presenter::Screen screen;
    for (const auto& c : changes) {
        presenter::Apply(screen, c);
        presenter::Show(seen, c);
        EXPECT_FALSE(presenter::KindName(c.kind).empty());
    }
    presenter::Draw(drawn, screen);
    EXPECT_EQ(ShownOn(drawn), ShownOn(seen));
    EXPECT_EQ(ShownOn(seen).items, (std::vector<std::pair<std::string, int>>{{"bob", 1}, {"carl", 10}}));

    presenter::Apply(screen, make(Kind::ListClear, 0));
    EXPECT_TRUE(screen.list.empty());
}

}  // namespace
