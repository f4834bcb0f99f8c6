/*
 * Keeps the roster, the channel list, the channel state and the whois probes in step with who is
 * in the channel. EventChannel empties them for a new channel, EventUser and EventJoin fill them,
 * and EventFlags and EventLeave change or remove entries. Operator status is cleared by several
 * handlers but set only in EventFlags, when the bot's own name arrives with operator flags;
 * protection, designation and rejoining depend on it. Joins, leaves and flag changes run as
 * independent steps, while the other handlers end at their first failure.
 */
#include <utility>

#include "chat/BotTexts.h"
#include "chat/ChatEvents.h"
#include "chat/Flags.h"
#include "text/Text.h"

namespace chat {

namespace {

// A step of a handler whose steps are independent: a failing step is skipped, the next runs.
template <class F>
void Step(F&& f) {
    // A std::out_of_range is not skipped: it ends the whole handler and reaches the parser.
    SkipOnFailure(std::forward<F>(f));
}

// The product code: characters 2 to 5 of the bracketed product field.
std::string_view ProductOf(std::string_view productField) {
    // "[CHAT]" gives "CHAT". The size test keeps substr(1) from throwing std::out_of_range on an
    // empty field.
    return productField.size() > 1 ? productField.substr(1, 4) : std::string_view();
}

std::string Line(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    s += text::kCrLf;
    return s;
}

}  // namespace

bool ChatEvents::listByStanding(const std::string& name, std::string_view flags) {
    // The order decides when several marks are set: "0022" is both operator and squelched and goes
    // in as operator.
    if (IsOperator(flags)) {
        p_.list.OpsJoin(name);
        return true;
    }
    if (IsBlizzard(flags)) {
        p_.list.BlizJoin(name);
        return true;
    }
    if (IsSquelched(flags)) {
        p_.list.SquelchUser(name);
        return true;
    }
    return false;
}

void ChatEvents::listByProduct(const std::string& name, std::string_view product) {
    // A false result from ProductJoin makes the name go in as a plain entry.
    if (!p_.list.ProductJoin(product, name)) p_.list.PlainJoin(name);
}

void ChatEvents::EventUser(std::string_view nameView, std::string_view flags, std::string_view productField) {
    const std::string name(nameView);
    p_.channel.SetOps(false);
    const std::string_view product = ProductOf(productField);
    p_.roster.AddRoster(name, product, flags, false, p_.clock.tickMs());
    // The bot's own name is already in the roster here; only its list entry differs from that of
    // other users.
    if (name == p_.channel.botName()) {
        p_.list.MeJoin(name);
        return;
    }
    if (IsOperator(flags)) {
        p_.list.OpsJoin(name);
    } else if (listByStanding(name, flags)) {
        return;
    } else {
        listByProduct(name, product);
    }
    p_.list.RefreshChannelLabel();
}

void ChatEvents::EventJoin(std::string_view nameView, std::string_view flags, std::string_view productField) {
    const std::string name(nameView);
    // Declared outside the steps because the later ones read it; it stays empty if its own step
    // fails.
    std::string_view product;
    Step([&] { p_.list.DelUser(name); });
    Step([&] { product = ProductOf(productField); });
    Step([&] { p_.roster.AddRoster(name, product, flags, false, p_.clock.tickMs()); });
    Step([&] {
        if (p_.channel.haveOps() && p_.channel.heir() == kNoOne) p_.moderation.AutoDesignate(name);
    });
    Step([&] {
        if (p_.options.showEnterLeave)
            p_.out.ShowGreen(Line({name, " has joined. [Product: (", product, ") Flags: (", flags, ")]"}));
    });
    Step([&] {
        // The server's answer to this probe comes back as info lines, which EventInfo matches by
        // name.
        if (name.find('#') == std::string::npos && product == "CHAT") {
            p_.probe.AddWhois(name);
            p_.probe.EnableProbeTimer();
        }
    });
    // Operators, Blizzard representatives and squelched users stop here: no protection check.
    bool stop = false;
    // Worked out from the flags and not from the result of listByStanding, so the handler still
    // stops here when that step fails.
    if (IsOperator(flags) || IsBlizzard(flags) || IsSquelched(flags)) stop = true;
    Step([&] { listByStanding(name, flags); });
    if (stop) return;
    Step([&] { listByProduct(name, product); });
    Step([&] { p_.list.RefreshChannelLabel(); });
    Step([&] {
        if (p_.boxes.on(settings::Switch::Protection) && p_.channel.haveOps())
            p_.moderation.ProtectUser(name);
        else if (p_.channel.haveOps())
            p_.moderation.TagCheck(name);
    });
}

void ChatEvents::EventLeave(std::string_view nameView) {
    const std::string name(nameView);
    Step([&] { p_.roster.DelRoster(name); });
    if (!p_.boxes.on(settings::Switch::DebugView)) {
        Step([&] {
            const int i = p_.probe.GetWhoisIndex(name);
            if (i != -1) p_.probe.DeleteWhois(i);
        });
        Step([&] {
            if (p_.options.showEnterLeave) p_.out.ShowGreen(Line({name, " has left the channel."}));
        });
    }
    Step([&] {
        if (p_.channel.haveOps() && name == p_.channel.heir()) {
            // Cleared first, so a failing DesignateNext does not leave the departed user as heir.
            p_.channel.SetHeir(kNoOne);
            p_.moderation.DesignateNext();
        }
    });
    Step([&] { p_.list.DelUser(name); });
    Step([&] { p_.list.RefreshChannelLabel(); });
    // Must follow DelUser, so that the count no longer includes the user who left. Channels whose
    // name starts with "clan " in any case, such as "Clan ABC", are not rejoined.
    Step([&] {
        // Alone in a channel without ops: leave and come back so the server can hand out ops.
        if (p_.list.count() == 1 && !p_.channel.haveOps() &&
            text::Lower(std::string_view(p_.channel.currentChannel()).substr(0, 5)) != "clan ")
            p_.commands.RejoinChannel();
    });
}

void ChatEvents::EventChannel(std::string_view channelName) {
    p_.roster.ClearRoster();
    p_.channel.SetOps(false);
    p_.probe.ClearWhois();
    p_.channel.SetCurrentChannel(std::string(channelName));
    if (channelName != kPlaceholderChannel && !p_.boxes.on(settings::Switch::DebugView))
        p_.out.ShowGreen(Line({"Joining channel: ", channelName}));
    // The list is emptied and the new channel name stored before the label is refreshed.
    p_.list.Clear();
    p_.list.RefreshChannelLabel();
    if (text::Lower(channelName) == "the void")
        p_.send.wSendData(Line({"/join ", p_.options.backupChannel}));
}

void ChatEvents::setFlagsIcon(int index, const std::string& name, std::string_view flags,
                              std::string_view unchangedValue) {
    if (index == -1) return;
    RosterEntry& entry = p_.roster.at(index);
    // An empty unchangedValue forces the update. Otherwise equal flags end here: a stored "0020"
    // followed by "0000" is rewritten and gets its icon from flags and product again, while a
    // second "0000" does nothing.
    if (!unchangedValue.empty() && entry.flags == unchangedValue) return;
    entry.flags = std::string(flags.substr(0, 4));
    entry.flags.resize(4, ' ');
    // The list has its own positions, so the roster index cannot be used here.
    p_.list.ChangeIcon(p_.list.FindName(name), GetIcon(flags, entry.product));
}

void ChatEvents::EventFlags(std::string_view nameView, std::string_view flags) {
    const std::string name(nameView);
    int index = -1;
    Step([&] { index = p_.roster.GetRosterIndex(name); });
    if (IsOperator(flags)) {
        Step([&] { p_.list.DelUser(name); });
        Step([&] { p_.list.OpsJoin(name); });
        // Removing and adding again moves the entry to the back and replaces its product with
        // "NONE". The index found above is stale from here on, and this branch returns without
        // using it.
        Step([&] { p_.roster.DelRoster(name); });
        Step([&] { p_.roster.AddRoster(name, "NONE", flags, false, p_.clock.tickMs()); });
        if (name == p_.channel.botName()) {
            // The bot itself became operator: sweep the channel and pick an heir.
            Step([&] { p_.channel.SetOps(true); });
            // Runs after SetOps(true), so code that checks haveOps() sees the new status.
            Step([&] { p_.moderation.ProtectAll(); });
            Step([&] { p_.channel.SetHeir(kNoOne); });
            Step([&] { p_.moderation.DesignateNext(); });
        }
        return;
    }
    // The bot's own flags without the operator mark: it has lost operator status, so it stops
    // protecting, designating and pacing as an operator.
    if (name == p_.channel.botName()) Step([&] { p_.channel.SetOps(false); });
    if (IsSquelched(flags)) {
        if (index == -1) return;
        Step([&] {
            RosterEntry& entry = p_.roster.at(index);
            entry.flags = std::string(flags.substr(0, 4));
            entry.flags.resize(4, ' ');
        });
        Step([&] { p_.list.ChangeIcon(p_.list.FindName(name), icon::kSquelched); });
        return;
    }
    if (flags == "0000" || flags == "0010") {
        Step([&] { setFlagsIcon(p_.roster.GetRosterIndex(name), name, flags, flags); });
        return;
    }
    if (IsBlizzard(flags)) {
        // The empty last argument makes the flags and icon update even when nothing changed.
        Step([&] { setFlagsIcon(index, name, flags, {}); });
        return;
    }
    // Any other flags change nothing.
}

void ChatEvents::EventName(std::string_view name) {
    p_.send.wSendData(Line({"/join ", p_.options.homeChannel}));
    // Trimmed because EventUser and EventFlags recognise the bot by an exact match with this name.
    p_.channel.SetBotName(text::TrimCopy(name));
    p_.shown.botNamed(p_.channel.botName());
    p_.channel.SetServer(p_.options.server);
    if (!p_.boxes.on(settings::Switch::DebugView)) p_.out.ShowGreen(Line({"Assigned name: ", name}));
    // The name and server are already stored when this callback runs, and it may be unset.
    if (p_.nConnected) p_.nConnected();
    p_.shown.connectedTo(p_.channel.server());
    p_.channel.SetOps(false);
    p_.send.MeSay(AwayLine(p_.boxes.on(settings::Switch::InterBot)));
}

}  // namespace chat
