// The rule classes between CGame and the game types.
#pragma once

#include "engine/CAutoPlayAlwaysGame.h"
#include "engine/CPileDragGame.h"
#include "engine/CPileDragGame2.h"
#include "engine/CSmartAutoPlayGameTypes.h"
#include "engine/CSmartAutoPlayRedBlackGame.h"
