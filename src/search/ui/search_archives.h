#pragma once
// The command "~S~uchen...": the search dialog, then the search in the open archive
// (marks) or in all archives of the archive directory (a result archive, then opened).
#include "program/program_context.h"
#include "search/search_request.h"

namespace snibox {

void searchArchives(ProgramContext& context);
// The two scopes, for a request taken from the dialog (text not empty).
void searchInOpenArchive(ProgramContext& context, const SearchRequest& request);
void searchInAllArchives(ProgramContext& context, const SearchRequest& request);

}  // namespace snibox
