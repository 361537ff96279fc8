/*
 * Provides the base behaviour shared by every control: the child array, the hit tests, placing,
 * and the dispatch that carries mouse, key, draw and reposition calls down the tree. Each dispatch
 * raises the control's Dispatch_Depth_ through a guard while its own handler and its children run.
 * Most dispatches then call m_Kill_Any_Dead_Controls, which tells the parent about each killed
 * child and then drops the entries of the ones still killed. Both passes skip any child whose
 * handler is still on the stack.
 */
#include "ui/widgets/DisplayClass.h"

#include "core/data/DebugLog.h"

#include <algorithm>
#include <exception>

namespace {

// Shared by all controls; only Next_Display_Id advances it and only Reset_Display_Ids sets it back
// to 0.
uint32_t Display_Id_Counter = 0;

void Log_Control(const std::string& text) {
    Log("DisplayClass", text);
}

} // namespace

TDisplay_Class::TDisplay_Class() : Id(Next_Display_Id()) {
    Log_Control(Name + " - Create");
}

// The children's Parent links are cleared first, so a child destroyed later does not call
// Remove_Child_Control on this freed control.
TDisplay_Class::~TDisplay_Class() {
    Log_Control(Name + " - Destroy");
    // Children that outlive this control must not reach it through their Parent any more.
    for (TDisplay_Class* child : Children_)
        if (child->Parent == this) child->Parent = nullptr;
    Children_.clear();
    if (Parent) {
        Log_Control("f_parent(" + Parent->Name + ").Remove_Child_Control( " + Name + ")");
        Parent->Remove_Child_Control(this);
    }
}

void TDisplay_Class::Kill_Child_Control(const std::string&) {}
void TDisplay_Class::Handle_MouseMove(int32_t, int32_t, int32_t) {}
void TDisplay_Class::Handle_MouseDown(int32_t, int32_t, int32_t, int32_t) {}
void TDisplay_Class::Handle_MouseUp(int32_t, int32_t, int32_t, int32_t, bool) {}
void TDisplay_Class::Handle_KeyDown(uint16_t&, int32_t) {}
void TDisplay_Class::Handle_DrawPage(int32_t) {}
void TDisplay_Class::Reposition() {}

// Pre-increment, so the first id after a start or reset is 1.
uint32_t TDisplay_Class::Next_Display_Id() {
    return ++Display_Id_Counter;
}

void TDisplay_Class::Reset_Display_Ids() {
    Display_Id_Counter = 0;
}

// ---- The child array ----

TDisplay_Class* TDisplay_Class::Child(int32_t n) const {
    if (n < 1 || n > Child_Count()) return nullptr;
    return Children_[static_cast<std::size_t>(n - 1)];
}

void TDisplay_Class::Add_Child_Control(TDisplay_Class* child) {
    if (!child) return;
    Log_Control(Name + " - Add_Child_Control(" + child->Name + ")");
    Children_.push_back(child);
    child->Set_Parent(this);
    Update_Modal_Flag();
}

// The loop goes on after a match and keeps the last one, so with duplicate ids the later entry is
// the one taken out.
void TDisplay_Class::Remove_Child_Control(TDisplay_Class* child) {
    if (!child) return;
    Log_Control(Name + " - Remove_Child_Control(" + child->Name + ")");
    int32_t found = 0;
    for (int32_t n = 1; n <= Child_Count(); ++n)
        if (Child(n)->Id == child->Id) found = n;
    if (found >= 1) m_Delete_Child_Control(found);
}

void TDisplay_Class::m_Delete_Child_Control(int32_t n) {
    Log_Control(Name + " - m_Delete_Child_Control(" + std::to_string(n) + ")");
    if (n < 1 || n > Child_Count()) return;
    TDisplay_Class* child = Children_[static_cast<std::size_t>(n - 1)];
    // The erase shifts every later child down by one position, which is why callers that walk the
    // array do not advance n after a removal.
    Children_.erase(Children_.begin() + (n - 1));
    // Out of the array, the child has no way back to this control; its destructor must not look for it.
    if (child->Parent == this) child->Parent = nullptr;
    Update_Modal_Flag();
}

// Recomputed after each add and removal, so a child's Modal set after it was added is seen only at
// the next change to the array.
void TDisplay_Class::Update_Modal_Flag() {
    Has_Modal_Child =
        std::any_of(Children_.begin(), Children_.end(), [](const TDisplay_Class* c) { return c->Modal; });
}

// ---- Hit tests ----

bool TDisplay_Class::Point_In_Rect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width,
                                   int32_t height) {
    // In 64 bits: a rectangle near the end of the range must not wrap round and take every point.
    return left <= x && int64_t{x} <= int64_t{left} + width && top <= y &&
           int64_t{y} <= int64_t{top} + height;
}

// Example: Left 10 and Width 5 take x from 10 to 15 inclusive, which is 6 pixels across.
bool TDisplay_Class::Hit_Test(int32_t x, int32_t y) const {
    return Visible && Point_In_Rect(x, y, Left, Top, Width, Height);
}

TDisplay_Class* TDisplay_Class::Child_At(int32_t x, int32_t y, int32_t& position) const {
    for (int32_t n = 1; n <= Child_Count(); ++n)
        if (Child(n)->Hit_Test(x, y)) {
            position = n;
            return Child(n);
        }
    position = -1;
    return nullptr;
}

bool TDisplay_Class::Is_Child_At(int32_t x, int32_t y) const {
    int32_t position = 0;
    return Child_At(x, y, position) != nullptr;
}

// Only siblings after n count, because later children are drawn over earlier ones.
bool TDisplay_Class::Covered_By_Later_Modal(int32_t n, int32_t x, int32_t y) const {
    for (int32_t later = n + 1; later <= Child_Count(); ++later) {
        const TDisplay_Class* sibling = Child(later);
        if (sibling->Modal && sibling->Hit_Test(x, y)) return true;
    }
    return false;
}

// ---- Placing ----

void TDisplay_Class::Set_Position(const std::string& name, int32_t left, int32_t top, int32_t width,
                                  int32_t height, bool modal) {
    Name = name;
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Modal = modal;
    Reposition_All();
}

void TDisplay_Class::Set_Position_At(const std::string& name, int32_t left, int32_t top, bool modal) {
    Set_Position(name, left, top, Get_Width(), Get_Height(), modal);
}

// Integer division: a width of 201 gives a left edge of (800 - 201) / 2 = 299.
void TDisplay_Class::Center_On_Screen(const std::string& name, bool modal) {
    const int32_t width = Get_Width(), height = Get_Height();
    Set_Position(name, (Screen_Width - width) / 2, (Screen_Height - height) / 2, width, height, modal);
}

void TDisplay_Class::Set_Kill_Object(uint8_t value) {
    Log_Control(Name + " - Set_Kill_Object");
    Kill = value != 0;
}

// ---- Dispatch ----

bool TDisplay_Class::MouseMove(int32_t shift, int32_t x, int32_t y) {
    // A point outside only clears Mouse_Over, and the children are not asked; this dispatch runs
    // no kill pass.
    if (!Hit_Test(x, y)) {
        Mouse_Over = false;
        return false;
    }
    TDispatch_Guard guard(*this);
    Mouse_Over = false;
    // The control handles the move itself only when no child lies under the point. Each allowed
    // child is still called, and each child tests the point itself.
    if (!Is_Child_At(x, y) && !Has_Modal_Child && Enabled) {
        Mouse_Over = true;
        Handle_MouseMove(shift, x, y);
    }
    // The count is taken once. Present_Child returns null for positions that a nested frame has
    // since removed.
    const int32_t count = Child_Count();
    for (int32_t n = 1; n <= count; ++n) {
        TDisplay_Class* child = Present_Child(n);
        if (child && (!Has_Modal_Child || child->Modal)) child->MouseMove(shift, x, y);
    }
    return true;
}

bool TDisplay_Class::MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y) {
    const bool inside = Hit_Test(x, y);
    {
        // The block ends the guard before the kill pass. A child that set Kill in its own handler
        // has already lowered its own depth, so that pass can free it.
        TDispatch_Guard guard(*this);
        Pressed = false;
        if (inside) {
            int32_t position = 0;
            // Only the first child in array order that contains the point gets the press, even
            // when several overlap.
            if (TDisplay_Class* child = Child_At(x, y, position)) {
                if (!Has_Modal_Child || child->Modal) child->MouseDown(button, shift, x, y);
            } else if (!Has_Modal_Child && Enabled) {
                Pressed = true;
                Handle_MouseDown(button, shift, x, y);
            }
        }
    }
    m_Kill_Any_Dead_Controls();
    return inside;
}

void TDisplay_Class::MouseUp(int32_t button, int32_t shift, int32_t x, int32_t y, bool outside) {
    Log_Control(Name + " - MouseUp");
    {
        TDispatch_Guard guard(*this);
        Pressed = false;
        const bool inside = Hit_Test(x, y);
        // Example: a release over a child gives own_outside true for this control, so only the
        // deepest control under the point handles it as inside.
        const bool own_outside = !(inside && !Is_Child_At(x, y) && !Has_Modal_Child && Enabled);
        Handle_MouseUp(button, shift, x, y, own_outside || outside);
        const int32_t count = Child_Count();
        for (int32_t n = 1; n <= count; ++n) {
            TDisplay_Class* child = Present_Child(n);
            if (!child) continue;
            // A child under a later modal sibling hears the release as outside, even when the
            // point is inside it.
            const bool child_outside =
                !(inside && (!Has_Modal_Child || child->Modal) && !Covered_By_Later_Modal(n, x, y));
            child->MouseUp(button, shift, x, y, child_outside || outside);
        }
    }
    m_Kill_Any_Dead_Controls();
}

bool TDisplay_Class::KeyDown(uint16_t& key, int32_t shift) {
    {
        TDispatch_Guard guard(*this);
        // A disabled or hidden control still runs its own key handler, but a disabled one passes
        // no keys to its children.
        if (!Has_Modal_Child) Handle_KeyDown(key, shift);
        if (!Key_Consumed) {
            const int32_t count = Child_Count();
            for (int32_t n = 1; n <= count; ++n) {
                TDisplay_Class* child = Present_Child(n);
                if (child && Enabled && (!Has_Modal_Child || child->Modal)) child->KeyDown(key, shift);
            }
        }
        // The reset comes after the children, so Key_Consumed blocks only the current key and
        // never the next one.
        Key_Consumed = false;
    }
    m_Kill_Any_Dead_Controls();
    return true;
}

void TDisplay_Class::Draw(int32_t page) {
    if (Visible) {
        TDispatch_Guard guard(*this);
        Handle_DrawPage(page);
        const int32_t count = Child_Count();
        // Two passes over the same array: ordinary children are drawn first and On_Top children
        // last. Within each pass the array order holds.
        for (const bool on_top : {false, true})
            for (int32_t n = 1; n <= count; ++n) {
                TDisplay_Class* child = Present_Child(n);
                if (child && !child->Kill && child->On_Top == on_top) child->Draw(page);
            }
    }
    // The kill pass runs even when the control is hidden, so a hidden parent still frees its
    // closed children on each frame.
    m_Kill_Any_Dead_Controls();
}

void TDisplay_Class::Reposition_All() {
    Log_Control(Name + " - Reposition");
    {
        TDispatch_Guard guard(*this);
        Reposition();
        const int32_t count = Child_Count();
        for (int32_t n = 1; n <= count; ++n)
            if (TDisplay_Class* child = Present_Child(n)) child->Reposition_All();
    }
    m_Kill_Any_Dead_Controls();
}

// ---- The kill protocol ----

void TDisplay_Class::Tell_Killed_Child(TDisplay_Class* child) {
    // The name is copied first, because the handler may free the child while the name is still
    // needed for the log.
    const std::string name = child->Name;
    try {
        Kill_Child_Control(name);
    } catch (const std::exception& e) {
        Log("General", Name + " - Kill_Child_Control(" + name + ") failed: " + e.what());
    } catch (...) {
        Log("General", Name + " - Kill_Child_Control(" + name + ") failed");
    }
}

void TDisplay_Class::Tell_Killed_Children(std::vector<uint32_t>& told) {
    int32_t n = 1;
    // The bound is read again on every turn, because each call may shrink the array.
    while (n <= Child_Count()) {
        TDisplay_Class* child = Child(n);
        // A child is told once per run: a parent that leaves it in place is not told again forever, and a
        // child whose handler is still running is left for the run at the end of that dispatch.
        const bool tell = child->Kill && child->Dispatch_Depth_ == 0 &&
                          std::find(told.begin(), told.end(), child->Id) == told.end();
        if (!tell) {
            ++n;
            continue;
        }
        told.push_back(child->Id);
        // Freeing the child takes it out of the array, so the next one moves into position n.
        Tell_Killed_Child(child);
    }
}

void TDisplay_Class::m_Kill_Any_Dead_Controls() {
    // A Kill_Child_Control that draws a frame (a progress dialog) comes back here before it returns; the
    // run below looks at the whole array again afterwards, so nothing is told or freed twice.
    if (Killing_) {
        Kill_Again_ = true;
        return;
    }
    Log_Control(Name + " - m_Kill_Any_Dead_Controls");
    struct TRun {
        // The destructor clears Killing_ even when a call throws out of the run. Without that,
        // every later run on this control would only set Kill_Again_.
        explicit TRun(bool& flag) : Flag(flag) { Flag = true; }
        ~TRun() { Flag = false; }
        TRun(const TRun&) = delete;
        TRun& operator=(const TRun&) = delete;
        bool& Flag;
    } run(Killing_);
    std::vector<uint32_t> told;
    // A nested request repeats the telling pass with the same told list, so children told already
    // are skipped.
    do {
        Kill_Again_ = false;
        Tell_Killed_Children(told);
    } while (Kill_Again_);
    int32_t n = 1;
    // The second pass only removes entries and frees nothing. It catches children that a parent
    // left in place and never freed, and n stays put after each removal.
    while (n <= Child_Count()) {
        const TDisplay_Class* child = Child(n);
        if (child->Kill && child->Dispatch_Depth_ == 0)
            m_Delete_Child_Control(n);
        else
            ++n;
    }
}
