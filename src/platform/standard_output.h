#pragma once
// Whether standard output goes to a terminal, which takes some bytes as commands: what a
// program prints there from a file it did not write must not hold any.

namespace snibox {

bool standardOutputIsTerminal();

}  // namespace snibox
