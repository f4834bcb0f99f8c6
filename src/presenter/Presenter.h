#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "chat/ChannelListener.h"
#include "net/ConnectionReport.h"
#include "output/PaneSink.h"
#include "presenter/Screen.h"
#include "settings/Switches.h"
#include "ui/View.h"

// The one place that turns what the logic publishes into View calls: the labels, the status
// panels, the connect controls, the channel list, the boxes, the input line and the fonts. It
// keeps what it last showed as a Screen, which a front-end that appears later is drawn from,
// and tells every subscribed observer each change (and each piece of pane text) after the local
// View has it.
namespace presenter {

class Presenter final : public net::ConnectionListener,
                        public net::InputBox,
                        public chat::ChannelListener,
                        public ui::FontScreen,
                        public output::PaneSink {
public:
    explicit Presenter(ui::View& view) : view_(view) {}
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // What the screen shows now.
    const Screen& screen() const { return screen_; }
    // Observers are told every change from now on; one that goes away unsubscribes first.
    void subscribe(ScreenObserver& observer);
    void unsubscribe(ScreenObserver& observer);

    // What the session shows itself.
    void ShowStatusPanel(int panel, const std::string& text);  // panels 1..4
    void ShowBox(settings::Switch which, bool on);
    void FillInput(const std::string& text);  // a whisper shortcut: the line, focused at its end
    void ReplaceInput(const std::string& text) { view_.setInputText(text); }
    void ShowSettingsWarning(const std::string& text) { view_.showSettingsWarning(text); }
    void UnloadAllForms() { view_.unloadAllForms(); }

    // net::ConnectionListener
    void connectRequested() override { view_.showMainWindow(); }
    void connectionChanged(const net::ConnectionStatus& status) override;
    void connectionEnded() override;
    void tornDown() override { ShowStatusPanel(2, "Not Connected"); }

    // net::InputBox
    std::string inputText() const override { return view_.inputText(); }
    void historyChanged(const std::vector<std::string>& history) override;
    void inputTaken() override;

    // chat::ChannelListener
    void listInserted(int position, const std::string& name, int icon) override;
    void listRemoved(int position) override;
    void listIconChanged(int position, int icon) override;
    void listCleared() override;
    void channelCounted(const std::string& channel, int users) override;
    void botNamed(const std::string& name) override;
    void connectedTo(const std::string& server) override { ShowStatusPanel(2, "Connected to: " + server); }

    // ui::FontScreen (the appearance's settings)
    void setPaneFont(const std::string& family) override;
    bool setPaneFontSize(int points) override;
    void setListTextColour(output::Rgb colour) override;
    bool setListFont(const std::string& family) override;

    // output::PaneSink: the pane text goes to the View and to every observer.
    void append(output::Pane pane, std::string_view text, output::Rgb colour) override;
    void clearPane(output::Pane pane) override;

private:
    // Applies a change to the snapshot, shows it on the View and tells the observers.
    void change(ScreenChange c);
    void tell(const ScreenChange& c);
    // Calls told(observer) for each observer, by index rather than over a copy: the pane text
    // of every line passes here, and an observer may subscribe or unsubscribe while it is told.
    template <class Told>
    void tellEach(Told&& told);
    void label(ScreenChange::Kind kind, std::string text);  // BotNameLabel or ChannelLabel
    void control(ScreenChange::Kind kind, bool on);

    ui::View& view_;
    Screen screen_;
    std::vector<ScreenObserver*> observers_;
};

}  // namespace presenter
