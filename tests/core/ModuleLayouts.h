// The saved layout of the module record, written from the module file's format: the module's own fields,
// its maps with their connections, the quests and the events, each with the kind it is stored as. The
// tests encode it with the golden encoder, apart from the module's own writer.
#pragma once

#include "core/module/Module.h"
#include "tests/support/GoldenStream.h"

namespace golden {

// Field order of a quest: the id, name, description, three flags, the experience as an integer,
// the game-over flag, then the completion paragraphs as a string list. Each name is prefixed with
// p, as in "quest 1 Visible".
inline TFields Module_Quest_Fields(const TModule_Quest& q, const std::string& p) {
    return Join({{{TKind::Word, p + "Quest_Id", q.Quest_Id},
                  {TKind::String, p + "Quest_Name", q.Quest_Name},
                  {TKind::String, p + "Description", q.Description},
                  {TKind::Boolean, p + "Visible", q.Visible},
                  {TKind::Boolean, p + "Completed", q.Completed},
                  {TKind::Boolean, p + "Failed", q.Failed},
                  {TKind::Integer, p + "Experience", q.Experience},
                  {TKind::Boolean, p + "Game_Over", q.Game_Over}},
                 List(TKind::String, p + "completion paragraphs", q.Completion_Paragraphs)});
}

// An event is laid out as its id, two flags and the trigger count, then each trigger, then the
// result count and each result. Trigger and result names are numbered from 1 inside p, as in
// "event 1 trigger 1 X_Pos".
inline TFields Module_Event_Fields(const TModule_Event& e, const std::string& p) {
    // The counts are written as words taken from the vectors' sizes, so they match however many
    // triggers or results the event holds. With none, only the count appears.
    TFields f{{TKind::Word, p + "Event_Id", e.Event_Id},
              {TKind::Boolean, p + "Enabled", e.Enabled},
              {TKind::Boolean, p + "Permanent", e.Permanent},
              {TKind::Word, p + "trigger count", e.Triggers.size(), false}};
    // Each trigger adds nine fields after the ones already in f: its type as a byte, then eight
    // words.
    for (size_t n = 0; n < e.Triggers.size(); ++n) {
        const TModule_Event_Trigger& t = e.Triggers[n];
        // The trailing blank keeps the field name readable once it is appended, as in "trigger 2
        // Spell_Id".
        const std::string at = p + "trigger " + std::to_string(n + 1) + " ";
        f = Join({f,
                  {{TKind::Byte, at + "Trigger_Type", t.Trigger_Type, false},
                   {TKind::Word, at + "X_Pos", t.X_Pos},
                   {TKind::Word, at + "Y_Pos", t.Y_Pos},
                   {TKind::Word, at + "Action_Type", t.Action_Type},
                   {TKind::Word, at + "Monster_Event_Id", t.Monster_Event_Id},
                   {TKind::Word, at + "Item_Event_Id", t.Item_Event_Id},
                   {TKind::Word, at + "Spell_Id", t.Spell_Id},
                   {TKind::Word, at + "Topic_Id", t.Topic_Id},
                   {TKind::Word, at + "Quest_Id", t.Quest_Id}}});
    }
    // The result count follows the last trigger, so an event with no triggers goes straight from
    // "trigger count" to "result count".
    f.emplace_back(TKind::Word, p + "result count", e.Results.size(), false);
    // Each result adds its fourteen single fields and then its paragraphs list.
    for (size_t n = 0; n < e.Results.size(); ++n) {
        const TModule_Event_Result& s = e.Results[n];
        const std::string at = p + "result " + std::to_string(n + 1) + " ";
        // The music comes after the five words and the title after the six that follow.
        f = Join({f,
                  {{TKind::Byte, at + "Result_Type", s.Result_Type, false},
                   {TKind::Word, at + "X_Pos", s.X_Pos},
                   {TKind::Word, at + "Y_Pos", s.Y_Pos},
                   {TKind::Word, at + "New_Terrain_Id", s.New_Terrain_Id},
                   {TKind::Word, at + "Item_Event_Id", s.Item_Event_Id},
                   {TKind::Word, at + "Monster_Event_Id", s.Monster_Event_Id},
                   {TKind::String, at + "Music_File", s.Music_File},
                   {TKind::Word, at + "Disable_Event_From", s.Disable_Event_From},
                   {TKind::Word, at + "Disable_Event_To", s.Disable_Event_To},
                   {TKind::Word, at + "Enable_Event_From", s.Enable_Event_From},
                   {TKind::Word, at + "Enable_Event_To", s.Enable_Event_To},
                   {TKind::Word, at + "New_Talk_Id", s.New_Talk_Id},
                   {TKind::Word, at + "Quest_Id", s.Quest_Id},
                   {TKind::String, at + "Text_Title", s.Text_Title}},
                  List(TKind::String, at + "paragraphs", s.Paragraphs)});
    }
    return f;
}

// A map entry holds twelve single fields (words, chance bytes and the two grouping strings), then
// the connection count and each connection.
inline TFields Module_Map_Fields(const TModule_Map& m, const std::string& p) {
    TFields f{{TKind::Word, p + "Map_Number", m.Map_Number},
              {TKind::String, p + "Display_Name", m.Display_Name},
              {TKind::String, p + "Music_File", m.Music_File},
              {TKind::Word, p + "Item_Level_Min", m.Item_Level_Min},
              {TKind::Word, p + "Item_Level_Max", m.Item_Level_Max},
              {TKind::Word, p + "Monster_Level_Min", m.Monster_Level_Min},
              {TKind::Word, p + "Monster_Level_Max", m.Monster_Level_Max},
              {TKind::Byte, p + "Magic_Item_Chance", m.Magic_Item_Chance},
              {TKind::Byte, p + "Unique_Item_Chance", m.Unique_Item_Chance},
              {TKind::Byte, p + "Monster_Modifier_Chance", m.Monster_Modifier_Chance},
              {TKind::String, p + "Item_Grouping_Type", m.Item_Grouping_Type},
              {TKind::String, p + "Monster_Grouping_Type", m.Monster_Grouping_Type},
              {TKind::Word, p + "connection count", m.Connections.size(), false}};
    // Each connection adds eight fields: six words, its type as a byte, and the Used flag last.
    for (size_t n = 0; n < m.Connections.size(); ++n) {
        const TModule_Map_Connection& c = m.Connections[n];
        // Connections are numbered from 1 inside the map's prefix, as in "map 2 connection 1
        // Entrance_X".
        const std::string at = p + "connection " + std::to_string(n + 1) + " ";
        f = Join({f,
                  {{TKind::Word, at + "Connection_Number", c.Connection_Number, false},
                   {TKind::Word, at + "Destination_Map", c.Destination_Map, false},
                   {TKind::Word, at + "Entrance_X", c.Entrance_X},
                   {TKind::Word, at + "Entrance_Y", c.Entrance_Y},
                   {TKind::Word, at + "Destination_X", c.Destination_X},
                   {TKind::Word, at + "Destination_Y", c.Destination_Y},
                   {TKind::Byte, at + "Connection_Type", c.Connection_Type, false},
                   {TKind::Boolean, at + "Used", c.Used}}});
    }
    // Nothing follows the last connection; the next map or the module's File_Name comes straight
    // after it.
    return f;
}

// The module record (the file routines write the version before it).
inline TFields Module_Fields(const TModule& m) {
    // The module's own fields, in file order: name and description, the paragraphs list, the
    // character data set, the start and current positions, and the map count.
    TFields f =
        Join({{{TKind::String, "Module_Name", m.Module_Name}, {TKind::String, "Description", m.Description}},
              List(TKind::String, "paragraphs", m.Paragraphs),
              {{TKind::String, "Character_Data_Set", m.Character_Data_Set},
               {TKind::Word, "Start_Map", m.Start_Map, false},
               {TKind::Word, "Start_X", m.Start_X},
               {TKind::Word, "Start_Y", m.Start_Y},
               {TKind::Word, "Current_Map", m.Current_Map, false},
               {TKind::Word, "Current_X", m.Current_X},
               {TKind::Word, "Current_Y", m.Current_Y},
               {TKind::Word, "map count", m.Maps.size(), false}}});
    // Maps are numbered from 1 in their prefixes, and each is appended with all of its connections
    // before the next map starts.
    for (size_t n = 0; n < m.Maps.size(); ++n)
        f = Join({f, Module_Map_Fields(m.Maps[n], "map " + std::to_string(n + 1) + " ")});
    // File_Name comes after the last map, not with the other module strings at the top.
    f.emplace_back(TKind::String, "File_Name", m.File_Name);
    // The quest count and quests come next, then the event count and events. Each count is the
    // size of the module's vector.
    f.emplace_back(TKind::Word, "quest count", m.Quests.Quests.size(), false);
    for (size_t n = 0; n < m.Quests.Quests.size(); ++n)
        f = Join({f, Module_Quest_Fields(m.Quests.Quests[n], "quest " + std::to_string(n + 1) + " ")});
    f.emplace_back(TKind::Word, "event count", m.Events.Events.size(), false);
    for (size_t n = 0; n < m.Events.Events.size(); ++n)
        f = Join({f, Module_Event_Fields(m.Events.Events[n], "event " + std::to_string(n + 1) + " ")});
    // With no maps, quests or events, the record ends with File_Name followed by the three counts
    // in their places.
    return f;
}

// A module of two maps with every connection type, two paragraphs, a quest and an event with a trigger
// and a result, every value different.
inline void Fill_Sample_Module(TModule& m) {
    // The strings and numbers differ from one another, so a field that is written in the wrong
    // place changes the bytes.
    m.Module_Name = "Barrowdeep";
    m.Description = "Under the hill";
    m.Paragraphs = {"The dead stir.", "Go down."};
    m.Character_Data_Set = "Vale";
    m.Start_Map = 1;
    // The start and current positions are four consecutive but distinct words: 130 to 133.
    m.Start_X = 130;
    m.Start_Y = 131;
    m.Current_Map = 2;
    m.Current_X = 132;
    m.Current_Y = 133;
    m.File_Name = "Module.mod";
    // Both maps differ only through n, so map 1 and map 2 never share a value.
    for (uint16_t n = 1; n <= 2; ++n) {
        TModule_Map map;
        map.Map_Number = n;
        map.Display_Name = "Map " + std::to_string(n);
        map.Music_File = "tune" + std::to_string(n) + ".mid";
        map.Item_Level_Min = static_cast<uint16_t>(1000 + n);
        // 40000 + n lies above 32767, so it uses the word's top bit. The same holds for the 33000
        // + k values below, and for 200 + n in the Unique_Item_Chance byte, which lies above 127.
        map.Item_Level_Max = static_cast<uint16_t>(40000 + n);
        map.Monster_Level_Min = static_cast<uint16_t>(1100 + n);
        map.Monster_Level_Max = static_cast<uint16_t>(1200 + n);
        map.Magic_Item_Chance = static_cast<uint8_t>(60 + n);
        map.Unique_Item_Chance = static_cast<uint8_t>(200 + n);
        map.Monster_Modifier_Chance = static_cast<uint8_t>(70 + n);
        map.Item_Grouping_Type = "items " + std::to_string(n);
        map.Monster_Grouping_Type = "monsters " + std::to_string(n);
        // k = 10n + c gives 11 and 12 for map 1 and 21 and 22 for map 2, so every coordinate below
        // is distinct.
        for (uint16_t c = 1; c <= 2; ++c) {
            const uint16_t k = static_cast<uint16_t>(10 * n + c);
            // The braces give, in turn: c, the other map (3 - n, so map 1 leads to 2 and map 2 to
            // 1), 300+k, 400+k, 500+k, 33000+k, the type 2n + c - 2 and c == 2. The types run 1, 2
            // for map 1 and 3, 4 for map 2, and only the second connection of each map has the
            // flag set.
            map.Connections.push_back({c, static_cast<uint16_t>(3 - n), static_cast<uint16_t>(300 + k),
                                       static_cast<uint16_t>(400 + k), static_cast<uint16_t>(500 + k),
                                       static_cast<uint16_t>(33000 + k), static_cast<uint8_t>(2 * n + c - 2),
                                       c == 2});
        }
        m.Maps.push_back(map);
    }
    // Completed stays at its default while Visible, Failed and Game_Over are set, so the booleans
    // do not all share one value.
    TModule_Quest quest;
    quest.Quest_Id = 9;
    quest.Quest_Name = "The Barrow King";
    quest.Description = "Lay him to rest";
    quest.Visible = true;
    quest.Failed = true;
    // 70001 does not fit in 16 bits, which shows that the experience is written at its full
    // integer width.
    quest.Experience = 70001;
    quest.Game_Over = true;
    quest.Completion_Paragraphs = {"Done."};
    m.Quests.Quests.push_back(quest);
    // Permanent stays at its default beside Enabled, which is set.
    TModule_Event event;
    event.Event_Id = 601;
    event.Enabled = true;
    // One trigger with nine values in braces: its type followed by 602 to 609.
    event.Triggers.push_back({Trigger_Monster_Killed, 602, 603, 604, 605, 606, 607, 608, 609});
    // The result's numbers run from 701 to 711 in a different order from the layout, which is why
    // each is assigned by name.
    TModule_Event_Result result;
    result.Result_Type = Result_Display_Text;
    result.X_Pos = 701;
    result.Y_Pos = 702;
    result.New_Terrain_Id = 703;
    result.Item_Event_Id = 704;
    result.Monster_Event_Id = 705;
    result.Music_File = "end.mid";
    result.Text_Title = "Victory";
    result.Paragraphs = {"The barrow is quiet."};
    result.Disable_Event_From = 706;
    result.Disable_Event_To = 707;
    result.Enable_Event_From = 708;
    result.Enable_Event_To = 709;
    result.New_Talk_Id = 710;
    result.Quest_Id = 711;
    event.Results.push_back(result);
    m.Events.Events.push_back(event);
}

} // namespace golden
