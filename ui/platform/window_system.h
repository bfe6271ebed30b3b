// What the window system lets the program decide about its windows. Under X
// the program sets positions and sizes itself (a bare X server has nobody
// else to do it); a Wayland compositor places windows and sizes fullscreen
// and maximised ones itself, and ends a program whose window contradicts
// the state it configured.
#pragma once

// True on a Wayland compositor.
bool OnWayland();
// The program may set a window's position and the geometry of a
// fullscreen or maximised window.
bool ProgramPlacesWindows();
// File dialogs may be the desktop's own: not on the platforms the tests run
// on (offscreen, minimal), where Qt's own dialog is driven by its widgets.
bool DesktopDialogsWanted();
