// The kinds of modal message box the program shows: its icon, its buttons
// and the answer. Used by the show's host and by the desktop layer alike.
#pragma once

enum class MsgIcon { None, Error, Question, Warning };
// YesNoCancel: Cancel (also ESC and the close box) goes back to where the
// question came from.
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Cancel };
