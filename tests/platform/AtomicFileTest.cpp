// Whole files replaced in one step: the target holds the old bytes or all of the new ones, whatever step
// fails; the temporary file never survives a failure and is never an existing file or link; a name that
// differs only in letter case is the same file.
#include "platform/FileOps.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct TFault_Guard {
    ~TFault_Guard() { plat::Set_Write_Fault(std::nullopt); }
};

TEST(AtomicFile, ReplacesWholeOrNotAtAll) {
    TTemp_Folder folder;
    const std::string target = folder.Write("Game/Module.mod", "old bytes");
    std::string error;
    // The name asked for differs in letter case: the existing file is replaced, no second file appears.
    ASSERT_TRUE(plat::Write_File_Atomically(folder.File("game/module.mod"), std::string("new"), error))
        << error;
    EXPECT_EQ(folder.Read("Game/Module.mod"), "new");
    EXPECT_EQ(Entries(folder.File("Game")), std::vector<std::string>{"Module.mod"});
    ASSERT_TRUE(plat::Write_File_Atomically(folder.File("Game/1.map"), std::string(""), error));
    EXPECT_EQ(folder.Read("Game/1.map"), "");

    TFault_Guard guard;
    const std::string bytes(70000, 'x');
    const struct {
        plat::TWrite_Step Step;
        size_t At_Byte;
    } faults[] = {{plat::TWrite_Step::Write, 0},     {plat::TWrite_Step::Write, 35000},
                  {plat::TWrite_Step::Write, 69999}, {plat::TWrite_Step::Sync, 0},
                  {plat::TWrite_Step::Close, 0},     {plat::TWrite_Step::Rename, 0}};
    for (const auto& f : faults) {
        plat::Set_Write_Fault(plat::TWrite_Fault{"Module.mod", f.Step, f.At_Byte});
        error.clear();
        EXPECT_FALSE(plat::Write_File_Atomically(target, bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(folder.Read("Game/Module.mod"), "new");
        EXPECT_EQ(Entries(folder.File("Game")), (std::vector<std::string>{"1.map", "Module.mod"}));
    }
    // A fault for another file leaves this one alone.
    plat::Set_Write_Fault(plat::TWrite_Fault{"other.dat", plat::TWrite_Step::Write, 0});
    EXPECT_TRUE(plat::Write_File_Atomically(target, bytes, error));
    EXPECT_EQ(folder.Read("Game/Module.mod"), bytes);

    // A missing folder is an error, not a new folder.
    EXPECT_FALSE(plat::Write_File_Atomically(folder.File("Nowhere/x.dat"), bytes, error));
    EXPECT_FALSE(fs::exists(folder.File("Nowhere")));
}

TEST(AtomicFile, APlantedTemporaryNameIsNeverWrittenThrough) {
    TTemp_Folder folder;
    const std::string victim = folder.Write("victim.txt", "keep me");
    folder.Make_Folder("Game");
    const std::string target = folder.File("Game/game.id");
    for (int attempt = 0; attempt < 3; ++attempt)
        fs::create_symlink(victim, plat::Temporary_Name(target, attempt));
    std::string error;
    ASSERT_TRUE(plat::Write_File_Atomically(target, std::string("saved"), error)) << error;
    EXPECT_EQ(folder.Read("victim.txt"), "keep me");
    EXPECT_EQ(folder.Read("Game/game.id"), "saved");
    EXPECT_TRUE(fs::is_symlink(plat::Temporary_Name(target, 0)));
}

TEST(AtomicFile, RegularFilesOnlyAndNoLinksFollowed) {
    TTemp_Folder folder;
    folder.Write("Slot/b.map", "b");
    folder.Write("Slot/a.id", "a");
    folder.Write("Slot/Sub/c.txt", "c");
    const std::string outside = folder.Write("outside.txt", "secret");
    fs::create_symlink(outside, folder.File("Slot/link.txt"));
    EXPECT_EQ(plat::List_Regular_Files(folder.File("slot")), (std::vector<std::string>{"a.id", "b.map"}));
    // A copy reads regular files only: never through a link, never a folder.
    std::string error;
    EXPECT_TRUE(plat::Copy_File_Atomically(folder.File("Slot/a.id"), folder.File("a.copy"), error));
    EXPECT_EQ(folder.Read("a.copy"), "a");
    EXPECT_FALSE(plat::Copy_File_Atomically(folder.File("Slot/link.txt"), folder.File("link.copy"), error));
    EXPECT_FALSE(plat::Copy_File_Atomically(folder.File("Slot/Sub"), folder.File("sub.copy"), error));
    EXPECT_FALSE(fs::exists(folder.File("link.copy")));
    EXPECT_FALSE(plat::Is_Real_Folder(folder.File("Slot/link.txt")));

    // Removing a tree removes links inside, never what they point to.
    fs::create_symlink(folder.File("Slot"), folder.File("Slot/Sub/back"));
    EXPECT_TRUE(plat::Remove_Tree(folder.File("Slot/")));
    EXPECT_FALSE(fs::exists(folder.File("Slot")));
    EXPECT_EQ(folder.Read("outside.txt"), "secret");
}

TEST(AtomicFile, CopiesInPiecesByteForByte) {
    TTemp_Folder folder;
    // Three whole pieces and part of a fourth, no two pieces alike.
    std::string bytes(3 * plat::Copy_Piece_Size + 17, '\0');
    uint32_t seed = 12345;
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 24);
    }
    const std::string source = folder.Write("Slot/1.map", bytes);
    const std::string target = folder.Write("Game/1.map", "old");
    folder.Write("Slot/empty.id", "");
    std::string error;
    ASSERT_TRUE(plat::Copy_File_Atomically(source, target, error)) << error;
    EXPECT_TRUE(folder.Read("Game/1.map") == bytes);
    ASSERT_TRUE(
        plat::Copy_File_Atomically(folder.File("Slot/empty.id"), folder.File("Game/empty.id"), error));
    EXPECT_EQ(folder.Read("Game/empty.id"), "");

    // A write that fails in any piece leaves the old file and no temporary one.
    TFault_Guard guard;
    folder.Write("Game/1.map", "old");
    for (size_t at : {size_t{0}, plat::Copy_Piece_Size - 1, plat::Copy_Piece_Size,
                      2 * plat::Copy_Piece_Size + 5, bytes.size() - 1}) {
        SCOPED_TRACE(at);
        plat::Set_Write_Fault(plat::TWrite_Fault{"Game/1.map", plat::TWrite_Step::Write, at});
        EXPECT_FALSE(plat::Copy_File_Atomically(source, target, error));
        EXPECT_EQ(folder.Read("Game/1.map"), "old");
        EXPECT_EQ(Entries(folder.File("Game")), (std::vector<std::string>{"1.map", "empty.id"}));
    }
    plat::Set_Write_Fault(std::nullopt);

    // Only a regular file that is not a link is copied; a missing source changes nothing.
    fs::create_symlink(source, folder.File("Slot/link.map"));
    EXPECT_FALSE(plat::Copy_File_Atomically(folder.File("Slot/link.map"), target, error));
    EXPECT_FALSE(plat::Copy_File_Atomically(folder.File("Slot"), target, error));
    EXPECT_FALSE(plat::Copy_File_Atomically(folder.File("Slot/none.map"), target, error));
    EXPECT_EQ(folder.Read("Game/1.map"), "old");
    EXPECT_EQ(Entries(folder.File("Game")), (std::vector<std::string>{"1.map", "empty.id"}));
}

} // namespace
