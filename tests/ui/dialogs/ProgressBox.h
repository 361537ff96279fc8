// The progress box opened as the game screen opens it, for the tests of the box itself.
#pragma once

#include "ui/dialogs/DCDlgProgress.h"

#include <memory>
#include <string>

// The parent's child "Dlg Progress": centred, not modal, visible, the caption at 0 %.
inline std::unique_ptr<TDC_Dlg_Progress> Open_Box(TDisplay_Class& parent, const std::string& caption) {
    auto box = std::make_unique<TDC_Dlg_Progress>();
    box->Center_On_Screen("Dlg Progress", false);
    box->Set_Caption(caption);
    box->Set_Visible(true);
    parent.Add_Child_Control(box.get());
    box->Set_Percent(0);
    return box;
}
