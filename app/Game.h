#pragma once
#include "app/Options.h"

// Starts the game with the parsed options and runs it to the end; returns the process exit status.
int RunGame(const Options& options);
