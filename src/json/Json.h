#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A small JSON value with a reader and a writer, for the control socket's lines. Strings are
// UTF-8 as they stand on the wire; the reader checks that they are well formed.
namespace json {

class Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value, std::less<>>;

class Value {
public:
    Value() = default;  // null
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int n) : data_(static_cast<double>(n)) {}
    Value(std::int64_t n) : data_(static_cast<double>(n)) {}
    Value(std::uint64_t n) : data_(static_cast<double>(n)) {}
    Value(double n) : data_(n) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isNumber() const { return std::holds_alternative<double>(data_); }
    bool isString() const { return std::holds_alternative<std::string>(data_); }
    bool isArray() const { return std::holds_alternative<Array>(data_); }
    bool isObject() const { return std::holds_alternative<Object>(data_); }

    // The value when it is of that type; nullptr otherwise.
    const bool* asBool() const { return std::get_if<bool>(&data_); }
    const double* asNumber() const { return std::get_if<double>(&data_); }
    const std::string* asString() const { return std::get_if<std::string>(&data_); }
    const Array* asArray() const { return std::get_if<Array>(&data_); }
    const Object* asObject() const { return std::get_if<Object>(&data_); }
    // A whole number that fits 53 bits; nullopt for anything else.
    std::optional<std::int64_t> asInteger() const;

    // A member of an object; nullptr when absent or when this is not an object.
    const Value* find(std::string_view key) const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

// One JSON text (whitespace around it allowed); nullopt with the reason in *error when it is not
// valid JSON, nests deeper than maxDepth or holds a string that is not UTF-8.
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr, int maxDepth = 32);

// The value as one line of compact JSON (no line break, control characters escaped).
std::string Write(const Value& value);
// Appends a JSON string literal of utf8 to out.
void AppendString(std::string& out, std::string_view utf8);

}  // namespace json
