#pragma once

// How every window of the program looks: its style, its fonts (a Chinese face stands in for
// the one the lab PCs have) and its style sheet. Set once, after the application object
// exists and before any window is built.
class ProgramLook final
{
public:
    ProgramLook() = delete;
    // False when the style sheet could not be read (the program then runs unstyled).
    static bool apply();
};
