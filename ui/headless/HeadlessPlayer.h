// A scripted player's longer moves, for the headless game's scripts: walking across a map to a creature,
// a chest, an item, a connection or a square, acting on it, fighting a creature to the end, and exploring
// the map to find something. Every move is made of the clicks a person would give on the game screen (a
// left click on a square of the view walks there, a right click acts on it), given only on squares the
// view shows and at points no window or panel covers; the game's own path finding walks each leg.
//
// The player knows only what a person at the screen would (ui/headless/PlayerKnowledge.h): he plans his
// ways over the squares he has seen, an unseen one being a wall to him, and goes only for the creatures
// and items the view shows now, on lit squares in its line of sight. A creature that leaves his sight is
// not followed by its true place: he goes to where he saw it last and looks again.
//
// Along every move the player drinks a health potion (by the HUD's drink button) when his life runs low,
// stops walking to fight a hostile creature he sees beside him, and closes a module text that an event
// laid over the map before his next click on it, as a careful player does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HeadlessGame;
class TDisplay_Class;
struct TSquare_At;

struct TPlay_Target {
    enum TKind { Creature, Chest, Item, Entrance, Square, Hostile };
    TKind Kind = Square;
    std::string Name; // a creature's or an item's name
    int32_t X = 0, Y = 0;
    int32_t Number = 0; // the connection of the current map; 0: the nearest entrance square of any
};

// "creature NAME...", "item NAME...", "chest", "entrance [N]", "square X Y" or "hostile" (the hostile
// creature in sight nearest by the walking way, unique ones left for their own fight); false for anything
// else.
bool Parse_Play_Target(const std::vector<std::string>& words, TPlay_Target& target);

// Whether a press at the screen point reaches the map under the root control: on the screen, off the
// equipment panel and under no control that is shown.
bool Is_Map_Point(const TDisplay_Class& root, int32_t x, int32_t y);

class THeadless_Player {
public:
    explicit THeadless_Player(HeadlessGame& game) : Game_(game) {}

    // Walks until the player stands beside the target (on it for a connection or a square; stepping onto a
    // connection's entrance changes the map, which ends the walk). The target must be known: a creature or
    // an item in sight, a chest or an entrance seen; a square may be any. Closed doors on the way are opened
    // and hostile creatures that stand beside the player are fought first. Also true when the player died
    // on the way (the script goes on and shows the death).
    bool Approach(const TPlay_Target& target, std::string& error);
    // A right click on the target's square while the view shows it, then the game runs a moment. A hostile
    // creature beside the player is fought first: his action would wait behind every blow he takes.
    bool Act(const TPlay_Target& target, std::string& error);
    // Approaches the creature and attacks it until it or the player dies; "hostile" fights one hostile
    // creature in sight after the other, the nearest first, until none that can be reached is in sight
    // (none at all is no error). Before each fight the player rests until his life has come back (unless a
    // creature comes for him).
    bool Fight(const TPlay_Target& target, std::string& error);
    // Walks to the nearest seen square that borders unseen ones, again and again, until the target is
    // known, a square target until it has been seen (null: until nothing is left to see). True also when
    // nothing is left and the target was not found: the script goes on. Hostile creatures that come beside
    // the player or hurt him from where he sees them are fought on the way.
    bool Explore(const TPlay_Target* target, std::string& error);

    // An item of the backpack ("item NAME") onto the mouse cursor: a click on its slot in the backpack
    // window, which must be shown, after the tab key turned the window to the slot's tab.
    bool Hold(const TPlay_Target& target, std::string& error);

private:
    // The square of the target as the player knows it (the nearest one of several); false when he knows
    // none.
    bool Locate(const TPlay_Target& target, int32_t& x, int32_t& y) const;
    // A hostile creature shown beside the player is attacked until it dies; true when one was fought.
    bool Fight_Neighbour();
    // Right clicks on the square until the creature there is gone from it or out of sight, or the player
    // is dead. True when the player saw it fall; his memory keeps that it fell.
    bool Attack_Until_Gone(int32_t x, int32_t y, uint16_t id);
    // One leg along a route of known squares: a walk to the furthest square of its first few that can be
    // clicked, or the door in front opened. True when the player moved.
    bool Walk_Leg(const std::vector<TSquare_At>& route, bool moved_before);
    // A click on a square the view shows, at a point that reaches the map; false when there is none.
    bool Click_Square(int32_t x, int32_t y, int32_t button);
    // Runs the game until the player's walk ended (at most ms).
    void Run_Walk(int64_t ms);
    bool Player_Alive() const;
    // A hostile creature is shown beside the player.
    bool Hostile_Beside() const;
    // A click on the HUD's drink button named when a potion of the kind (Consumption_Health or _Mana) is
    // carried; true when one was drunk.
    bool Drink(uint8_t consumption, const std::string& button_name);
    // A health potion drunk when life is below the share given; true when one was drunk.
    bool Drink_If_Low(double share);
    // When the HUD's statistics button shows attribute points waiting: the statistics dialog opened by it,
    // the points spent with its plus buttons (turn about on the highest of strength, intelligence and
    // dexterity the dialog shows, and on constitution), the dialog closed. True when points were spent.
    bool Spend_Waiting_Points();
    // Waits while life or mana is below the share of its maximum, until it comes back, a hostile creature
    // stands beside the player or is in his sight (one he could walk to), or something hurts him.
    void Rest(double share);
    // A chest or talk dialog that a stray click opened (an attack that came after its creature had gone,
    // on a coffin) or a module text lies over the map: it is closed, as a person closes it. False when the
    // game stays paused.
    bool Close_Stray_Dialogs();
    // The time the script allows the moves has run out.
    bool Out_Of_Time(std::string& error) const;
    // Before the player takes "nothing there" for an answer he looks once more: the game runs until the
    // view has drawn a frame of where he stands (after a dialog closed, none may have been drawn yet).
    // False when he has looked already during this move.
    bool Look_Again();

    HeadlessGame& Game_;
    bool Looked_ = false;
};
