#pragma once
#include <string>
#include <string_view>

#include "chat/ChannelItems.h"
#include "chat/ChannelListener.h"
#include "chat/ChannelState.h"
#include "output/Output.h"

namespace chat {

// Icon numbers of the channel list (0 = no picture).
namespace icon {
inline constexpr int kNone = 0, kOperator = 1, kDiablo = 2, kChat = 3, kDiablo2 = 4, kBroodWar = 5,
                     kStarCraft = 6, kWarcraft2 = 7, kStarCraftShareware = 8, kDiabloShareware = 9,
                     kSquelched = 10, kSelf = 20, kBlizzard = 21;
}

// The icon for a flags text and a product code (squelched is tested before Blizzard here).
int GetIcon(std::string_view flags, std::string_view product);
// The product icon of a code, 0 for an unrecognised product.
int ProductIcon(std::string_view product);

// The users in the channel as the list view shows them: the model. The items are kept here and
// the listener is told each change (insert, remove, icon, clear) and the head count; the screen
// is never asked what it shows.
class ChannelList {
public:
    ChannelList(ChannelListener& listener, output::Output& out, const ChannelState& channel)
        : listener_(listener), out_(out), channel_(channel) {}

    // The join family: each removes the user's old item, inserts it with the family icon at the
    // top (operators, Blizzard representatives) or the end, and refreshes the label.
    void OpsJoin(const std::string& name);
    void DiabloJoin(const std::string& name);
    void ChatJoin(const std::string& name);
    void D2Join(const std::string& name);
    void SexpJoin(const std::string& name);
    void StarJoin(const std::string& name);
    void War2Join(const std::string& name);
    void SSHRJoin(const std::string& name);
    void DSHRJoin(const std::string& name);
    void SquelchUser(const std::string& name);
    void BlizJoin(const std::string& name);
    void MeJoin(const std::string& name);
    // The product members by code; false for an unrecognised product.
    bool ProductJoin(std::string_view product, const std::string& name);
    // An item with no picture at the end.
    void PlainJoin(const std::string& name);

    void DelUser(const std::string& name);        // exact comparison
    int FindName(std::string_view name) const;    // ignoring case; 1-based, 0 when absent
    void ChangeIcon(int position, int iconNumber);
    void RefreshChannelLabel();
    void Clear();
    int count() const { return items_.size(); }
    // The item at a position (1..count()).
    const std::string& text(int position) const { return items_.text(position); }
    int icon(int position) const { return items_.icon(position); }

private:
    void join(const std::string& name, int iconNumber, bool atTop);
    void reportListFailure(int number, std::string_view description);
    ChannelListener& listener_;
    output::Output& out_;
    const ChannelState& channel_;
    ChannelItems items_;
};

}  // namespace chat
