#include <gtest/gtest.h>

#include "launch/ProgramDir.h"

namespace {

using launch::DirSource;

struct DirCase {
    const char* name;
    launch::DirFacts facts;
    launch::DirChoice expected;
};

void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }

class ProgramDirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(ProgramDirTest, ChoosesByTheRule) { EXPECT_EQ(launch::ChooseProgramDir(GetParam().facts), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Rule, ProgramDirTest,
    ::testing::Values(
        DirCase{"DirOptionWinsOverAPortableCopy", {"/srv/bot1", "/opt/felk", true, "/x", "/home/u"},
                {"/srv/bot1", DirSource::Option}},
        DirCase{"OptionsIniBesideTheExecutable", {std::nullopt, "/opt/felk", true, "/x", "/home/u"},
                {"/opt/felk", DirSource::Portable}},
        DirCase{"XdgConfigHome", {std::nullopt, "/usr/bin", false, "/home/u/cfg", "/home/u"},
                {"/home/u/cfg/felkbot", DirSource::Config}},
        DirCase{"NoXdgConfigHome", {std::nullopt, "/usr/bin", false, "", "/home/u"},
                {"/home/u/.config/felkbot", DirSource::Config}},
        DirCase{"RelativeXdgConfigHomeIsIgnored", {std::nullopt, "/usr/bin", false, "cfg", "/home/u"},
                {"/home/u/.config/felkbot", DirSource::Config}}),
    [](const ::testing::TestParamInfo<DirCase>& i) { return std::string(i.param.name); });

}  // namespace
