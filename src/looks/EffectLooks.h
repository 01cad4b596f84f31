// White effect shapes tinted by code: streaks, backdrop squares and signs, the result ring, particles.
#pragma once

#include "looks/LookBook.h"

class EffectLooks {
public:
    static void Draw(LookBook& book);
};
