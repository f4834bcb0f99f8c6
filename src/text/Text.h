#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers for the program's 8-bit Windows-1252 texts. Every comparison that ignores
// letter case goes through Lower1252, so all of them agree.
namespace text {

inline constexpr std::string_view kCrLf = "\r\n";

char Lower1252(char c);
std::string Lower(std::string_view s);
bool IEquals(std::string_view a, std::string_view b);
bool IStartsWith(std::string_view s, std::string_view prefix);
bool IEndsWith(std::string_view s, std::string_view suffix);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);

// Removes leading and trailing spaces (only the blank, as the settings and list files do).
std::string_view Trim(std::string_view s);
std::string TrimCopy(std::string_view s);

// The text up to the first blank (all of it when there is none), and what follows that blank.
std::string_view FirstWord(std::string_view s);
std::string_view AfterFirstWord(std::string_view s);

// Reads a decimal number from the leading digits (an optional sign first, blanks before it
// skipped); no digits read as 0. Used where an empty value counts as 0.
long long LeadingNumber(std::string_view s);

// A whole number from a text that must be a number as a whole: surrounding blanks allowed,
// an optional sign, digits with an optional fraction, which is rounded to the nearest whole
// number with halves going to the even one. nullopt for anything else.
std::optional<long long> ParseRounded(std::string_view s);

// ParseRounded's number when it is 0..255; nullopt for anything else.
std::optional<std::uint8_t> ParseRoundedByte(std::string_view s);

// Plain decimal digits (at least one; blanks around allowed) worth 0..255; nullopt for
// anything else (a sign, a fraction, a blank inside, a larger number).
std::optional<std::uint8_t> DecimalByte(std::string_view s);

// Whether the text is only decimal digits (at least one), after trimming blanks.
bool IsDigits(std::string_view s);

// The value of one hexadecimal digit (either case); -1 for any other character.
int HexDigit(char c);

// The characters that end a line on the wire and in the files.
inline constexpr std::string_view kLineBreaks{"\r\n\0", 3};
// The text up to its first CR, LF or NUL: outside text never carries a second line along.
std::string_view CutAtLineBreak(std::string_view s);
bool HasLineBreak(std::string_view s);
// A name from outside (a path) for one line of a message: control characters are shown escaped
// (\n, \r, \t, \xHH), so a newline in a folder name cannot split or forge a line.
std::string Printable(std::string_view s);

// One line of a text from at: its bytes and its line end (CR LF, or a lone CR or LF; empty for
// a last line without one). at moves past both.
struct TextLine {
    std::string_view text, end;
};
inline TextLine NextLine(std::string_view s, std::size_t& at) {
    const std::size_t start = at;
    const std::size_t stop = s.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
        at = s.size();
        return {s.substr(start), {}};
    }
    const std::size_t endLength = s[stop] == '\r' && stop + 1 < s.size() && s[stop + 1] == '\n' ? 2 : 1;
    at = stop + endLength;
    return {s.substr(start, stop - start), s.substr(stop, endLength)};
}

// The pieces of a text split at every single blank: two blanks in a row give an empty piece,
// and a text without blanks is one piece.
std::vector<std::string_view> SplitBlanks(std::string_view s);

std::string ToDecimal(long long n);

// Rounds a real number to a whole number, halves to even.
long long RoundHalfEven(double v);

}  // namespace text
