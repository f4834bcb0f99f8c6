#include "settings/Options.h"

#include <algorithm>

#include "text/Text.h"

namespace settings {

std::uint64_t IdleIntervalMs(std::string_view seconds) {
    const long long n = std::clamp<long long>(text::LeadingNumber(seconds), 0, kMaxIdleSeconds);
    return static_cast<std::uint64_t>(n) * 1000u;
}

void ApplyIdleInterval(const std::string& value, Options& options) { options.idleIntervalMs = IdleIntervalMs(value); }

void ApplyCommandsFlag(const std::string& value, Options& options) {
    if (value.empty()) return;
    if (value[0] == '1') options.useCommands = false;
    if (value[0] == '0') options.useCommands = true;
}

void ApplyHideIB(const std::string& value, Options& options) {
    options.showInterbot = value.empty() || value[0] != '1';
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

void ApplyConnectionType(const std::string& value, Options& options) {
    if (value.empty()) {
        options.connectionType = ConnectionType::Socks4;  // an empty number counts as 0
        return;
    }
    if (value == "0") options.connectionType = ConnectionType::Socks4;
    else if (value == "1") options.connectionType = ConnectionType::Socks5;
    else if (value == "2") options.connectionType = ConnectionType::Direct;
}

void ApplyProxyWait(const std::string& value, Options& options) {
    long long seconds = std::max(0LL, text::LeadingNumber(value));
    options.proxyTimeoutMs = static_cast<std::uint64_t>(std::min(seconds, 86'400LL)) * 1000u;
}

void ApplyTrigger(const std::string& value, Options& options) { options.trigger = value.substr(0, 1); }

void OptionsWriter::SetIdleInterval(const std::string& seconds) {
    options_.idleIntervalMs = IdleIntervalMs(seconds);
    store_.WriteSetting("Options", "Idle-Int", seconds);
}

void OptionsWriter::SetConnection(ConnectionType type, const std::string& proxyHost, const std::string& proxyWait) {
    options_.connectionType = type;
    options_.proxyHost = proxyHost;
    // The same rule as at start and refresh: whole seconds, 0 (or no number) for no time-out.
    ApplyProxyWait(proxyWait, options_);
    store_.WriteSetting("Options", "Proxy", proxyHost);
    store_.WriteSetting("Options", "ConnectionType", std::to_string(static_cast<int>(type)));
    store_.WriteSetting("Options", "SOCKS4Wait", proxyWait);
}

}  // namespace settings
