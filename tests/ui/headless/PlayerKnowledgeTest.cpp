// What the scripted player knows of a map and how he plans on it, on small maps built here: he sees what
// the view shows (lit squares in its line of sight), finds ways only over seen squares, goes only for
// creatures in sight, chooses where to look next, and his exploring finds what lies behind rooms he has
// not seen.
#include "ui/headless/PlayerKnowledge.h"
#include "tests/core/MapFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class PlayerKnowledge : public TMap_Fixture {
protected:
    void SetUp() override {
        TMap_Fixture::SetUp();
        Door = Add_Terrain("door", 0, 0);
        Map->Terrain_List.Terrain(Door)->Next_Terrain_Action = Action_Open;
        Open_Door = Add_Terrain("open door", Movement_Land | Movement_Air, Vision_Normal);
        Map->Terrain_List.Terrain(Open_Door)->Next_Terrain_Action = Action_Close;
        Lamp = Add_Terrain("lamp", Movement_Land | Movement_Air, Vision_Normal, 2);
    }

    // Squares from rows of text, the first row's first character at x, y: "#" wall, "." floor, "D" closed
    // door, "L" locked door, "O" open door, "E" entrance on floor, "*" lamp; in lower case the same squares
    // not seen yet, and "," floor not seen yet. Every other character is floor remembered by name in Marks
    // (a lower-case letter under its capital), seen unless it is in lower case.
    void Build(const std::vector<std::string>& rows, int32_t x0 = 10, int32_t y0 = 10) {
        Fill(Wall);
        for (size_t j = 0; j < rows.size(); ++j)
            for (size_t i = 0; i < rows[j].size(); ++i) {
                const int32_t x = x0 + static_cast<int32_t>(i), y = y0 + static_cast<int32_t>(j);
                const char c = rows[j][i];
                const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                TMap_Square& square = *Map->Get_Square(x, y);
                const bool letter = k == '#' || k == '.' || k == 'D' || k == 'L' || k == 'O' || k == 'E' ||
                                    k == '*' || c == ',';
                square.Terrain_Id = k == '#'               ? Wall
                                    : k == 'D' || k == 'L' ? Door
                                    : k == 'O'             ? Open_Door
                                    : k == '*'             ? Lamp
                                                           : Floor;
                square.Set_Seen(!(std::islower(static_cast<unsigned char>(c)) || c == ','));
                square.Set_Locked(k == 'L');
                square.Set_Entrance(k == 'E');
                if (!letter) Marks[k] = {x, y};
            }
    }
    // What the map view does each frame for a viewer at x, y: the view and light grids of his window, and
    // every square in its line of sight marked seen.
    void Look_From(int32_t x, int32_t y) {
        const int32_t ox = x - View_Centre_Offset, oy = y - View_Centre_Offset;
        Map->Update_Field_Of_View(ox, oy, Vision_Normal);
        Map->Update_Lighting(ox, oy, Vision_Normal);
        for (int32_t i = 0; i < View_Size; ++i)
            for (int32_t j = 0; j < View_Size; ++j)
                if (Map->Is_Visible(i, j) && Map->Get_Square(ox + i, oy + j))
                    Map->Get_Square(ox + i, oy + j)->Set_Seen(true);
    }
    TPlayer_Knowledge Knowing(bool light_hides = true) const {
        return TPlayer_Knowledge(*Map, true, light_hides);
    }

    uint16_t Door = 0, Open_Door = 0, Lamp = 0;
    std::map<char, TSquare_At> Marks;
};

TEST_F(PlayerKnowledge, TheViewShowsLitSquaresInItsLineOfSightAndRemembersSeenOnes) {
    // The viewer at 50,50; a lamp of radius 2 three squares west lights up to three squares from it; a wall
    // two squares east hides what lies behind it.
    Set_Terrain(47, 50, Lamp);
    for (int32_t y = 48; y <= 52; ++y) Set_Terrain(52, y, Wall);
    Map->Get_Square(60, 50)->Set_Seen(true);
    Map->Get_Square(50, 58)->Set_Seen(true);
    Map->Get_Square(58, 50)->Set_Seen(true);
    Look_From(50, 50);
    struct TCase {
        int32_t X, Y;
        bool Seen, Lit_Sight, Unlit_Sight, Shown;
    };
    const TCase cases[] = {
        {47, 50, true, true, true, true},     // the lamp itself, light 0
        {48, 50, true, true, true, true},     // beside it, light 1
        {50, 50, true, true, true, true},     // the viewer, three from the lamp: light 3
        {51, 50, true, false, true, true},    // four from it: dark, but in the line of sight
        {52, 50, true, false, true, true},    // the wall: seen, dark
        {53, 50, false, false, false, false}, // behind the wall
        {43, 43, true, false, true, true},    // the window's corner, dark
        {42, 50, false, false, false, false}, // one beyond the window
        {60, 50, true, false, false, false},  // seen before, out of the window now
        {58, 50, true, false, false, false},  // seen before, just past the window's east edge
        {50, 58, true, false, false, false},  // ... and its south edge
        {50, 57, true, false, true, true},    // the window's last row, dark
        {0, 50, false, false, false, false},  // off the map
    };
    const TPlayer_Knowledge lit = Knowing(true), unlit = Knowing(false);
    const TPlayer_Knowledge blind(*Map, false, true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_EQ(lit.Seen(c.X, c.Y), c.Seen);
        EXPECT_EQ(lit.In_Sight(c.X, c.Y), c.Lit_Sight);
        EXPECT_EQ(unlit.In_Sight(c.X, c.Y), c.Unlit_Sight);
        EXPECT_EQ(lit.Shown(c.X, c.Y), c.Shown);
        // Without the line-of-sight option the view draws nothing at all.
        EXPECT_FALSE(blind.In_Sight(c.X, c.Y));
        EXPECT_FALSE(blind.Shown(c.X, c.Y));
    }
    // The map's first and last squares are squares like any other; beyond them nothing is known.
    Map->Get_Square(1, 1)->Set_Seen(true);
    Map->Get_Square(Map_Width, Map_Height)->Set_Seen(true);
    EXPECT_TRUE(lit.Seen(1, 1));
    EXPECT_TRUE(lit.Seen(Map_Width, Map_Height));
    EXPECT_FALSE(lit.Seen(Map_Width + 1, Map_Height));
    EXPECT_FALSE(lit.Seen(Map_Width, 0));
}

TEST_F(PlayerKnowledge, OnlyCreaturesInSightArePickedAndTheNearestHostileByTheWay) {
    // A hall with the player at P; a lamp lights its west end, its east end is dark.
    Build({
        "###########",
        "#..*......#",
        "#.P.......#",
        "#.........#",
        "###########",
    });
    const TSquare_At p = Marks['P'];
    TMonster* player = Add_Creature(p.X, p.Y, "hero");
    player->Does_Attack = false;
    struct TCase {
        const char* Name;
        int32_t X, Y;
        bool Unique;  // a unique creature is left for its own fight
        bool Shown;   // the view shows it
        bool Hostile; // it is the hostile creature he goes for
    };
    const TCase cases[] = {
        {"rat", 13, 12, false, true, true},   // lit, beside him
        {"rat", 19, 12, false, false, false}, // in his line of sight, in the dark
        {"rat", 12, 16, false, false, false}, // behind the hall's wall
        {"rat", 30, 12, false, false, false}, // out of the view
        {"king", 13, 13, true, true, false},  // lit, but unique
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(c.X) + "," + std::to_string(c.Y));
        TMonster* creature = Add_Creature(c.X, c.Y, c.Name);
        creature->Is_Unique = c.Unique;
        Look_From(p.X, p.Y);
        const TPlayer_Knowledge knowing = Knowing();
        EXPECT_EQ(knowing.Creature_Shown(c.X, c.Y) == creature, c.Shown);
        EXPECT_EQ(Nearest_Creature_Shown(knowing, p, c.Name) == creature, c.Shown);
        EXPECT_EQ(Nearest_Hostile_Shown(knowing, p) == creature, c.Hostile);
        // The player is never his own target.
        EXPECT_EQ(Nearest_Creature_Shown(knowing, p, "hero"), nullptr);
        Map->Get_Square(c.X, c.Y)->Clear_Monster();
        Map->Monster_List.Remove_Monster_Id(creature->Id);
    }
    // In a lit room split by a chasm (sight passes, feet do not): the rat across it is the nearest rat in
    // sight, but the hostile one he goes for is the one he can walk to.
    const uint16_t chasm = Add_Terrain("chasm", Movement_Air, Vision_Normal);
    Build({
        "#########",
        "#...~...#",
        "#.P.~A..#",
        "#...~...#",
        "#...~...#",
        "#...~...#",
        "#B..~...#",
        "#########",
    });
    for (int32_t y = 11; y <= 16; ++y) Set_Terrain(14, y, chasm);
    Map->Universal_Light = true;
    TMonster* across = Add_Creature(Marks['A'].X, Marks['A'].Y, "rat");
    TMonster* reachable = Add_Creature(Marks['B'].X, Marks['B'].Y, "rat");
    Look_From(p.X, p.Y);
    EXPECT_EQ(Nearest_Creature_Shown(Knowing(), p, "rat"), across);
    EXPECT_EQ(Nearest_Hostile_Shown(Knowing(), p), reachable);
    // With a locked door the only way over the chasm, the rat across it is not gone for at all.
    Map->Get_Square(Marks['B'].X, Marks['B'].Y)->Clear_Monster();
    Map->Monster_List.Remove_Monster_Id(reachable->Id);
    Set_Terrain(14, 16, Door);
    Map->Get_Square(14, 16)->Set_Locked(true);
    Look_From(p.X, p.Y);
    EXPECT_TRUE(Knowing().Closed_Door(14, 16));
    EXPECT_EQ(Nearest_Creature_Shown(Knowing(), p, "rat"), across);
    EXPECT_EQ(Nearest_Hostile_Shown(Knowing(), p), nullptr);
}

TEST_F(PlayerKnowledge, AHostileBesideHimAnItemInSightAndAClearShotAreWhatTheViewShows) {
    // A room with the player at P under a bright lamp (radius 5: lit up to six squares from it); its
    // east end is dark.
    Build({
        "#############",
        "#...........#",
        "#..P........#",
        "#...........#",
        "#...........#",
        "#############",
    });
    Set_Terrain(13, 11, Add_Terrain("bright lamp", Movement_Land | Movement_Air, Vision_Normal, 5));
    const TSquare_At p = Marks['P'];
    TMonster* player = Add_Creature(p.X, p.Y, "hero");
    Look_From(p.X, p.Y);
    // The player himself, hostile or not, is never the one beside him.
    EXPECT_EQ(Hostile_Shown_Beside(Knowing(), p), nullptr);
    struct TBeside {
        int32_t Dx, Dy;
        bool Hostile;
        bool Found;
    };
    const TBeside round_him[] = {
        {-1, -1, true, true}, {0, -1, true, true},  {1, -1, true, true}, {-1, 0, true, true},
        {1, 0, true, true},   {-1, 1, true, true},  {0, 1, true, true},  {1, 1, true, true},
        {2, 0, true, false},  {-2, 0, true, false}, {0, 2, true, false}, {0, -2, true, false},
        {0, 1, false, false},
    };
    for (const TBeside& b : round_him) {
        SCOPED_TRACE(std::to_string(b.Dx) + "," + std::to_string(b.Dy));
        TMonster* creature = Add_Creature(p.X + b.Dx, p.Y + b.Dy, "rat");
        creature->Does_Attack = b.Hostile;
        Look_From(p.X, p.Y);
        EXPECT_EQ(Hostile_Shown_Beside(Knowing(), p), b.Found ? creature : nullptr);
        Map->Get_Square(creature->X, creature->Y)->Clear_Monster();
        Map->Monster_List.Remove_Monster_Id(creature->Id);
    }
    // Beside him in the dark it is not shown: here he stands where the lamp does not reach.
    TMonster* in_the_dark = Add_Creature(21, 12, "rat");
    Look_From(20, 12);
    EXPECT_EQ(Hostile_Shown_Beside(Knowing(), {20, 12}), nullptr);
    EXPECT_EQ(Knowing().Creature_Shown(21, 12), nullptr);
    Map->Get_Square(21, 12)->Clear_Monster();
    Map->Monster_List.Remove_Monster_Id(in_the_dark->Id);

    // Items: one alone, one under another in a pile, one in the dark; the nearest shown is taken.
    const auto drop = [this](int32_t x, int32_t y, const std::string& name) {
        ASSERT_TRUE(Map->Get_Square(x, y)->Drop_Item(Add_Item(name)));
    };
    drop(14, 13, "relic");
    drop(11, 13, "bread");
    drop(11, 13, "apple");
    drop(20, 13, "bread");
    Look_From(p.X, p.Y);
    EXPECT_EQ(Nearest_Item_Shown(Knowing(), p, "relic"), (TSquare_At{14, 13}));
    EXPECT_EQ(Nearest_Item_Shown(Knowing(), p, "bread"), (TSquare_At{11, 13}));
    EXPECT_EQ(Nearest_Item_Shown(Knowing(), p, "apple"), (TSquare_At{11, 13}));
    EXPECT_EQ(Nearest_Item_Shown(Knowing(), {19, 13}, "bread"), (TSquare_At{11, 13}));
    EXPECT_EQ(Nearest_Item_Shown(Knowing(), p, "sword"), std::nullopt);
    drop(12, 12, "bread");
    Look_From(p.X, p.Y);
    EXPECT_EQ(Nearest_Item_Shown(Knowing(), {11, 11}, "bread"), (TSquare_At{12, 12}));

    // A clear shot: every square between seen, letting sight through, and with no creature shown on it.
    struct TShot {
        const char* Name;
        TSquare_At To;
        bool Clear;
    };
    Set_Terrain(16, 12, Wall);
    TMonster* in_the_way = Add_Creature(12, 13, "rat");
    TMonster* further_on = Add_Creature(15, 14, "rat");
    Look_From(p.X, p.Y);
    Map->Get_Square(13, 14)->Set_Seen(false);
    const TShot shots[] = {
        {"beside him", {14, 13}, true},
        {"along the row up to the wall", {15, 12}, true},
        {"past the wall", {18, 12}, false},
        {"over a square not seen", {13, 15}, false},
        {"down the column to it", {13, 14}, true},
        {"south-west, past a creature", {11, 14}, false},
        {"north-west", {11, 10}, true},
        {"west", {10, 12}, true},
        {"three squares south-east, past a creature on the second", {16, 15}, false},
    };
    for (const TShot& shot : shots) EXPECT_EQ(Clear_Shot(Knowing(), p, shot.To), shot.Clear) << shot.Name;
    (void)player;
    (void)in_the_way;
    (void)further_on;
}

TEST_F(PlayerKnowledge, WaysGoOnlyOverSeenSquares) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Rows;
        bool Through_Locked;
        int32_t Steps; // -1: no way
    };
    const TCase cases[] = {
        {"all seen: straight along the top",
         {"#######", "S.....G", ".#####.", ".......", "#######"},
         false,
         6},
        {"the top not seen: round below", {"#######", "S,,,,,G", ".#####.", ".......", "#######"}, false, 8},
        {"nothing seen between", {"#######", "S,,,,,G", ",#####,", ",,,,,,,", "#######"}, false, -1},
        {"the goal itself unseen is entered", {"#####", "S...g", "#####"}, false, 4},
        {"a closed door is opened on the way", {"#####", "S.D.G", "#####"}, false, 4},
        {"a door not seen is a wall", {"#####", "S.d.G", "#####"}, false, -1},
        {"a locked door is not", {"#####", "S.L.G", "#####"}, false, -1},
        {"... unless nothing else leads there", {"#####", "S.L.G", "#####"}, true, 4},
        {"an entrance is not stepped on", {"#####", "S.E.G", "#####"}, false, -1},
        {"an entrance round which a way leads", {"#####", "S.E.G", "#...#", "#####"}, false, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Marks.clear();
        Build(c.Rows);
        const TSquare_At from = Marks.at('S'), goal = Marks.at('G');
        const TPlayer_Knowledge knowing = Knowing();
        const TKnown_Ways ways(knowing, from, goal, c.Through_Locked);
        const std::vector<TSquare_At> route = ways.Route_To(goal);
        EXPECT_EQ(ways.Steps(goal), c.Steps);
        EXPECT_EQ(static_cast<int32_t>(route.size()), std::max(c.Steps, 0));
        for (size_t k = 0; k + 1 < route.size(); ++k) {
            EXPECT_TRUE(knowing.Seen(route[k].X, route[k].Y)) << k;
            EXPECT_TRUE(knowing.Walkable(route[k].X, route[k].Y) ||
                        knowing.Closed_Door(route[k].X, route[k].Y));
            EXPECT_FALSE(Map->Get_Square(route[k].X, route[k].Y)->Is_Entrance());
        }
        if (!route.empty()) {
            EXPECT_EQ(route.back(), goal);
        }
    }
    // Without a goal every square the way reaches is listed, nearest first.
    Marks.clear();
    Build({"S.,..", "#####"});
    const TKnown_Ways all(Knowing(), Marks.at('S'), std::nullopt, false);
    EXPECT_EQ(all.Order(), (std::vector<TSquare_At>{{10, 10}, {11, 10}}));
    EXPECT_FALSE(all.Reached({12, 10}));
    EXPECT_EQ(all.Steps({13, 10}), -1);
    EXPECT_EQ(all.Steps({0, 10}), -1);
    EXPECT_FALSE(all.Reached({10, 0}));
    // From the map's first square, along its edge.
    Marks.clear();
    Build({"S..", "..."}, 1, 1);
    const TKnown_Ways corner(Knowing(), {1, 1}, TSquare_At{3, 2}, false);
    EXPECT_TRUE(corner.Reached({1, 1}));
    EXPECT_EQ(corner.Steps({1, 1}), 0);
    ASSERT_EQ(corner.Route_To({3, 2}).size(), 2u);
    EXPECT_EQ(corner.Route_To({3, 2}).back(), (TSquare_At{3, 2}));
}

TEST_F(PlayerKnowledge, AFrontierIsASeenSquareToStandOnBesideAnUnseenOne) {
    Build({
        "########",
        "#A.....#",
        "#....Bd#",
        "#C.....#",
        "#.E,H..#",
        "#.....D,",
        "########",
    });
    const TSquare_At door = {16, 15}, behind_door = {17, 15}, unseen_floor = {13, 14}, wall = {17, 12};
    const TPlayer_Knowledge knowing = Knowing();
    const struct {
        const char* Name;
        TSquare_At At;
        bool Frontier;
    } cases[] = {
        {"floor with everything round it seen", Marks['A'], false},
        {"floor beside an unseen door", Marks['B'], true},
        {"floor two from the unseen", Marks['C'], false},
        {"an entrance beside unseen floor: it leaves the map", {12, 14}, false},
        {"floor beside unseen floor", Marks['H'], true},
        {"a seen closed door beside the unseen: it may be opened", door, true},
        {"a wall beside the unseen: no place to stand", wall, false},
        {"unseen floor itself", unseen_floor, false},
        {"unseen floor behind the door", behind_door, false},
    };
    for (const auto& c : cases) EXPECT_EQ(knowing.Frontier(c.At.X, c.At.Y), c.Frontier) << c.Name;
    // Doors, open or closed, as far as they were seen: what ends a room.
    Marks.clear();
    Build({"#D#O#d#o#.#"});
    const struct {
        int32_t X;
        bool Door, Closed;
    } doors[] = {
        {11, true, true}, {13, true, false}, {15, false, false}, {17, false, false}, {19, false, false}};
    for (const auto& d : doors) {
        EXPECT_EQ(Knowing().Door(d.X, 10), d.Door) << d.X;
        EXPECT_EQ(Knowing().Closed_Door(d.X, 10), d.Closed) << d.X;
    }
    // At the map's edge the squares beyond it are not unknown: they do not exist.
    Marks.clear();
    Build({"...", "..."}, 1, 1);
    EXPECT_FALSE(Knowing().Frontier(1, 1));
    Build({"...", "..."}, Map_Width - 2, Map_Height - 1);
    EXPECT_FALSE(Knowing().Frontier(Map_Width, Map_Height));
}

TEST_F(PlayerKnowledge, TheExplorerKeepsHisFrontierPrefersHisRoomAndLeavesWhatHeGaveUp) {
    // Two rooms joined by an open door, P in the west one beside it. Three unseen squares in niches of the
    // north wall, each bordered by one floor square: W in the west room (7 steps), X beyond the door (6)
    // and F at the east end (10).
    Build({
        "#,############,###,#",
        "#W#......#...#X#.#F#",
        "#........O.........#",
        "#.......P#.........#",
        "####################",
    });
    const TSquare_At from = Marks['P'], west = Marks['W'], east = Marks['X'], far = Marks['F'];
    TFrontier_Rules plain;
    plain.Origin_Weight = 0;
    TFrontier_Rules no_room = plain;
    no_room.Room_Slack = 0;
    TFrontier_Rules from_east = plain;
    from_east.Origin_Weight = 1.5;
    TFrontier_Rules one_step = plain;
    one_step.Room_Slack = 1;
    struct TCase {
        const char* Name;
        TSquare_At Origin;
        std::optional<TSquare_At> Current;
        std::set<std::pair<int32_t, int32_t>> Given_Up;
        TFrontier_Rules Rules;
        std::optional<TSquare_At> Expected;
    };
    const TCase cases[] = {
        {"his room first when it is not much further", from, std::nullopt, {}, plain, west},
        {"the nearest when his room's is further", from, std::nullopt, {}, no_room, east},
        {"the one he walks to is kept", from, far, {}, plain, far},
        {"a given-up one is left", from, std::nullopt, {{west.X, west.Y}}, plain, east},
        {"the one he walked to, given up, is not kept", from, far, {{far.X, far.Y}}, no_room, east},
        {"none left",
         from,
         std::nullopt,
         {{west.X, west.Y}, {east.X, east.Y}, {far.X, far.Y}},
         plain,
         std::nullopt},
        // Begun at the east end: costs 6 + 4.5 for X, 10 + 1.5 for F, 7 + 24 for W.
        {"near where the exploring began first", {27, 12}, std::nullopt, {}, from_east, east},
        {"his room's when it is just the slack further", from, std::nullopt, {}, one_step, west},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Choose_Frontier(Knowing(), from, c.Origin, c.Current, c.Given_Up, c.Rules), c.Expected);
    }
    // An unseen square one step from him: a frontier right on his way takes the place of the far one he
    // walks to, and he never takes his own square.
    Map->Get_Square(17, 14)->Terrain_Id = Floor;
    Map->Get_Square(17, 14)->Set_Seen(false);
    EXPECT_EQ(Choose_Frontier(Knowing(), from, from, far, {}, plain), (TSquare_At{17, 13}));
    EXPECT_NE(Choose_Frontier(Knowing(), {17, 13}, from, std::nullopt, {}, plain), (TSquare_At{17, 13}));
    // A locked door beside the unknown is tried only when nothing else is left to see: here the floor
    // beside the unseen square one step further is taken first, and without it the door.
    Marks.clear();
    Build({
        "######",
        "#P.L,#",
        "#..A.#",
        "######",
    });
    EXPECT_EQ(Choose_Frontier(Knowing(), Marks['P'], Marks['P'], std::nullopt, {}, plain), Marks['A']);
    Set_Terrain(Marks['A'].X, Marks['A'].Y, Wall);
    EXPECT_EQ(Choose_Frontier(Knowing(), Marks['P'], Marks['P'], std::nullopt, {}, plain),
              (TSquare_At{13, 11}));
}

// The explorer on a map of rooms: he looks (the view marks what it sees), chooses a frontier, walks its
// route opening the doors on it, and looks again at every step, until the treasure T behind three
// unexplored rooms is seen. He never sets foot on a square he had not seen.
TEST_F(PlayerKnowledge, ExploringFindsWhatLiesBehindUnexploredRooms) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Rows;
    };
    const TCase cases[] = {
        {"a row of rooms",
         {"##############################", "#......#.........#.......#...##",
          "#.S....d.........d.......d..T.#", "#......#.........#.......#....#",
          "##############################"}},
        {"rooms off a winding corridor",
         {"#########################", "#S..#.....#.....#.......#", "#...d.....#..#..#..###..#",
          "#...#..#..#..#..d..#T#..#", "#####..#.....#..#..#.#..#", "#......#######..####d#..#",
          "#.....................#.#", "#########################"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Marks.clear();
        Build(c.Rows);
        // Everything but the start is unknown at first; the doors are closed.
        for (int32_t x = 1; x <= Map_Width; ++x)
            for (int32_t y = 1; y <= Map_Height; ++y) Map->Get_Square(x, y)->Set_Seen(false);
        TSquare_At at = Marks.at('S');
        const TSquare_At treasure = Marks.at('T');
        std::optional<TSquare_At> goal;
        int32_t legs = 0;
        Look_From(at.X, at.Y);
        while (!Knowing().Seen(treasure.X, treasure.Y) && legs < 100) {
            ++legs;
            goal = Choose_Frontier(Knowing(), at, Marks.at('S'), goal, {});
            ASSERT_TRUE(goal.has_value()) << "nothing left to explore after " << legs << " legs";
            for (const TSquare_At& step : TKnown_Ways(Knowing(), at, *goal, false).Route_To(*goal)) {
                ASSERT_TRUE(Knowing().Seen(step.X, step.Y)) << step.X << "," << step.Y;
                TMap_Square& square = *Map->Get_Square(step.X, step.Y);
                // A closed door is opened from beside it, and the walk goes on through it.
                if (square.Terrain_Id == Door) square.Terrain_Id = Open_Door;
                at = step;
                Look_From(at.X, at.Y);
            }
        }
        EXPECT_TRUE(Knowing().Seen(treasure.X, treasure.Y)) << legs << " legs";
    }
}

TEST(PlayerMemory, RemembersWhereEachCreatureWasSeenLastAndWhichFellForOneCharacter) {
    TWorld_Globals_Scope globals;
    Install_Current_Map(std::make_unique<TMap>());
    TMap& map = *Current_Map();
    TTerrain floor;
    floor.Movement_Flags = Movement_Land;
    floor.Vision_Flags = Vision_Normal;
    const uint16_t id = map.Terrain_List.Add(floor);
    map.Universal_Light = true;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) map.Get_Square(x, y)->Terrain_Id = id;
    const auto place = [&map](const std::string& name, int32_t x, int32_t y) {
        TMonster creature;
        creature.Name = name;
        creature.Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        TMonster* stored = map.Monster_List.Add_Monster(creature);
        map.Place_Monster(*stored);
        return stored;
    };
    TMonster* elder = place("elder", 52, 50);
    place("smith", 70, 50); // out of the view
    map.Update_Field_Of_View(43, 43, Vision_Normal);
    map.Update_Lighting(43, 43, Vision_Normal);
    TPlayer_Memory memory;
    memory.Look(TPlayer_Knowledge(map, true, true), 1, "hero");
    EXPECT_EQ(memory.Last_Seen(1, "elder"), (TSquare_At{52, 50}));
    EXPECT_EQ(memory.Last_Seen(1, "smith"), std::nullopt);
    EXPECT_EQ(memory.Last_Seen(2, "elder"), std::nullopt);
    // The elder walks out of the view: he is remembered where he was seen, not where he is.
    map.Get_Square(52, 50)->Clear_Monster();
    elder->Set_Position(90, 90);
    map.Place_Monster(*elder);
    memory.Look(TPlayer_Knowledge(map, true, true), 1, "hero");
    EXPECT_EQ(memory.Last_Seen(1, "elder"), (TSquare_At{52, 50}));
    // The smith he saw fall is no longer looked for, on that map only; one of that name seen again is.
    map.Update_Field_Of_View(61, 43, Vision_Normal);
    map.Update_Lighting(61, 43, Vision_Normal);
    memory.Look(TPlayer_Knowledge(map, true, true), 1, "hero");
    ASSERT_EQ(memory.Last_Seen(1, "smith"), (TSquare_At{70, 50}));
    EXPECT_FALSE(memory.Fell(1, "smith"));
    EXPECT_EQ(memory.Last_Fall(1), std::nullopt);
    memory.Saw_Fall(1, "smith", {70, 50});
    EXPECT_TRUE(memory.Fell(1, "smith"));
    EXPECT_EQ(memory.Last_Fall(1), (TSquare_At{70, 50}));
    EXPECT_EQ(memory.Last_Fall(2), std::nullopt);
    EXPECT_FALSE(memory.Fell(2, "smith"));
    EXPECT_FALSE(memory.Fell(1, "elder"));
    EXPECT_EQ(memory.Last_Seen(1, "smith"), std::nullopt);
    memory.Look(TPlayer_Knowledge(map, true, true), 1, "hero");
    EXPECT_FALSE(memory.Fell(1, "smith"));
    EXPECT_EQ(memory.Last_Seen(1, "smith"), (TSquare_At{70, 50}));
    memory.Saw_Fall(1, "smith", {71, 50});
    EXPECT_EQ(memory.Last_Fall(1), (TSquare_At{71, 50}));
    // Another character remembers nothing of the first one's game.
    memory.Look(TPlayer_Knowledge(map, true, true), 1, "doomed");
    EXPECT_EQ(memory.Last_Seen(1, "elder"), std::nullopt);
    EXPECT_FALSE(memory.Fell(1, "smith"));
    EXPECT_EQ(memory.Last_Fall(1), std::nullopt);
}

} // namespace
