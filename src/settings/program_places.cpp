/*
 * Fills both directories from the platform helpers of the same names.
 */
#include "settings/program_places.h"

#include "platform/file_helpers.h"

namespace snibox {

ProgramPlaces ProgramPlaces::fromSystem() {
    return ProgramPlaces{snibox::currentDirectory(), snibox::programDirectory()};
}

}  // namespace snibox
