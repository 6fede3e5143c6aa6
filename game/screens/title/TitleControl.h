#pragma once

// The controls of the title screen the remote's highlight can rest on.
enum class TitleControl {
    None,
    LevelSet1,
    LevelSet2,
    SetUp,
    Account,
    Sound,
    Music,
    Help,
    Exit,
};

// The control's name in state dumps and logs.
const char* titleControlName(TitleControl control);
