#pragma once
#include <functional>
#include <utility>

#include "net/ConnectionReport.h"
#include "presenter/Presenter.h"
#include "ui/View.h"

namespace fake {

// The connection's reports shown on a test's View through the real presenter; the end of a
// connection also runs the test's own clearing of its channel state.
struct ShownConnection final : net::ConnectionListener {
    explicit ShownConnection(ui::View& view, std::function<void()> ended = {})
        : shown(view), ended(std::move(ended)) {}
    void connectRequested() override { shown.connectRequested(); }
    void connectionChanged(const net::ConnectionStatus& status) override { shown.connectionChanged(status); }
    void connectionEnded() override {
        if (ended) ended();
        shown.connectionEnded();
    }
    void tornDown() override { shown.tornDown(); }

    presenter::Presenter shown;
    std::function<void()> ended;
};

}  // namespace fake
