#pragma once
// Registers the template components of the tasks: the task window, its rows and the task button.
void RegisterTaskComponents();
