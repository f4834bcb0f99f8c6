/*
 * Compares, trims, splits, parses and escapes text in which one byte is one character. The
 * comparisons that ignore case rest on Lower1252; the strict number readers trim first and return
 * nullopt for what they cannot take. Functions that return a string_view point into the caller's
 * text, which must outlive the result. Nothing here keeps state, so calls may come in any order.
 */
#include "text/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace text {

char Lower1252(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    // Windows-1252 capitals: Š Œ Ž Ÿ and À..Þ except the multiplication sign.
    switch (u) {
        // These four pairs do not lie 32 apart like the ranges: Š moves up by 16, and Ÿ goes from
        // 0x9F to 0xFF.
        case 0x8A: return static_cast<char>(0x9A);
        case 0x8C: return static_cast<char>(0x9C);
        case 0x8E: return static_cast<char>(0x9E);
        case 0x9F: return static_cast<char>(0xFF);
        default: break;
    }
    // 0xD7 plus 32 is 0xF7, so without the exception the multiplication and division signs would
    // compare equal.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    return c;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower1252(c);
    return out;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower1252(a[i]) != Lower1252(b[i])) return false;
    return true;
}

bool IStartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && IEquals(s.substr(0, prefix.size()), prefix);
}

bool IEndsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first: with a longer suffix the subtraction would wrap round and
    // substr would throw.
    return s.size() >= suffix.size() && IEquals(s.substr(s.size() - suffix.size()), suffix);
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

std::string TrimCopy(std::string_view s) { return std::string(Trim(s)); }

std::string_view FirstWord(std::string_view s) {
    auto p = s.find(' ');
    return p == std::string_view::npos ? s : s.substr(0, p);
}

std::string_view AfterFirstWord(std::string_view s) {
    auto p = s.find(' ');
    // Only one blank is dropped: "say  hi" gives " hi".
    return p == std::string_view::npos ? std::string_view{} : s.substr(p + 1);
}

long long LeadingNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    // s[i++] steps over the sign while testing it, so "-12abc" gives -12 and "+5" gives 5.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // Tested before the multiplication, so v cannot overflow; the digits left over are
        // dropped, not reported.
        if (v > 100000000000000LL) break;  // far beyond any value the program uses
        v = v * 10 + (s[i] - '0');
    }
    return neg ? -v : v;
}

// nearbyint follows the current rounding mode, which by default takes 2.5 to 2 and 3.5 to 4. The
// caller must make sure the value fits a long long, as the cast is undefined otherwise.
long long RoundHalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

std::optional<long long> ParseRounded(std::string_view s) {
    s = Trim(s);
    if (s.empty() || s.size() > 40) return std::nullopt;
    std::size_t i = 0;
    if (s[i] == '-' || s[i] == '+') ++i;
    // This scan keeps out what from_chars alone would accept, such as "inf", "nan" and "1e5".
    std::size_t digits = 0, dots = 0;
    for (std::size_t j = i; j < s.size(); ++j) {
        if (s[j] >= '0' && s[j] <= '9') ++digits;
        else if (s[j] == '.') ++dots;
        else return std::nullopt;
    }
    if (digits == 0 || dots > 1) return std::nullopt;
    // from_chars reads a point whatever the user's number format is; it takes no leading '+'.
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // Up to 9.0e15, just under 2^53, a double holds each whole number exactly, and the cast in
    // RoundHalfEven fits.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return std::nullopt;
    return RoundHalfEven(v);  // the default rounding mode rounds halves to even
}

std::optional<std::uint8_t> ParseRoundedByte(std::string_view s) {
    const std::optional<long long> n = ParseRounded(s);
    // The range applies to the rounded number: "255.4" is 255 and passes, "255.5" becomes 256 and
    // fails.
    if (!n || *n < 0 || *n > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*n);
}

std::optional<std::uint8_t> DecimalByte(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    unsigned n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<unsigned>(c - '0');
        // Checked at each digit, so n cannot overflow however long the text is; leading zeros
        // pass, and "007" is 7.
        if (n > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(n);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7F) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string_view CutAtLineBreak(std::string_view s) {
    const std::size_t end = s.find_first_of(kLineBreaks);
    return end == std::string_view::npos ? s : s.substr(0, end);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of(kLineBreaks) != std::string_view::npos; }

std::vector<std::string_view> SplitBlanks(std::string_view s) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // "a  b" gives "a", "" and "b"; an empty text gives one empty piece, so the result always has
    // a first element.
    for (;;) {
        const std::size_t blank = s.find(' ', start);
        if (blank == std::string_view::npos) {
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, blank - start));
        start = blank + 1;
    }
}

bool IsDigits(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string ToDecimal(long long n) { return std::to_string(n); }

}  // namespace text
