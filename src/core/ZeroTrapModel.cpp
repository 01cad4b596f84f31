// Zero trap.
#include "core/ZeroTrapModel.h"

#include "core/NumberCharacterModel.h"

// Shows that a piece was zeroed by pulsing it; the number itself is not touched here.
void ZeroTrapModel::ShowActed(NumberCharacterModel& piece) { piece.Pulse(); }
