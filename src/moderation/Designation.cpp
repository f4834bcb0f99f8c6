/*
 * Chooses a user to be the designated heir and turns that choice, or a moderator's menu click,
 * into chat commands on the send queue. The automatic paths apply the same two tests in the same
 * order: the auto-designate list, then an access level above the one the designate command
 * requires.
 */
#include "moderation/Designation.h"

#include "chat/Flags.h"
#include "text/Text.h"

namespace moderation {

void Designation::designate(const std::string& name) {
    queue_.AddSend("/designate " + name);
    net::Whisper(queue_, name, " You have been designated.");
}

// Designates at most one user. The outer loop walks the roster, so roster order decides: with A
// then B in the channel and B then A on the list, A is chosen.
void Designation::DesignateNext() {
    // The auto-designate list comes first, matched ignoring case; operators are never chosen.
    for (const auto& entry : roster_.entries()) {
        if (entry.name.empty() || chat::IsOperator(entry.flags)) continue;
        for (const auto& des : lists_.autodes()) {
            if (text::IEquals(entry.name, des)) {
                designate(entry.name);
                return;
            }
        }
    }
    for (const auto& entry : roster_.entries()) {
        if (entry.name.empty() || chat::IsOperator(entry.flags)) continue;
        // Strictly above: with a requirement of 50, level 50 is passed over and 51 is chosen. A
        // name missing from the database counts as level 10.
        if (lists_.GetAccess(entry.name) > requirements_.Designate) {
            designate(entry.name);
            return;
        }
    }
}

void Designation::AutoDesignate(const std::string& name) {
    if (name.empty()) return;
    for (const auto& des : lists_.autodes()) {
        if (text::IEquals(name, des)) {
            designate(name);
            return;
        }
    }
    // Reached only for a name that is not on the list, so one call never designates it twice.
    if (lists_.GetAccess(name) > requirements_.Designate) designate(name);
}

void Designation::BanUser(const std::string& selected) {
    if (channel_.haveOps() && !selected.empty()) queue_.AddSend("/ban " + selected);
}

void Designation::KickUser(const std::string& selected) {
    if (channel_.haveOps() && !selected.empty()) queue_.AddSend("/kick " + selected);
}

void Designation::DesignateUser(const std::string& selected) {
    if (channel_.haveOps() && !selected.empty()) queue_.AddSend("/designate " + selected);
}

void Designation::Resign() {
    if (channel_.haveOps()) queue_.AddSend("/resign");
}

}  // namespace moderation
