#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The private-profile file model behind SettingsStore: a file of lines, where a line holding
// a name in square brackets opens a section and a line "key=value" names a value. Section
// and key names match ignoring case (Windows-1252 folding). The first section of a name and
// the first key of a name within it are the ones found and changed. A change touches only
// the line of its key (or adds lines); every other line keeps its bytes and its line end.
// Sections and keys are indexed by name, so a lookup does not scan the file.
namespace settings {

class IniFile {
public:
    explicit IniFile(std::string_view bytes = {});

    // The stored value, with surrounding blanks and tabs removed; nullopt when the section
    // or key is absent.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;

    // Sets a value: in place when the key exists, otherwise as a new line after the last key
    // of its section, otherwise in a new section at the end. Returns false, changing nothing,
    // when a name or the value could not be stored as one line (CR, LF or NUL; an empty key;
    // a key with "=" or a leading "[" or ";"; a section with "]").
    bool set(std::string_view section, std::string_view key, std::string_view value);

    // Whether the key is stored with exactly this value (a set of it would change no byte).
    bool holds(std::string_view section, std::string_view key, std::string_view value) const;

    std::string bytes() const;

    // Whether a text can be written as a value / key / section name.
    static bool ValidValue(std::string_view v);
    static bool ValidKey(std::string_view k);
    static bool ValidSection(std::string_view s);

private:
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\n", "\r" or "" (last line without an end)
    };
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        std::string_view name;   // section or key name, trimmed
        std::size_t valueAt = 0; // for keys: where the value starts (after "=" and blanks)
    };
    static Parsed Parse(const std::string& line);
    // A section's lines, its header first; the lines before the first header form a section
    // of their own without a header and without a name.
    struct Section {
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> keys;  // folded name -> first line of it
        std::size_t lastKey = 0;                            // the last key line, or the header
    };
    void addLine(Line line);
    const Line* findKey(std::string_view section, std::string_view key) const;
    Line& lastLine();

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> first section
};

}  // namespace settings
