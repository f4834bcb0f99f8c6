/*
 * Sends an ICMP echo request on a socket of its own and hands the outcome to the caller's callback
 * from the event loop, at most once. echo() opens the socket and gives it to a new Pending, which
 * builds the packet, starts the time-out and waits for the socket to become readable. A reply, an
 * ICMP error, a failed send and the time-out all end in Pending::finish(), where the first to
 * arrive wins. Raw sockets deliver other programs' ICMP traffic too, so packets are matched by
 * identifier and sequence number.
 */
#include "platform/qt/QtIcmpEcho.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <string>
#include <vector>

namespace platform::qt {

namespace {

// Internet checksum over big-endian 16-bit words: carries are folded back into the low half, then
// the sum is inverted. Words ffff and 0002 add up to 10001, fold to 0002 and give fffd. The
// checksum field itself must still be zero when this runs.
std::uint16_t Checksum(const unsigned char* data, std::size_t len) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < len; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word padded with zero: 61 adds 6100.
    if (len % 2) sum += static_cast<std::uint32_t>(data[len - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// An ICMP error (type, code) as the ping messages know it.
int MapIcmpError(int type, int code) {
    switch (type) {
        case ICMP_DEST_UNREACH:
            switch (code) {
                case ICMP_NET_UNREACH: case ICMP_NET_UNKNOWN: case ICMP_NET_ANO: case ICMP_NET_UNR_TOS:
                    return icmp::kDestNetUnreachable;
                case ICMP_PROT_UNREACH: return icmp::kDestProtUnreachable;
                case ICMP_PORT_UNREACH: return icmp::kDestPortUnreachable;
                case ICMP_FRAG_NEEDED: return 11009;  // packet too big
                case ICMP_SR_FAILED: return icmp::kBadRoute;
                // Every unreachable code without a case of its own lands here, ICMP_HOST_UNREACH
                // included.
                default: return icmp::kDestHostUnreachable;
            }
        case ICMP_TIME_EXCEEDED: return code == ICMP_EXC_FRAGTIME ? 11014 : icmp::kTtlExpiredTransit;
        case ICMP_PARAMETERPROB: return icmp::kParamProblem;
        case ICMP_SOURCE_QUENCH: return icmp::kSourceQuench;
        default: return icmp::kGeneralFailure;
    }
}

// Serves both a failed sendto and the errno the kernel queues for a locally detected error, so
// both report the same status.
int MapSendError(int err) {
    switch (err) {
        case ENETUNREACH: return icmp::kDestNetUnreachable;
        case EHOSTUNREACH: return icmp::kDestHostUnreachable;
        case EMSGSIZE: return 11009;
        default: return icmp::kGeneralFailure;
    }
}

std::string Explanation(int datagramErr, int rawErr) {
    return "Ping needs an ICMP socket and this system refused both kinds (ping socket: " +
           std::string(std::strerror(datagramErr)) + "; raw socket: " + std::strerror(rawErr) +
           "). To allow ping for every user run: sudo sysctl -w net.ipv4.ping_group_range=\"0 2147483647\" "
           "(add it to /etc/sysctl.conf to keep it), or give the program raw sockets: "
           "sudo setcap cap_net_raw+ep <path of the program>.";
}

// One echo in flight: its socket, the notifier that reads the reply, and the time-out.
class Pending : public QObject {
public:
    Pending(QObject* parent, int fd, bool raw, std::uint16_t ident, std::uint16_t seq,
            std::function<void(EchoResult)> done)
        : QObject(parent), fd_(fd), raw_(raw), ident_(ident), seq_(seq), done_(std::move(done)),
          notifier_(fd, QSocketNotifier::Read, this), timeout_(this) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { readAll(); });
        timeout_.setSingleShot(true);
        connect(&timeout_, &QTimer::timeout, this, [this] { finish({icmp::kTimedOut, 0, {}}); });
    }
    // Closes the socket only when the echo is destroyed unfinished; finish() leaves -1 behind. The
    // callback is not called in that case.
    ~Pending() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void send(const sockaddr_in& dest, const std::string& payload, std::uint32_t timeoutMs) {
        std::vector<unsigned char> packet(8 + payload.size());
        packet[0] = ICMP_ECHO;
        packet[1] = 0;
        // Identifier and sequence go out high byte first, the order ours() reads them back in. On
        // a ping socket the kernel puts in its own identifier.
        packet[4] = static_cast<unsigned char>(ident_ >> 8);
        packet[5] = static_cast<unsigned char>(ident_ & 0xff);
        packet[6] = static_cast<unsigned char>(seq_ >> 8);
        packet[7] = static_cast<unsigned char>(seq_ & 0xff);
        std::memcpy(packet.data() + 8, payload.data(), payload.size());
        const std::uint16_t sum = Checksum(packet.data(), packet.size());
        packet[2] = static_cast<unsigned char>(sum >> 8);
        packet[3] = static_cast<unsigned char>(sum & 0xff);
        clock_.start();
        timeout_.start(static_cast<int>(timeoutMs));
        if (::sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&dest), sizeof dest) <
            0) {
            // errno is read at once, because later calls may overwrite it before the queued lambda
            // runs.
            const int status = MapSendError(errno);
            // Queued so that the callback does not run inside echo(). Should the time-out get in
            // first, finish() ignores this second result.
            QTimer::singleShot(0, this, [this, status] { finish({status, 0, {}}); });
        }
    }

private:
    void readAll() {
        if (finished_) return;
        // A longer packet is cut to this size, which does no harm: only the headers are examined.
        unsigned char buf[1500];
        for (;;) {
            // Reads until the socket is empty, passing over packets that belong to others. This
            // relies on the descriptor being non-blocking.
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return;
                if (errno == EINTR) continue;
                readError();
                return;
            }
            // The loop must stop here, as finish() has closed the descriptor.
            if (examine(buf, static_cast<std::size_t>(n))) return;
        }
    }

    // True when the packet ended the echo.
    bool examine(const unsigned char* p, std::size_t n) {
        if (raw_) {
            if (n < 20) return false;
            // A raw socket delivers the IP header as well, its length in the low four bits of the
            // first byte, counted in 32-bit words: 45 hex means 5 * 4 = 20 bytes, so the ICMP
            // header starts at byte 20.
            const std::size_t ihl = static_cast<std::size_t>(p[0] & 0x0f) * 4;
            if (ihl < 20 || n < ihl + 8) return false;
            p += ihl;
            n -= ihl;
        } else if (n < 8) {
            return false;
        }
        const int type = p[0];
        if (type == ICMP_ECHOREPLY) {
            if (!ours(p, n)) return false;
            finish({icmp::kSuccess, static_cast<std::uint32_t>(clock_.elapsed()), {}});
            return true;
        }
        // A ping socket gets its errors through readError(). A raw one can also see echo requests,
        // such as our own when pinging this host, and those are no answer.
        if (!raw_ || type == ICMP_ECHO) return false;
        // An error carries the start of the datagram that caused it: our echo request?
        if (n < 8 + 20 + 8) return false;
        const unsigned char* inner = p + 8;
        const std::size_t innerIhl = static_cast<std::size_t>(inner[0] & 0x0f) * 4;
        // The quoted IP header may carry options, so the length is checked again with its real
        // size; byte 9 is the protocol.
        if (innerIhl < 20 || n < 8 + innerIhl + 8 || inner[9] != IPPROTO_ICMP) return false;
        const unsigned char* echo = inner + innerIhl;
        if (echo[0] != ICMP_ECHO || !ours(echo, 8)) return false;
        finish({MapIcmpError(type, p[1]), 0, {}});
        return true;
    }

    bool ours(const unsigned char* icmpHeader, std::size_t n) const {
        if (n < 8) return false;
        const std::uint16_t seq = static_cast<std::uint16_t>(icmpHeader[6] << 8 | icmpHeader[7]);
        if (seq != seq_) return false;
        if (!raw_) return true;  // the kernel gives a ping socket only its own identifier's replies
        const std::uint16_t id = static_cast<std::uint16_t>(icmpHeader[4] << 8 | icmpHeader[5]);
        return id == ident_;
    }

    // A ping socket reports ICMP errors through its error queue (IP_RECVERR).
    void readError() {
        unsigned char data[576];
        unsigned char control[512];
        iovec iov{data, sizeof data};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        if (::recvmsg(fd_, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) {
            finish({icmp::kGeneralFailure, 0, {}});
            return;
        }
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
            // The first IP_RECVERR record decides the result; other control messages are skipped.
            if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
            sock_extended_err err{};
            std::memcpy(&err, CMSG_DATA(c), sizeof err);
            // Errors from the network carry an ICMP type and code, others just an errno.
            if (err.ee_origin == SO_EE_ORIGIN_ICMP) {
                finish({MapIcmpError(err.ee_type, err.ee_code), 0, {}});
                return;
            }
            finish({MapSendError(static_cast<int>(err.ee_errno)), 0, {}});
            return;
        }
        finish({icmp::kGeneralFailure, 0, {}});
    }

    void finish(EchoResult result) {
        if (finished_) return;
        // Set before anything else, so that a late time-out or queued send failure finds the echo
        // already over.
        finished_ = true;
        notifier_.setEnabled(false);
        timeout_.stop();
        ::close(fd_);
        fd_ = -1;
        auto done = std::move(done_);
        // Deletion is deferred because this usually runs inside a signal of notifier_ or timeout_,
        // which are members of this object.
        deleteLater();
        if (done) done(std::move(result));
    }

    int fd_;
    bool raw_;
    std::uint16_t ident_, seq_;
    std::function<void(EchoResult)> done_;
    QSocketNotifier notifier_;
    QTimer timeout_;
    QElapsedTimer clock_;
    bool finished_ = false;
};

}  // namespace

QtIcmpEcho::QtIcmpEcho()
    : root_(std::make_unique<QObject>()), ident_(static_cast<std::uint16_t>(::getpid() ^ 0x5a5a)) {}

// Deleting root_ deletes the echoes in flight and drops queued answers, so their callbacks are not
// called.
QtIcmpEcho::~QtIcmpEcho() = default;

void QtIcmpEcho::echo(const std::string& dotted, const std::string& payload, std::uint32_t timeoutMs,
                      std::function<void(EchoResult)> done) {
    // Answers that need no socket are still delivered from the event loop, after echo() has
    // returned.
    auto later = [this](std::function<void(EchoResult)> cb, EchoResult r) {
        QTimer::singleShot(0, root_.get(), [cb = std::move(cb), r = std::move(r)] { cb(r); });
    };

    sockaddr_in dest{};
    dest.sin_family = AF_INET;
    if (::inet_pton(AF_INET, dotted.c_str(), &dest.sin_addr) != 1) {
        later(std::move(done), {icmp::kBadAddress, 0, {}});
        return;
    }

    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    // Kept now, since opening the raw socket may overwrite errno and Explanation() reports both
    // failures.
    const int datagramErr = fd < 0 ? errno : 0;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = fd >= 0;
        if (fd < 0) {
            lastKind_ = "";
            later(std::move(done), {icmp::kCannotOpen, 0, Explanation(datagramErr, errno)});
            return;
        }
    }
    lastKind_ = raw ? "raw" : "datagram";
    if (!raw) {
        const int on = 1;
        ::setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on);
    }
    // Owned by root_ until it deletes itself in finish(). The sequence starts at 1 and wraps from
    // 65535 to 0.
    auto* pending = new Pending(root_.get(), fd, raw, ident_, ++sequence_, std::move(done));
    pending->send(dest, payload, timeoutMs);
}

}  // namespace platform::qt
