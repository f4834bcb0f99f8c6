#pragma once
#include <QObject>

#include "platform/Resolver.h"

namespace platform::qt {

// Name lookups through QHostInfo, answered on the event loop.
class QtResolver : public QObject, public Resolver {
    Q_OBJECT
public:
    void resolveIPv4(const std::string& host, std::function<void(std::string dotted)> done) override;
};

}  // namespace platform::qt
