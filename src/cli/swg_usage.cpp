#include <cstdio>

#include "cli/swg_commands.h"

namespace snibox::cli {

std::string usageText() {
    return "Usage: swg COMMAND ARGUMENTS\n"
           "\n"
           "  list ARCHIVE                      one line per entry: number, flags, subject,\n"
           "                                    author, date, packed and unpacked size\n"
           "  show ARCHIVE N                    the header fields of entry N, then its text\n"
           "                                    as raw bytes\n"
           "  verify ARCHIVE...                 checks header checksum and text CRC of every\n"
           "                                    entry; exit 1 when any entry is bad\n"
           "  create ARCHIVE --subject TEXT FILE...\n"
           "                                    a new archive with one entry per file\n"
           "  codec encode IN OUT               compresses a file (at most 64000 bytes)\n"
           "  codec decode IN OUT LENGTH        expands a stream to LENGTH bytes\n"
           "  crc FILE                          the CRC-16 of a file as four hex digits\n"
           "  bench FILE...                     codec speed on the first 64000 bytes of each file\n"
           "  search TEXT PATH... [--keys-only] [--out RESULT.SWG]\n"
           "                                    entries whose keys (first 25 characters) or\n"
           "                                    text hold TEXT (a-z as A-Z); PATH an archive or\n"
           "                                    a directory of archives; a line per hit:\n"
           "                                    ARCHIVE:NUMBER: SUBJECT; --out writes the hits\n"
           "                                    as a result archive (only when there are hits);\n"
           "                                    exit 1 without hits\n"
           "\n"
           "Exit codes: 0 done, 1 findings, 2 usage or input/output error.\n";
}

int fail(const std::string& message) {
    std::fprintf(stderr, "swg: %s\n", message.c_str());
    return kExitError;
}

}  // namespace snibox::cli
