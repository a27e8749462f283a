#include <cstdio>

#include "cli/swg_commands.h"

namespace snibox::cli {

std::string usageText() {
    return "Usage: swg COMMAND ARGUMENTS\n"
           "\n"
           "  list ARCHIVE                      one line per entry: number, flags, subject,\n"
           "                                    author, date, packed and unpacked size\n"
           "  show ARCHIVE N                    the header fields of entry N, then its text\n"
           "                                    as raw bytes (on a terminal as code page 437\n"
           "                                    glyphs, line ends and tabs kept)\n"
           "  verify ARCHIVE...                 checks header checksum and text CRC of every\n"
           "                                    entry; exit 1 when any entry is bad\n"
           "  create ARCHIVE --subject TEXT FILE... [--force]\n"
           "                                    a new archive with one entry per file; an\n"
           "                                    existing ARCHIVE only with --force (old one .bak)\n"
           "  copy ARCHIVE N... --to TARGET     appends entries N... (in that order) to TARGET,\n"
           "                                    before its description, which stays unchanged;\n"
           "                                    refused when TARGET would pass 65535 entries\n"
           "  copy ARCHIVE --marked --to TARGET the marked entries, deleted or not\n"
           "                                    (--force: also a TARGET with other hard links)\n"
           "  add ARCHIVE FILE... [--subject S] [--author A] [--keys K] [--auto-header]\n"
           "                                    appends the files as new entries and saves\n"
           "                                    (the old archive stays as .bak); the header\n"
           "                                    comes from the options or, with --auto-header,\n"
           "                                    from the files' Absender and Betreff lines\n"
           "                                    (--force: also an ARCHIVE with other hard links)\n"
           "  codec encode IN OUT               compresses a file (at most 64000 bytes)\n"
           "  codec decode IN OUT LENGTH        expands a stream to LENGTH bytes\n"
           "  crc FILE                          the CRC-16 of a file as four hex digits\n"
           "  bench FILE...                     codec speed on the first 64000 bytes of each file\n"
           "  extract ARCHIVE [N...|--marked|--all] [--dir D] [--no-header] [--force]\n"
           "                                    entries as source files NAME.pas in D (default .),\n"
           "                                    named by their unit or program, else SWAG0000 on;\n"
           "                                    headed by the comment box unless --no-header;\n"
           "                                    an existing file only with --force (old one .BAK);\n"
           "                                    one line per file written; an entry too large,\n"
           "                                    damaged or unreadable is named and left out\n"
           "                                    (exit 1)\n"
           "  search TEXT PATH... [--keys-only] [--out RESULT.SWG [--force]]\n"
           "                                    entries whose keys (first 25 characters) or\n"
           "                                    text hold TEXT (a-z as A-Z); PATH an archive or\n"
           "                                    a directory of archives; a line per hit:\n"
           "                                    ARCHIVE:NUMBER: SUBJECT; --out writes the hits\n"
           "                                    as a result archive (only when there are hits;\n"
           "                                    an existing file only with --force, old one\n"
           "                                    .bak); exit 1 without hits\n"
           "\n"
           "N is an entry number from 1 to the archive's count; any other is an error.\n"
           "Exit codes: 0 done, 1 findings, 2 usage or input/output error (also when the\n"
           "output cannot be written).\n";
}

int fail(const std::string& message) {
    std::fprintf(stderr, "swg: %s\n", message.c_str());
    return kExitError;
}

}  // namespace snibox::cli
