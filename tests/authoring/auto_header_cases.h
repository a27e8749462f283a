#pragma once
// Message texts and the header derived from them: the table the core's lookup and the
// viewer's editor both have to satisfy.
#include <string>

namespace snibox::testing {

struct AutoHeaderCase {
    std::string text;
    std::string subject, author, keys;
};

inline const AutoHeaderCase kAutoHeaderCases[] = {
    {"Betreff    : Re: Re: Fast sorting routine\r\n", "Fast sorting routine", "", "FAST,SORTING,ROUTINE"},
    {"Betreff    : re: something\r\n", "re: something", "", "SOMETHING"},
    {"Betreff    : Re:Fast Re: sorting\r\n", "Fast Re: sorting", "", "FAST,SORTING"},
    {"Absender   : Doe, John - Systems Group (John Doe)\r\n", "", "John Doe", ""},
    {"Absender   : John Doe (Berlin)\r\n", "", "John Doe (Berlin)", ""},
    {"Absender   : A sender of well over thirty-five letters (no end", "", "no end", ""},
    {"Absender   : A sender of well over thirty-five letters, no parenthesis\r\n",
     "",
     "A sender of well over thirty-five l",
     ""},
    {"Absender   : Erika Mustermann (erika@beispiel.de)\r\nBetreff    : Re: Warten ohne Crt-Unit\r\n"
     "Datum      : 12.03.96\r\n",
     "Warten ohne Crt-Unit",
     "erika@beispiel.de",
     "WARTEN,OHNE,UNIT"},
    // The subject keeps 40 characters, the keys come from all of it (cut at 70).
    {"Betreff    : Graphics routines for the mouse driver and the keyboard handler\r\n",
     "Graphics routines for the mouse driver a",
     "",
     "GRAPHICS,ROUTINES,MOUSE,DRIVER,KEYBOARD,HANDLER"},
    // Labels must match exactly, as whole words.
    {"betreff    : lower case\r\nABSENDER   : upper case\r\n", "", "", ""},
    {"XBetreff    : glued\r\n", "", "", ""},
    {"Betreff : too few blanks\r\n", "", "", ""},
    {"program Ohne;\r\nbegin\r\nend.\r\n", "", "", ""},
    {"Betreff    :", "", "", ""},
    // An empty value never takes in the next line.
    {"Betreff    :\r\nDatum      : 12.03.96\r\n", "", "", ""},
    {"Absender   : \r\nBetreff    : \r\n", "", "", ""},
};

}  // namespace snibox::testing
