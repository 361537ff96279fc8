/*
 * The player's own picture of the current map: which squares he has seen, which he sees now and
 * lit, which he can walk on or open, and which creatures and items the view shows there.
 * TKnown_Ways builds breadth-first ways over that picture from one square, treating unseen squares
 * as walls. The Nearest_* helpers and Choose_Frontier build such ways from the player's square to
 * pick a target or the next square to explore. TPlayer_Memory keeps, per map and creature name,
 * where a creature was seen last and whether it fell; Look refreshes it from what is shown, and
 * Saw_Fall records a death.
 */
#include "ui/headless/PlayerKnowledge.h"

#include "core/creature/Monster.h"
#include "core/data/GameOptions.h"
#include "core/world/MapMain.h"
#include "core/world/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace {

// Squares are 1-based and stored column by column: with Map_Height H, square (1,1) is 0, (1,2) is
// 1 and (2,1) is H.
int32_t Index_Of(TSquare_At at) {
    return (at.X - 1) * Map_Height + (at.Y - 1);
}

// The inverse of Index_Of: index H gives (2,1).
TSquare_At Square_Of(int32_t index) {
    return {index / Map_Height + 1, index % Map_Height + 1};
}

bool On_Map(int32_t x, int32_t y) {
    return x >= 1 && x <= Map_Width && y >= 1 && y <= Map_Height;
}

} // namespace

TPlayer_Knowledge::TPlayer_Knowledge(const TMap& map, bool line_of_sight, bool light_hides)
    : Map_(map), Line_Of_Sight_(line_of_sight), Light_Hides_(light_hides) {}

// Empty when no map is loaded; without game options, default-constructed ones decide line of sight
// (Flag_5) and whether darkness hides (Flag_2).
std::optional<TPlayer_Knowledge> TPlayer_Knowledge::Of_Current_Map() {
    const TMap* map = Current_Map();
    if (!map) return std::nullopt;
    static const TGame_Options defaults;
    const TGame_Options* options = Game_Options();
    const TGame_Options& used = options ? *options : defaults;
    return TPlayer_Knowledge(*map, used.Flag_5, used.Flag_2);
}

// Null off the map, so callers may ask about any neighbour, even one past an edge.
const TMap_Square* TPlayer_Knowledge::Square(int32_t x, int32_t y) const {
    return On_Map(x, y) ? Map_.Get_Square(x, y) : nullptr;
}

bool TPlayer_Knowledge::Seen(int32_t x, int32_t y) const {
    const TMap_Square* square = Square(x, y);
    return square && square->Is_Seen();
}

bool TPlayer_Knowledge::In_Sight(int32_t x, int32_t y) const {
    // Without the line of sight option the view draws no square at all.
    if (!Line_Of_Sight_ || !Square(x, y)) return false;
    // Beyond the window the grid answers 0: not visible.
    if (!Map_.Is_Visible(x - Map_.View_X(), y - Map_.View_Y())) return false;
    // The darkest squares show only the darkness tile, nothing of what stands or lies there.
    return !Light_Hides_ || Map_.Get_Light_Level(x - Map_.Light_X(), y - Map_.Light_Y()) < Light_Level_Dark;
}

// Unlike In_Sight, this ignores current visibility and light: any seen square inside the View_Size
// window counts, so a remembered square can still be clicked.
bool TPlayer_Knowledge::Shown(int32_t x, int32_t y) const {
    const int32_t dx = x - Map_.View_X(), dy = y - Map_.View_Y();
    return Line_Of_Sight_ && dx >= 0 && dx < View_Size && dy >= 0 && dy < View_Size && Seen(x, y);
}

const TMonster* TPlayer_Knowledge::Creature_Shown(int32_t x, int32_t y) const {
    if (!In_Sight(x, y)) return nullptr;
    return Map_.Monster_On(*Square(x, y));
}

// Scans the view window column by column, so the creatures come in that order.
std::vector<const TMonster*> TPlayer_Knowledge::Creatures_Shown() const {
    std::vector<const TMonster*> shown;
    for (int32_t x = Map_.View_X(); x < Map_.View_X() + View_Size; ++x)
        for (int32_t y = Map_.View_Y(); y < Map_.View_Y() + View_Size; ++y)
            if (const TMonster* creature = Creature_Shown(x, y)) shown.push_back(creature);
    return shown;
}

// An unseen square is never walkable: to the player it is a wall.
bool TPlayer_Knowledge::Walkable(int32_t x, int32_t y) const {
    const TMap_Square* square = Square(x, y);
    const TTerrain* terrain = square && square->Is_Seen() ? Map_.Terrain_Of(*square) : nullptr;
    return terrain && terrain->Allows_Movement(Movement_Land);
}

bool TPlayer_Knowledge::Closed_Door(int32_t x, int32_t y) const {
    const TMap_Square* square = Square(x, y);
    const TTerrain* terrain = square && square->Is_Seen() ? Map_.Terrain_Of(*square) : nullptr;
    return terrain && !terrain->Allows_Movement(Movement_Land) && terrain->Next_Terrain_Action == Action_Open;
}

// An open door whose next action closes it counts too, so both states end a room for TKnown_Ways.
bool TPlayer_Knowledge::Door(int32_t x, int32_t y) const {
    const TMap_Square* square = Square(x, y);
    const TTerrain* terrain = square && square->Is_Seen() ? Map_.Terrain_Of(*square) : nullptr;
    if (!terrain) return false;
    return Closed_Door(x, y) ||
           (terrain->Allows_Movement(Movement_Land) && terrain->Next_Terrain_Action == Action_Close);
}

// A seen square he could step on or open, not an entrance, with at least one unseen neighbour
// among the eight on the map; squares past the map edge never make a frontier.
bool TPlayer_Knowledge::Frontier(int32_t x, int32_t y) const {
    const TMap_Square* square = Square(x, y);
    if (!square || square->Is_Entrance() || !(Walkable(x, y) || Closed_Door(x, y))) return false;
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && On_Map(x + dx, y + dy) && !Seen(x + dx, y + dy)) return true;
    return false;
}

// Breadth-first over the eight neighbours, every step costing one, so Steps is the fewest moves.
// Came_From_ is -1 for unreached squares, and the start points to itself so Route_To can stop
// there. The goal is entered even when it cannot be walked on (a creature's or chest's square),
// but nothing beyond it. Entrances are entered only as the goal, and locked closed doors only with
// through_locked.
TKnown_Ways::TKnown_Ways(const TPlayer_Knowledge& knowledge, TSquare_At from, std::optional<TSquare_At> goal,
                         bool through_locked, bool through_doors)
    : From_(from), Came_From_(Map_Width * Map_Height, -1), Steps_(Map_Width * Map_Height, -1) {
    // From a square off the map nothing is reached: every Steps answer stays -1.
    if (!On_Map(from.X, from.Y)) return;
    const TMap& map = knowledge.Map();
    std::deque<TSquare_At> open{from};
    Came_From_[Index_Of(from)] = Index_Of(from);
    Steps_[Index_Of(from)] = 0;
    Order_.push_back(from);
    while (!open.empty()) {
        const TSquare_At at = open.front();
        open.pop_front();
        // Breadth-first order means the goal already has its fewest steps when it is taken out.
        if (goal && at == *goal) break;
        // A door ends a room: without through_doors it is reached but nothing beyond it.
        if (!through_doors && !(at == from) && knowledge.Door(at.X, at.Y)) continue;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const TSquare_At next{at.X + dx, at.Y + dy};
                // The first time a square is reached is by the fewest steps, so a later way never
                // replaces it.
                if (!On_Map(next.X, next.Y) || Came_From_[Index_Of(next)] >= 0) continue;
                const bool is_goal = goal && next == *goal;
                if (!is_goal) {
                    const TMap_Square& square = *map.Get_Square(next.X, next.Y);
                    const bool door =
                        knowledge.Closed_Door(next.X, next.Y) && (through_locked || !square.Is_Locked());
                    if (!(knowledge.Walkable(next.X, next.Y) || door) || square.Is_Entrance()) continue;
                }
                Came_From_[Index_Of(next)] = Index_Of(at);
                Steps_[Index_Of(next)] = Steps_[Index_Of(at)] + 1;
                Order_.push_back(next);
                open.push_back(next);
            }
        }
    }
}

bool TKnown_Ways::Reached(TSquare_At at) const {
    return On_Map(at.X, at.Y) && Came_From_[Index_Of(at)] >= 0;
}

int32_t TKnown_Ways::Steps(TSquare_At at) const {
    return On_Map(at.X, at.Y) ? Steps_[Index_Of(at)] : -1;
}

// The route leaves out the start and ends on the target: from (5,5) to (7,5) it is (6,5), (7,5).
// It is empty when the target is unreached or is the start.
std::vector<TSquare_At> TKnown_Ways::Route_To(TSquare_At at) const {
    std::vector<TSquare_At> route;
    if (!Reached(at)) return route;
    for (int32_t k = Index_Of(at); k != Index_Of(From_); k = Came_From_[k]) route.push_back(Square_Of(k));
    std::reverse(route.begin(), route.end());
    return route;
}

// Range 0 is skipped, so a creature on the start square never counts. On equal range the first one
// found stays.
const TMonster* Nearest_Creature_Shown(const TPlayer_Knowledge& knowledge, TSquare_At from,
                                       const std::string& name) {
    const TMonster* nearest = nullptr;
    int32_t best = -1;
    for (const TMonster* creature : knowledge.Creatures_Shown()) {
        const int32_t range = TMap::Get_Range(from.X, from.Y, creature->X, creature->Y);
        if (range == 0 || creature->Name != name || (best >= 0 && range >= best)) continue;
        best = range;
        nearest = creature;
    }
    return nearest;
}

// Locked doors are not counted as ways. Steps of -1 (unreached) and 0 (the start) are both
// skipped.
const TMonster* Nearest_Hostile_Shown(const TPlayer_Knowledge& knowledge, TSquare_At from) {
    const TKnown_Ways ways(knowledge, from, std::nullopt, false);
    const TMonster* nearest = nullptr;
    int32_t best = -1;
    for (const TMonster* creature : knowledge.Creatures_Shown()) {
        // A creature counts by its own square, which its terrain lets one walk on.
        const int32_t steps = ways.Steps({creature->X, creature->Y});
        if (steps <= 0 || !creature->Does_Attack || creature->Is_Unique || (best >= 0 && steps >= best))
            continue;
        best = steps;
        nearest = creature;
    }
    return nearest;
}

// Returns the first attacking creature found in column order, not a nearest one; the centre square
// is left out.
const TMonster* Hostile_Shown_Beside(const TPlayer_Knowledge& knowledge, TSquare_At at) {
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const TMonster* creature = knowledge.Creature_Shown(at.X + dx, at.Y + dy);
            if ((dx != 0 || dy != 0) && creature && creature->Does_Attack) return creature;
        }
    return nullptr;
}

// A pile's items are numbered from 1; a square with a single item names it by Item_Field, 0
// meaning none. On equal range the first square found stays.
std::optional<TSquare_At> Nearest_Item_Shown(const TPlayer_Knowledge& knowledge, TSquare_At from,
                                             const std::string& name) {
    const TMap& map = knowledge.Map();
    const auto named = [&name](const TItem* item) { return item && item->Name == name; };
    std::optional<TSquare_At> nearest;
    for (int32_t x = map.View_X(); x < map.View_X() + View_Size; ++x)
        for (int32_t y = map.View_Y(); y < map.View_Y() + View_Size; ++y) {
            if (!knowledge.In_Sight(x, y)) continue;
            const TMap_Square& square = *map.Get_Square(x, y);
            bool found = false;
            if (square.Is_Pile()) {
                if (const TItem_Collection* pile = map.Get_Item_Pile(square.Item_Field))
                    for (int32_t i = 1; i <= pile->Count() && !found; ++i) found = named(pile->Item(i));
            } else if (square.Item_Field != 0) {
                found = named(map.Item_List.Item(square.Item_Field));
            }
            if (found && (!nearest || TMap::Get_Range(from.X, from.Y, x, y) <
                                          TMap::Get_Range(from.X, from.Y, nearest->X, nearest->Y)))
                nearest = TSquare_At{x, y};
        }
    return nearest;
}

// Only squares strictly between the two are tested, so beside the shooter (steps 1) the shot is
// always clear. From (1,1) to (4,2): steps 3, k=1 gives (2,1) and k=2 gives (3,2), since
// lround(2/3) is 1.
bool Clear_Shot(const TPlayer_Knowledge& knowledge, TSquare_At from, TSquare_At to) {
    const int32_t steps = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y));
    for (int32_t k = 1; k < steps; ++k) {
        // The k-th square of the straight line, rounded to the nearest the same way in every direction
        // (integer division would round toward the shooter going west or north, onto his own square).
        const int32_t x = from.X + static_cast<int32_t>(std::lround(double(to.X - from.X) * k / steps));
        const int32_t y = from.Y + static_cast<int32_t>(std::lround(double(to.Y - from.Y) * k / steps));
        if (!knowledge.Seen(x, y) || !knowledge.Map().Square_Allows(x, y, Vision_Normal) ||
            knowledge.Creature_Shown(x, y))
            return false;
    }
    return true;
}

// Cost is steps plus Origin_Weight times range from the origin: 4 steps away and range 3 from the
// origin with weight 1 costs 7. The nearest open frontier is the first in breadth-first order.
std::optional<TSquare_At> Choose_Frontier(const TPlayer_Knowledge& knowledge, TSquare_At from,
                                          TSquare_At origin, std::optional<TSquare_At> current,
                                          const std::set<std::pair<int32_t, int32_t>>& given_up,
                                          const TFrontier_Rules& rules) {
    const auto open = [&](TSquare_At at) {
        return !(at == from) && !given_up.count({at.X, at.Y}) && knowledge.Frontier(at.X, at.Y);
    };
    const auto cost = [&](const TKnown_Ways& ways, TSquare_At at) {
        return ways.Steps(at) + rules.Origin_Weight * TMap::Get_Range(origin.X, origin.Y, at.X, at.Y);
    };
    // Locked doors are counted as ways only when nothing is left to see without them.
    for (const bool through_locked : {false, true}) {
        const TKnown_Ways ways(knowledge, from, std::nullopt, through_locked);
        std::optional<TSquare_At> nearest, cheapest;
        for (const TSquare_At& at : ways.Order()) {
            if (!open(at)) continue;
            if (!nearest) nearest = at;
            if (!cheapest || cost(ways, at) < cost(ways, *cheapest)) cheapest = at;
        }
        if (!nearest) continue;
        const int32_t nearest_steps = ways.Steps(*nearest);
        // A chosen frontier is kept only while it is still a frontier and reachable; once its
        // neighbours are seen a new one is chosen.
        if (current && ways.Reached(*current) && open(*current)) {
            // Walking on toward the chosen one; only a frontier right on the way takes its place.
            if (nearest_steps <= rules.Detour_Steps && nearest_steps < ways.Steps(*current)) return nearest;
            return current;
        }
        // The room he stands in is finished first unless that is a long way round.
        const TKnown_Ways room(knowledge, from, std::nullopt, through_locked, false);
        for (const TSquare_At& at : room.Order())
            if (open(at)) {
                if (cost(ways, at) <= cost(ways, *cheapest) + rules.Room_Slack) return at;
                // Only the first open frontier of the room, its nearest, is weighed against the
                // cheapest.
                break;
            }
        return cheapest;
    }
    // No frontier in either pass: nothing is left to see.
    return std::nullopt;
}

// A new character clears everything. Sightings are keyed by map and name, so two creatures of one
// name share an entry, the last in scan order winning; seeing a name again unmarks it as fallen.
void TPlayer_Memory::Look(const TPlayer_Knowledge& knowledge, int32_t map, const std::string& character) {
    if (character != Character_) {
        Sightings_.clear();
        Fallen_.clear();
        Last_Falls_.clear();
        Character_ = character;
    }
    const TMonster* player = Player();
    for (const TMonster* creature : knowledge.Creatures_Shown()) {
        if (creature == player) continue;
        Sightings_[{map, creature->Name}] = {creature->X, creature->Y};
        Fallen_.erase({map, creature->Name});
    }
}

// Forgets where the creature was seen, marks its name fallen and keeps this square as the map's
// latest fall.
void TPlayer_Memory::Saw_Fall(int32_t map, const std::string& name, TSquare_At at) {
    Sightings_.erase({map, name});
    Fallen_.insert({map, name});
    Last_Falls_[map] = at;
}

// Empty when no fall was recorded on that map.
std::optional<TSquare_At> TPlayer_Memory::Last_Fall(int32_t map) const {
    const auto found = Last_Falls_.find(map);
    if (found == Last_Falls_.end()) return std::nullopt;
    return found->second;
}

bool TPlayer_Memory::Fell(int32_t map, const std::string& name) const {
    return Fallen_.count({map, name}) != 0;
}

// Empty when the name was never seen on that map or has fallen since.
std::optional<TSquare_At> TPlayer_Memory::Last_Seen(int32_t map, const std::string& name) const {
    const auto found = Sightings_.find({map, name});
    if (found == Sightings_.end()) return std::nullopt;
    return found->second;
}
