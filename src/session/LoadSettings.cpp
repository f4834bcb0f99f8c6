#include "session/LoadSettings.h"

#include <algorithm>

#include "commands/AntiIdle.h"
#include "text/Text.h"

namespace session {

void ApplyIdleInterval(const std::string& value, core::SessionState& s) { s.IdleInt = commands::IdleIntervalMs(value); }

void ApplyCommandsFlag(const std::string& value, core::SessionState& s) {
    if (value.empty()) return;
    if (value[0] == '1') s.UseCommands = false;
    if (value[0] == '0') s.UseCommands = true;
}

void ApplyHideIB(const std::string& value, core::SessionState& s) {
    s.ShowInterbot = value.empty() || value[0] != '1';
}

void ApplyDisableFlag(const std::string& value, bool& enabled) {
    if (value.empty()) return;
    if (value[0] == '0') enabled = true;
    if (value[0] == '1') enabled = false;
}

int ParseLevel(const std::string& value) {
    if (value.empty()) return 0;
    // Digits above 255 are capped; any other text is unusable and closes the request to all.
    if (!text::IsDigits(value)) return 255;
    return text::DecimalByte(value).value_or(255);
}

void ApplyConnectionType(const std::string& value, core::SessionState& s) {
    if (value.empty()) {
        s.connectionType = core::ConnectionType::Socks4;  // an empty number counts as 0
        return;
    }
    if (value == "0") s.connectionType = core::ConnectionType::Socks4;
    else if (value == "1") s.connectionType = core::ConnectionType::Socks5;
    else if (value == "2") s.connectionType = core::ConnectionType::Direct;
}

void ApplyProxyWait(const std::string& value, core::SessionState& s) {
    long long seconds = std::max(0LL, text::LeadingNumber(value));
    s.proxyTimeoutMs = static_cast<std::uint64_t>(std::min(seconds, 86'400LL)) * 1000u;
}

void ApplyTrigger(const std::string& value, core::SessionState& s) { s.Trigger = value.substr(0, 1); }

}  // namespace session
