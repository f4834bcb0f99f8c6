/*
 * Turns joins, removals and icon changes into updates of the item model, and tells the listener
 * about each so that the display can follow. The join variants differ only in icon and in top or
 * end placement; they share one path that drops the old item, inserts the new one and refreshes
 * the label. A removal that fails is reported as red text instead of reaching the caller.
 */
#include "chat/ChannelList.h"

#include <exception>
#include <stdexcept>

#include "chat/Flags.h"
#include "text/Text.h"

namespace chat {

// Codes are compared exactly, so "star" or a padded code yields kNone.
int ProductIcon(std::string_view product) {
    struct Entry {
        std::string_view code;
        int icon;
    };
    static constexpr Entry kProducts[] = {
        {"DRTL", icon::kDiablo},   {"CHAT", icon::kChat},     {"D2DV", icon::kDiablo2},
        {"SEXP", icon::kBroodWar}, {"STAR", icon::kStarCraft}, {"W2BN", icon::kWarcraft2},
        {"SSHR", icon::kStarCraftShareware}, {"DSHR", icon::kDiabloShareware},
    };
    for (const Entry& e : kProducts)
        if (e.code == product) return e.icon;
    return icon::kNone;
}

// Flags outrank the product, and the first match wins: a squelched operator gets the operator
// icon, and the product counts only when none of the three flags is set.
int GetIcon(std::string_view flags, std::string_view product) {
    if (IsOperator(flags)) return icon::kOperator;
    if (IsSquelched(flags)) return icon::kSquelched;
    if (IsBlizzard(flags)) return icon::kBlizzard;
    return ProductIcon(product);
}

// A user who is already listed moves to the top or end instead of appearing twice. The model is
// updated before the listener hears the new position, so the head count sent afterwards includes
// the newcomer.
void ChannelList::join(const std::string& name, int iconNumber, bool atTop) {
    DelUser(name);
    // When the old item could not be removed (reported in red), the list stays as it was.
    if (items_.positionOf(name)) return;
    listener_.listInserted(items_.insert(name, iconNumber, atTop), name, iconNumber);
    RefreshChannelLabel();
}

void ChannelList::OpsJoin(const std::string& name) { join(name, icon::kOperator, true); }
void ChannelList::DiabloJoin(const std::string& name) { join(name, icon::kDiablo, false); }
void ChannelList::ChatJoin(const std::string& name) { join(name, icon::kChat, false); }
void ChannelList::D2Join(const std::string& name) { join(name, icon::kDiablo2, false); }
void ChannelList::SexpJoin(const std::string& name) { join(name, icon::kBroodWar, false); }
void ChannelList::StarJoin(const std::string& name) { join(name, icon::kStarCraft, false); }
void ChannelList::War2Join(const std::string& name) { join(name, icon::kWarcraft2, false); }
void ChannelList::SSHRJoin(const std::string& name) { join(name, icon::kStarCraftShareware, false); }
void ChannelList::DSHRJoin(const std::string& name) { join(name, icon::kDiabloShareware, false); }
void ChannelList::SquelchUser(const std::string& name) { join(name, icon::kSquelched, false); }
void ChannelList::BlizJoin(const std::string& name) { join(name, icon::kBlizzard, true); }
void ChannelList::MeJoin(const std::string& name) { join(name, icon::kSelf, false); }
void ChannelList::PlainJoin(const std::string& name) { join(name, icon::kNone, false); }

// An unrecognised product returns before join, so an item the user already has stays untouched and
// the caller can choose another way to list the name.
bool ChannelList::ProductJoin(std::string_view product, const std::string& name) {
    const int n = ProductIcon(product);
    if (n == icon::kNone) return false;
    join(name, n, false);
    return true;
}

// A name that is not listed is ignored without a report. The label is not refreshed here; join
// does that after its insert, and other callers must do it themselves.
void ChannelList::DelUser(const std::string& name) {
    try {
        // The listener is told first: when it fails, the list stays as it was.
        if (const int position = items_.positionOf(name)) {
            listener_.listRemoved(position);
            items_.remove(position);
        }
    } catch (const std::out_of_range&) {
        // This handler has to precede the general one, because out_of_range derives from
        // std::exception.
        reportListFailure(9, "Subscript out of range");
    } catch (const std::exception& e) {
        reportListFailure(5, e.what());
    }
}

void ChannelList::reportListFailure(int number, std::string_view description) {
    std::string s = "Error Occured while processing userlist, Error Number is: ";
    s += text::ToDecimal(number);
    s += ", Description is: ";
    s += description;
    s += text::kCrLf;
    out_.ShowRed(s);
}

int ChannelList::FindName(std::string_view name) const { return items_.firstIgnoringCase(name); }

void ChannelList::ChangeIcon(int position, int iconNumber) {
    // Position 0, which FindName returns for an absent name, is dropped here, so its result can be
    // passed on unchecked.
    if (position < 1 || position > items_.size()) return;
    items_.setIcon(position, iconNumber);
    listener_.listIconChanged(position, iconNumber);
}

void ChannelList::RefreshChannelLabel() {
    listener_.channelCounted(channel_.currentChannel(), items_.size());
}

void ChannelList::Clear() {
    items_.clear();
    listener_.listCleared();
}

}  // namespace chat
