// The developer screens driven as the window drives them: switches, the view's picking and limits,
// painting, memory slots, saving and loading tiles, the file chooser, and the map generator's overview,
// module choice and generation.
#include "core/seams/DisplaySeam.h"
#include "core/seams/Messages.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassMonster.h"
#include "generation/RndDigTileMap.h"
#include "platform/FileOps.h"
#include "tests/ui/devtools/DevScreenFixture.h"
#include "ui/devtools/DCDevScreen.h"
#include "ui/devtools/DCDlgMapGen.h"
#include "ui/devtools/DCDlgSelectFile.h"
#include "ui/devtools/DCDlgTileGen.h"
#include "ui/dialogs/DCDlgSelectModule.h"
#include "ui/screen/DCGameScreen.h"
#include "ui/widgets/DCList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The generator's switch wins over the tile editor's whatever their order, letters may be in any
// case, and only a single leading dash counts: a bare word, a slash, a double dash, an extra
// letter, a missing "2" or one changed letter leaves the switch unset.
TEST(Dev_Screen_Switches, DashAndWordInAnyCaseAndTheGeneratorWins) {
    // Each case gives the program arguments, the screen Dev_Screen_Of must pick, and whether the
    // width and height doubling switches are set.
    const struct {
        std::vector<std::string> Arguments;
        TDev_Screen Screen;
        bool Width_2, Height_2;
    } cases[] = {
        {{}, TDev_Screen::None, false, false},
        {{"-MapGen"}, TDev_Screen::Map_Gen, false, false},
        {{"-tilegen", "-MAPGEN"}, TDev_Screen::Map_Gen, false, false},
        {{"-TileGen", "-Width2"}, TDev_Screen::Tile_Gen, true, false},
        {{"-tilegen", "-HEIGHT2"}, TDev_Screen::Tile_Gen, false, true},
        {{"tilegen", "/tilegen", "-tilegens", "--tilegen", "-width"}, TDev_Screen::None, false, false},
        {{"-xilegen", "-napgen", "-qidth2", "-beight2"}, TDev_Screen::None, false, false},
    };
    for (const auto& c : cases) {
        // The switches are parsed once per case from that case's own arguments, so no case sees
        // another's.
        const TDev_Screen_Switches switches = Dev_Screen_Switches(c.Arguments);
        EXPECT_EQ(Dev_Screen_Of(switches), c.Screen) << ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(switches.Width_2, c.Width_2) << ::testing::PrintToString(c.Arguments);
        EXPECT_EQ(switches.Height_2, c.Height_2) << ::testing::PrintToString(c.Arguments);
    }
}

// Where each control of the two screens sits on the 800 x 600 picture: x, y from the corner, width, height.
TEST_F(TDev_Screen_Test, TheControlsSitOnThePicture) {
    using TRect = std::vector<int32_t>;
    // Maps each direct child's name to its rectangle relative to the screen's corner. Children are
    // numbered from 1, and a later child with the same name would replace an earlier one in the
    // map.
    const auto layout = [](const TDisplay_Class& d) {
        std::map<std::string, TRect> rects;
        for (int32_t n = 1; n <= d.Child_Count(); ++n) {
            const TDisplay_Class& c = *d.Child(n);
            rects[c.Name] = {c.Left - d.Left, c.Top - d.Top, c.Width, c.Height};
        }
        return rects;
    };
    TDC_Dlg_TileGen tiles;
    Open(tiles, "Dlg TileGen");
    // The tile editor has two lists in the top corners, four buttons in two 38-pixel rows at 509
    // and 552 on the left and right, and the close button.
    EXPECT_EQ(layout(tiles), (std::map<std::string, TRect>{{"Close Button", {770, 566, 23, 23}},
                                                           {"File List", {10, 10, 220, 200}},
                                                           {"Terrain List", {570, 10, 220, 200}},
                                                           {"Button Load Terrain", {10, 552, 200, 38}},
                                                           {"Button Choose Module", {10, 509, 200, 38}},
                                                           {"Button Load Tile", {566, 509, 200, 38}},
                                                           {"Button Save Tile", {566, 552, 200, 38}}}));
    TDC_Dlg_MapGen maps;
    Open(maps, "Dlg MapGen");
    // The generator has one list and two buttons on the same rows as the editor's, and its close
    // button sits 4 pixels lower, at 570.
    EXPECT_EQ(layout(maps), (std::map<std::string, TRect>{{"Close Button", {770, 570, 23, 23}},
                                                          {"File List", {10, 10, 200, 200}},
                                                          {"Button Choose Module", {10, 509, 200, 38}},
                                                          {"Button Generate", {10, 552, 200, 38}}}));
    // The file lists take 16 lines, the terrain list a picture's height a line.
    EXPECT_EQ(std::vector<int32_t>({tiles.File_List().Line_Height, tiles.Terrain_List().Line_Height,
                                    maps.File_List().Line_Height}),
              std::vector<int32_t>({12, 54, 12}));
    // Every control, down to the lists' scroll buttons, lies whole on the screen, where the mouse reaches it.
    std::function<void(const TDisplay_Class&)> on_screen = [&](const TDisplay_Class& c) {
        // The check uses page coordinates against the 800 x 600 picture, so it also needs the
        // screens opened at or near the page corner: the editor's close button already reaches
        // 793.
        EXPECT_TRUE(c.Left >= 0 && c.Top >= 0 && c.Left + c.Width <= 800 && c.Top + c.Height <= 600)
            << c.Name << " at " << c.Left << "," << c.Top << " " << c.Width << " x " << c.Height;
        // The check recurses through every level, so the lists' own scroll buttons are checked and
        // not only the screen's direct children.
        for (int32_t n = 1; n <= c.Child_Count(); ++n) on_screen(*c.Child(n));
    };
    on_screen(tiles);
    on_screen(maps);
    // A press on the down button's rightmost column turns the terrain list's page.
    for (int32_t n = 1; n <= 9; ++n) tiles.Terrain_List().Add("T" + std::to_string(n));
    // Nine lines of 54 pixels overflow the 200-pixel list, so the down button has a page to turn.
    const TDC_Button& down = tiles.Terrain_List().Button_Down;
    // The press lands on the last column inside the button, Width - 1, where an edge that is off
    // by one would miss it. The expected top index 4 is three lines past the first.
    Click(down.Left + down.Width - 1, down.Top + down.Height / 2);
    EXPECT_EQ(tiles.Terrain_List().Get_Top_Index(), 4);
}

// Opens the tile editor with chosen switches and drives it by page points over squares, by named
// buttons and through written tile files.
class TTile_Gen_Test : public TDev_Screen_Test {
protected:
    // The arguments are installed before the dialog is made and opened, so the screen has the
    // switches from the start. The returned pointer keeps the dialog alive for the whole test.
    std::unique_ptr<TDC_Dlg_TileGen> Open_Tile_Gen(std::vector<std::string> arguments = {}) {
        Set_Program_Arguments(std::move(arguments));
        auto dialog = std::make_unique<TDC_Dlg_TileGen>();
        Open(*dialog, "Dlg TileGen");
        return dialog;
    }
    // A press and release on the square's cell, with the buttons' shift bits a window would add.
    void Press_Square(const TDC_Dlg_TileGen& d, int32_t map_x, int32_t map_y, int32_t button,
                      int32_t shift = 0) {
        int32_t x = 0, y = 0;
        // A fatal assertion in this helper returns only from the helper, so the test goes on with
        // the failure recorded.
        ASSERT_TRUE(Square_Point(map_x, map_y, d.View_X(), d.View_Y(), x, y));
        // The down message carries the pressed button's shift bit as a window reports it:
        // Shift_Left for the left button and Shift_Right for any other. The up message carries the
        // shift without that bit, since the button is being released.
        Root.MouseDown(
            button, shift | (button == plat::Mouse_Button_Left ? plat::Shift_Left : plat::Shift_Right), x, y);
        Root.MouseUp(button, shift, x, y, false);
    }
    // Only a move is sent, so whether it paints or erases rests on the button bits in shift. A
    // move with no bits changes nothing.
    void Drag_Over(const TDC_Dlg_TileGen& d, int32_t map_x, int32_t map_y, int32_t shift) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(Square_Point(map_x, map_y, d.View_X(), d.View_Y(), x, y));
        Root.MouseMove(shift, x, y);
    }
    // Clicks 5 pixels in from the named child's corner, and the first match wins. A name that no
    // child carries is a non-fatal failure rather than a click somewhere else.
    void Click_Button(const TDC_Dlg_TileGen& d, const std::string& name) {
        for (int32_t n = 1; n <= d.Child_Count(); ++n)
            if (d.Child(n)->Name == name) return Click(d.Child(n)->Left + 5, d.Child(n)->Top + 5);
        ADD_FAILURE() << "no " << name;
    }
    // The value of the key's line in a written tile file.
    static std::string Value_Of(const std::string& text, const std::string& key) {
        // Tile files pad each key with spaces to 44 columns before ":= ", so "Tile Row 1" (10
        // characters) is followed by 34 spaces. The value runs to the end of its line, or to the
        // end of the text on a last line without a newline, because substr clamps the npos length.
        const std::string start = key + std::string(44 - key.size(), ' ') + ":= ";
        const size_t at = text.find(start);
        // No expected value equals this marker, so a missing key fails the comparison and shows a
        // readable value.
        if (at == std::string::npos) return "(missing)";
        const size_t from = at + start.size();
        return text.substr(from, text.find('\n', from) - from);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Folder.File(name)); }
};

// Over the middle of each cell's diamond the view answers the cell's square when it lies in the 15 x 15
// window and on the map, and nothing otherwise (the cells of the view's corners, past its edges, off the
// map).
TEST_F(TTile_Gen_Test, EverySquareOfTheWindowIsFoundUnderItsCellAndNoOther) {
    // Finds the centre of the tile mask as the mean of every mask pixel in one Map_Cell_Side
    // square, using integer division. That point, offset by a cell's corner, lies on that cell's
    // diamond.
    int64_t sum_x = 0, sum_y = 0, count = 0;
    for (int32_t px = 0; px < Map_Cell_Side; ++px)
        for (int32_t py = 0; py < Map_Cell_Side; ++py)
            if (Display_Object()->Is_Point_In_Tile_Mask(px, py)) sum_x += px, sum_y += py, ++count;
    // An empty mask would make the division below divide by zero, so the test stops here first.
    ASSERT_GT(count, 0);
    // Tests a window inside the map, one at the map's first square, and one at 185, 185, whose 15
    // x 15 window ends at square 199.
    for (const auto& [view_x, view_y] : {std::pair{12, 12}, std::pair{1, 1}, std::pair{185, 185}}) {
        int32_t found_in_window = 0;
        for (int32_t n = 1; n <= Game_View_Rows; ++n)
            for (int32_t i = 1; i <= Game_View_Columns; ++i) {
                int32_t map_x = 0, map_y = 0, left = 0, top = 0, found_x = 0, found_y = 0;
                // Returns false for cells that fall off the map. Their coordinates are then never
                // compared, because in_window requires on_map.
                const bool on_map = View_Cell_To_Map(i, n, view_x, view_y, map_x, map_y);
                View_Cell_Position(i, n, left, top);
                // The view shows more cells than the 15 x 15 window. Cells that are on the map but
                // outside the window, such as those in the view's corners, must answer nothing.
                const bool in_window = on_map && map_x >= view_x && map_x < view_x + 15 && map_y >= view_y &&
                                       map_y < view_y + 15;
                const int32_t x = left + static_cast<int32_t>(sum_x / count),
                              y = top + static_cast<int32_t>(sum_y / count);
                // ASSERT is used rather than EXPECT, so the first wrong cell ends the test instead
                // of a failure repeating for every later cell.
                ASSERT_EQ(Dev_View_Square_At(x, y, view_x, view_y, found_x, found_y), in_window)
                    << map_x << "," << map_y << " in the view at " << view_x << "," << view_y;
                if (!in_window) continue;
                EXPECT_EQ(std::pair(found_x, found_y), std::pair(map_x, map_y));
                ++found_in_window;
            }
        // 15 x 15 = 225, so every square of the window had a cell whose centre found it.
        EXPECT_EQ(found_in_window, 15 * 15);
        // The top corner of the view.
        int32_t found_x = 0, found_y = 0;
        // Page point 30, 150 lies in the view's top corner, outside every window square for all
        // three windows.
        EXPECT_FALSE(Dev_View_Square_At(30, 150, view_x, view_y, found_x, found_y));
    }
}

// The view draws each square of the window once, in its cell, and marks it seen; nothing else. A display
// object that suppresses drawing, or none at all, draws and finds nothing.
TEST_F(TTile_Gen_Test, TheViewDrawsTheWindowsSquaresInTheirCells) {
    // A single floor terrain with picture index 5 covers every square, so each drawn cell makes
    // the same call and only the positions and their order differ.
    Add_Terrains({"floor"});
    TTerrain& floor = *Current_Map()->Terrain_List.Terrain(1);
    floor.Picture_L1 = "floor.bmp";
    floor.Picture_Index_L1 = 5;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) Terrain_At(x, y) = 1;
    auto world = std::make_shared<TRecording_Display_Sink>();
    // The previous sink is kept and reinstalled at the end, so drawing after this test goes to it
    // again.
    const std::shared_ptr<TDisplay_Sink> before = Install_Display_Sink(world);
    // Lists seen squares in x-major order, which is also the order std::sort gives the window's
    // (x, y) pairs, so the two vectors compare directly.
    const auto seen = [] {
        std::vector<std::pair<int32_t, int32_t>> squares;
        for (int32_t x = 1; x <= Map_Width; ++x)
            for (int32_t y = 1; y <= Map_Height; ++y)
                if (Current_Map()->Get_Square(x, y)->Is_Seen()) squares.emplace_back(x, y);
        return squares;
    };
    for (const auto& [view_x, view_y] : {std::pair{12, 12}, std::pair{1, 1}, std::pair{185, 185}}) {
        SCOPED_TRACE(std::to_string(view_x) + "," + std::to_string(view_y));
        // Every seen mark is cleared before each window, so the marks counted come from this draw
        // alone.
        for (int32_t x = 1; x <= Map_Width; ++x)
            for (int32_t y = 1; y <= Map_Height; ++y) Current_Map()->Get_Square(x, y)->Set_Seen(false);
        TRecording_Display_Sink expected;
        std::vector<std::pair<int32_t, int32_t>> window;
        // Expected calls are built in the view's own order, row n outer and column i inner,
        // because the recorded calls must match in order as well as in number.
        for (int32_t n = 1; n <= Game_View_Rows; ++n)
            for (int32_t i = 1; i <= Game_View_Columns; ++i) {
                int32_t map_x = 0, map_y = 0, left = 0, top = 0;
                if (!View_Cell_To_Map(i, n, view_x, view_y, map_x, map_y) || map_x < view_x ||
                    map_x >= view_x + 15 || map_y < view_y || map_y >= view_y + 15)
                    continue;
                View_Cell_Position(i, n, left, top);
                // Each expected call has the same first argument 0 as the draw below, the cell's
                // corner, and picture index 5 from the floor terrain.
                expected.Draw_Terrain_Tile(0, left, top, 5);
                window.emplace_back(map_x, map_y);
            }
        std::sort(window.begin(), window.end());
        world->Calls.clear();
        Draw_Dev_View(0, view_x, view_y);
        EXPECT_EQ(world->Calls, expected.Calls);
        EXPECT_EQ(seen(), window);
    }
    // The flag is restored right after the draw, so the rest of the test and the fixture draw
    // normally.
    Display_Object()->Drawing_Suppressed = 1;
    world->Calls.clear();
    Draw_Dev_View(0, 50, 50);
    Display_Object()->Drawing_Suppressed = 0;
    EXPECT_TRUE(world->Calls.empty());
    // Square 50, 50 lies in the 50, 50 window, so it would have been marked seen had the view
    // drawn.
    EXPECT_FALSE(Current_Map()->Get_Square(50, 50)->Is_Seen());
    Install_Display_Sink(before);
}

TEST_F(TTile_Gen_Test, TheViewStaysOnTheArea) {
    // Each case gives the switches, the arrow key pressed 20 times, and where the view's corner
    // stops.
    const struct {
        std::vector<std::string> Arguments;
        uint16_t Key;
        int32_t X, Y; // after 20 presses
    } cases[] = {
        {{}, plat::Vk_Right, 12, 12},
        {{}, plat::Vk_Down, 12, 12},
        {{"-width2"}, plat::Vk_Right, 27, 12},
        {{"-width2"}, plat::Vk_Down, 12, 12},
        {{"-height2"}, plat::Vk_Down, 12, 27},
        {{"-width2", "-height2"}, plat::Vk_Left, 12, 12},
        {{"-width2", "-height2"}, plat::Vk_Up, 12, 12},
    };
    // Without switches the 15 x 15 area exactly fills the window, so no arrow moves it. With
    // -width2 the area is 30 squares wide and the corner goes from 12 to 27 (12 + 15) and no
    // farther; -height2 does the same downwards.
    for (const auto& c : cases) {
        // A new dialog is made for each case and opened after that case's own switches are set.
        auto d = Open_Tile_Gen(c.Arguments);
        for (int i = 0; i < 20; ++i) Key(c.Key);
        EXPECT_EQ(std::pair(d->View_X(), d->View_Y()), std::pair(c.X, c.Y))
            << ::testing::PrintToString(c.Arguments) << " key " << c.Key;
        // And back: the lower limit is the area's first square.
        for (int i = 0; i < 20; ++i)
            Key(c.Key == plat::Vk_Right ? plat::Vk_Left : c.Key == plat::Vk_Down ? plat::Vk_Up : c.Key);
        // Right is undone with Left and Down with Up. Left and Up are simply pressed again, since
        // they already sit at the lower limit.
        EXPECT_EQ(std::pair(d->View_X(), d->View_Y()), std::pair(12, 12));
    }
}

TEST_F(TTile_Gen_Test, ButtonsPaintEraseAndPick) {
    // Adds terrains 1 to 3. The list's selected index is the terrain id that is painted, and 0
    // means nothing is selected.
    Add_Terrains({"floor", "wall", "water"});
    auto d = Open_Tile_Gen();
    d->Terrain_List().Set_Selected_Index(2);
    // A left press paints the selected terrain. A left drag paints too, but a move with no button
    // bit paints nothing.
    Press_Square(*d, 12, 12, plat::Mouse_Button_Left);
    EXPECT_EQ(Terrain_At(12, 12), 2);
    Drag_Over(*d, 13, 12, plat::Shift_Left);
    EXPECT_EQ(Terrain_At(13, 12), 2);
    Drag_Over(*d, 14, 12, 0); // no button held
    EXPECT_EQ(Terrain_At(14, 12), 0);

    Terrain_At(20, 21) = 3;
    Press_Square(*d, 20, 21, plat::Mouse_Button_Left, plat::Shift_Ctrl);
    EXPECT_EQ(Terrain_At(20, 21), 3);
    EXPECT_EQ(d->Terrain_List().Get_Selected_Index(), 3);
    EXPECT_EQ(d->Terrain_List().Get_Top_Index(), 3);
    // The first terrain scrolls the list back to the top; an empty square only clears the selection.
    Terrain_At(22, 21) = 1;
    Press_Square(*d, 22, 21, plat::Mouse_Button_Left, plat::Shift_Ctrl);
    EXPECT_EQ(std::pair(d->Terrain_List().Get_Selected_Index(), d->Terrain_List().Get_Top_Index()),
              std::pair(1, 1));
    // A pick on an empty square clears the selection, leaves the list where the previous pick
    // scrolled it, and paints nothing.
    Press_Square(*d, 23, 21, plat::Mouse_Button_Left, plat::Shift_Ctrl);
    EXPECT_EQ(std::pair(d->Terrain_List().Get_Selected_Index(), d->Terrain_List().Get_Top_Index()),
              std::pair(0, 1));
    EXPECT_EQ(Terrain_At(23, 21), 0);

    // The right button erases by drag or by press, whatever is selected.
    Drag_Over(*d, 13, 12, plat::Shift_Right);
    EXPECT_EQ(Terrain_At(13, 12), 0);
    Press_Square(*d, 12, 12, plat::Mouse_Button_Right);
    EXPECT_EQ(Terrain_At(12, 12), 0);
    // Nothing selected paints the empty terrain.
    d->Terrain_List().Set_Selected_Index(0);
    // With no selection, a left press or drag sets terrain 0, which erases just as the right
    // button does.
    Press_Square(*d, 20, 21, plat::Mouse_Button_Left);
    EXPECT_EQ(Terrain_At(20, 21), 0);
    Terrain_At(21, 21) = 3;
    Drag_Over(*d, 21, 21, plat::Shift_Left);
    EXPECT_EQ(Terrain_At(21, 21), 0);

    // Behind the open file chooser the area takes no paint.
    d->Terrain_List().Set_Selected_Index(1);
    // While the chooser is open, presses on the area are not painted. Escape (27) closes it, and
    // the same press then paints the selected terrain 1.
    Click_Button(*d, "Button Load Tile");
    ASSERT_NE(d->File_Chooser(), nullptr);
    Press_Square(*d, 19, 19, plat::Mouse_Button_Left);
    EXPECT_EQ(Terrain_At(19, 19), 0);
    Key(27);
    EXPECT_EQ(d->File_Chooser(), nullptr);
    Press_Square(*d, 19, 19, plat::Mouse_Button_Left);
    EXPECT_EQ(Terrain_At(19, 19), 1);
}

TEST_F(TTile_Gen_Test, CtrlFunctionKeysKeepTheAreaAndPlainOnesPutItBack) {
    Add_Terrains({"floor", "wall", "water"});
    auto d = Open_Tile_Gen();
    Terrain_At(12, 12) = 1;
    Terrain_At(26, 26) = 2;
    // These squares sit just past the area's four sides: diagonally beyond the far corner, below,
    // to the right and to the left. No slot save or restore may touch them.
    for (const auto& [x, y] : {std::pair{27, 27}, std::pair{20, 27}, std::pair{27, 20}, std::pair{11, 20}})
        Terrain_At(x, y) = 3; // outside the area
    // Ctrl+F3 stores the area as it is now, with 1 at 12, 12 and 2 at 26, 26. The plain F3 below
    // puts it back over the later change.
    Key(plat::Vk_F3, plat::Shift_Ctrl);
    Terrain_At(12, 12) = 3;
    Key(plat::Vk_F3);
    EXPECT_EQ(Terrain_At(12, 12), 1);
    EXPECT_EQ(Terrain_At(26, 26), 2);
    // F4 was never stored, so restoring it writes an empty area, 0 everywhere inside it.
    Key(plat::Vk_F4); // a slot never filled empties the area
    EXPECT_EQ(Terrain_At(12, 12), 0);
    EXPECT_EQ(Terrain_At(26, 26), 0);
    for (const auto& [x, y] : {std::pair{27, 27}, std::pair{20, 27}, std::pair{27, 20}, std::pair{11, 20}})
        EXPECT_EQ(Terrain_At(x, y), 3) << x << "," << y;

    // F1 to F10 are ten slots of their own; F11 and F12 are none.
    for (uint16_t k = 0; k < 10; ++k) {
        // Slot k holds the area with k + 1 at its corner, so each slot can be told apart by one
        // square.
        Terrain_At(12, 12) = static_cast<uint16_t>(k + 1);
        Key(plat::Vk_F1 + k, plat::Shift_Ctrl);
    }
    // For the two keys past F10, Ctrl stores nothing and a plain press restores nothing, so the 3
    // written last stays.
    for (uint16_t key : {uint16_t(plat::Vk_F1 + 10), uint16_t(plat::Vk_F1 + 11)}) {
        Terrain_At(12, 12) = 2;
        Key(key, plat::Shift_Ctrl);
        Terrain_At(12, 12) = 3;
        Key(key);
        EXPECT_EQ(Terrain_At(12, 12), 3) << key;
    }
    // Each of F1 to F10 gives back its own k + 1, so no slot overwrote another and the two extra
    // keys did not reach them.
    for (uint16_t k = 0; k < 10; ++k) {
        Key(plat::Vk_F1 + k);
        EXPECT_EQ(Terrain_At(12, 12), k + 1) << "F" << k + 1;
    }
}

// With both switches the 30 x 30 area is saved as four 15 x 15 sections, one file each, all in
// group 1 with a 2 x 2 grouping.
TEST_F(TTile_Gen_Test, ALargeAreaIsSavedAsFourGroupedSectionsSkippingTakenNames) {
    Add_Terrains({"one", "two", "three", "four"});
    // Tile_2.txt already exists, so the numbering skips it and the four sections go to files 1, 3,
    // 4 and 5.
    Folder.Write("Tile_2.txt", "a designer's own file");
    auto d = Open_Tile_Gen({"-width2", "-height2"});
    // Paints one square at each section's top-left corner with (sx - 1) * 2 + sy: 1 at 12, 12; 2
    // at 12, 27; 3 at 27, 12; and 4 at 27, 27.
    for (int32_t sx = 1; sx <= 2; ++sx)
        for (int32_t sy = 1; sy <= 2; ++sy)
            Terrain_At(12 + (sx - 1) * 15, 12 + (sy - 1) * 15) = static_cast<uint16_t>((sx - 1) * 2 + sy);
    Click_Button(*d, "Button Save Tile");

    const struct {
        const char* File;
        const char* X;
        const char* Y;
        const char* Category;
    } expected[] = {{"Tile_1.txt", "1", "1", "one"},
                    {"Tile_3.txt", "1", "2", "two"},
                    {"Tile_4.txt", "2", "1", "three"},
                    {"Tile_5.txt", "2", "2", "four"}};
    // Sections are written column by column: Tile_3 is position 1, 2 (the section at 12, 27) and
    // Tile_4 is position 2, 1.
    for (const auto& e : expected) {
        ASSERT_TRUE(Exists(e.File)) << e.File;
        const std::string text = Folder.Read(e.File);
        EXPECT_EQ(Value_Of(text, "Tile Section Width"), "2") << e.File;
        EXPECT_EQ(Value_Of(text, "Tile Section Height"), "2") << e.File;
        EXPECT_EQ(Value_Of(text, "Tile Section Position X"), e.X) << e.File;
        EXPECT_EQ(Value_Of(text, "Tile Section Position Y"), e.Y) << e.File;
        EXPECT_EQ(Value_Of(text, "Tile Section Group ID"), "1") << e.File;
        // The painted corner is the first symbol of row 1, 'a', and the other 14 squares of the
        // row are empty, 'N'. The painted terrain's category is recorded under identifier 2.
        EXPECT_EQ(Value_Of(text, "Tile Row 1"), "aNNNNNNNNNNNNNN") << e.File;
        EXPECT_EQ(Value_Of(text, "Identifier 2 Terrain Category"), e.Category) << e.File;
    }
    // The existing file is kept byte for byte, no sixth file appears, and nothing is reported.
    EXPECT_EQ(Folder.Read("Tile_2.txt"), "a designer's own file");
    EXPECT_FALSE(Exists("Tile_6.txt"));
    EXPECT_TRUE(Messages->Messages.empty());
}

TEST_F(TTile_Gen_Test, ASavedTileLoadsBackThroughTheChooser) {
    // 2 and 3 carry the same categories: a symbol of either reads back as the higher id.
    Add_Terrains({"floor", "stone, wall", "wall, stone", "water"});
    auto d = Open_Tile_Gen();
    // Painted values run from 0 to 4, covering every terrain plus empty; for example, 12, 12 gives
    // 48 % 5 = 3.
    const auto painted = [](int32_t x, int32_t y) { return static_cast<uint16_t>((x * 3 + y) % 5); };
    for (int32_t x = 12; x <= 26; ++x)
        for (int32_t y = 12; y <= 26; ++y) Terrain_At(x, y) = painted(x, y);
    // The tile is saved first, then the area is cleared so the load can be seen to write.
    EXPECT_TRUE(d->Save_Tiles());
    ASSERT_TRUE(Exists("Tile_1.txt"));
    for (int32_t x = 12; x <= 26; ++x)
        for (int32_t y = 12; y <= 26; ++y) Terrain_At(x, y) = 0;

    Click_Button(*d, "Button Load Tile");
    TDC_Dlg_SelectFile* chooser = d->File_Chooser();
    ASSERT_NE(chooser, nullptr);
    // The chooser lists one file, Tile_1.txt, the only one written.
    ASSERT_EQ(chooser->File_List().Line_Count(), 1);
    Click(chooser->Left + 43 + 40, chooser->Top + 68 + 5);
    Click(chooser->Left + 271 + 5, chooser->Top + 449 + 5);
    EXPECT_EQ(d->File_Chooser(), nullptr);
    for (int32_t x = 12; x <= 26; ++x)
        for (int32_t y = 12; y <= 26; ++y) {
            // Terrain 2 reads back as 3. Empty squares stay 0 because the area was cleared before
            // loading.
            const uint16_t want = painted(x, y) == 2 ? 3 : painted(x, y);
            ASSERT_EQ(Terrain_At(x, y), want) << x << "," << y;
        }
    // "N" squares are not set: over a filled area they keep what was there.
    for (int32_t x = 12; x <= 26; ++x)
        for (int32_t y = 12; y <= 26; ++y) Terrain_At(x, y) = 4;
    // Loads the same file directly, without the chooser.
    d->Load_Tile("Tile_1.txt");
    EXPECT_EQ(Terrain_At(12, 14), 4); // painted 0 (50 % 5)
    EXPECT_EQ(Terrain_At(12, 12), 3); // painted 3 (48 % 5)
}

TEST_F(TTile_Gen_Test, OversizedAndGarbageFilesChangeNothingOutsideTheArea) {
    Add_Terrains({"floor", "water"});
    // Big.txt maps 'w' to the water category and holds 210 rows of 210 'w', more than even the 30
    // x 30 area.
    std::string big = "Identifier 1 Symbol := w\nIdentifier 1 Terrain Category := water\n";
    for (int32_t r = 1; r <= 210; ++r)
        big += "Tile Row " + std::to_string(r) + " := " + std::string(210, 'w') + "\n";
    Folder.Write("Big.txt", big);
    // These bytes and lines form no tile entry. The length passed keeps the embedded zero byte in
    // the file.
    static const char garbage[] = "\x00\xff\xfe:=\nTile Row := \x80\x81\nIdentifier Symbol := \xff\n:=";
    Folder.Write("Garbage.txt", std::string(garbage, sizeof garbage - 1));
    // The folder sub exists so that "sub/../Big.txt" resolves to a real file.
    Folder.Make_Folder("sub");
    // Runs both the 15 x 15 and the 30 x 30 area, each on a fresh map, so the first load cannot
    // show through in the second.
    for (const bool wide : {false, true}) {
        Install_Current_Map(std::make_unique<TMap>());
        Add_Terrains({"floor", "water"});
        // Puts terrain 1 every 7 columns and every 5 rows, a scattered pattern that any stray
        // write outside the area would change.
        for (int32_t x = 1; x <= 200; x += 7)
            for (int32_t y = 1; y <= 200; y += 5) Terrain_At(x, y) = 1;
        auto d = Open_Tile_Gen(wide ? std::vector<std::string>{"-width2", "-height2"}
                                    : std::vector<std::string>{});
        // The area's last square is 12 + 15 - 1 = 26, or 12 + 30 - 1 = 41 with both switches.
        const int32_t last = wide ? 41 : 26;
        const std::vector<uint16_t> before = Map_Terrains();
        d->Load_Tile("Garbage.txt");
        EXPECT_EQ(Map_Terrains(), before);
        // A name that leads out of the folder loads nothing.
        d->Load_Tile("../Big.txt");
        EXPECT_EQ(Map_Terrains(), before);
        d->Load_Tile("sub/../Big.txt"); // the file is there, but the name leaves the folder on its way
        EXPECT_EQ(Map_Terrains(), before);
        // The real load fills the area with water, terrain 2, and the rest of the 210 x 210 rows
        // is clipped.
        d->Load_Tile("Big.txt");
        for (int32_t x = 1; x <= 200; ++x)
            for (int32_t y = 1; y <= 200; ++y) {
                const bool inside = x >= 12 && x <= last && y >= 12 && y <= last;
                // Map_Terrains is x-major over a 200-square height, so square x, y sits at (x - 1)
                // * 200 + y - 1; for example, 8, 1 is index 1400.
                const uint16_t want = inside ? 2 : before[static_cast<size_t>((x - 1) * 200 + y - 1)];
                ASSERT_EQ(Terrain_At(x, y), want) << x << "," << y << (wide ? " wide" : "");
            }
    }
}

TEST_F(TTile_Gen_Test, AFailedSaveIsReportedAndTheEditorGoesOn) {
    Add_Terrains({"floor"});
    // There are two failures: a write fault on Tile_1, and a section holding more than 88
    // different terrains.
    const struct {
        const char* Name;
        bool Many_Terrains;
        std::string Text;
    } cases[] = {
        {"unwritable", false, "Unable to save tile file \"" + Folder.File("Tile_1.txt") + "\"."},
        {"too many terrains", true,
         "Unable to save tiles: a 15 x 15 section holds more than 88 different terrains."},
    };
    for (const auto& c : cases) {
        Messages->Messages.clear();
        auto d = Open_Tile_Gen();
        // Fills the first 100 squares of the section row by row, at column i % 15 and row i / 15,
        // so i = 17 lands on 14, 13. In the second case each square gets its own id, 1 to 100.
        for (int32_t i = 0; i < 100; ++i)
            Terrain_At(12 + i % 15, 12 + i / 15) = c.Many_Terrains ? static_cast<uint16_t>(i + 1) : 1;
        if (!c.Many_Terrains)
            plat::Set_Write_Fault(plat::TWrite_Fault{"Tile_1", plat::TWrite_Step::Write, 10});
        EXPECT_FALSE(d->Save_Tiles()) << c.Name;
        plat::Set_Write_Fault(std::nullopt);
        // Each failure gives exactly one "Error" message and leaves no file behind, and the editor
        // stays open.
        ASSERT_EQ(Messages->Messages.size(), 1u) << c.Name;
        EXPECT_EQ(Messages->Messages[0].Caption, "Error");
        EXPECT_EQ(Messages->Messages[0].Text, c.Text);
        EXPECT_FALSE(Exists("Tile_1.txt")) << c.Name;
        EXPECT_FALSE(d->Kill);
    }
    // Without a map there is nothing to save.
    auto d = Open_Tile_Gen();
    // The screen stays open while the map is removed; Save_Tiles then returns false and writes
    // nothing.
    Install_Current_Map(nullptr);
    EXPECT_FALSE(d->Save_Tiles());
    EXPECT_FALSE(Exists("Tile_1.txt"));
}

TEST_F(TTile_Gen_Test, TheChooserListsTextFilesAndNeedsASelection) {
    // Only files whose names end in lower-case ".txt" are listed; c.TXT, notes.txt.bak, readme.md
    // and the folder dir.txt are left out.
    for (const char* name : {"b.txt", "A.txt", "c.TXT", "notes.txt.bak", "readme.md"})
        Folder.Write(name, "x");
    Folder.Make_Folder("dir.txt");
    {
        TDC_Dlg_SelectFile chooser;
        Open(chooser, "Dlg Select File");
        EXPECT_EQ(chooser.File_List().Lines, (TString_List{"A.txt", "b.txt"}));
        Click(chooser.Left + 271 + 5, chooser.Top + 449 + 5); // OK with nothing selected
        EXPECT_FALSE(chooser.Kill);
        Click(chooser.Left + 43 + 40, chooser.Top + 68 + 18 + 5);
        Key(81); // Q
        EXPECT_TRUE(chooser.Kill);
        EXPECT_EQ(chooser.Get_File_Name(), "");
        // Root's child 1 is deleted before the local chooser goes out of scope, so the next block
        // opens its own chooser.
        Root.m_Delete_Child_Control(1);
    }
    {
        TDC_Dlg_SelectFile chooser;
        Open(chooser, "Dlg Select File");
        Click(chooser.Left + 43 + 40, chooser.Top + 68 + 18 + 5);
        Click(chooser.Left + 271 + 5, chooser.Top + 449 + 5);
        EXPECT_TRUE(chooser.Kill);
        EXPECT_EQ(chooser.Get_File_Name(), "b.txt");
        Root.m_Delete_Child_Control(1);
    }
    {
        TDC_Dlg_SelectFile chooser;
        Open(chooser, "Dlg Select File");
        Click(chooser.Left + 43 + 40, chooser.Top + 68 + 5);
        Click(chooser.Left + 327 + 5, chooser.Top + 449 + 5); // Cancel
        EXPECT_TRUE(chooser.Kill);
        EXPECT_EQ(chooser.Get_File_Name(), "");
        Root.m_Delete_Child_Control(1);
    }
}

// Opens the map generator on the shipped module with repeatable digs and drives it by its buttons,
// its file list and its overview.
class TMap_Gen_Test : public TDev_Screen_Test {
protected:
    void SetUp() override {
        TDev_Screen_Test::SetUp();
        for (const char* shipped :
             {"Data", "Modules", "Sounds", "Pictures/Terrain", "Pictures/Items", "Pictures/Monsters"})
            Copy_Shipped(shipped);
        // Each dug map's seed is 1000 plus its index, so a dig gives the same map on every run.
        Set_Dig_Seed_Source(
            [](int32_t map_index) { return uint64_t{1000} + static_cast<uint64_t>(map_index); });
        // Messages are cleared so each test counts only its own.
        Messages->Messages.clear();
        Messages->Error_Lists.clear();
    }
    void TearDown() override {
        Set_Dig_Seed_Source(nullptr);
        TDev_Screen_Test::TearDown();
    }
    // Choose Module, the first module, OK.
    void Choose_First_Module(TDC_Dlg_MapGen& d) {
        // The Choose Module button is 91 above the bottom, at 509 as in the layout test; the first
        // module line is 68 down in the chooser, and OK is at 255, 432.
        Click(d.Left + 10 + 5, d.Top + 600 - 91 + 5);
        TDC_Dlg_Select_Module* chooser = d.Module_Chooser();
        ASSERT_NE(chooser, nullptr);
        Click(chooser->Left + 35 + 40, chooser->Top + 68 + 8);
        Click(chooser->Left + 255 + 5, chooser->Top + 432 + 5);
        ASSERT_EQ(d.Module_Chooser(), nullptr);
    }
    // Line n of the file list, then Generate.
    void Generate_Line(TDC_Dlg_MapGen& d, int32_t n) {
        // File list lines are 12 pixels apart, starting at 10, 10. Generate sits 48 above the
        // bottom, at 552.
        Click(d.Left + 10 + 40, d.Top + 10 + 12 * (n - 1) + 5);
        Click(d.Left + 10 + 5, d.Top + 600 - 48 + 5);
    }
    int32_t Squares_With_Terrain() {
        int32_t count = 0;
        for (const uint16_t id : Map_Terrains()) count += id > 0 ? 1 : 0;
        return count;
    }
};

TEST_F(TMap_Gen_Test, TheOverviewAndTheArrowsMoveTheWindowWithinTheMap) {
    TDC_Dlg_MapGen d;
    Open(d, "Dlg MapGen");
    // The window starts at 12, 12.
    EXPECT_EQ(std::pair(d.View_X(), d.View_Y()), std::pair(12, 12));
    const int32_t right = d.Left + 800, top = d.Top;
    const struct {
        int32_t X, Y;
        int32_t View_X, View_Y;
    } clicks[] = {{right - 110, top + 110, 93, 93},  {right - 210, top + 10, 1, 1},
                  {right - 10, top + 210, 185, 185}, {right - 20, top + 30, 183, 13},
                  {right - 211, top + 100, 183, 13}, {right - 100, top + 211, 183, 13},
                  {right - 9, top + 100, 183, 13},   {right - 100, top + 9, 183, 13}};
    // A click in the overview moves the window to the clicked place, clamped between 1 and 185.
    // The last four clicks, each one pixel beyond the points that gave 1 and 185, leave it at 183,
    // 13.
    for (const auto& c : clicks) {
        Click(c.X, c.Y);
        EXPECT_EQ(std::pair(d.View_X(), d.View_Y()), std::pair(c.View_X, c.View_Y)) << c.X << "," << c.Y;
    }
    // Each arrow moves the window one square.
    const struct {
        uint16_t Key;
        int32_t View_X, View_Y;
    } steps[] = {{plat::Vk_Right, 184, 13},
                 {plat::Vk_Left, 183, 13},
                 {plat::Vk_Down, 183, 14},
                 {plat::Vk_Up, 183, 13}};
    // Each arrow moves the window one square.
    for (const auto& s : steps) {
        Key(s.Key);
        EXPECT_EQ(std::pair(d.View_X(), d.View_Y()), std::pair(s.View_X, s.View_Y)) << s.Key;
    }
    // Right stops at 185 after two presses, while Up is not held at 13 and goes on to 10.
    for (int i = 0; i < 3; ++i) Key(plat::Vk_Right);
    for (int i = 0; i < 3; ++i) Key(plat::Vk_Up);
    EXPECT_EQ(std::pair(d.View_X(), d.View_Y()), std::pair(185, 10));
    // The top-left click gives 1, 1. There Left and Up change nothing, and Down moves one square.
    Click(right - 210, top + 10);
    Key(plat::Vk_Left);
    Key(plat::Vk_Up);
    EXPECT_EQ(std::pair(d.View_X(), d.View_Y()), std::pair(1, 1));
    Key(plat::Vk_Down);
    EXPECT_EQ(std::pair(d.View_X(), d.View_Y()), std::pair(1, 2));
}

// The overview in the top right corner shows each square as one pixel of its terrain's overview colour,
// from (589, 9) for square 0, 0, and the window the view shows as a white 15 x 15 outline.
TEST_F(TMap_Gen_Test, TheOverviewShowsTheMapAndTheWindow) {
    // Overview_Color keeps red in its low byte: 90 = 0x5A, 140 = 0x8C and 60 = 0x3C, yet the pixel
    // reads 0x5A8C3C, with red highest.
    TTerrain moss;
    moss.Overview_Color = 90 + 140 * 256 + 60 * 65536;
    const uint16_t id = Current_Map()->Terrain_List.Add(moss);
    // Moss goes on both map corners, near the top edge, and at 13, 13 inside the window's outline.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{200, 200}, std::pair{57, 3}, std::pair{13, 13}})
        Terrain_At(x, y) = id;
    TDC_Dlg_MapGen d;
    Open(d, "Dlg MapGen");
    Frame();
    // Square x, y is the pixel at x0 + x, y0 + y, and only the colour bits are compared.
    const int32_t x0 = d.Left + 589, y0 = d.Top + 9;
    const auto pixel = [&](int32_t x, int32_t y) { return Raw(0, x0 + x, y0 + y) & 0xFFFFFF; };
    constexpr uint32_t Moss = 0x5A8C3C, White = 0xFFFFFF, Black = 0;
    const struct {
        int32_t X, Y;
        uint32_t Colour;
    } points[] = {{1, 1, Moss},      {200, 200, Moss}, {57, 3, Moss},   {2, 1, Black},   {1, 2, Black},
                  {199, 200, Black}, {13, 13, Moss},   {12, 12, White}, {26, 12, White}, {12, 26, White},
                  {26, 26, White},   {19, 12, White},  {12, 19, White}, {26, 19, White}, {19, 26, White},
                  {27, 19, Black},   {19, 27, Black},  {11, 19, Black}, {19, 11, Black}, {19, 19, Black}};
    // The window at 12, 12 is outlined on its edge squares 12 and 26. Squares just outside it and
    // the middle square 19, 19 stay black.
    for (const auto& p : points) EXPECT_EQ(pixel(p.X, p.Y), p.Colour) << p.X << "," << p.Y;
}

TEST_F(TMap_Gen_Test, GenerateDigsTheChosenTilesFileAndGivesEverythingBack) {
    TDC_Dlg_MapGen d;
    Open(d, "Dlg MapGen");
    // A chooser left with Escape, or the close of one that is not open, chooses nothing.
    d.Kill_Child_Control("Dlg Select Module");
    Click(d.Left + 10 + 5, d.Top + 600 - 91 + 5);
    ASSERT_NE(d.Module_Chooser(), nullptr);
    // Closing a file chooser that is not open leaves the open module chooser in place.
    d.Kill_Child_Control("Dlg Select File");
    ASSERT_NE(d.Module_Chooser(), nullptr);
    // Escape leaves the chooser with no module chosen, so the file list stays empty.
    Key(27);
    ASSERT_EQ(d.Module_Chooser(), nullptr);
    EXPECT_EQ(d.File_List().Line_Count(), 0);
    Choose_First_Module(d);
    // These are the first module's two tiles files.
    EXPECT_EQ(d.File_List().Lines, (TString_List{"Barrow_Tiles.txt", "Village_Tiles.txt"}));
    Generate_Line(d, 1);
    // More than 10000 squares get terrain, and the terrains come from the module's
    // Barrow_Terrain.txt.
    EXPECT_GT(Squares_With_Terrain(), 10000);
    EXPECT_EQ(Current_Map()->Terrain_List.File_Name.find("Barrow_Terrain.txt") != std::string::npos, true)
        << Current_Map()->Terrain_List.File_Name;
    // After the dig, drawing is back on, the tile classes stay loaded, and no monster or item
    // class list is left.
    EXPECT_EQ(Display_Object()->Drawing_Suppressed, 0);
    EXPECT_GT(Tile_Classes().Count(), 0);
    EXPECT_EQ(Current_Monster_Class_List(), nullptr);
    EXPECT_EQ(Current_Item_Class_List(), nullptr);
    // The streamed text is evaluated only when the expectation fails, which is when the list has
    // an element to show.
    EXPECT_TRUE(Messages->Error_Lists.empty()) << Messages->Error_Lists[0].List.front();
    EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages[0].Text;
}

TEST_F(TMap_Gen_Test, AMissingTilesFileDigsNothingAndLeavesTheViewDrawn) {
    TDC_Dlg_MapGen d;
    Open(d, "Dlg MapGen");
    Choose_First_Module(d);
    ASSERT_EQ(d.File_List().Line_Count(), 2);
    // The first tiles file is removed after it was listed, so Generate picks a name that no longer
    // exists.
    std::filesystem::remove(Folder.File("Modules/Barrowdeep/Tiles/Barrow_Tiles.txt"));
    Generate_Line(d, 1);
    // Nothing is dug and no terrains or tile classes are loaded; drawing is back on and one error
    // list is reported.
    EXPECT_EQ(Squares_With_Terrain(), 0);
    EXPECT_EQ(Current_Map()->Terrain_List.Count(), 0);
    EXPECT_EQ(Display_Object()->Drawing_Suppressed, 0);
    EXPECT_EQ(Tile_Classes().Count(), 0);
    EXPECT_EQ(Current_Monster_Class_List(), nullptr);
    EXPECT_EQ(Messages->Error_Lists.size(), 1u);
    // Without a selection Generate does nothing at all.
    d.File_List().Set_Selected_Index(0);
    Messages->Error_Lists.clear();
    // With selection 0, Generate reports nothing.
    d.Generate();
    EXPECT_TRUE(Messages->Error_Lists.empty());
}

} // namespace
