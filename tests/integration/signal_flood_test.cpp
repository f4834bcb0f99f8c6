// The real program under a flood from the chat gateway: a signal still ends it in order, lists
// saved, without waiting for the flood to be read.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <string>

#include "Daemon.h"

namespace {

using loopback::ScriptedGateway;

constexpr qint64 kFloodBytes = 10 * 1024 * 1024;
constexpr int kSignalBoundMs = 10000;  // waited for by condition

std::string TalkLines() {
    std::string s;
    const std::string line = "1005 TALK flooder 0010 \"" + std::string(70, 'w') + "\"\r\n";
    while (s.size() < kFloodBytes) s += line;
    return s;
}

// Talk lines of 1 MB each: far over what the bot keeps of one line.
std::string LongTalkLines() {
    std::string s;
    const std::string line = "1005 TALK flooder 0010 \"" + std::string(1024 * 1024, 'l') + "\"\r\n";
    while (s.size() < kFloodBytes) s += line;
    return s;
}

struct FloodCase {
    const char* name;
    int signal;
    std::string (*flood)();
};

class SignalDuringFlood : public ::testing::TestWithParam<FloodCase> {};

TEST_P(SignalDuringFlood, EndsInOrder) {
    ScriptedGateway gateway;
    ASSERT_TRUE(gateway.listening());
    const std::string flood = GetParam().flood();
    gateway.onReceive = [&](ScriptedGateway& g) {
        if (g.received == std::string("\x03\x04", 2) + "anonymous\r\n")
            g.send("Connection from [127.0.0.1]\r\n2010 NAME anonymous\r\n1007 CHANNEL \"Home\"\r\n" + flood);
    };

    // A portable copy: the program directory is the one the executable is in.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("felkbot");
    ASSERT_TRUE(QFile::copy(FELKBOT_EXECUTABLE, program));
    const std::string ini = loopback::BotOptions(
        gateway.host(), {{"Botname", "anonymous"}, {"ConnectionType", "2"}, {"AutoConnect", "1"}});
    QFile options(dir.filePath("Options.ini"));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write(ini.data(), static_cast<qint64>(ini.size()));
    options.close();

    QProcess bot;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString runtime = dir.filePath("runtime");
    QDir().mkdir(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", runtime);
    bot.setProcessEnvironment(env);
    bot.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bot.start(program, {});
    ASSERT_TRUE(bot.waitForStarted(loopback::kWaitMs));

    // The flood is under way (most of it may still wait in the kernel for the bot to read it).
    ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.written() >= 2 * 1024 * 1024; }, loopback::kWaitMs))
        << "the gateway could not start its flood";
    ::kill(static_cast<pid_t>(bot.processId()), GetParam().signal);
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    // The signal itself is taken within milliseconds; the end then waits for the four list saves
    // to reach the disk, which a busy disk can stretch to seconds. So the bound is generous: a
    // loop kept busy by the flood would not end until the flood is read.
    const bool ended = QTest::qWaitFor([&] { return bot.state() == QProcess::NotRunning; }, kSignalBoundMs);
    const qint64 took = sinceSignal.elapsed();
    if (!ended) {
        bot.kill();
        bot.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the signal was not honoured";
    EXPECT_EQ(bot.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bot.exitCode(), 0);
    // The lists were saved on the way out.
    EXPECT_TRUE(QFile::exists(dir.filePath("database.txt")));
    RecordProperty("ms_from_signal_to_exit", static_cast<int>(took));
}

INSTANTIATE_TEST_SUITE_P(Floods, SignalDuringFlood,
                         ::testing::Values(FloodCase{"TermDuringTalkLines", SIGTERM, TalkLines},
                                           FloodCase{"HupDuringTalkLines", SIGHUP, TalkLines},
                                           FloodCase{"TermDuringLongTalkLines", SIGTERM, LongTalkLines},
                                           FloodCase{"IntDuringOneUnendedLine", SIGINT,
                                                     [] { return "1005 TALK flooder 0010 \"" + std::string(kFloodBytes, 'u'); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
