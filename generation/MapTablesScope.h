// The tables one map's generation loads (tile and store classes, chance groups, monster groups, the items
// creatures carry, item and monster modifiers, unique names), freed however the generation ends, so the next
// map, the restocker or the map-generator screen starts from none. Each caller loads them itself, in its own
// order and with its own error reporting.
#pragma once

class TMap_Tables_Scope {
public:
    // The map-generator screen keeps the tile classes: they are the table its designer just chose, and its
    // preview goes on drawing from them.
    enum TKeep { Free_All, Keep_Tile_Classes };

    explicit TMap_Tables_Scope(TKeep keep = Free_All) : Keep_(keep) {}
    ~TMap_Tables_Scope();
    TMap_Tables_Scope(const TMap_Tables_Scope&) = delete;
    TMap_Tables_Scope& operator=(const TMap_Tables_Scope&) = delete;

private:
    TKeep Keep_;
};
