#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "settings/Options.h"

// The SOCKS 4 and SOCKS 5 client messages. Requests are built as texts of two-digit hex
// codes and turned into bytes when they are sent.
namespace net {

inline constexpr int kChatPort = 6112;
inline constexpr int kProxyPort = 1080;

// Each pair of hex digits, from the left, becomes one byte (a digit that is not hex counts as 0;
// an odd last digit is dropped).
std::string HexToBytes(std::string_view hex);
// Each byte becomes two upper-case hex digits.
std::string BytesToHex(std::string_view bytes);
// The four parts of a dotted IPv4 address as hex, or the empty text when the server is not
// written as four decimal parts of 0..255.
std::string AddressHex(std::string_view server);
bool IsDottedIPv4(std::string_view server);

// The message tables: the class of a SOCKS 5 method code, and the texts of both tables.
int Socks5MethodClass(int method);
std::string Socks5MethodText(int methodError);
std::string Socks5ReplyText(int replyError);

// The requests, as hex text. dottedServer must be a dotted IPv4 address.
std::string Socks4RequestHex(std::string_view dottedServer);
std::string Socks5GreetingHex();
// IPv4 address type for a dotted address, the domain-name type (0x03) for a host name;
// empty when the name cannot be sent (empty or longer than 255 bytes).
std::string Socks5ConnectRequestHex(std::string_view server);

// Reads the proxy's replies as they come, in chunks of any size. A reply is taken as a whole
// only once all its bytes are there (RFC 1928 for SOCKS 5, 8 bytes for SOCKS 4); what follows
// a complete reply in the same chunk is handed back as chat data.
class ProxyReplyReader {
public:
    enum class Kind { Incomplete, Method, Connect, Socks4 };
    // The handshake step a reply answers: the first request (the SOCKS 5 greeting or the SOCKS 4
    // request), or the SOCKS 5 connect request.
    enum class Step { Greeting, Connect };
    struct Result {
        Kind kind = Kind::Incomplete;
        std::string rest;  // bytes after the reply
    };

    void Reset() { buffer_.clear(); }
    // Feeds received bytes for the handshake step the connection is in, and fills the result codes.
    Result ParseProxyReply(std::string_view received, settings::ConnectionType type, Step step);

    // The reply codes (the window's Socks5MethodError, Socks5ReplyError and Socks4Reply).
    int socks5MethodError = 0;
    int socks5ReplyError = 0;
    int socks4Reply = 90;

private:
    std::string buffer_;
};

}  // namespace net
