/*
 * Builds each message by appending to one string, key by key, with no JSON tree in between. Text
 * from the screen and the panes is Windows-1252 and goes through AppendText, which converts and
 * escapes it; text that goes straight to json::AppendString is only handed on. Names from the
 * small helpers such as PaneName and ColourName are put between literal quotes with no escaping,
 * so they must stay free of quotes, backslashes and control characters. The larger messages share
 * these helpers, so a changed name changes in every message that carries it.
 */
#include "control/Protocol.h"


#include "json/Json.h"
#include "text/Cp1252.h"

namespace control {

namespace {

// A JSON string of Windows-1252 text.
void AppendText(std::string& out, std::string_view cp1252) {
    // Conversion comes before quoting: the JSON writer is given the finished UTF-8 text, never raw
    // Windows-1252 bytes, where a byte above 127 would not be valid UTF-8 by itself.
    std::string utf8;
    text::AppendCp1252AsUtf8(utf8, cp1252);
    json::AppendString(out, utf8);
}

void AppendBool(std::string& out, bool b) { out += b ? "true" : "false"; }

}  // namespace

std::string PaneName(output::Pane pane) { return pane == output::Pane::Log ? "log" : "whisper"; }

std::string BoxName(settings::Switch box) {
    switch (box) {
    case settings::Switch::AntiIdle: return "antiIdle";
    case settings::Switch::DebugView: return "debugView";
    case settings::Switch::Protection: return "protection";
    case settings::Switch::InterBot: return "interBot";
    }
    // Reached only by a value outside the named switches; SnapshotMessage would then write an
    // empty key for that box.
    return "";
}

std::string ColourName(output::Rgb c) {
    constexpr char kHex[] = "0123456789abcdef";
    // Each channel gives two digits, the high four bits first: 200 gives 200 >> 4 = 12 and 200 &
    // 15 = 8, so "c8".
    return {'#', kHex[c.r >> 4], kHex[c.r & 15], kHex[c.g >> 4], kHex[c.g & 15], kHex[c.b >> 4], kHex[c.b & 15]};
}

output::Rgb ColourNamed(std::string_view name) {
    // The value of one hex digit, or -1 for any other character. Capitals are accepted too, though
    // ColourName writes small letters.
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::uint8_t parts[3] = {};
    // The length is tested first, so name[0] is never read from an empty name and the loop's
    // highest index, 6, is in range.
    if (name.size() != 7 || name[0] != '#') return {};
    for (std::size_t k = 0; k < 3; ++k) {
        // Pair k starts at character 1 + 2k. In "#00c800" the pair for k = 1 is characters 3 and
        // 4, "c8", which gives 12 * 16 + 8 = 200.
        const int high = digit(name[1 + 2 * k]), low = digit(name[2 + 2 * k]);
        // One bad digit rejects the whole name; the channels already read are not returned.
        if (high < 0 || low < 0) return {};
        parts[k] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return output::Rgb{parts[0], parts[1], parts[2]};
}

std::string IconName(output::MessageIcon icon) {
    switch (icon) {
    case output::MessageIcon::Information: return "information";
    case output::MessageIcon::Warning: return "warning";
    case output::MessageIcon::Error: return "error";
    }
    // A value outside the enumeration is sent as "information", the same fallback IconNamed uses
    // for an unknown name.
    return "information";
}

output::MessageIcon IconNamed(std::string_view name) {
    if (name == "error") return output::MessageIcon::Error;
    if (name == "warning") return output::MessageIcon::Warning;
    return output::MessageIcon::Information;
}

std::string LineMessage(const TimedLine& l) {
    std::string out = "{\"kind\":\"line\",\"pane\":\"";
    out += PaneName(l.line.pane);
    out += "\",\"time\":";
    json::AppendString(out, l.time);
    out += ",\"text\":";
    AppendText(out, l.line.text);
    // One character of Windows-1252 is one Unicode character, so a run's length is its bytes.
    out += ",\"runs\":[";
    // Only lengths are sent, not where a span begins, so a reader places the runs by adding them
    // up. Spans 0 to 5 and 5 to 12 become 5 and 7; a gap between spans would shift every later
    // colour.
    for (std::size_t k = 0; k < l.line.spans.size(); ++k) {
        const ui::Span& s = l.line.spans[k];
        if (k) out += ',';
        out += '[' + std::to_string(s.end - s.begin) + ",\"" + ColourName(s.colour) + "\"]";
    }
    out += "]}\n";
    return out;
}

namespace {

void AppendTexts(std::string& out, const std::vector<std::string>& texts) {
    out += '[';
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k) out += ',';
        AppendText(out, texts[k]);
    }
    out += ']';
}

}  // namespace

std::string SnapshotMessage(const presenter::Screen& r) {
    std::string out = "{\"kind\":\"snapshot\",\"botNameLabel\":";
    AppendText(out, r.botNameLabel);
    out += ",\"channelLabel\":";
    AppendText(out, r.channelLabel);
    out += ",\"statusPanels\":";
    // AppendTexts takes a vector, so the panels are copied into a temporary one; their order is
    // the order in the message.
    AppendTexts(out, {r.statusPanels.begin(), r.statusPanels.end()});
    out += ",\"connectButton\":";
    AppendBool(out, r.connectButton);
    out += ",\"connectMenu\":";
    AppendBool(out, r.connectMenu);
    out += ",\"disconnectMenu\":";
    AppendBool(out, r.disconnectMenu);
    out += ",\"boxes\":{";
    for (std::size_t k = 0; k < r.boxes.size(); ++k) {
        if (k) out += ',';
        // A box has no name of its own in the screen: its index is taken as the settings::Switch
        // value. The order of boxes must therefore match the numbering of that enumeration, or a
        // state is sent under another box's name.
        out += '"' + BoxName(static_cast<settings::Switch>(k)) + "\":";
        AppendBool(out, r.boxes[k]);
    }
    out += "},\"inputHistory\":";
    AppendTexts(out, r.inputHistory);
    out += ",\"list\":[";
    for (std::size_t k = 0; k < r.list.size(); ++k) {
        if (k) out += ',';
        out += '[';
        AppendText(out, r.list[k].text);
        // An entry is a pair, text first and icon number second, and its place in the array is its
        // place in the list.
        out += ',' + std::to_string(r.list[k].icon) + ']';
    }
    out += "],\"listColour\":\"" + ColourName(r.listColour) + "\",\"listFont\":";
    AppendText(out, r.listFont);
    out += ",\"paneFont\":";
    AppendText(out, r.paneFont);
    out += ",\"paneFontSize\":" + std::to_string(r.paneFontSize) + "}\n";
    return out;
}

// Every field of the change, whichever its kind uses: a client reads those its kind names.
std::string ChangeMessage(const presenter::ScreenChange& c) {
    std::string out = "{\"kind\":\"change\",\"change\":\"";
    out += presenter::KindName(c.kind);
    out += "\",\"index\":" + std::to_string(c.index) + ",\"text\":";
    AppendText(out, c.text);
    out += ",\"icon\":" + std::to_string(c.icon) + ",\"on\":";
    AppendBool(out, c.on);
    out += ",\"colour\":\"" + ColourName(c.colour) + "\",\"entries\":";
    AppendTexts(out, c.entries);
    out += "}\n";
    return out;
}

std::string ClearMessage(output::Pane pane) { return "{\"kind\":\"clear\",\"pane\":\"" + PaneName(pane) + "\"}\n"; }

std::string ErrorMessage(std::string_view why) {
    std::string out = "{\"kind\":\"error\",\"error\":";
    // Unlike the other texts, why is not converted from Windows-1252, so the caller has to pass
    // UTF-8; plain ASCII qualifies.
    json::AppendString(out, why);
    out += "}\n";
    return out;
}

std::string DroppedMessage(std::uint64_t lines) {
    return "{\"kind\":\"dropped\",\"lines\":" + std::to_string(lines) + "}\n";
}

std::string WithdrawnMessage(std::uint64_t id) {
    return "{\"kind\":\"withdrawn\",\"id\":" + std::to_string(id) + "}\n";
}

std::string MessageMessage(output::MessageIcon icon, const std::string& title, const std::string& text) {
    std::string out = "{\"kind\":\"message\",\"icon\":\"" + IconName(icon) + "\",\"title\":";
    AppendText(out, title);
    out += ",\"text\":";
    AppendText(out, text);
    out += "}\n";
    return out;
}

// The kind is inserted unescaped, so this suits fixed protocol names and not text from outside.
std::string KindMessage(std::string_view kind) { return "{\"kind\":\"" + std::string(kind) + "\"}\n"; }

}  // namespace control
