/*
 * Turns JSON text into Value trees and Value trees into compact text. Parse runs a Reader, whose
 * value() picks a method by the next character; object() and array() call value() again one level
 * deeper. These methods share the position i_, and on success leave it just past what they took. A
 * failure travels up as nullopt while error keeps the message. Write goes the other way through
 * WriteValue, which recurses in the same manner and leaves strings and member names to
 * AppendString.
 */
#include "json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace json {

std::optional<std::int64_t> Value::asInteger() const {
    const double* n = asNumber();
    // NaN is unequal to its own floor, and an infinity is stopped by the limit of 2^53, so the
    // cast below cannot overflow. 3.0 gives 3, 3.5 gives nullopt.
    if (!n || std::floor(*n) != *n || std::fabs(*n) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(*n);
}

const Value* Value::find(std::string_view key) const {
    const Object* o = asObject();
    if (!o) return nullptr;
    // The comparator std::less<> takes the string_view without building a std::string. The result
    // points into the map, so it lasts only as long as that member.
    const auto it = o->find(key);
    return it == o->end() ? nullptr : &it->second;
}

namespace {

// The first byte holds the length mark and the top bits, each later byte six more bits: U+00E9
// gives 0xC0 | 3 and 0x80 | 0x29, so C3 A9. Surrogates and values over 0x10FFFF are not checked
// here; string() passes neither.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n;
    char32_t min;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) n = 2, min = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000;
    else return 0;
    if (i + n > s.size()) return 0;
    // The shift leaves the payload bits of the first byte: 0x1F, 0x0F or 0x07 for two, three or
    // four bytes.
    char32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, below the 0x80 where two-byte sequences
    // start.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Holds only a view, so the text must outlive the reader. i_ never moves back, so one instance
// serves one document() call.
class Reader {
public:
    Reader(std::string_view s, int maxDepth) : s_(s), maxDepth_(maxDepth) {}

    std::optional<Value> document() {
        skipSpace();
        std::optional<Value> v = value(0);
        if (!v) return std::nullopt;
        skipSpace();
        if (i_ != s_.size()) return fail("text after the value");
        return v;
    }
    std::string error;

private:
    std::nullopt_t fail(const char* why) {
        // The first message wins. The return type lets methods with different optional types all
        // end in "return fail(...)".
        if (error.empty()) error = std::string(why) + " at byte " + std::to_string(i_);
        return std::nullopt;
    }
    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Takes the next character when it is c.
    bool eat(char c) {
        if (i_ >= s_.size() || s_[i_] != c) return false;
        ++i_;
        return true;
    }
    bool literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal. Text
        // after the word is left to the caller: "truex" fails there.
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }

    // The caller has already skipped spaces. depth counts the containers around this value.
    std::optional<Value> value(int depth) {
        if (i_ >= s_.size()) return fail("unexpected end");
        switch (s_[i_]) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': {
            std::optional<std::string> str = string();
            if (!str) return std::nullopt;
            return Value(std::move(*str));
        }
        case 't': if (literal("true")) return Value(true); break;
        case 'f': if (literal("false")) return Value(false); break;
        case 'n': if (literal("null")) return Value(); break;
        default: return number();
        }
        return fail("invalid literal");
    }

    std::optional<Value> object(int depth) {
        // The outermost container has depth 0, so a maxDepth of 32 admits 32 levels and refuses
        // the 33rd. This bounds the recursion, and so the stack, for a long run of '['.
        if (depth >= maxDepth_) return fail("nested too deep");
        ++i_;
        Object o;
        skipSpace();
        // An empty object is accepted only here; after a comma the loop insists on a name, so
        // {"a":1,} fails.
        if (eat('}')) return std::optional<Value>(std::in_place, std::move(o));
        for (;;) {
            skipSpace();
            if (i_ >= s_.size() || s_[i_] != '"') return fail("expected a member name");
            std::optional<std::string> key = string();
            if (!key) return std::nullopt;
            skipSpace();
            if (!eat(':')) return fail("expected ':'");
            skipSpace();
            std::optional<Value> v = value(depth + 1);
            if (!v) return std::nullopt;
            // A repeated name replaces the earlier value: {"a":1,"a":2} keeps 2.
            o.insert_or_assign(std::move(*key), std::move(*v));
            skipSpace();
            if (eat(',')) continue;
            if (eat('}')) return std::optional<Value>(std::in_place, std::move(o));
            return fail("expected ',' or '}'");
        }
    }

    std::optional<Value> array(int depth) {
        if (depth >= maxDepth_) return fail("nested too deep");
        ++i_;
        Array a;
        skipSpace();
        if (eat(']')) return std::optional<Value>(std::in_place, std::move(a));
        for (;;) {
            skipSpace();
            std::optional<Value> v = value(depth + 1);
            if (!v) return std::nullopt;
            a.push_back(std::move(*v));
            skipSpace();
            if (eat(',')) continue;
            if (eat(']')) return std::optional<Value>(std::in_place, std::move(a));
            return fail("expected ',' or ']'");
        }
    }

    // Checks the grammar before converting, because from_chars is looser than JSON: it would also
    // take "01", "1." and "inf".
    std::optional<Value> number() {
        const std::size_t start = i_;
        eat('-');
        const auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            return i_ - from;
        };
        const std::size_t intStart = i_;
        const std::size_t intDigits = digits();
        if (intDigits == 0) return fail("invalid value");
        if (intDigits > 1 && s_[intStart] == '0') return fail("leading zero");
        if (eat('.') && digits() == 0) return fail("digits expected after '.'");
        if (eat('e') || eat('E')) {
            // At most one sign is taken, so "1e+-5" fails for want of a digit.
            if (!eat('+')) eat('-');
            if (digits() == 0) return fail("digits expected in the exponent");
        }
        double d = 0;
        const auto r = std::from_chars(s_.data() + start, s_.data() + i_, d);
        if (r.ec != std::errc() || !std::isfinite(d)) return fail("number out of range");
        return Value(d);
    }

    std::optional<unsigned> hex4() {
        if (i_ + 4 > s_.size()) return std::nullopt;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= c - '0';
            else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
            else return std::nullopt;
        }
        return v;
    }

    std::optional<std::string> string() {
        ++i_;
        std::string out;
        while (i_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                ++i_;
                return out;
            }
            if (c < 0x20) return fail("control character in a string");
            if (c == '\\') {
                // This break leaves the while loop, so text that ends in a backslash is reported
                // as unterminated.
                if (++i_ >= s_.size()) break;
                const char e = s_[i_++];
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::optional<unsigned> u = hex4();
                    if (!u) return fail("invalid \\u escape");
                    char32_t cp = *u;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::optional<unsigned> low;
                        if (literal("\\u")) low = hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) return fail("unpaired surrogate");
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return fail("unpaired surrogate");
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: return fail("invalid escape");
                }
                continue;
            }
            const std::size_t n = Utf8Length(s_, i_);
            if (n == 0) return fail("invalid UTF-8");
            out.append(s_.substr(i_, n));
            i_ += n;
        }
        return fail("unterminated string");
    }

    std::string_view s_;
    int maxDepth_;
    std::size_t i_ = 0;
};

void WriteValue(std::string& out, const Value& v) {
    if (v.isNull()) {
        out += "null";
    } else if (const bool* b = v.asBool()) {
        out += *b ? "true" : "false";
    } else if (const double* d = v.asNumber()) {
        char buf[32];
        // Whole numbers up to 2^53 go out as plain digits; the shortest form of the double would
        // turn 100000 into 1e+05.
        if (const auto n = v.asInteger()) {
            const auto r = std::to_chars(buf, buf + sizeof buf, *n);
            out.append(buf, r.ptr);
        } else {
            const auto r = std::to_chars(buf, buf + sizeof buf, *d);
            out.append(buf, r.ptr);
        }
    } else if (const std::string* s = v.asString()) {
        AppendString(out, *s);
    } else if (const Array* a = v.asArray()) {
        out += '[';
        for (std::size_t k = 0; k < a->size(); ++k) {
            if (k) out += ',';
            WriteValue(out, (*a)[k]);
        }
        out += ']';
    } else if (const Object* o = v.asObject()) {
        out += '{';
        bool first = true;
        // The map is sorted, so members come out in the order of their names, not as they were
        // read.
        for (const auto& [key, member] : *o) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            WriteValue(out, member);
        }
        out += '}';
    }
}

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error, int maxDepth) {
    Reader r(text, maxDepth);
    std::optional<Value> v = r.document();
    // On success *error keeps its old content, so callers must test the result and not the
    // message.
    if (!v && error) *error = r.error;
    return v;
}

std::string Write(const Value& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

void AppendString(std::string& out, std::string_view utf8) {
    out += '"';
    // Runs that need no escape are copied whole.
    std::size_t from = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c != 0x7F) continue;
        // from marks the first byte not copied yet. In a"b the quote at index 1 copies the a, sets
        // from to 2 and adds the escape; the append after the loop copies the b.
        out.append(utf8.substr(from, i - from));
        from = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        }
    }
    out.append(utf8.substr(from));
    out += '"';
}

}  // namespace json
