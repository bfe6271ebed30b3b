// Caps, num and scroll lock as the desktop reports them; all off where the
// desktop does not tell (offscreen, Wayland).
#pragma once

struct LockKeyState {
  bool caps = false, num = false, scroll = false;
};

LockKeyState ReadLockKeys();
