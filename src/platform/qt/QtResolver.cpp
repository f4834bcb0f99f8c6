/*
 * Answers with the first IPv4 address of a host, or an empty string when the lookup yields none;
 * both paths call back from the event loop.
 */
#include "platform/qt/QtResolver.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>

namespace platform::qt {

void QtResolver::resolveIPv4(const std::string& host, std::function<void(std::string dotted)> done) {
    const QString name = QString::fromStdString(host);
    QHostAddress literal;
    if (literal.setAddress(name) && literal.protocol() == QAbstractSocket::IPv4Protocol) {
        // Answered from the event loop as a lookup would be.
        QTimer::singleShot(0, this, [done = std::move(done), host] { done(host); });
        return;
    }
    // Passing this as context drops the answer if the resolver is destroyed first. An IPv6 literal
    // comes this way too.
    QHostInfo::lookupHost(name, this, [done = std::move(done)](const QHostInfo& info) {
        for (const QHostAddress& a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                done(a.toString().toStdString());
                return;
            }
        done(std::string());
    });
}

}  // namespace platform::qt
