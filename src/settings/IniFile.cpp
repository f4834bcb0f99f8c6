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

}  // namespace

IniFile::IniFile(std::string_view bytes) {
    sections_.emplace_back();  // the lines before the first section
    for (std::size_t at = 0; at < bytes.size();) {
        const text::TextLine read = text::NextLine(bytes, at);
        Line line;
        line.text = std::string(read.text);
        line.end = std::string(read.end);
        addLine(std::move(line));
    }
}

void IniFile::addLine(Line line) {
    Parsed p = Parse(line.text);
    if (p.kind == Kind::Section) {
        sectionIndex_.emplace(text::Lower(p.name), sections_.size());
        sections_.emplace_back();
    }
    Section& s = sections_.back();
    if (p.kind == Kind::Key && sections_.size() > 1) {
        s.keys.emplace(text::Lower(p.name), s.lines.size());
        s.lastKey = s.lines.size();
    }
    s.lines.push_back(std::move(line));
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
    if (eq == std::string::npos) return p;
    p.kind = Kind::Key;
    p.name = TrimBlanks(std::string_view(line).substr(0, eq));
    std::size_t v = eq + 1;
    while (v < line.size() && IsBlank(line[v])) ++v;
    p.valueAt = v;
    return p;
}

const IniFile::Line* IniFile::findKey(std::string_view section, std::string_view key) const {
    auto sec = sectionIndex_.find(text::Lower(TrimBlanks(section)));
    if (sec == sectionIndex_.end()) return nullptr;
    const Section& s = sections_[sec->second];
    auto k = s.keys.find(text::Lower(TrimBlanks(key)));
    return k == s.keys.end() ? nullptr : &s.lines[k->second];
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    const Line* line = findKey(section, key);
    if (!line) return std::nullopt;
    return std::string(TrimBlanks(std::string_view(line->text).substr(Parse(line->text).valueAt)));
}

bool IniFile::holds(std::string_view section, std::string_view key, std::string_view value) const {
    const Line* line = findKey(section, key);
    return line && std::string_view(line->text).substr(Parse(line->text).valueAt) == value;
}

IniFile::Line& IniFile::lastLine() {
    for (auto s = sections_.rbegin(); s != sections_.rend(); ++s)
        if (!s->lines.empty()) return s->lines.back();
    return sections_.front().lines.emplace_back();  // an empty file: one empty line to write after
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

    auto sec = sectionIndex_.find(text::Lower(section));
    if (sec == sectionIndex_.end()) {
        // A new section at the end of the file, set off by a blank line.
        const bool empty = sections_.size() == 1 && sections_[0].lines.empty();
        if (!empty) {
            Line& last = lastLine();
            if (last.end.empty()) last.end = std::string(text::kCrLf);
            if (!TrimBlanks(last.text).empty()) sections_.back().lines.push_back({"", std::string(text::kCrLf)});
        }
        addLine({"[" + std::string(section) + "]", std::string(text::kCrLf)});
        addLine({newLine, std::string(text::kCrLf)});
        return true;
    }

    Section& s = sections_[sec->second];
    auto k = s.keys.find(text::Lower(key));
    if (k != s.keys.end()) {
        // In place: the key as it was written, the new value after it.
        Line& l = s.lines[k->second];
        l.text = l.text.substr(0, Parse(l.text).valueAt) + std::string(value);
        return true;
    }
    // A new key after the last key of its section (or right after the header). Only lines that
    // are not keys follow it, so no key's place changes.
    if (s.lines[s.lastKey].end.empty()) s.lines[s.lastKey].end = std::string(text::kCrLf);
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(s.lastKey + 1), Line{newLine, std::string(text::kCrLf)});
    s.lastKey += 1;
    s.keys.emplace(text::Lower(key), s.lastKey);
    return true;
}

std::string IniFile::bytes() const {
    std::string out;
    for (const Section& s : sections_)
        for (const Line& l : s.lines) {
            out += l.text;
            out += l.end;
        }
    return out;
}

}  // namespace settings
