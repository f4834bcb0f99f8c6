#pragma once
#include <optional>
#include <string>

namespace platform {

// Protects a secret (the account password) with a key bound to the user account.
class SecretBox {
public:
    virtual ~SecretBox() = default;
    // The protected text form of a secret, safe to store in a settings file.
    virtual std::optional<std::string> seal(const std::string& plain) = 0;
    // The secret back; nullopt when the text is protected but cannot be opened.
    virtual std::optional<std::string> open(const std::string& sealed) = 0;
    // Whether a stored text is in the protected form (otherwise it is a plain value).
    virtual bool isSealed(const std::string& stored) const = 0;
};

}  // namespace platform
