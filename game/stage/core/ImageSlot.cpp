/*
 * Finds the centre of a standing keyword in a small fixed table; without a match the caller's
 * centre is left untouched.
 */
#include "game/stage/core/ImageSlot.h"

#include "game/script/core/ScriptParser.h"

int StandingCentre(const char* keyword, int32_t* centre) {
    struct Place {
        const char* keyword;
        int32_t x;
    };
    static const Place kPlaces[] = {{"左", 200}, {"右", 600}, {"中", 400}};
    for (const Place& p : kPlaces)
        if (CScriptParser::EqualsNoCase(keyword, p.keyword)) {
            *centre = p.x;
            return 1;
        }
    return 0;
}
