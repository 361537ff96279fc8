/*
 * Frees the map-generation tables when the scope object is destroyed, whichever way the generation
 * ended.
 */
#include "generation/MapTablesScope.h"

#include "generation/RndClassChanceGroups.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassItemModifier.h"
#include "generation/RndClassMonsterGroups.h"
#include "generation/RndClassMonsterModifiers.h"
#include "generation/RndClassStore.h"
#include "generation/RndClassTile.h"
#include "generation/RndClassUniqueNames.h"

TMap_Tables_Scope::~TMap_Tables_Scope() {
    // Tile classes are freed only under Free_All; every table below is freed whatever keep was
    // chosen.
    if (Keep_ == Free_All) Free_Tile_Classes();
    Free_Store_Classes();
    Free_Chance_Groups();
    Free_Monster_Groups();
    Free_Monster_Rand_Items_Carried();
    Free_Item_Modifiers();
    Free_Monster_Modifiers();
    Free_Unique_Names();
}
