// The kinds of modal message box the program shows: its icon, its buttons
// and the answer. Used by the show's host and by the desktop layer alike.
#pragma once

enum class MsgIcon { None, Error, Question, Warning };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };
