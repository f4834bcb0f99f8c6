#include "control/DialogControls.h"

#include <array>
#include <limits>

#include "control/Bot.h"
#include "control/Protocol.h"
#include "settings/SettingsStore.h"
#include "text/Cp1252.h"
#include "ui/AppearanceControls.h"

namespace control {

namespace {

using List = session::Controls::List;

std::string Utf8(const std::string& cp1252) { return text::Cp1252ToUtf8(cp1252); }

struct NamedList {
    const char* name;
    List list;
};
constexpr NamedList kLists[] = {
    {"database", List::Database}, {"safe", List::Safe}, {"shit", List::Shit}, {"des", List::Des}};

struct NamedConnection {
    const char* name;
    settings::ConnectionType type;
};
constexpr NamedConnection kConnections[] = {{"socks4", settings::ConnectionType::Socks4},
                                            {"socks5", settings::ConnectionType::Socks5},
                                            {"direct", settings::ConnectionType::Direct}};

const char* ConnectionName(settings::ConnectionType type) {
    for (const NamedConnection& c : kConnections)
        if (c.type == type) return c.name;
    return "direct";
}

// The Options.ini keys each dialog reads with the dialog capacity.
struct Key {
    const char* section;
    const char* key;
};
constexpr Key kOptionsKeys[] = {
    {"Options", "Botname"},      {"Options", "Server"},        {"Options", "Homechannel"},   {"Options", "Backup"},
    {"Options", "Trigger"},      {"Options", "Commands"},      {"Options", "EnterLeave"},    {"Options", "AutoConnect"},
    {"Options", "AutoReConnect"}, {"Options", "Idle-Int"},     {"Options", "IdleType"},      {"Options", "Disable1"},
    {"Options", "Disable2"},     {"Options", "Disable3"},      {"Options", "Disable4"},      {"InterBot", "HideIB"},
    {"InterBot", "Leave"},       {"InterBot", "Designate"},    {"InterBot", "Op"},           {"InterBot", "Mute"},
    {"InterBot", "DisableLeave"}, {"InterBot", "DisableDes"},  {"InterBot", "DisableOp"},    {"InterBot", "DisableMute"}};
constexpr Key kWhisperKeys[] = {{"Users", "User1"}, {"Users", "User2"}, {"Users", "User3"},
                                {"Users", "User4"}, {"Users", "User5"}, {"Users", "User6"}};

void CopySettings(session::Controls& controls, const Key* from, const Key* to, json::Object& into) {
    for (const Key* k = from; k != to; ++k) {
        json::Value& section = into[k->section];
        if (!section.isObject()) section = json::Object{};
        json::Object o = *section.asObject();
        o[k->key] = Utf8(controls.ReadSetting(k->section, k->key, settings::kDialogRead));
        section = std::move(o);
    }
}

json::Array ListCopy(session::Controls& controls, List list) {
    json::Array entries(controls.listSize(list));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const session::ListEntry e = controls.listEntry(list, i);
        json::Object entry;
        entry["name"] = Utf8(e.name);
        entry["level"] = e.level;
        entry["reason"] = Utf8(e.reason);
        entries[i] = std::move(entry);
    }
    return entries;
}

// What one dialog reads, read now through the bot's controls; nullopt for no such dialog.
std::optional<json::Object> Copy(Bot& bot, const std::string& dialog) {
    session::Controls& controls = bot.controls();
    json::Object m{{"kind", "controls"}, {"dialog", dialog}, {"path", controls.settingsPath()}};
    json::Object settings;
    if (dialog == "options") {
        CopySettings(controls, std::begin(kOptionsKeys), std::end(kOptionsKeys), settings);
        m["long"] = json::Object{{"Options", json::Object{{"Anti-Idle", Utf8(controls.ReadLongSetting("Options", "Anti-Idle"))}}}};
        m["password"] = !controls.ReadPassword(settings::kDialogRead).empty();
    } else if (dialog == "whisper") {
        CopySettings(controls, std::begin(kWhisperKeys), std::end(kWhisperKeys), settings);
    } else if (dialog == "accessList") {
        json::Object lists;
        for (const NamedList& l : kLists) lists[l.name] = ListCopy(controls, l.list);
        m["lists"] = std::move(lists);
    } else if (dialog == "requirements") {
        json::Array texts;
        for (const std::string& t : controls.requirementTexts()) texts.emplace_back(Utf8(t));
        m["requirements"] = std::move(texts);
    } else if (dialog == "connection") {
        const session::ConnectionChoice c = controls.connection();
        m["connection"] = json::Object{{"type", ConnectionName(c.type)},
                                       {"proxyHost", Utf8(c.proxyHost)},
                                       {"proxyTimeoutMs", c.proxyTimeoutMs}};
    } else if (dialog == "fonts") {
        const ui::AppearanceControls& look = bot.appearance();
        m["appearance"] = json::Object{{"paneFont", Utf8(look.paneFont())},
                                       {"paneFontSize", look.paneSize()},
                                       {"listColour", ColourName(look.listColour())},
                                       {"listFont", Utf8(look.listFont())}};
    } else {
        return std::nullopt;
    }
    m["settings"] = std::move(settings);
    return m;
}

// Reads the members of one request, collecting the first thing wrong.
class Fields {
public:
    explicit Fields(const json::Value& m) : m_(m) {}
    const std::string& error() const { return error_; }

    // A text member in Windows-1252; a missing optional one is empty.
    std::string text(const char* name, bool required = true) {
        const json::Value* v = m_.find(name);
        if (!v && !required) return {};
        if (!v || !v->asString()) return fail(name, "a text"), std::string();
        return text::Utf8ToCp1252(*v->asString());
    }
    int number(const char* name, std::int64_t low, std::int64_t high, bool required = true) {
        const json::Value* v = m_.find(name);
        if (!v && !required) return 0;
        const std::optional<std::int64_t> n = v ? v->asInteger() : std::nullopt;
        if (!n || *n < low || *n > high) return fail(name, "a whole number in range"), 0;
        return static_cast<int>(*n);
    }
    List list() {
        const json::Value* v = m_.find("list");
        for (const NamedList& l : kLists)
            if (v && v->asString() && *v->asString() == l.name) return l.list;
        fail("list", "one of \"database\", \"safe\", \"shit\", \"des\"");
        return List::Database;
    }
    settings::ConnectionType connection() {
        const json::Value* v = m_.find("type");
        for (const NamedConnection& c : kConnections)
            if (v && v->asString() && *v->asString() == c.name) return c.type;
        fail("type", "one of \"socks4\", \"socks5\", \"direct\"");
        return settings::ConnectionType::Direct;
    }
    std::vector<std::string> texts(const char* name) {
        const json::Value* v = m_.find(name);
        std::vector<std::string> out;
        if (!v || !v->asArray()) return fail(name, "a list of texts"), out;
        for (const json::Value& t : *v->asArray()) {
            if (!t.asString()) return fail(name, "a list of texts"), out;
            out.push_back(text::Utf8ToCp1252(*t.asString()));
        }
        return out;
    }
    session::ListEntry entry() {
        session::ListEntry e;
        e.name = text("name");
        e.level = number("level", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false);
        e.reason = text("reason", false);
        return e;
    }

private:
    void fail(const char* name, const char* type) {
        if (error_.empty()) error_ = std::string("field \"") + name + "\" must be " + type;
    }
    const json::Value& m_;
    std::string error_;
};

std::string Done() { return "{\"kind\":\"done\"}\n"; }

}  // namespace

std::optional<DialogReply> DialogRequest(Bot& bot, const json::Value& message, const std::string& kind) {
    session::Controls& controls = bot.controls();
    Fields f(message);
    // Carries out a change once every member is right.
    auto change = [&](auto apply) -> DialogReply {
        if (!f.error().empty()) return {{}, f.error()};
        apply();
        return {Done(), {}};
    };
    if (kind == "controls") {
        const std::string dialog = f.text("dialog");
        if (!f.error().empty()) return DialogReply{{}, f.error()};
        std::optional<json::Object> copy = Copy(bot, text::Cp1252ToUtf8(dialog));
        if (!copy) return DialogReply{{}, "unknown dialog \"" + text::Cp1252ToUtf8(dialog) + "\""};
        return DialogReply{json::Write(*copy) + "\n", {}};
    }
    if (kind == "whisper") {
        const int n = f.number("shortcut", 1, 6);
        if (!f.error().empty()) return DialogReply{{}, f.error()};
        return DialogReply{json::Write(json::Object{{"kind", "fill"}, {"text", Utf8(bot.whisperLine(n))}}) + "\n", {}};
    }
    if (kind == "setting") {
        const std::string section = f.text("section"), key = f.text("key"), value = f.text("value");
        return change([&] { controls.WriteSetting(section, key, value); });
    }
    if (kind == "password") {
        const std::string plain = f.text("text");
        return change([&] { controls.WritePassword(plain); });
    }
    if (kind == "connection") {
        const settings::ConnectionType type = f.connection();
        const std::string host = f.text("proxyHost"), wait = f.text("proxyWait");
        return change([&] { controls.SetConnection(type, host, wait); });
    }
    if (kind == "requirements") {
        const commands::RequirementTexts texts = f.texts("texts");
        return change([&] { controls.SetRequirementTexts(texts); });
    }
    if (kind == "listAdd") {
        const List list = f.list();
        const session::ListEntry entry = f.entry();
        return change([&] { controls.AddEntry(list, entry); });
    }
    // An entry is named, not numbered: the list may have changed since the window's copy.
    if (kind == "listReplace") {
        const List list = f.list();
        const std::string old = f.text("old");
        const session::ListEntry entry = f.entry();
        return change([&] {
            const int index = controls.findEntry(list, old);
            if (index >= 0) controls.ReplaceEntry(list, index, entry);
        });
    }
    if (kind == "listDelete") {
        const List list = f.list();
        const std::string name = f.text("name");
        return change([&] {
            const int index = controls.findEntry(list, name);
            if (index >= 0) controls.DeleteEntry(list, index);
        });
    }
    if (kind == "listSave") {
        const List list = f.list();
        return change([&] { controls.SaveList(list); });
    }
    // The look's changes: what the bot cannot use it refuses with a message to the asking window.
    constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    ui::AppearanceControls& look = bot.appearance();
    if (kind == "paneFont") {
        const std::string family = f.text("family");
        return change([&] { look.SaveFont(family); });
    }
    if (kind == "paneFontSize") {
        const int points = f.number("points", kLow, kHigh);
        return change([&] { look.SetSize(points); });
    }
    if (kind == "listColour") {
        const int red = f.number("red", kLow, kHigh), green = f.number("green", kLow, kHigh),
                  blue = f.number("blue", kLow, kHigh);
        return change([&] { look.SaveColors(red, green, blue); });
    }
    if (kind == "listFont") {
        const std::string family = f.text("family");
        return change([&] { look.SetListFont(family); });
    }
    return std::nullopt;
}

// ---- the attached window's side ------------------------------------------------------------

namespace {

std::string Text(const json::Value* v) {
    return v && v->asString() ? text::Utf8ToCp1252(*v->asString()) : std::string();
}

// Fills a map of (section, key) from {"Section":{"Key":"value"}}.
void ReadSections(const json::Value* from, std::map<std::pair<std::string, std::string>, std::string>& into) {
    if (!from || !from->asObject()) return;
    for (const auto& [section, keys] : *from->asObject())
        if (keys.asObject())
            for (const auto& [key, value] : *keys.asObject())
                into[{text::Utf8ToCp1252(section), text::Utf8ToCp1252(key)}] = Text(&value);
}

const char* ListName(List list) {
    for (const NamedList& l : kLists)
        if (l.list == list) return l.name;
    return "";
}

json::Object EntryMembers(json::Object request, const session::ListEntry& entry) {
    request["name"] = Utf8(entry.name);
    request["level"] = entry.level;
    request["reason"] = Utf8(entry.reason);
    return request;
}

}  // namespace

RemoteControls::RemoteControls(const json::Value& copy, std::function<void(const std::string& line)> send)
    : send_(std::move(send)) {
    path_ = Text(copy.find("path"));
    ReadSections(copy.find("settings"), settings_);
    ReadSections(copy.find("long"), longSettings_);
    const json::Value* password = copy.find("password");
    hasPassword_ = password && password->asBool() && *password->asBool();
    if (const json::Value* c = copy.find("connection")) {
        const std::string type = Text(c->find("type"));
        for (const NamedConnection& n : kConnections)
            if (type == n.name) connection_.type = n.type;
        connection_.proxyHost = Text(c->find("proxyHost"));
        const json::Value* wait = c->find("proxyTimeoutMs");
        connection_.proxyTimeoutMs = wait && wait->asInteger() ? static_cast<std::uint64_t>(*wait->asInteger()) : 0;
    }
    if (const json::Value* texts = copy.find("requirements"); texts && texts->asArray())
        for (const json::Value& t : *texts->asArray()) requirements_.push_back(Text(&t));
    const json::Value* lists = copy.find("lists");
    for (const NamedList& l : kLists) {
        const json::Value* entries = lists ? lists->find(l.name) : nullptr;
        if (!entries || !entries->asArray()) continue;
        std::vector<session::ListEntry> copied;
        for (const json::Value& e : *entries->asArray()) {
            const json::Value* level = e.find("level");
            copied.push_back({Text(e.find("name")), level && level->asInteger() ? static_cast<int>(*level->asInteger()) : 0,
                              Text(e.find("reason"))});
        }
        session::SetEntries(lists_, l.list, copied);
    }
}

void RemoteControls::send(json::Object request) { send_(json::Write(request) + "\n"); }

std::string RemoteControls::ReadSetting(const std::string& section, const std::string& key, std::size_t capacity) {
    const auto it = settings_.find({section, key});
    return it == settings_.end() ? std::string() : it->second.substr(0, capacity);
}

std::string RemoteControls::ReadLongSetting(const std::string& section, const std::string& key) {
    const auto it = longSettings_.find({section, key});
    return it == longSettings_.end() ? std::string() : it->second;
}

std::string RemoteControls::ReadPassword(std::size_t) { return hasPassword_ ? kPasswordMask : std::string(); }

void RemoteControls::WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
    settings_[{section, key}] = value;
    send({{"kind", "setting"}, {"section", Utf8(section)}, {"key", Utf8(key)}, {"value", Utf8(value)}});
}

void RemoteControls::WritePassword(const std::string& plain) {
    if (plain == ReadPassword(0)) return;  // the field as it was opened
    hasPassword_ = !plain.empty();
    send({{"kind", "password"}, {"text", Utf8(plain)}});
}

void RemoteControls::SetConnection(settings::ConnectionType type, const std::string& proxyHost,
                                   const std::string& proxyWait) {
    connection_.type = type;
    connection_.proxyHost = proxyHost;
    send({{"kind", "connection"}, {"type", ConnectionName(type)}, {"proxyHost", Utf8(proxyHost)},
          {"proxyWait", Utf8(proxyWait)}});
}

void RemoteControls::SetRequirementTexts(const commands::RequirementTexts& texts) {
    requirements_ = texts;
    json::Array utf8;
    for (const std::string& t : texts) utf8.push_back(Utf8(t));
    send({{"kind", "requirements"}, {"texts", std::move(utf8)}});
}

void RemoteControls::AddEntry(List list, const session::ListEntry& entry) {
    session::AddTo(lists_, list, entry);
    send(EntryMembers({{"kind", "listAdd"}, {"list", ListName(list)}}, entry));
}

int RemoteControls::ReplaceEntry(List list, int index, const session::ListEntry& entry) {
    const std::string old = listEntry(list, static_cast<std::size_t>(std::max(index, 0))).name;
    const int now = session::ReplaceIn(lists_, list, index, entry);
    if (now >= 0) send(EntryMembers({{"kind", "listReplace"}, {"list", ListName(list)}, {"old", Utf8(old)}}, entry));
    return now;
}

void RemoteControls::DeleteEntry(List list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= listSize(list)) return;
    const std::string name = listEntry(list, static_cast<std::size_t>(index)).name;
    session::DeleteFrom(lists_, list, index);
    send({{"kind", "listDelete"}, {"list", ListName(list)}, {"name", Utf8(name)}});
}

void RemoteControls::SaveList(List list) { send({{"kind", "listSave"}, {"list", ListName(list)}}); }

RemoteAppearance::RemoteAppearance(const json::Value& copy, std::function<void(const std::string& line)> send)
    : send_(std::move(send)) {
    const json::Value* look = copy.find("appearance");
    if (!look) return;
    paneFont_ = Text(look->find("paneFont"));
    const json::Value* size = look->find("paneFontSize");
    if (size && size->asInteger()) paneSize_ = static_cast<int>(*size->asInteger());
    listColour_ = ColourNamed(Text(look->find("listColour")));
    listFont_ = Text(look->find("listFont"));
}

void RemoteAppearance::send(const json::Object& request) { send_(json::Write(request) + "\n"); }

void RemoteAppearance::SaveFont(const std::string& family) {
    paneFont_ = family;
    send({{"kind", "paneFont"}, {"family", Utf8(family)}});
}

bool RemoteAppearance::SetSize(int points) {
    send({{"kind", "paneFontSize"}, {"points", points}});
    return true;
}

// False for a part the bot is sure to refuse (its message says so); any other colour the dialog
// previews at once, as in the bot's own window.
bool RemoteAppearance::SaveColors(int red, int green, int blue) {
    send({{"kind", "listColour"}, {"red", red}, {"green", green}, {"blue", blue}});
    if (!ui::IsColourPart(red) || !ui::IsColourPart(green) || !ui::IsColourPart(blue)) return false;
    listColour_ = output::Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
    return true;
}

bool RemoteAppearance::SetListFont(const std::string& name) {
    send({{"kind", "listFont"}, {"family", Utf8(name)}});
    return true;
}

}  // namespace control
