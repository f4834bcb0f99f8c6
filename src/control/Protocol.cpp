#include "control/Protocol.h"

#include <cstdio>

#include "json/Json.h"
#include "text/Cp1252.h"

namespace control {

namespace {

// A JSON string of Windows-1252 text.
void AppendText(std::string& out, std::string_view cp1252) {
    std::string utf8;
    text::AppendCp1252AsUtf8(utf8, cp1252);
    json::AppendString(out, utf8);
}

void AppendBool(std::string& out, bool b) { out += b ? "true" : "false"; }

}  // namespace

std::string PaneName(ui::Pane pane) { return pane == ui::Pane::Log ? "log" : "whisper"; }

std::string BoxName(ui::Box box) {
    switch (box) {
    case ui::Box::AntiIdle: return "antiIdle";
    case ui::Box::DebugView: return "debugView";
    case ui::Box::Protection: return "protection";
    case ui::Box::InterBot: return "interBot";
    }
    return "";
}

std::string ColourName(ui::Rgb c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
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
    for (std::size_t k = 0; k < l.line.spans.size(); ++k) {
        const ui::Span& s = l.line.spans[k];
        if (k) out += ',';
        out += '[' + std::to_string(s.end - s.begin) + ",\"" + ColourName(s.colour) + "\"]";
    }
    out += "]}\n";
    return out;
}

std::string SnapshotMessage(const ScreenRecord& r) {
    std::string out = "{\"kind\":\"snapshot\",\"botLabel\":";
    AppendText(out, r.botLabel);
    out += ",\"channelLabel\":";
    AppendText(out, r.channelLabel);
    out += ",\"panels\":[";
    for (std::size_t k = 0; k < r.panels.size(); ++k) {
        if (k) out += ',';
        AppendText(out, r.panels[k]);
    }
    out += "],\"connectVisible\":";
    AppendBool(out, r.connectVisible);
    out += ",\"connectMenu\":";
    AppendBool(out, r.connectMenu);
    out += ",\"disconnectMenu\":";
    AppendBool(out, r.disconnectMenu);
    out += ",\"boxes\":{";
    for (std::size_t k = 0; k < r.boxes.size(); ++k) {
        if (k) out += ',';
        out += '"' + BoxName(static_cast<ui::Box>(k)) + "\":";
        AppendBool(out, r.boxes[k]);
    }
    out += "},\"history\":[";
    for (std::size_t k = 0; k < r.history.size(); ++k) {
        if (k) out += ',';
        AppendText(out, r.history[k]);
    }
    out += "],\"users\":[";
    for (std::size_t k = 0; k < r.users.size(); ++k) {
        if (k) out += ',';
        out += '[';
        AppendText(out, r.users[k].text);
        out += ',' + std::to_string(r.users[k].icon) + ']';
    }
    out += "]}\n";
    return out;
}

std::string ErrorMessage(std::string_view why) {
    std::string out = "{\"kind\":\"error\",\"error\":";
    json::AppendString(out, why);
    out += "}\n";
    return out;
}

std::string DroppedMessage(std::uint64_t lines) {
    return "{\"kind\":\"dropped\",\"lines\":" + std::to_string(lines) + "}\n";
}

std::string KindMessage(std::string_view kind) { return "{\"kind\":\"" + std::string(kind) + "\"}\n"; }

}  // namespace control
