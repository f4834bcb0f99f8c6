/*
 * Feeds typed text through SubmitInput, with the fixture's socket and queue behind it, and checks
 * whether each line stays put, is queued or reaches the console callback.
 */
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/InputLine.h"

namespace {

class InputLineTest : public nettest::NetTest {
protected:
    void submit(const std::string& text) {
        view.input = text;
        input.SubmitInput();
    }
    // Declared before input, whose callback appends to it, so it is built first and destroyed
    // last.
    std::vector<std::string> console;
    net::InputLine input{shown.shown, socket, queue, [this](const std::string& t) { console.push_back(t); }};
};

TEST_F(InputLineTest, NotConnectedKeepsTheText) {
    submit("hello");
    EXPECT_EQ(view.input, "hello");
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{""}));
    EXPECT_TRUE(view.history.empty());
}

TEST_F(InputLineTest, ChatGoesToTheQueueSlashToTheConsole) {
    logOn();
    submit("hello");
    submit("/ban x");
    EXPECT_EQ(queue.entries(), (std::vector<std::string>{"hello"}));
    EXPECT_EQ(console, (std::vector<std::string>{"/ban x"}));
    EXPECT_EQ(view.input, "");
    EXPECT_EQ(view.logScrolls, 2);
    EXPECT_EQ(view.inputFocuses, 2);
}

TEST_F(InputLineTest, HistoryKeepsTenNewestWithoutCaseDuplicates) {
    logOn();
    submit("Hello");
    submit("other");
    submit("HELLO");
    EXPECT_EQ(view.history, (std::vector<std::string>{"HELLO", "other"}));
    for (int i = 0; i < 12; ++i) submit("line " + std::to_string(i));
    ASSERT_EQ(view.history.size(), 10u);
    EXPECT_EQ(view.history.front(), "line 11");
    EXPECT_EQ(view.history.back(), "line 2");
}

}  // namespace
