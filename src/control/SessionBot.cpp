/*
 * Translates between the control protocol's names and the running session: action names become
 * session calls through a table, and connection phases become words for status. The object keeps
 * only a reference to the session, so the session must outlive it, and what it reports is read
 * afresh on each call.
 */
#include "control/SessionBot.h"

#include "ui/Appearance.h"

namespace control {

namespace {

// The window's actions a client may ask for, by their names in the protocol.
struct NamedAction {
    const char* name;
    // A plain function pointer, so the table's lambdas can't capture anything; what an action
    // needs comes in as arguments. Actions without a target ignore user, and "addToIdle" receives
    // the selected text in it.
    void (*run)(session::BotSession& session, const std::string& user);
};

constexpr NamedAction kActions[] = {
    {"connect", [](session::BotSession& s, const std::string&) { s.ConnectAction(); }},
    {"disconnect", [](session::BotSession& s, const std::string&) { s.DisconnectAction(); }},
    {"disconnectMenu", [](session::BotSession& s, const std::string&) { s.DisconnectMenu(); }},
    {"refreshSettings", [](session::BotSession& s, const std::string&) { s.RefreshSettings(); }},
    {"ban", [](session::BotSession& s, const std::string& user) { s.BanUser(user); }},
    {"kick", [](session::BotSession& s, const std::string& user) { s.KickUser(user); }},
    {"designate", [](session::BotSession& s, const std::string& user) { s.DesignateUser(user); }},
    {"resign", [](session::BotSession& s, const std::string&) { s.Resign(); }},
    {"addToAccess", [](session::BotSession& s, const std::string& user) { s.AddToAccess(user); }},
    {"addIdle", [](session::BotSession& s, const std::string&) { s.AddIdleMenu(); }},
    {"addToIdle", [](session::BotSession& s, const std::string& text) { s.AddSelectionToIdle(text); }},
};

}  // namespace

// True means the name was found and its action called, not that the action succeeded, since run
// returns nothing. For an unknown name nothing is called.
bool SessionBot::act(const std::string& action, const std::string& user) {
    for (const NamedAction& a : kActions) {
        // The match is exact and case-sensitive: "Ban" does not find "ban".
        if (action != a.name) continue;
        a.run(session_, user);
        return true;
    }
    return false;
}

std::string PhaseName(net::Phase phase) {
    switch (phase) {
    case net::Phase::Idle: return "idle";
    case net::Phase::Waiting: return "waiting to reconnect";
    case net::Phase::Connecting: return "connecting";
    case net::Phase::ProxyGreeting: return "proxy greeting";
    case net::Phase::ProxyConnect: return "proxy connect";
    case net::Phase::LoggingOn: return "logging on";
    case net::Phase::LoggedOn: return "logged on";
    case net::Phase::Closing: return "closing";
    }
    // Reached only by a value outside the listed phases; a phase added to net::Phase needs its own
    // case to be named in status.
    return "unknown";
}

ui::AppearanceControls& SessionBot::appearance() { return session_.appearance(); }

// The line takes the same road as the window's Enter key or a line on felkbotd's standard
// input.
void SessionBot::submit(const std::string& line) { session_.SubmitLine(line); }

}  // namespace control
