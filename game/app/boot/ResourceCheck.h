#pragma once
// The shipped resources the game cannot play without, read before the world starts: every table
// of the rules, the board layout, the save's key and the network settings, the dish atlas, and
// the loading window, the main window and the plate with every template they are built from. A run that finds one missing or unreadable stops before any routine can meet a
// half-loaded table. Everything else (sounds, effects, sub-item templates, other windows) is
// optional: its loader logs what is wrong and the game plays on without it.
#include <string>

class ResourceCheck {
public:
    // Empty when every required resource reads; otherwise one line naming the file and saying
    // what is wrong with it ("/…/resources/CSVChart/BaseConfig.csv is missing").
    static std::string FirstProblem();
};
