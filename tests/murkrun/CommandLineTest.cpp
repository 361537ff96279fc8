// The game's command line read before anything opens: the developer switches the window takes, the usage
// asked for, a switch it does not know, and the headless run's options.
#include "murkrun/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Murkrun_Command_Line, EachLineIsAWindowAHeadlessRunHelpOrAnError) {
    constexpr TRun_Kind Window = TRun_Kind::Window, Headless = TRun_Kind::Headless, Help = TRun_Kind::Help,
                        Error = TRun_Kind::Usage_Error;
    const struct {
        std::vector<std::string> Args;
        TRun_Kind Kind;
    } cases[] = {
        {{}, Window},
        // The developer switches: "-" and the word, any letter case, any order, any number.
        {{"-mapgen"}, Window},
        {{"-MapGen"}, Window},
        {{"-TILEGEN", "-Width2", "-height2"}, Window},
        {{"-width2"}, Window},
        {{"-tilegen", "-mapgen", "-tilegen"}, Window},
        // The usage, wherever it is asked for.
        {{"--help"}, Help},
        {{"-h"}, Help},
        {{"-H"}, Help},
        {{"--Help"}, Help},
        {{"-mapgen", "--help"}, Help},
        {{"-nonsense", "-h"}, Help},
        {{"--headless", "--help"}, Help},
        {{"--headless", "--base", "B", "-h"}, Help},
        // Anything else, before anything opens.
        {{"-help"}, Error},
        {{"-nonsense"}, Error},
        {{"/mapgen"}, Error},
        {{"mapgen"}, Error},
        {{"--mapgen"}, Error},
        {{"-mapgen2"}, Error},
        {{"-"}, Error},
        {{""}, Error},
        {{"-mapgen", "extra"}, Error},
        {{"-tilegen", "--width2"}, Error},
        {{"--HEADLESS", "--base", "B", "--script", "S"}, Error},
        {{"-mapgen", "--headless", "--base", "B", "--script", "S"}, Error},
        // The headless run: its options in pairs, a program folder and a script always.
        {{"--headless", "--base", "B", "--script", "S"}, Headless},
        {{"--headless"}, Error},
        {{"--headless", "--base", "B"}, Error},
        {{"--headless", "--script", "S"}, Error},
        {{"--headless", "--base", "B", "--script"}, Error},
        {{"--headless", "--base", "B", "--script", "S", "--nonsense", "x"}, Error},
        {{"--headless", "--base", "B", "--script", "S", "-mapgen", "x"}, Error},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read_Command_Line(c.Args).Kind, c.Kind) << ::testing::PrintToString(c.Args);
}

TEST(Murkrun_Command_Line, TheHeadlessRunTakesItsOptionsAndAWholeSeed) {
    const TCommand_Line line =
        Read_Command_Line({"--headless", "--script", "S", "--dump-dir", "D", "--base", "B", "--seed", "42"});
    ASSERT_EQ(line.Kind, TRun_Kind::Headless);
    EXPECT_EQ(line.Base, "B");
    EXPECT_EQ(line.Script, "S");
    EXPECT_EQ(line.Dump_Dir, "D");
    EXPECT_EQ(line.Seed, 42u);
    EXPECT_EQ(Read_Command_Line({"--headless", "--base", "B", "--script", "S"}).Seed, 1u);

    const struct {
        const char* Seed;
        bool Taken;
        uint64_t Value;
    } seeds[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"18446744073709551615", true, UINT64_MAX},
        {"18446744073709551616", false, 0},
        // A seed read after one out of range is not refused for that one's sake.
        {"12", true, 12},
        {"-3", false, 0},
        {" -3", false, 0},
        {" 7", false, 0},
        {"+7", false, 0},
        {"7x", false, 0},
        {"", false, 0},
    };
    for (const auto& s : seeds) {
        const TCommand_Line seeded =
            Read_Command_Line({"--headless", "--base", "B", "--script", "S", "--seed", s.Seed});
        EXPECT_EQ(seeded.Kind, s.Taken ? TRun_Kind::Headless : TRun_Kind::Usage_Error) << s.Seed;
        if (s.Taken) {
            EXPECT_EQ(seeded.Seed, s.Value) << s.Seed;
        }
    }
}

} // namespace
