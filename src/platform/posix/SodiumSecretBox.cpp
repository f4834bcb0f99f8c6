#include "platform/posix/SodiumSecretBox.h"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {

static_assert(crypto_secretbox_KEYBYTES == 32);

namespace {

// Makes every missing directory of a path, private to the user.
bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    auto slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string DirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool ReadExactly(int fd, unsigned char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, out + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    unsigned char extra;
    return ::read(fd, &extra, 1) == 0;  // the file holds the key and nothing else
}

bool WriteAll(int fd, const unsigned char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

std::string SodiumSecretBox::DefaultKeyFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    return base + "/felkbot/secret.key";
}

SodiumSecretBox::SodiumSecretBox(std::string keyFile)
    : keyFile_(keyFile.empty() ? DefaultKeyFile() : std::move(keyFile)) {}

SodiumSecretBox::~SodiumSecretBox() { sodium_memzero(key_.data(), key_.size()); }

bool SodiumSecretBox::loadKey(bool create) {
    if (haveKey_) return true;
    if (sodium_init() < 0) return false;

    // Non-blocking: a FIFO in the key's place cannot hang the program (it is refused below).
    int fd = ::open(keyFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT && create) {
        if (!MakeDirs(DirOf(keyFile_))) return false;
        // Write the new key to a private temporary file, then link it into place: link never
        // replaces an existing file, so a key made meanwhile by another instance wins and no
        // half-written key file is ever seen.
        std::string tmp = keyFile_ + ".tmp-XXXXXX";
        int t = ::mkstemp(tmp.data());  // mode 0600
        if (t < 0) return false;
        std::array<unsigned char, 32> fresh{};
        crypto_secretbox_keygen(fresh.data());
        bool ok = ::fchmod(t, 0600) == 0 && WriteAll(t, fresh.data(), fresh.size()) && ::fsync(t) == 0;
        sodium_memzero(fresh.data(), fresh.size());
        ok = (::close(t) == 0) && ok;
        if (ok && ::link(tmp.c_str(), keyFile_.c_str()) != 0 && errno != EEXIST) ok = false;
        ::unlink(tmp.c_str());
        if (!ok) return false;
        fd = ::open(keyFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0) return false;
    // A key file that others may read is made private again.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) ::fchmod(fd, 0600);
    bool ok = ReadExactly(fd, key_.data(), key_.size());
    ::close(fd);
    if (!ok) {
        sodium_memzero(key_.data(), key_.size());
        return false;
    }
    haveKey_ = true;
    return true;
}

bool SodiumSecretBox::isSealed(const std::string& stored) const {
    return stored.rfind(kMarker, 0) == 0;
}

std::optional<std::string> SodiumSecretBox::seal(const std::string& plain) {
    if (!loadKey(true)) return std::nullopt;
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key_.data());
    std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    b64.resize(b64.find('\0'));
    return std::string(kMarker) + b64;
}

std::optional<std::string> SodiumSecretBox::open(const std::string& sealed) {
    if (!isSealed(sealed)) return std::nullopt;
    std::string b64 = sealed.substr(std::string_view(kMarker).size());
    if (b64.empty()) return std::nullopt;
    std::vector<unsigned char> box(b64.size());
    std::size_t len = 0;
    if (sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    if (len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    // Without a key there is nothing to open with; a new key would not open it either.
    if (!loadKey(false)) return std::nullopt;
    std::string plain(len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box.data() + crypto_secretbox_NONCEBYTES,
                                   len - crypto_secretbox_NONCEBYTES, box.data(), key_.data()) != 0)
        return std::nullopt;
    return plain;
}

}  // namespace platform
