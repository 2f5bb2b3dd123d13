#pragma once
// What a plate calls, once, when its merge animation has ended: the new dish level. It
// completes the merge in the food data (experience, unlock, profit, task count).
#include <functional>

using MergeFoodCallback = std::function<void(int currentLevel)>;
