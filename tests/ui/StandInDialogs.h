// Dialogs that stand in for the real ones in the tests of the screen flow: each has its kind's name, class,
// size and modality, draws nothing, closes on Escape (with the kind's cancel result) or on a click inside
// with the result the test has set, and keeps what the controller gave it for the test to read.
#pragma once

#include "ui/screen/DialogFactory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TDC_Dlg_Stand_In : public TDisplay_Class {
public:
    explicit TDC_Dlg_Stand_In(const TDialog_Spec& spec);

    int32_t Get_Width() override { return Spec.Width; }
    int32_t Get_Height() override { return Spec.Height; }
    void Handle_MouseUp(int32_t button, int32_t shift, int32_t x, int32_t y, bool outside) override;
    void Handle_KeyDown(uint16_t& key, int32_t shift) override;
    void Handle_DrawPage(int32_t page) override;

    // Closes with the result.
    void Close_With(int32_t result);

    const TDialog_Spec& Spec;
    int32_t Result = 0;
    // Asked at a click inside; a click without a result set does nothing.
    std::function<std::optional<int32_t>()> Next_Result;
    // Letters, digits and blanks typed into it (the character's name, a save's description).
    std::string Typed;

    // ---- What the controller gave it ----
    TMonster* Character = nullptr; // the character dialog fills it when it closes with 1
    std::string Module_Name;       // the module dialog's choice
    bool Save_Mode = false;
    std::string Caption;
    int32_t Percent = 0;
    int32_t Tab_Turns = 0; // the inventory window's tab turned on
    std::string Title;
    TString_List Paragraphs;
    uint16_t Monster_Id = 0;
    int32_t Store_Number = 0;
    int32_t Square_X = 0, Square_Y = 0;
    std::string Death_Cause;
    // The intro closes by itself as long after it was first drawn as the real one, loading the sprite
    // sheets as it goes.
    uint32_t Intro_Started = 0;
    bool Intro_Timing = false;
};

// Makes stand-ins of every kind except those the test wants real.
class TStand_In_Factory : public TDialog_Factory {
public:
    TMade_Dialog Create(TDialog_Kind kind) override;
    // The kind is made as its real dialog from now on.
    void Use_Real(TDialog_Kind kind) { Real_[static_cast<size_t>(kind)] = true; }
    // Every kind real (true) or a stand-in (false).
    void Use_All_Real(bool real) { Real_.fill(real); }

    // Where stand-ins take the result of a click (tests set it).
    std::function<std::optional<int32_t>()> Next_Result;
    // The module the module stand-in chooses; the first of the modules folder when empty.
    std::string Stand_In_Module;

private:
    std::array<bool, Dialog_Kind_Count> Real_{};
};
