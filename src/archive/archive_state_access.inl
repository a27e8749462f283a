// The archive core's access to the open archive's fields: included only by the sources
// of src/archive (the file is in no library's header tree), so that every change of the
// state stays in the core's named operations.
#pragma once
#include "archive/open_archive.h"

namespace snibox {

class ArchiveStateAccess {
public:
    static ArchiveFields& fields(ArchiveState& state) { return state.f_; }
    static const ArchiveFields& fields(const ArchiveState& state) { return state.f_; }
};

inline ArchiveFields& fieldsOf(ArchiveState& state) { return ArchiveStateAccess::fields(state); }
inline const ArchiveFields& fieldsOf(const ArchiveState& state) { return ArchiveStateAccess::fields(state); }

}  // namespace snibox
