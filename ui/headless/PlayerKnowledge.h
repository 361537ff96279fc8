// What a person at the screen knows of the current map, for the scripted player: the squares he has seen
// (the map's seen flags, which the map view sets and the overview map shows), and what the last frame of
// the map view shows now: the creatures and items on the squares in its line of sight that are lit. On
// that knowledge alone the scripted player finds his ways (an unseen square is a wall to him), picks what
// he goes for and chooses where to look next; the true map beyond it is never asked.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TMap;
class TMonster;
class TMap_Square;

struct TSquare_At {
    int32_t X = 0, Y = 0;
    bool operator==(const TSquare_At&) const = default;
};

class TPlayer_Knowledge {
public:
    // The map's view and light grids as the map view left them in its last frame. line_of_sight: the view
    // draws anything at all (game option Flag_5); light_hides: light level 4 hides what stands there
    // (Flag_2).
    TPlayer_Knowledge(const TMap& map, bool line_of_sight, bool light_hides);
    // The current map with the current game's options (the defaults without a game).
    static std::optional<TPlayer_Knowledge> Of_Current_Map();

    const TMap& Map() const { return Map_; }
    // Seen before (or now): its terrain is known.
    bool Seen(int32_t x, int32_t y) const;
    // In the last frame's window, in its line of sight and lit: what stands and lies there is shown.
    bool In_Sight(int32_t x, int32_t y) const;
    // Drawn in the last frame: in its window and seen (remembered squares show their terrain).
    bool Shown(int32_t x, int32_t y) const;
    // The creature standing on a square in sight; null when none is shown there.
    const TMonster* Creature_Shown(int32_t x, int32_t y) const;
    // Every creature the view shows, column by column of its window.
    std::vector<const TMonster*> Creatures_Shown() const;

    // What the terrain of a seen square lets the player do: walk on it, or open it (a closed door).
    bool Walkable(int32_t x, int32_t y) const;
    bool Closed_Door(int32_t x, int32_t y) const;
    // Any door, open or closed: the way out of a room.
    bool Door(int32_t x, int32_t y) const;
    // A seen square he could stand on (or open) beside a square not seen yet: a look from there shows
    // something new, because the ring around the viewer is always in his sight. Entrances are left out:
    // stepping on one leaves the map.
    bool Frontier(int32_t x, int32_t y) const;

private:
    const TMap_Square* Square(int32_t x, int32_t y) const;

    const TMap& Map_;
    bool Line_Of_Sight_;
    bool Light_Hides_;
};

// The shortest walking ways from one square over what the player knows: seen squares he can walk on and
// seen closed doors (locked ones only with through_locked); entrances only as the goal, creatures not at
// all (they move). The goal is entered whatever it is, so a way may end on a square not seen yet.
class TKnown_Ways {
public:
    TKnown_Ways(const TPlayer_Knowledge& knowledge, TSquare_At from, std::optional<TSquare_At> goal,
                bool through_locked, bool through_doors = true);

    bool Reached(TSquare_At at) const;
    // Steps from the start (-1 when not reached).
    int32_t Steps(TSquare_At at) const;
    // The squares after the start up to the square, the square last; empty when it is not reached.
    std::vector<TSquare_At> Route_To(TSquare_At at) const;
    // Every square reached, nearest first.
    const std::vector<TSquare_At>& Order() const { return Order_; }

private:
    TSquare_At From_;
    std::vector<int32_t> Came_From_;
    std::vector<int32_t> Steps_;
    std::vector<TSquare_At> Order_;
};

// The creature of that name the view shows nearest (by range) to the square, the one standing on it left
// out (the player); null when none is shown.
const TMonster* Nearest_Creature_Shown(const TPlayer_Knowledge& knowledge, TSquare_At from,
                                       const std::string& name);
// The hostile creature the view shows nearest by the walking way over what the player knows (through
// closed doors that are not locked: a new character may have no key, pick or strength for those), the one
// on the square itself and unique ones (left for their own fight) left out; null when none can be reached.
const TMonster* Nearest_Hostile_Shown(const TPlayer_Knowledge& knowledge, TSquare_At from);

// A hostile creature the view shows on one of the eight squares round the square; null when none.
const TMonster* Hostile_Shown_Beside(const TPlayer_Knowledge& knowledge, TSquare_At at);
// The square nearest (by range) to the square where the view shows an item of that name, lying alone or
// in a pile; nothing when none is shown.
std::optional<TSquare_At> Nearest_Item_Shown(const TPlayer_Knowledge& knowledge, TSquare_At from,
                                             const std::string& name);
// Whether a missile or a spell flies from one square to the other as far as the player can tell: every
// square between seen, letting sight through, with no creature shown on it.
bool Clear_Shot(const TPlayer_Knowledge& knowledge, TSquare_At from, TSquare_At to);

// Where the explorer walks next: the frontier he is walking to while it is still one and not given up,
// unless another lies within a short detour; else the cheapest frontier, one in the room he stands in
// (reached without passing a door) first when it costs not much more. A frontier costs its steps by the
// walking way plus a share of its range from where the exploring began: what lies around that place is
// looked at first, ring by ring, as a person searches around a place before he goes far. Nothing when no
// frontier is left that can be reached.
struct TFrontier_Rules {
    int32_t Detour_Steps = 2;   // a frontier this near is taken on the way
    int32_t Room_Slack = 8;     // what a frontier of the same room may cost beyond the cheapest
    double Origin_Weight = 1.5; // added per square of range from where the exploring began
};
std::optional<TSquare_At> Choose_Frontier(const TPlayer_Knowledge& knowledge, TSquare_At from,
                                          TSquare_At origin, std::optional<TSquare_At> current,
                                          const std::set<std::pair<int32_t, int32_t>>& given_up,
                                          const TFrontier_Rules& rules = {});

// What the player remembers between his moves: where he last saw a creature of each name, on each map of
// one character's game (another character starts with nothing remembered), and which of them he saw fall
// under his own blows. A person remembers roughly where the elder stood and that he slew the king; the
// true place of a creature out of sight is never asked.
class TPlayer_Memory {
public:
    // Notes every creature the view shows (the player himself left out), for the character named. One seen
    // again is no longer remembered as fallen.
    void Look(const TPlayer_Knowledge& knowledge, int32_t map, const std::string& character);
    std::optional<TSquare_At> Last_Seen(int32_t map, const std::string& name) const;
    // The creature of that name he last saw fell under his blow, at the square given: it is no longer
    // looked for, and what it dropped is looked for there.
    void Saw_Fall(int32_t map, const std::string& name, TSquare_At at);
    // Whether the last creature of that name he saw on that map was one he saw fall.
    bool Fell(int32_t map, const std::string& name) const;
    // Where the last creature he saw fall on that map fell.
    std::optional<TSquare_At> Last_Fall(int32_t map) const;

private:
    std::string Character_;
    std::map<std::pair<int32_t, std::string>, TSquare_At> Sightings_;
    std::set<std::pair<int32_t, std::string>> Fallen_;
    std::map<int32_t, TSquare_At> Last_Falls_;
};
