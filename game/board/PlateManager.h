#pragma once
// The registry of the fifteen plates: which positions are free. It starts with every plate
// free; the food data takes out the occupied ones when it loads the board, and positions given
// back go to the end of the list.
#include <vector>

class PlateManager {
public:
    static constexpr int TotalPlatesNum = 15;

    PlateManager();

    // At least one plate is free.
    bool HasEmptyPos() const { return !emptyPlateList.empty(); }
    // Takes a free plate (at random, or the guide's plate) and returns it; -1 when none is free.
    int GetAndRemovetPosition();
    // Takes `position` if it is free (true); false otherwise.
    bool RemoveEmptyPosition(int position);
    // Gives `position` back; ignored when it is already free or not a plate.
    void AddEmptyPosition(int position);

    static bool IsPlatePosition(int position) { return position >= 0 && position < TotalPlatesNum; }
    const std::vector<int>& EmptyPlateList() const { return emptyPlateList; }

private:
    std::vector<int> emptyPlateList;
};
