// The program-wide routines of the one window, for every part of the interface that needs them; the window
// (TDlg_Main) carries them out. Without a window a frame is not drawn and nothing is paused.
#pragma once

class TDlg_Main;
class TDC_Main;

// The one window while it exists (null before and after).
TDlg_Main* Main_Form();
void Refresh_Screen();
void Set_Actions_Disabled(bool flag);
TDC_Main* Get_Main_Window();
// Set at start-up; the intro starts the sound system and its music once and clears it.
bool& Sound_Start_Pending();
