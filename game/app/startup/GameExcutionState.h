#pragma once
// Whether the entry object has already built the persistent tree in this process.

enum class GameState { UnStart = 99, Start = 999 };

class GameExcutionState {
public:
    static inline GameState gameState = GameState::UnStart;
};
