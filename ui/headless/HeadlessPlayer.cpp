#include "ui/headless/HeadlessPlayer.h"

#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/module/Module.h"
#include "core/world/MapMain.h"
#include "core/world/Terrain.h"
#include "platform/DisplayBackend.h"
#include "platform/Keys.h"
#include "ui/dialogs/DCDlgPicture.h"
#include "ui/dialogs/DCWinInventory.h"
#include "ui/headless/HeadlessGame.h"
#include "ui/headless/PlayerKnowledge.h"
#include "ui/screen/DCGameScreen.h"
#include "ui/screen/DCMainInput.h"
#include "ui/screen/DCMainScreen.h"
#include "ui/screen/DlgMain.h"
#include "ui/widgets/DCButton.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

// A leg of a walk ends this many squares along the route at the most: further squares may be out of the
// view, and the game's path finding gives up on long detours.
constexpr size_t Leg_Length = 6;
// Limits that turn a script that cannot reach its goal into an error instead of an endless run.
constexpr int32_t Max_Legs = 400;
constexpr int32_t Max_Blows = 300;
constexpr int32_t Max_Stuck_Legs = 30;
// An explorer's legs: every square of a map may be a frontier once.
constexpr int32_t Max_Explore_Legs = 20000;
// Legs toward one frontier that bring the player no nearer before he gives it up.
constexpr int32_t Max_Frontier_Tries = 3;
// Life shares (of the maximum) below which the player drinks a health potion, and below which he rests
// before he looks for the next fight.
constexpr double Drink_Share = 0.4;
constexpr double Rest_Share = 0.8;
// Squares within which a player with a spell or a missile weapon shoots, and the mana he keeps for it.
constexpr int32_t Shooting_Range = 5;
constexpr double Ranged_Mana = 4;
// The longest rest, in milliseconds of game time.
constexpr int64_t Max_Rest_Ms = 240000;

const std::string Not_Known = "nothing of that kind in sight";
const std::string Lost_Sight = "lost sight of it";

std::string Joined(const std::vector<std::string>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

bool Whole_Number(const std::string& word, int32_t& value) {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || !end || *end != 0 || n < 0 || n > 1000) return false;
    value = static_cast<int32_t>(n);
    return true;
}

TDC_Main_Screen* Screen(HeadlessGame& game) {
    return game.window() ? dynamic_cast<TDC_Main_Screen*>(game.window()->Get_Main_Window()) : nullptr;
}

TPlayer_Knowledge Knowledge() {
    // The moves run only with a map (Player_Alive), so there is always one to know.
    return *TPlayer_Knowledge::Of_Current_Map();
}

// The route over known squares to the goal; a locked door only when no other way leads there.
std::vector<TSquare_At> Known_Route(const TPlayer_Knowledge& knowledge, TSquare_At from, TSquare_At goal) {
    std::vector<TSquare_At> route = TKnown_Ways(knowledge, from, goal, false).Route_To(goal);
    if (route.empty()) route = TKnown_Ways(knowledge, from, goal, true).Route_To(goal);
    return route;
}

} // namespace

bool Parse_Play_Target(const std::vector<std::string>& words, TPlay_Target& target) {
    if (words.empty()) return false;
    target = TPlay_Target();
    const std::string& kind = words[0];
    if ((kind == "creature" || kind == "item") && words.size() >= 2) {
        target.Kind = kind == "creature" ? TPlay_Target::Creature : TPlay_Target::Item;
        target.Name = Joined(words, 1);
        return true;
    }
    if (kind == "chest" && words.size() == 1) {
        target.Kind = TPlay_Target::Chest;
        return true;
    }
    if (kind == "entrance" && words.size() <= 2) {
        target.Kind = TPlay_Target::Entrance;
        return words.size() == 1 || (Whole_Number(words[1], target.Number) && target.Number >= 1);
    }
    if (kind == "hostile" && words.size() == 1) {
        target.Kind = TPlay_Target::Hostile;
        return true;
    }
    if (kind == "square" && words.size() == 3) {
        target.Kind = TPlay_Target::Square;
        return Whole_Number(words[1], target.X) && Whole_Number(words[2], target.Y);
    }
    return false;
}

bool Is_Map_Point(const TDisplay_Class& root, int32_t x, int32_t y) {
    return x >= 0 && x < 800 && y >= 0 && y < 600 && !In_Equipment_Panel(x, y) && root.Hit_Test(x, y) &&
           !root.Is_Child_At(x, y);
}

bool THeadless_Player::Player_Alive() const {
    return Player() != nullptr && Current_Map() != nullptr;
}

bool THeadless_Player::Out_Of_Time(std::string& error) const {
    if (Game_.Move_Deadline == 0 || Game_.now() < Game_.Move_Deadline) return false;
    error = "out of time";
    return true;
}

bool THeadless_Player::Look_Again() {
    if (Looked_) return false;
    Looked_ = true;
    const int32_t flips = Game_.display().Flip_Count;
    for (int32_t k = 0; k < 10 && Game_.display().Flip_Count == flips && !Game_.closed(); ++k) Game_.run(10);
    return true;
}

bool THeadless_Player::Close_Stray_Dialogs() {
    TDC_Main_Screen* screen = Screen(Game_);
    for (int32_t k = 0; k < 3 && screen && screen->Is_Paused(); ++k) {
        if (!Game_.find("Dlg Chest") && !Game_.find("Dlg Talk") && !Game_.find("Dlg Module Text")) break;
        Game_.key(plat::Vk_Escape);
    }
    return screen && !screen->Is_Paused();
}

bool THeadless_Player::Drink(uint8_t consumption, const std::string& button_name) {
    const TMonster* player = Player();
    bool carried = false;
    for (int32_t slot = First_Backpack_Slot; slot <= Last_Backpack_Slot && player && !carried; ++slot) {
        const TItem* item = player->Item_In_Slot(slot);
        carried = item && item->Consumption_Type == consumption;
    }
    const TDisplay_Class* button = Game_.find(button_name);
    if (!carried || !button || !button->Visible) return false;
    Game_.click(button->Left + 10, button->Top + 10);
    return true;
}

bool THeadless_Player::Drink_If_Low(double share) {
    const TMonster* player = Player();
    if (!player || player->Life >= share * player->Max_Life) return false;
    return Drink(Consumption_Health, "Drink Health Button");
}

bool THeadless_Player::Spend_Waiting_Points() {
    const auto* hud = dynamic_cast<const TDC_Button*>(Game_.find("Main Control Button 4"));
    if (!hud || !hud->Visible || hud->Image_Index != Hud_Attribute_Points_Waiting_Image) return false;
    if (TDC_Main_Screen* screen = Screen(Game_); !screen || screen->Is_Paused()) return false;
    Game_.click(hud->Left + hud->Button_Width / 2, hud->Top + hud->Button_Height / 2);
    Game_.run(50);
    const TDisplay_Class* dialog = Game_.find("Statistics Dlg");
    if (!dialog || !dialog->Visible) return false;
    bool spent = false;
    for (int32_t k = 0; k < 100 && Player_Alive(); ++k) {
        const TMonster* player = Player();
        // "Plus Button 1".."4": strength, intelligence, dexterity, constitution.
        int32_t main = 1, best = player->Current_Strength();
        if (player->Current_Intelligence() > best) main = 2, best = player->Current_Intelligence();
        if (player->Current_Dexterity() > best) main = 3;
        const int32_t n = player->Attribute_Points % 2 == 0 ? 4 : main;
        const TDisplay_Class* plus = Game_.find("Plus Button " + std::to_string(n));
        if (!plus || !plus->Visible) break;
        Game_.click(plus->Left + 5, plus->Top + 5);
        spent = true;
    }
    Game_.key(plat::Vk_Escape);
    Game_.run(50);
    return spent;
}

bool THeadless_Player::Hostile_Beside() const {
    const TMonster* player = Player();
    return player && Hostile_Shown_Beside(Knowledge(), {player->X, player->Y});
}

void THeadless_Player::Rest(double share) {
    double life = Player_Alive() ? Player()->Life : 0;
    std::string late;
    for (int64_t waited = 0; waited < Max_Rest_Ms && Player_Alive() && !Out_Of_Time(late); waited += 1000) {
        const TMonster* player = Player();
        // Hurt from afar (an archer, a spell): no rest now.
        if (player->Life < life) return;
        life = player->Life;
        const bool rested =
            player->Life >= share * player->Max_Life && player->Mana >= share * player->Max_Mana;
        if (rested || player->Food == 0) return;
        // No rest with a hostile creature beside him or in sight that he could walk to.
        if (Hostile_Beside() || Nearest_Hostile_Shown(Knowledge(), {player->X, player->Y})) return;
        Game_.run(1000);
    }
}

bool THeadless_Player::Locate(const TPlay_Target& target, int32_t& x, int32_t& y) const {
    TMap* map = Current_Map();
    const TMonster* player = Player();
    if (!map || !player) return false;
    const TPlayer_Knowledge knowledge = Knowledge();
    Game_.Player_Memory.Look(knowledge, Module() ? Module()->Current_Map : 0, player->Name);
    int32_t best = -1;
    const auto consider = [&](int32_t cx, int32_t cy) {
        const int32_t range = TMap::Get_Range(player->X, player->Y, cx, cy);
        if (best >= 0 && range >= best) return;
        best = range;
        x = cx;
        y = cy;
    };
    switch (target.Kind) {
    case TPlay_Target::Creature:
        if (const TMonster* creature = Nearest_Creature_Shown(knowledge, {player->X, player->Y}, target.Name))
            consider(creature->X, creature->Y);
        break;
    case TPlay_Target::Chest:
        // A chest seen; what it holds shows only when it is opened.
        for (int32_t n = 1; n <= map->Chest_Count(); ++n) {
            const int32_t cx = map->Chest_Xs().Get(n), cy = map->Chest_Ys().Get(n);
            if (knowledge.Seen(cx, cy)) consider(cx, cy);
        }
        if (best < 0) {
            for (int32_t cx = 1; cx <= Map_Width; ++cx)
                for (int32_t cy = 1; cy <= Map_Height; ++cy)
                    if (knowledge.Seen(cx, cy) && map->Get_Square(cx, cy)->Shows_Chest_Window())
                        consider(cx, cy);
        }
        break;
    case TPlay_Target::Item:
        if (const auto at = Nearest_Item_Shown(knowledge, {player->X, player->Y}, target.Name))
            consider(at->X, at->Y);
        break;
    case TPlay_Target::Entrance: {
        if (target.Number == 0) {
            for (int32_t cx = 1; cx <= Map_Width; ++cx)
                for (int32_t cy = 1; cy <= Map_Height; ++cy)
                    if (knowledge.Seen(cx, cy) && map->Get_Square(cx, cy)->Is_Entrance() &&
                        (cx != player->X || cy != player->Y))
                        consider(cx, cy);
            break;
        }
        TModule* module = Module();
        TModule_Map* module_map = module ? module->Get_Map(module->Current_Map) : nullptr;
        const TModule_Map_Connection* connection =
            module_map ? module_map->Get_Connection(target.Number) : nullptr;
        if (connection && knowledge.Seen(connection->Entrance_X, connection->Entrance_Y))
            consider(connection->Entrance_X, connection->Entrance_Y);
        break;
    }
    case TPlay_Target::Square:
        if (map->Get_Square(target.X, target.Y)) consider(target.X, target.Y);
        break;
    case TPlay_Target::Hostile:
        if (const TMonster* creature = Nearest_Hostile_Shown(knowledge, {player->X, player->Y}))
            consider(creature->X, creature->Y);
        break;
    }
    return best >= 0;
}

bool THeadless_Player::Click_Square(int32_t x, int32_t y, int32_t button) {
    // A module's text that an event opened lies over the map and takes its clicks: it is read and closed.
    for (int32_t k = 0; k < 3 && Game_.find("Dlg Module Text"); ++k) Game_.key(plat::Vk_Escape);
    TDC_Main_Screen* screen = Screen(Game_);
    if (!screen || !Current_Map() || !Knowledge().Shown(x, y)) return false;
    int32_t sx = 0, sy = 0;
    const auto usable = [screen](int32_t px, int32_t py) { return Is_Map_Point(*screen, px, py); };
    if (!screen->Tick().Map_To_Screen(x, y, sx, sy, usable)) return false;
    Game_.click(sx, sy, button);
    return true;
}

void THeadless_Player::Run_Walk(int64_t ms) {
    TDC_Main_Screen* screen = Screen(Game_);
    for (int64_t passed = 0; passed < ms && screen && !Game_.closed(); passed += 50) {
        Game_.run(50);
        if (!Player_Alive() || screen->Is_Paused()) return;
        if (screen->Tick().Pending_Command == Command_None) return;
        // A player who is set upon turns to fight instead of walking on with blows in his back.
        if (Hostile_Beside()) return;
    }
}

bool THeadless_Player::Attack_Until_Gone(int32_t x, int32_t y, uint16_t id) {
    const TMonster* target = Knowledge().Creature_Shown(x, y);
    if (!target || target->Id != id) return false;
    const std::string name = target->Name;
    for (int32_t blow = 0; blow < Max_Blows && Player_Alive(); ++blow) {
        const TMonster* creature = Knowledge().Creature_Shown(x, y);
        if (!creature || creature->Id != id) break;
        if (TDC_Main_Screen* screen = Screen(Game_); !screen || screen->Is_Paused()) break;
        if (Drink_If_Low(Drink_Share)) Game_.run(250);
        if (!Click_Square(x, y, 1)) break;
        Game_.run(250);
    }
    // He sees the creature he strikes fall.
    const TMonster* after = Player_Alive() ? Current_Map()->Monster_List.Get_Monster(id) : nullptr;
    if (!Player_Alive() || (after && after->Name == name)) return false;
    Game_.Player_Memory.Saw_Fall(Module() ? Module()->Current_Map : 0, name, {x, y});
    return true;
}

bool THeadless_Player::Fight_Neighbour() {
    const TMonster* player = Player();
    const TMonster* creature = Hostile_Shown_Beside(Knowledge(), {player->X, player->Y});
    if (!creature) return false;
    Attack_Until_Gone(creature->X, creature->Y, creature->Id);
    return true;
}

bool THeadless_Player::Walk_Leg(const std::vector<TSquare_At>& route, bool moved_before) {
    const TMonster* player = Player();
    const int32_t from_x = player->X, from_y = player->Y;
    const TPlayer_Knowledge knowledge = Knowledge();
    // The leg ends before the first closed door; a door beside the player is opened. After a leg that did
    // not move him (the game's path finding walks straight at walls), he takes one step of the route.
    size_t last = std::min(route.size(), moved_before ? Leg_Length : size_t{1});
    for (size_t k = 0; k < last; ++k) {
        if (knowledge.Closed_Door(route[k].X, route[k].Y)) {
            last = k;
            break;
        }
    }
    bool acted = false;
    if (last == 0 && !route.empty()) {
        acted = Click_Square(route[0].X, route[0].Y, 1);
        if (acted) Game_.run(300);
    }
    for (size_t k = last; k >= 1 && !acted; --k) {
        const TSquare_At at = route[k - 1];
        // Free as far as he can see: floor with no creature shown on it.
        if (!knowledge.Walkable(at.X, at.Y) || knowledge.Creature_Shown(at.X, at.Y)) continue;
        acted = Click_Square(at.X, at.Y, 0);
        if (acted) Run_Walk(5000);
    }
    if (!acted) Game_.run(300);
    const TMonster* after = Player();
    return !after || after->X != from_x || after->Y != from_y;
}

bool THeadless_Player::Approach(const TPlay_Target& target, std::string& error) {
    const bool onto = target.Kind == TPlay_Target::Entrance || target.Kind == TPlay_Target::Square;
    const bool moving = target.Kind == TPlay_Target::Creature || target.Kind == TPlay_Target::Hostile;
    TModule* module = Module();
    const uint16_t start_map = module ? module->Current_Map : 0;
    int32_t stuck = 0;
    bool moved = true;
    // Where a creature he goes for was seen last: he goes there when it has left his sight. An item out of
    // sight is looked for where the last creature he felled fell (what it dropped may lie in the dark).
    std::optional<TSquare_At> last_seen;
    if (target.Kind == TPlay_Target::Creature && module)
        last_seen = Game_.Player_Memory.Last_Seen(start_map, target.Name);
    if (target.Kind == TPlay_Target::Item && module) last_seen = Game_.Player_Memory.Last_Fall(start_map);
    for (int32_t leg = 0; leg < Max_Legs; ++leg) {
        if (!Player_Alive() || Game_.closed()) return true;
        if (target.Kind == TPlay_Target::Entrance && Module() && Module()->Current_Map != start_map)
            return true;
        if (Out_Of_Time(error)) return false;
        const TMonster* player = Player();
        int32_t x = 0, y = 0;
        const bool located = Locate(target, x, y);
        if (located && moving) last_seen = TSquare_At{x, y};
        if (!located && Look_Again()) continue;
        if (!located) {
            if (!last_seen) {
                error = Not_Known;
                return false;
            }
            if (player->X == last_seen->X && player->Y == last_seen->Y) {
                error = Lost_Sight;
                return false;
            }
            x = last_seen->X;
            y = last_seen->Y;
        }
        const int32_t range = TMap::Get_Range(player->X, player->Y, x, y);
        if (located && (onto ? range == 0 : range <= 1)) return true;
        if (!Close_Stray_Dialogs()) {
            error = "the game is paused";
            return false;
        }
        if (Drink_If_Low(Drink_Share)) Game_.run(250);
        if (Fight_Neighbour()) continue;
        const int32_t from_x = player->X, from_y = player->Y;
        std::vector<TSquare_At> route = Known_Route(Knowledge(), {from_x, from_y}, {x, y});
        if (route.empty()) {
            error = "no way there";
            return false;
        }
        if (!onto && located) route.pop_back();
        moved = Walk_Leg(route, moved);
        if (!moved && ++stuck > Max_Stuck_Legs) {
            error = "stuck on the way at " + std::to_string(from_x) + "," + std::to_string(from_y) + " to " +
                    std::to_string(x) + "," + std::to_string(y);
            return false;
        }
    }
    error = "too far";
    return false;
}

bool THeadless_Player::Act(const TPlay_Target& target, std::string& error) {
    // A creature may step away before the player's turn comes: the player follows it and tries again until
    // the action opened a dialog (a talk, a chest) or took the item.
    const bool follow = target.Kind == TPlay_Target::Creature || target.Kind == TPlay_Target::Chest;
    for (int32_t attempt = 0; attempt < 5; ++attempt) {
        if (follow && !Approach(target, error)) return false;
        // A creature biting him is fought before he turns to the square: his action would wait behind
        // every blow he takes.
        for (int32_t k = 0; k < 8 && Player_Alive() && Fight_Neighbour(); ++k) {
        }
        if (!Player_Alive()) return true;
        int32_t x = 0, y = 0;
        if (!Locate(target, x, y) && Look_Again()) Locate(target, x, y);
        if (!Locate(target, x, y)) {
            if (attempt > 0 && target.Kind == TPlay_Target::Item) return true;
            error = Not_Known;
            return false;
        }
        if (!Click_Square(x, y, 1)) {
            error = "not in the view";
            return false;
        }
        // The action waits for the player's next turn.
        Run_Walk(2000);
        TDC_Main_Screen* screen = Screen(Game_);
        if (!Player_Alive() || !screen || screen->Is_Paused() || target.Kind == TPlay_Target::Square ||
            target.Kind == TPlay_Target::Entrance)
            return true;
    }
    if (target.Kind == TPlay_Target::Item) return true;
    error = "the action did nothing";
    return false;
}

bool THeadless_Player::Fight(const TPlay_Target& target, std::string& error) {
    if (target.Kind != TPlay_Target::Creature && target.Kind != TPlay_Target::Hostile) {
        error = "only creatures are fought";
        return false;
    }
    const bool any = target.Kind == TPlay_Target::Hostile;
    // The player sees the creature he strikes fall; once one has, none left in sight ends the fight.
    bool felled = false;
    const auto strike = [&](int32_t x, int32_t y) {
        if (Attack_Until_Gone(x, y, Current_Map()->Get_Square(x, y)->Monster_Id)) felled = true;
    };
    const int32_t map = Module() ? Module()->Current_Map : 0;
    for (int32_t round = 0; round < Max_Legs; ++round) {
        if (Out_Of_Time(error)) return false;
        int32_t x = 0, y = 0;
        // Between blows he raises what the levels he won allow.
        if (!Hostile_Beside()) Spend_Waiting_Points();
        Rest(Rest_Share);
        if (!Player_Alive()) return true;
        const bool located = Locate(target, x, y);
        if (!located && Look_Again()) continue;
        if (!located) {
            // No hostile creature in sight is the end of the fighting, not a failure; nor is a creature
            // out of sight that he saw fall (in this fight or while he fought others). One he saw elsewhere
            // is looked for where he saw it last.
            if (any || felled || Game_.Player_Memory.Fell(map, target.Name)) return true;
            if (!Game_.Player_Memory.Last_Seen(map, target.Name)) {
                error = Not_Known;
                return false;
            }
        }
        // A player with a spell chosen on the quick bar (and the mana for it) or a missile weapon shoots
        // from where he stands when the way is clear.
        // Out of mana for the spell he fights with, he drinks a mana potion before he closes in.
        const TMonster* player = Player();
        if (located && player->Spells.Get_Selected_Slot() != 0 && player->Mana < Ranged_Mana &&
            Drink(Consumption_Mana, "Drink Mana Button"))
            Game_.run(250);
        if (!Player_Alive()) return true;
        player = Player();
        const bool ranged = (player->Spells.Get_Selected_Slot() != 0 && player->Mana >= Ranged_Mana) ||
                            (player->Spells.Get_Selected_Slot() == 0 && player->Has_Ranged_Attack());
        if (located && ranged && TMap::Get_Range(player->X, player->Y, x, y) <= Shooting_Range &&
            Clear_Shot(Knowledge(), {player->X, player->Y}, {x, y})) {
            // A shot he could not take (no point of the screen reaches the square) leaves him to close in.
            const uint64_t before = Game_.now();
            strike(x, y);
            if (Game_.now() != before) continue;
        }
        if (!Approach(target, error)) {
            // A creature that slipped out of sight leaves the others to fight.
            if ((any || felled) && (error == Lost_Sight || error == Not_Known)) {
                error.clear();
                continue;
            }
            return false;
        }
        if (!Player_Alive() || !Locate(target, x, y)) continue;
        if (TMap::Get_Range(Player()->X, Player()->Y, x, y) <= 1) strike(x, y);
    }
    error = "the fight does not end";
    return false;
}

bool THeadless_Player::Explore(const TPlay_Target* target, std::string& error) {
    TModule* module = Module();
    const uint16_t start_map = module ? module->Current_Map : 0;
    std::optional<TSquare_At> goal;
    std::set<std::pair<int32_t, int32_t>> given_up;
    const TSquare_At origin = Player_Alive() ? TSquare_At{Player()->X, Player()->Y} : TSquare_At{};
    int32_t tries = 0, best_steps = -1;
    bool moved = true;
    for (int32_t leg = 0; leg < Max_Explore_Legs; ++leg) {
        if (!Player_Alive() || Game_.closed()) return true;
        if (Module() && Module()->Current_Map != start_map) return true;
        if (Out_Of_Time(error)) return false;
        int32_t x = 0, y = 0;
        // A square is found once it has been seen; anything else once the player knows where it is.
        if (target && Locate(*target, x, y) &&
            (target->Kind != TPlay_Target::Square || Knowledge().Seen(x, y)))
            return true;
        if (!Close_Stray_Dialogs()) {
            error = "the game is paused";
            return false;
        }
        if (Drink_If_Low(Drink_Share)) Game_.run(250);
        if (Fight_Neighbour()) {
            Rest(Rest_Share);
            continue;
        }
        Spend_Waiting_Points();
        // Hurt, he gets his breath back before he walks on into what he has not seen; a hostile creature in
        // sight (a priest casting from afar) is fought first.
        if (Player()->Life < Rest_Share * Player()->Max_Life) {
            TPlay_Target hostile;
            hostile.Kind = TPlay_Target::Hostile;
            if (Locate(hostile, x, y)) {
                if (!Fight(hostile, error)) return false;
                continue;
            }
            Rest(Rest_Share);
        }
        if (!Player_Alive()) return true;
        const TMonster* player = Player();
        const TSquare_At from{player->X, player->Y};
        const double life = player->Life;
        const std::optional<TSquare_At> next = Choose_Frontier(Knowledge(), from, origin, goal, given_up);
        if (!next && Look_Again()) continue;
        if (!next) return true;
        if (!goal || !(*next == *goal)) {
            tries = 0;
            best_steps = -1;
        }
        goal = next;
        const std::vector<TSquare_At> route = Known_Route(Knowledge(), from, *goal);
        const auto steps = static_cast<int32_t>(route.size());
        // A frontier he comes no nearer to (a creature in the way, a door that does not open) is left.
        if (route.empty() || (best_steps >= 0 && steps >= best_steps && ++tries >= Max_Frontier_Tries)) {
            given_up.insert({goal->X, goal->Y});
            goal.reset();
            continue;
        }
        if (best_steps < 0 || steps < best_steps) best_steps = steps;
        moved = Walk_Leg(route, moved);
        // Hurt on the way by something he can see: he turns to fight what is in sight.
        if (Player_Alive() && Player()->Life < life && !Hostile_Beside()) {
            TPlay_Target hostile;
            hostile.Kind = TPlay_Target::Hostile;
            if (Locate(hostile, x, y) && !Fight(hostile, error)) return false;
        }
    }
    error = "exploring does not end";
    return false;
}

bool THeadless_Player::Hold(const TPlay_Target& target, std::string& error) {
    const TMonster* player = Player();
    int32_t slot = 0;
    for (int32_t s = First_Backpack_Slot;
         s <= Last_Backpack_Slot && player && target.Kind == TPlay_Target::Item && slot == 0; ++s)
        if (const TItem* item = player->Item_In_Slot(s); item && item->Name == target.Name) slot = s;
    if (slot == 0) {
        error = "no such item in the backpack";
        return false;
    }
    const auto* window = dynamic_cast<const TDC_Win_Inventory*>(Game_.find("Win Inventory"));
    if (!window || !window->Visible) {
        error = "the backpack window is not shown";
        return false;
    }
    const int32_t tab = (slot - First_Backpack_Slot) / Backpack_Tab_Slots + 1,
                  place = (slot - First_Backpack_Slot) % Backpack_Tab_Slots;
    for (int32_t turn = 0; turn < Inventory_Tab_Count && window->Current_Tab() != tab; ++turn)
        Game_.key(plat::Vk_T);
    // The middle of the slot: 33-pixel slots 40 pixels apart, the first at (13, 25) of the window.
    Game_.click(window->Left + 13 + 40 * (place % 4) + 16, window->Top + 25 + 40 * (place / 4) + 16);
    return true;
}
