#include "settings/IniFile.h"

#include "text/Text.h"

namespace settings {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

constexpr std::size_t npos = std::string::npos;

}  // namespace

IniFile::IniFile(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t e = bytes.find_first_of("\r\n", i);
        Line line;
        if (e == std::string_view::npos) {
            line.text = std::string(bytes.substr(i));
            i = bytes.size();
        } else {
            line.text = std::string(bytes.substr(i, e - i));
            std::size_t endLen = (bytes[e] == '\r' && e + 1 < bytes.size() && bytes[e + 1] == '\n') ? 2 : 1;
            line.end = std::string(bytes.substr(e, endLen));
            i = e + endLen;
        }
        lines_.push_back(std::move(line));
    }
}

IniFile::Parsed IniFile::Parse(const std::string& line) {
    Parsed p;
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() == ';') return p;
    if (t.front() == '[') {
        auto close = t.find(']');
        if (close == std::string_view::npos) return p;
        p.kind = Kind::Section;
        p.name = TrimBlanks(t.substr(1, close - 1));
        return p;
    }
    auto eq = line.find('=');
    if (eq == npos) return p;
    p.kind = Kind::Key;
    p.name = TrimBlanks(std::string_view(line).substr(0, eq));
    std::size_t v = eq + 1;
    while (v < line.size() && IsBlank(line[v])) ++v;
    p.valueAt = v;
    return p;
}

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Parsed p = Parse(lines_[i].text);
        if (p.kind == Kind::Section && text::IEquals(p.name, section)) return i;
    }
    return npos;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    std::size_t s = findSection(TrimBlanks(section));
    if (s == npos) return std::nullopt;
    std::string_view k = TrimBlanks(key);
    for (std::size_t i = s + 1; i < lines_.size(); ++i) {
        Parsed p = Parse(lines_[i].text);
        if (p.kind == Kind::Section) break;
        if (p.kind == Kind::Key && text::IEquals(p.name, k))
            return std::string(TrimBlanks(std::string_view(lines_[i].text).substr(p.valueAt)));
    }
    return std::nullopt;
}

bool IniFile::ValidValue(std::string_view v) { return !text::HasLineBreak(v); }

bool IniFile::ValidKey(std::string_view k) {
    k = TrimBlanks(k);
    return !k.empty() && !text::HasLineBreak(k) && k.find('=') == std::string_view::npos && k.front() != '[' &&
           k.front() != ';';
}

bool IniFile::ValidSection(std::string_view s) {
    s = TrimBlanks(s);
    return !text::HasLineBreak(s) && s.find(']') == std::string_view::npos;
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!ValidSection(section) || !ValidKey(key) || !ValidValue(value)) return false;
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::string newLine = std::string(key) + "=" + std::string(value);

    std::size_t s = findSection(section);
    if (s == npos) {
        // A new section at the end of the file, set off by a blank line.
        if (!lines_.empty()) {
            if (lines_.back().end.empty()) lines_.back().end = std::string(text::kCrLf);
            if (!TrimBlanks(lines_.back().text).empty()) lines_.push_back({"", std::string(text::kCrLf)});
        }
        lines_.push_back({"[" + std::string(section) + "]", std::string(text::kCrLf)});
        lines_.push_back({newLine, std::string(text::kCrLf)});
        return true;
    }

    std::size_t lastKey = s;
    for (std::size_t i = s + 1; i < lines_.size(); ++i) {
        Parsed p = Parse(lines_[i].text);
        if (p.kind == Kind::Section) break;
        if (p.kind != Kind::Key) continue;
        if (text::IEquals(p.name, key)) {
            // In place: the key as it was written, the new value after it.
            Line& l = lines_[i];
            l.text = l.text.substr(0, p.valueAt) + std::string(value);
            return true;
        }
        lastKey = i;
    }
    // A new key after the last key of its section (or right after the header).
    if (lines_[lastKey].end.empty()) lines_[lastKey].end = std::string(text::kCrLf);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), Line{newLine, std::string(text::kCrLf)});
    return true;
}

std::string IniFile::bytes() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.text;
        out += l.end;
    }
    return out;
}

}  // namespace settings
