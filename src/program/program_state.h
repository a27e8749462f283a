#pragma once
// Everything the program keeps for the whole run, owned by one object so that a test
// builds a fresh program: the entry buffers, the open archive, the INI data, the
// settings and the header record of new entries.
#include "archive/entry_buffers.h"
#include "archive/open_archive.h"
#include "authoring/header_record.h"
#include "settings/ini_file.h"
#include "settings/program_places.h"
#include "settings/settings.h"

namespace snibox::shell {

struct ProgramState {
    ProgramState(ArchiveEvents& events, ProgramPlaces programPlaces)
        : places(std::move(programPlaces)), archive(buffers, events) {}

    ProgramPlaces places;
    EntryBuffers buffers;
    ArchiveState archive;
    IniFile ini;
    Settings settings;
    HeaderRecord header;
};

}  // namespace snibox::shell
