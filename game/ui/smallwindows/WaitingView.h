#pragma once
// The blocking wait screen shown while a server request is pending. It has no behaviour of its
// own: its template covers the screen, takes every touch and turns a spinner.
#include "game/ui/base/WindowBase.h"

class WaitingView : public WindowBase {};
