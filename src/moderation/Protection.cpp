#include "moderation/Protection.h"

#include "chat/Flags.h"
#include "text/Text.h"

namespace moderation {

bool MatchPattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*") return true;
    const bool lead = pattern.starts_with('*');
    const bool trail = pattern.ends_with('*');
    if (!lead && !trail) return text::IEquals(pattern, name);
    if (trail && !lead) return text::IStartsWith(name, pattern.substr(0, pattern.size() - 1));
    if (lead && !trail) return text::IEndsWith(name, pattern.substr(1));
    const std::string middle = text::Lower(pattern.substr(1, pattern.size() - 2));
    return text::Lower(name).find(middle) != std::string::npos;
}

bool Protection::IsSafelisted(std::string_view name) const {
    for (const auto& entry : lists_.safe())
        if (MatchPattern(entry, name)) return true;
    return false;
}

bool Protection::IsProtected(std::string_view name) const {
    return lists_.GetAccess(name) > 10 || IsSafelisted(name);
}

void Protection::ProtectUser(const std::string& name) {
    if (IsSafelisted(name)) return;
    for (const auto& entry : lists_.shit()) {
        if (MatchPattern(entry.tag, name)) {
            queue_.AddSend("/ban " + name + " " + entry.reason);
            return;
        }
    }
    queue_.AddSend("/ban " + name + " Protection Enabled.");
}

void Protection::TagCheck(const std::string& name) {
    if (IsSafelisted(name)) return;
    for (const auto& entry : lists_.shit()) {
        if (!MatchPattern(entry.tag, name)) continue;
        // A tag that bans everybody carries the fixed reason, not its own.
        if (entry.tag == "*") queue_.AddSend("/ban " + name + " Tagbanned.");
        else queue_.AddSend("/ban " + name + " " + entry.reason);
        return;
    }
}

void Protection::ProtectAll() {
    for (const auto& entry : roster_.entries()) {
        if (entry.name.empty()) continue;
        if (boxes_.on(settings::Switch::Protection)) ProtectUser(entry.name);
        else TagCheck(entry.name);
    }
}

void Protection::BanMatching(std::string_view text) { matching(text, "/ban "); }
void Protection::KickMatching(std::string_view text) { matching(text, "/kick "); }

void Protection::matching(std::string_view text, const char* command) {
    const std::string_view trimmed = text::Trim(text);
    if (trimmed.find('*') == std::string_view::npos) {
        queue_.AddSend(command + std::string(trimmed));
        return;
    }
    const std::string_view target = text::Trim(text::FirstWord(trimmed));
    const std::string reason(text::Trim(text::AfterFirstWord(trimmed)));
    if (!target.starts_with('*') && !target.ends_with('*')) return;
    for (const auto& entry : roster_.entries()) {
        if (entry.name.empty() || !MatchPattern(target, entry.name)) continue;
        if (IsProtected(entry.name) || chat::IsOperator(entry.flags)) continue;
        queue_.AddSend(command + entry.name + " " + reason);
    }
}

}  // namespace moderation
