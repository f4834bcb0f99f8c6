#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/SecretBox.h"

namespace platform {

// Seals secrets with libsodium's crypto_secretbox (XSalsa20-Poly1305) under a random key of
// the user's own, kept in a file of mode 0600 that is made on first use. The stored form is
// "sealed:" followed by base64 of nonce and ciphertext, so it is never mistaken for a plain
// value.
class SodiumSecretBox : public SecretBox {
public:
    static constexpr const char* kMarker = "sealed:";

    // keyFile empty: $XDG_DATA_HOME/felkbot/secret.key, or ~/.local/share/felkbot/secret.key.
    explicit SodiumSecretBox(std::string keyFile = {});
    ~SodiumSecretBox() override;
    SodiumSecretBox(const SodiumSecretBox&) = delete;
    SodiumSecretBox& operator=(const SodiumSecretBox&) = delete;

    std::optional<std::string> seal(const std::string& plain) override;
    std::optional<std::string> open(const std::string& sealed) override;
    bool isSealed(const std::string& stored) const override;

    const std::string& keyFile() const { return keyFile_; }
    static std::string DefaultKeyFile();

private:
    // Loads the key, making a new key file first when create is set and there is none.
    bool loadKey(bool create);

    std::string keyFile_;
    std::array<unsigned char, 32> key_{};
    bool haveKey_ = false;
};

}  // namespace platform
