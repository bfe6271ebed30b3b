// Dialogs and message boxes carry a title and a close button, never a
// minimise or maximise button.
#pragma once

#include <Qt>

inline bool OnlyCloseButton(Qt::WindowFlags flags) {
  return (flags & Qt::WindowType_Mask) == Qt::Dialog && flags.testFlag(Qt::CustomizeWindowHint) &&
         flags.testFlag(Qt::WindowTitleHint) && flags.testFlag(Qt::WindowCloseButtonHint) &&
         !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}
