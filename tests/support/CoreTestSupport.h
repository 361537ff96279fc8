// Scaffolding shared by the world model's tests: a program folder of its own for each test, a recorder
// behind each of the world model's sinks, literal data files, and a fake record for sub-record readers.
#pragma once

#include "core/data/DataFileLoader.h"
#include "core/seams/BusyCursorSeam.h"
#include "core/seams/DisplayFlagSeam.h"
#include "core/seams/Messages.h"
#include "core/seams/ProgressSeam.h"
#include "core/seams/SoundSeam.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Each test gets a temporary program folder (base), fresh path settings, a recorder behind the message,
// sound, progress, busy cursor and display flag sinks, the game profile and a seeded generator; everything
// is put back afterwards. A test that wants another sink installs it over the recorder.
class TProgram_Folder_Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TTemp_Folder Folder;
    std::shared_ptr<TRecording_Message_Sink> Messages;
    std::shared_ptr<TRecording_Sound_Sink> Sounds;
    std::shared_ptr<TRecording_Progress_Sink> Progress;
    std::shared_ptr<TRecording_Busy_Cursor_Sink> Cursor;
    std::shared_ptr<TRecording_Display_Flag_Sink> Display_Flags;

private:
    std::string Saved_Base;
};

// The program-wide objects of the world model a test may have loaded or installed (the player reference,
// the module, the map, the game options, the class table, the master spells, the display effects), freed
// however the test ends: a fixture's member, or the first line of a test body.
class TWorld_Globals_Scope {
public:
    TWorld_Globals_Scope() = default;
    ~TWorld_Globals_Scope();
    TWorld_Globals_Scope(const TWorld_Globals_Scope&) = delete;
    TWorld_Globals_Scope& operator=(const TWorld_Globals_Scope&) = delete;
};

// A record as key/value pairs in line order.
using TKeys = std::vector<std::pair<std::string, std::string>>;

// The keys with changes applied: a key present is replaced, "<drop>" removes it, a new key is appended.
TKeys With(TKeys keys, const TKeys& changes);

// A data file of the records, each record separated by one blank line, ending with "*END*" (CR LF lines).
std::string Data_File_Text(const std::vector<TKeys>& records, const std::string& title = "Test data");
// A floor terrain record with every key a terrain record needs: the name, id and first picture given, open
// (or closed) to walking, flying and sight, everything else 0, "None" or empty.
TKeys Terrain_Keys(const std::string& name, const std::string& id, const std::string& picture, bool open);
// A terrain file of two records, a floor (id 1) and a wall (id 2), with every key a terrain record needs.
std::string Floor_And_Wall_Terrain_File();

// Every field of every record of a data file, in file order (nothing when the file is missing).
class TField_Collector : public TData_File_Loader {
public:
    using TData_File_Loader::TData_File_Loader;
    std::vector<TData_Field> Fields;

protected:
    void Process_Record(int32_t) override {
        Fields.insert(Fields.end(), Current_Fields().begin(), Current_Fields().end());
    }
};

// The fields of one record as a sub-record reader sees them; every report is kept as one line
// ("missing <field>" or "invalid <field> = '<value>'").
struct TFake_Record {
    std::map<std::string, std::string> Fields;
    std::vector<std::string> Errors;
    TField_Reader Reader();
};

// Loads a display-effect table whose effect n is names[n - 1] (Frames effects) from a file written into
// the folder's "Data/Effects.txt"; the path settings must point at that folder.
void Install_Test_Display_Effects(const TTemp_Folder& folder, const std::vector<std::string>& names);
