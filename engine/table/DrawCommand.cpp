#include "engine/table/DrawCommand.h"

// Both live in zero-initialised static storage: no command, empty rectangles.
DrawCommand gDrawCommand;
DrawColor gDrawColors[kNumDrawColors];
