// Every text of the shipped data that the game screen draws into a fixed box is measured with SDL2_ttf and
// the face the game resolves for its text styles from the program folder, and must fit: terrain texts and
// lock lines, drawn unwrapped from x 580 in the information panel, end inside the panel's dark well, where
// the interface picture's frame begins (the first column right of them that is not the well's colour, read
// from the shipped picture: a text that merely stays on the screen still runs over the frame); a creature's
// name and description fit 211 x 80;
// item names (with the modifier and unique names they can carry) and spells with their descriptions fit
// 221 x 80; a quest's description fits the journal's line of 210 x 54. Skipped where SDL2_ttf cannot start.
#include "platform/sdl/SdlBackends.h"

#include "core/data/DataFileLoader.h"
#include "core/data/GlobalFuncs.h"
#include "media/DisplayFont.h"
#include "media/DisplayGxFont.h"
#include "media/GfxDevice.h"
#include "tests/support/FrameReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TRecord = std::map<std::string, std::string>;

class TRecord_Collector : public TData_File_Loader {
public:
    using TData_File_Loader::TData_File_Loader;
    std::vector<TRecord> Records;

protected:
    void Process_Record(int32_t) override {
        Records.emplace_back();
        for (const TData_Field& field : Current_Fields()) Records.back()[field.Name] = field.Value;
    }
};

std::vector<TRecord> Records_Of(const fs::path& file) {
    TRecord_Collector collector(file.string());
    collector.Execute_Load();
    return collector.Records;
}

// Files of the program folder whose name ends with the suffix, the shared ones first.
std::vector<fs::path> Files_Ending(const fs::path& base, const std::string& suffix) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(base)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Get(const TRecord& r, const std::string& key) {
    auto it = r.find(key);
    return it == r.end() ? std::string() : it->second;
}

// A comma list of names, each trimmed.
std::set<std::string> Name_Set(const std::string& list) {
    std::set<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) names.insert(name);
    }
    return names;
}

// The first column right of x on row y of the interface picture whose colour differs by more than 24 in a
// channel from the column at x: where the information panel's well ends; 800 when the row holds no edge, 0
// when the picture cannot be read.
int32_t Well_Edge(const fs::path& picture, int32_t x, int32_t y) {
    std::ifstream in(picture, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TFrame frame;
    if (!Read_Frame_Bmp(bytes, frame) || frame.Width != 800 || y >= frame.Height) return 0;
    const auto pixel = [&frame, y](int32_t column) {
        return frame.Bgr.begin() + (std::ptrdiff_t(y) * frame.Width + column) * 3;
    };
    for (int32_t c = x + 1; c < frame.Width; ++c)
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(pixel(c)[k]) - int(pixel(x)[k])) > 24) return c;
    return frame.Width;
}

// What is drawn and where: one unwrapped line from x 580 that must end inside the information panel's well,
// or a title in style 3 and a description in style 1 wrapped into width x height, or a quest's description
// in style 1.
struct TShown {
    std::string Where;
    enum { Line, Heading, Journal } Kind;
    std::string Title, Description;
    int32_t Width = 0, Height = 0;
};

class TText_Fit : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Saved_Base = Base_Folder();
    }
    void TearDown() override {
        Free_External_Resources();
        Gx_Shutdown();
        plat::Install_Text_Backend(nullptr);
        Set_Base_Folder(Saved_Base);
    }

    // The height the wrapped text takes without a limit, or -1 when one of its words is wider than the
    // line (it would be cut inside the word).
    static int32_t Wrapped_Height(int32_t style, int32_t width, const std::string& text) {
        Set_Font(style);
        std::stringstream words(text);
        for (std::string word; words >> word;)
            if (plat::Text_Backend().Measure(Style_Font(style)->Handle, word) > width) return -1;
        return Draw_Text_Wrapped(0, 0, width, 100000, text);
    }

    // Empty when the text fits, else what overflows and by how many pixels. A line's pixels run from x 580
    // up to the column before 580 + its width; the well's last column is the one before edge.
    static std::string Overflow(const TShown& s, int32_t edge) {
        if (s.Kind == TShown::Line) {
            const int32_t end = 580 + plat::Text_Backend().Measure(Style_Font(1)->Handle, s.Title);
            return end <= edge ? std::string()
                               : "ends at x " + std::to_string(end - 1) + ", " + std::to_string(end - edge) +
                                     " px past the panel's edge at " + std::to_string(edge);
        }
        const int32_t title = s.Kind == TShown::Heading ? Wrapped_Height(3, s.Width, s.Title) : 0;
        const int32_t text = s.Description.empty() ? 0 : Wrapped_Height(1, s.Width, s.Description);
        if (title < 0 || text < 0) return "a word is wider than " + std::to_string(s.Width) + " px";
        const int32_t height = title + text;
        return height <= s.Height
                   ? std::string()
                   : std::to_string(height) + " px high, " + std::to_string(height - s.Height) + " px over " +
                         std::to_string(s.Height);
    }

    std::string Saved_Base;
};

std::vector<TShown> Shipped_Texts(const fs::path& base) {
    std::vector<TShown> shown;
    const auto where = [&](const fs::path& file, const std::string& what) {
        return fs::relative(file, base).string() + ": " + what;
    };
    // Terrain texts and the lock lines of their key groups.
    for (const fs::path& file : Files_Ending(base, "_Terrain.txt"))
        for (const TRecord& r : Records_Of(file)) {
            const std::string text = Get(r, "Description");
            if (!text.empty()) shown.push_back({where(file, text), TShown::Line, text, "", 0, 0});
            for (const auto& [key, value] : r)
                if (key.rfind("Locked Key Group", 0) == 0 && key.size() > 5 &&
                    key.compare(key.size() - 5, 5, " Name") == 0 && !value.empty()) {
                    const std::string lock = "Заперто (требует " + value + ")    ";
                    shown.push_back({where(file, lock), TShown::Line, lock, "", 0, 0});
                }
        }
    // Creatures, and the group leaders with their titles.
    std::map<std::string, std::string> descriptions;
    for (const fs::path& file : Files_Ending(base, "MonsterClasses.txt"))
        for (const TRecord& r : Records_Of(file)) {
            descriptions[Get(r, "Name")] = Get(r, "Description");
            shown.push_back({where(file, Get(r, "Name")), TShown::Heading, Get(r, "Name"),
                             Get(r, "Description"), 211, 80});
        }
    for (const fs::path& file : Files_Ending(base, "MonsterGroups.txt"))
        for (const TRecord& r : Records_Of(file)) {
            const std::string leader = Get(r, "Group Monster 1 Class Name");
            std::string name = leader;
            if (!Get(r, "Leader Name Prefix").empty()) name = Get(r, "Leader Name Prefix") + " " + name;
            if (!Get(r, "Leader Name Suffix").empty()) name += " " + Get(r, "Leader Name Suffix");
            shown.push_back({where(file, name), TShown::Heading, name, descriptions[leader], 211, 80});
        }
    // Spells, and the scrolls that carry them.
    std::map<std::string, std::string> spells;
    for (const fs::path& file : Files_Ending(base, "Spells.txt"))
        for (const TRecord& r : Records_Of(file)) {
            spells[Get(r, "Name")] = Get(r, "Description");
            shown.push_back({where(file, Get(r, "Name")), TShown::Heading, Get(r, "Name"),
                             Get(r, "Description"), 221, 80});
        }
    // Items, with every modifier that can join their name and every unique name.
    std::vector<TRecord> modifiers;
    std::vector<std::string> unique_names;
    for (const fs::path& file : Files_Ending(base, "ItemModifiers.txt")) {
        const std::vector<TRecord> records = Records_Of(file);
        modifiers.insert(modifiers.end(), records.begin() + std::min<size_t>(1, records.size()),
                         records.end());
    }
    for (const fs::path& file : Files_Ending(base, "UniqueItemNames.txt"))
        for (const TRecord& r : Records_Of(file))
            for (const auto& [key, value] : r)
                if (key.rfind("Name ", 0) == 0) unique_names.push_back(value);
    for (const fs::path& file : Files_Ending(base, "ItemClasses.txt"))
        for (const TRecord& r : Records_Of(file)) {
            const std::string name = Get(r, "Name"), type = Get(r, "Type");
            if (type == "Scroll" && spells.count(Get(r, "Spell 1 Name"))) {
                const std::string title = "   Свиток " + Get(r, "Spell 1 Name");
                shown.push_back(
                    {where(file, title), TShown::Heading, title, spells[Get(r, "Spell 1 Name")], 221, 80});
                continue;
            }
            shown.push_back({where(file, name), TShown::Heading, name, "", 221, 80});
            bool magic = false;
            for (const TRecord& m : modifiers) {
                if (!Name_Set(Get(m, "Item Types")).count(type)) continue;
                magic = true;
                const std::string joined = Get(m, "Modifier Type") == "Prefix"
                                               ? Get(m, "Description") + " " + name
                                               : name + " " + Get(m, "Description");
                shown.push_back({where(file, joined), TShown::Heading, joined, "", 221, 80});
            }
            for (const std::string& unique : unique_names)
                if (magic)
                    shown.push_back({where(file, unique + " " + name), TShown::Heading, unique + " " + name,
                                     "", 221, 80});
        }
    // Quests in the journal.
    for (const fs::path& file : Files_Ending(base, "Quests.txt"))
        for (const TRecord& r : Records_Of(file))
            shown.push_back(
                {where(file, Get(r, "Name")), TShown::Journal, "", Get(r, "Description"), 210, 54});
    return shown;
}

TEST_F(TText_Fit, EveryShippedTextFitsItsBox) {
    auto text = plat::Make_Sdl_Text();
    if (!text) GTEST_SKIP() << "SDL2_ttf cannot start here";
    plat::Install_Text_Backend(std::move(text));
    const fs::path base = fs::path(MURK_RUNTIME_DIR);
    Set_Base_Folder(base.string()); // the game's font files are looked for where the game looks
    Load_External_Resources();
    Gx_Dd_Setup(800, 600, 32, Gx_Flag_Flip_Chain);
    ASSERT_EQ(gx_vbinit(), 0);
    gx_vbdepth(32);
    const int32_t page = gx_vballoc(800, 600);
    Begin_Text(page);

    // The row of the terrain text: its bottom at y 32, so the letters stand on rows above it.
    const int32_t edge = Well_Edge(base / "Pictures" / "SysPics" / "MainUI.bmp", 580, 26);
    ASSERT_GT(edge, 700);
    ASSERT_LT(edge, 800);
    const std::vector<TShown> shown = Shipped_Texts(base);
    std::map<int, int> kinds;
    std::vector<std::string> overflows;
    for (const TShown& s : shown) {
        ++kinds[s.Kind];
        if (const std::string o = Overflow(s, edge); !o.empty()) overflows.push_back(s.Where + " -> " + o);
    }
    End_Text(page);
    // Every kind of text was found in the shipped data (a renamed file would otherwise pass unnoticed).
    EXPECT_GT(kinds[TShown::Line], 50);
    EXPECT_GT(kinds[TShown::Heading], 100);
    EXPECT_GE(kinds[TShown::Journal], 2);
    std::string report;
    for (const std::string& o : overflows) report += "\n  " + o;
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts leave their boxes:" << report;
}

// The measure itself: a line that ends past the panel's edge and a heading taller than its box are reported
// with the pixels they overflow by; a word wider than the line is reported as such. The edge is read from
// the picture: the first column that differs from the well.
TEST_F(TText_Fit, OverflowIsMeasuredInPixels) {
    auto text = plat::Make_Sdl_Text();
    if (!text) GTEST_SKIP() << "SDL2_ttf cannot start here";
    plat::Install_Text_Backend(std::move(text));
    Set_Base_Folder(MURK_RUNTIME_DIR);
    Load_External_Resources();
    Gx_Dd_Setup(800, 600, 32, Gx_Flag_Flip_Chain);
    ASSERT_EQ(gx_vbinit(), 0);
    gx_vbdepth(32);
    const int32_t page = gx_vballoc(800, 600);
    Begin_Text(page);
    const int32_t one = plat::Text_Backend().Measure(Style_Font(1)->Handle, "ш");
    ASSERT_GT(one, 2);
    const int32_t edge = 790;
    const int32_t fit = (edge - 580) / one; // letters that end before the edge
    std::string s_fit, s_over;
    for (int32_t i = 0; i < fit; ++i) s_fit += "ш";
    s_over = s_fit + "шш";
    const int32_t over = 580 + plat::Text_Backend().Measure(Style_Font(1)->Handle, s_over) - edge;
    ASSERT_GT(over, 0);
    const int32_t fit_width = plat::Text_Backend().Measure(Style_Font(1)->Handle, s_fit);
    const std::string many_words =
        "слово слово слово слово слово слово слово слово слово слово слово слово слово "
        "слово слово слово слово слово слово слово слово слово слово слово слово";
    const struct TCase {
        TShown Shown;
        std::string Expected;
    } cases[] = {
        {{"fits", TShown::Line, s_fit, "", 0, 0}, ""},
        {{"over", TShown::Line, s_over, "", 0, 0}, std::to_string(over) + " px past the panel's edge at 790"},
        {{"short", TShown::Heading, "Кот", "Серый.", 211, 80}, ""},
        {{"tall", TShown::Heading, "Кот", many_words, 211, 80}, " px over 80"},
        {{"long word", TShown::Heading, s_over + s_over, "", 221, 80}, "a word is wider than 221 px"},
        {{"journal", TShown::Journal, "", many_words, 210, 54}, " px over 54"},
    };
    for (const TCase& c : cases) {
        const std::string o = Overflow(c.Shown, edge);
        if (c.Expected.empty())
            EXPECT_EQ(o, "") << c.Shown.Where;
        else
            EXPECT_NE(o.find(c.Expected), std::string::npos) << c.Shown.Where << ": " << o;
    }
    // A line whose last pixel is the column before the edge fits; one pixel further is over.
    EXPECT_EQ(Overflow({"to the edge", TShown::Line, s_fit, "", 0, 0}, 580 + fit_width), "");
    EXPECT_NE(Overflow({"one past", TShown::Line, s_fit, "", 0, 0}, 580 + fit_width - 1), "");
    End_Text(page);
}

// The well's edge is found in a picture: the first column that differs from the starting one on the row.
TEST_F(TText_Fit, ThePanelsEdgeIsReadFromThePicture) {
    TFrame frame;
    frame.Width = 800;
    frame.Height = 2;
    frame.Bgr.assign(800 * 2 * 3, 20);
    for (int32_t x = 700; x < 800; ++x) frame.Bgr[(800 + x) * 3 + 1] = 100; // row 1 from x 700: green
    for (int32_t x = 650; x < 800; ++x) frame.Bgr[x * 3 + 2] = 40;          // row 0 from x 650: a little red
    const fs::path file = fs::path(testing::TempDir()) / "well_edge.bmp";
    ASSERT_TRUE(Write_Frame_Bmp(frame, file.string()));
    EXPECT_EQ(Well_Edge(file, 580, 1), 700);
    EXPECT_EQ(Well_Edge(file, 580, 0), 800); // 20 of difference is the well's own grain
    EXPECT_EQ(Well_Edge(file, 701, 1), 800);
    EXPECT_EQ(Well_Edge(fs::path(testing::TempDir()) / "no_such.bmp", 580, 1), 0);
}

} // namespace
