/*
 * Keeps one table with the help text and the options of each command, and answers from it what
 * main prints and checks. The full usage joins the table's texts in their order, the usage of one
 * command cuts the same text apart at a fixed column, and the option check looks words up in the
 * same row. The layout of the texts is therefore part of the code's input, and an option missing
 * from its row is turned away before the command runs. A name without a row gives an empty result,
 * which callers have to tell apart from a found one.
 */
#include <algorithm>
#include <cstdio>

#include "cli/entry_number.h"
#include "cli/swg_commands.h"

namespace snibox::cli {

namespace {

// One command's help: its synopsis (the first line names every option), what it does,
// and the options it takes (the valued ones with their value's name).
struct CommandHelp {
    // Compared with the command as typed, so case matters.
    const char* name;
    // commandUsage() depends on the layout: two spaces, the synopsis, then the description from
    // column 36 on, counted from 0. A longer synopsis takes the first line alone. Each line, the
    // last one included, must end with a line feed.
    const char* usage;
    // Whether an option is marked as valued must agree with the command's own parsing, since
    // unknownOption() skips the word after a valued one.
    std::vector<OptionSpec> options;
};

// Returns the same vector on each call, so the pointers that findHelp() hands out stay valid.
// "help" has a row although main handles it apart from its command map; the row puts it into the
// full usage and makes "help help" work.
const std::vector<CommandHelp>& commandHelps() {
    // Constant after its first use.
    static const std::vector<CommandHelp> helps = {
        {"list",
         "  list ARCHIVE [--json]             one line per entry: number, flags, subject,\n"
         "                                    author, date, packed and unpacked size;\n"
         "                                    --json: one JSON document (see swg(1))\n",
         {{"--json", false}}},
        {"show",
         "  show ARCHIVE N [--raw]            the header fields of entry N, then its text in\n"
         "                                    UTF-8 with LF (the final Ctrl-Z left out; on a\n"
         "                                    terminal control characters as their glyphs);\n"
         "                                    --raw: the stored bytes\n",
         {{"--raw", false}}},
        {"verify",
         "  verify ARCHIVE... [--json]        checks header checksum and text CRC of every\n"
         "                                    entry; exit 1 when any entry is bad\n",
         {{"--json", false}}},
        {"create",
         "  create ARCHIVE --subject TEXT FILE... [--force]\n"
         "                                    a new archive with one entry per file; an\n"
         "                                    existing ARCHIVE only with --force (old one .bak)\n",
         {{"--subject", true}, {"--force", false}}},
        {"copy",
         "  copy ARCHIVE N... --to TARGET [--marked] [--force]\n"
         "                                    appends entries N... (in that order) to TARGET,\n"
         "                                    before its description, which stays unchanged;\n"
         "                                    --marked instead of N...: the marked entries,\n"
         "                                    deleted or not; refused when TARGET would pass\n"
         "                                    65535 entries; --force: also a TARGET with\n"
         "                                    other hard links\n",
         {{"--to", true}, {"--marked", false}, {"--force", false}}},
        {"add",
         "  add ARCHIVE FILE... [--subject S] [--author A] [--keys K] [--auto-header] [--force]\n"
         "                                    appends the files as new entries and saves\n"
         "                                    (the old archive stays as .bak); the header\n"
         "                                    comes from the options or, with --auto-header,\n"
         "                                    from the files' Absender and Betreff lines;\n"
         "                                    --force: also an ARCHIVE with other hard links\n",
         {{"--subject", true}, {"--author", true}, {"--keys", true}, {"--auto-header", false}, {"--force", false}}},
        {"codec",
         "  codec encode IN OUT | codec decode IN OUT LENGTH\n"
         "                                    the raw LZHUF codec: compresses a file (at most\n"
         "                                    64000 bytes), or expands a stream to LENGTH bytes\n",
         {}},
        {"crc", "  crc FILE                          the CRC-16 of a file as four hex digits\n", {}},
        {"bench", "  bench FILE...                     codec speed on the first 64000 bytes of each file\n", {}},
        {"extract",
         "  extract ARCHIVE [N...|--marked|--all] [--dir D] [--no-header] [--utf8] [--force]\n"
         "                                    entries as source files NAME.pas in D (default .),\n"
         "                                    named by their unit or program, else SWAG0000 on;\n"
         "                                    headed by the comment box unless --no-header;\n"
         "                                    byte for byte as the program writes them, or\n"
         "                                    with --utf8 in UTF-8 with LF;\n"
         "                                    an existing file only with --force (old one .BAK);\n"
         "                                    one line per file written; an entry too large,\n"
         "                                    damaged or unreadable is named and left out\n"
         "                                    (exit 1)\n",
         {{"--marked", false},
          {"--all", false},
          {"--dir", true},
          {"--no-header", false},
          {"--utf8", false},
          {"--force", false}}},
        {"search",
         "  search TEXT PATH... [--keys-only] [--author A] [--subject S] [-w] [-r] [-c] [-n] [-C N] [--json] [--out "
         "RESULT.SWG [--force]]\n"
         "                                    entries whose keys (first 25 characters) or\n"
         "                                    text hold TEXT (a-z as A-Z); PATH an archive or\n"
         "                                    a directory of archives; a line per hit:\n"
         "                                    ARCHIVE:NUMBER: SUBJECT; exit 1 without hits.\n"
         "                                    --author, --subject: only entries whose author\n"
         "                                    or subject holds A or S as well; -w: TEXT as a\n"
         "                                    whole word; -r: directories with their\n"
         "                                    subdirectories; -c: a line ARCHIVE:COUNT per\n"
         "                                    archive; -n: the matching lines of the texts\n"
         "                                    as ARCHIVE:NUMBER:LINE:TEXT in UTF-8, with -C N\n"
         "                                    the N lines around them; --json: one JSON\n"
         "                                    document; --out writes the hits as a result\n"
         "                                    archive (only when there are hits; an existing\n"
         "                                    file only with --force, old one .bak)\n",
         {{"--keys-only", false},
          {"--author", true},
          {"--subject", true},
          {"-w", false},
          {"-r", false},
          {"-c", false},
          {"-n", false},
          {"-C", true},
          {"--json", false},
          {"--out", true},
          {"--force", false}}},
        {"export",
         "  export ARCHIVE DIR [--force]      the archive as a folder of UTF-8 text files, one\n"
         "                                    per entry (NNNN-subject.txt), and index.json with\n"
         "                                    every header field and the description; DIR must\n"
         "                                    be new or empty unless --force\n",
         {{"--force", false}}},
        {"import",
         "  import DIR ARCHIVE [--force]      the archive back from an exported folder: its\n"
         "                                    entries in the order of index.json, unchanged\n"
         "                                    texts byte for byte, edited ones converted as\n"
         "                                    add converts; an existing ARCHIVE only with\n"
         "                                    --force (old one .bak)\n",
         {{"--force", false}}},
        {"help", "  help [COMMAND]                    this text, or the usage of COMMAND\n", {}},
    };
    return helps;
}

// Returns null for an unknown name. The comparison is by content, since command is a std::string,
// and a linear search is enough for a table this short.
const CommandHelp* findHelp(const std::string& command) {
    const auto& helps = commandHelps();
    const auto it = std::find_if(helps.begin(), helps.end(), [&](const CommandHelp& h) { return command == h.name; });
    return it == helps.end() ? nullptr : &*it;
}

}  // namespace

std::string usageText() {
    std::string text =
        "Usage: swg COMMAND ARGUMENTS\n       swg --version | --help | help COMMAND | COMMAND --help\n\n";
    // The order of the table is the order on the screen, so a new row belongs where users should
    // read it.
    for (const CommandHelp& help : commandHelps()) text += help.usage;
    text +=
        "\n"
        "TEXT files to add, create and import: valid UTF-8 with a character beyond ASCII is\n"
        "converted to code page 437 (\"?\" for what it lacks); LF alone becomes CR LF.\n"
        "N is an entry number from 1 to the archive's count; any other is an error.\n"
        "Exit codes: 0 done, 1 findings, 2 usage or input/output error (also when the\n"
        "output cannot be written).\n";
    return text;
}

// Splits the table's text for one command: the first line gives the synopsis and perhaps the start
// of the description, the other lines lose their indent. For crc this gives "Usage: swg crc FILE",
// an empty line and the description. An unknown command gives nullopt, which main turns into an
// error for "help NAME".
std::optional<std::string> commandUsage(const std::string& command) {
    const CommandHelp* help = findHelp(command);
    if (!help) return std::nullopt;
    // The synopsis on its own line, then what the command does, unindented.
    constexpr std::size_t kDescriptionColumn = 36;
    const std::string usage = help->usage;
    std::string synopsis, description;
    std::size_t start = 0;
    for (bool first = true; start < usage.size(); first = false) {
        const std::size_t end = usage.find('\n', start);
        const std::string line = usage.substr(start, end - start);
        // Relies on the line feed at the end of each text. Without it end would be npos, end + 1
        // would wrap to 0, and the loop would start over without end.
        start = end + 1;
        if (first) {
            // Takes at most the 34 characters between the indent and the description column; the
            // padding after a short synopsis is trimmed next.
            synopsis = line.substr(2, std::min(line.size(), kDescriptionColumn) - 2);
            while (!synopsis.empty() && synopsis.back() == ' ') synopsis.pop_back();
            // A short synopsis leaves at least two spaces before the description, so it is at most
            // 32 characters long after trimming. 33 or more means that the synopsis runs on past
            // the column, and the whole line is taken instead. For search the cut falls on the
            // space after "[--keys-only]" and trims to 33, which is why a test for the full 34
            // would miss it.
            if (line.size() > kDescriptionColumn && synopsis.size() < kDescriptionColumn - 3)
                description += line.substr(kDescriptionColumn) + "\n";
            else if (line.size() > kDescriptionColumn)
                synopsis = line.substr(2);
        } else {
            // The min() keeps substr() from throwing on a line shorter than the column; such a
            // line becomes an empty one.
            description += line.substr(std::min(line.size(), kDescriptionColumn)) + "\n";
        }
    }
    return "Usage: swg " + synopsis + "\n\n" + description;
}

// Returns the first word that looks like an option but is not in the command's row, or nullopt
// when there is none. An unknown command also gives nullopt, so the caller has to settle the
// command's name first, as main does.
std::optional<std::string> unknownOption(const std::string& command, const Arguments& args) {
    const CommandHelp* help = findHelp(command);
    if (!help) return std::nullopt;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and words without a leading "-" are plain arguments. Signed numbers pass as
        // well, so that the command itself can judge something like -3 given as an entry number.
        if (a.size() < 2 || a[0] != '-' || isSignedNumber(a)) continue;
        // Only the exact spelling matches, so options cannot be joined: "-rn" is unknown although
        // search takes both -r and -n.
        const auto it =
            std::find_if(help->options.begin(), help->options.end(), [&](const OptionSpec& o) { return a == o.name; });
        if (it == help->options.end()) return a;
        // In "add A.SWG F.PAS --subject -x" the word "-x" is the subject and must not be tested.
        // When the value is missing, the index just runs past the end, and the command reports the
        // gap.
        if (it->valued) ++i;  // its value may start with "-"
    }
    return std::nullopt;
}

// Returns the error code so that a caller can report and leave in one statement, "return
// fail(...)". The message goes to stderr, which keeps it out of results sent to a pipe or a file.
int fail(const std::string& message) {
    std::fprintf(stderr, "swg: %s\n", message.c_str());
    return kExitError;
}

}  // namespace snibox::cli
