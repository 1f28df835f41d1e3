/*
 * Reads the ending setting word by word, each read moving one shared position on, into a
 * KxAppLibEnding, and separately tells by message number which sends count as job processing's.
 */
#include "KxAppLibEnding.h"

#include "KxAppLibScenario.h"
#include "KxMessageCmd.h"

bool KxAppLibJobProcessingSends(int32_t cmd)
{
    // Its close of the job (8127 with data 0) is what it tells on its way
    // out, which counts nowhere.
    switch (cmd) {
    case CmdTestChart:
    case CmdPSOWedgeSave:
    case CmdPSOWedgeRow:
    case CmdPSOAutosave:
        return true;
    default:
        return false;
    }
}

std::string KxAppLibParseEnding(const std::string& text, KxAppLibEnding& ending)
{
    // Cleared before anything is read, so an empty text and every error leave the caller with
    // kNone and at 0.
    ending = KxAppLibEnding();
    size_t pos = 0;
    const std::string count = KxScenarioNextWord(text, pos);
    if (count.empty())
        return std::string();
    int32_t at = 0;
    if (!KxScenarioParseNumber(count, at) || at < 1)
        return "the message \"" + count + "\" is no number from 1";
    const std::string form = KxScenarioNextWord(text, pos);
    KxAppLibEnding read;
    read.at = at;
    if (form == "quit")
        read.form = KxAppLibEnding::kQuit;
    else if (form == "close")
        read.form = KxAppLibEnding::kClose;
    else if (form == "close-last")
        read.form = KxAppLibEnding::kCloseLast;
    else
        return "the form \"" + form + "\" is none of quit, close and close-last";
    const std::string tick = KxScenarioNextWord(text, pos);
    if (tick == "tick")
        read.tick = true;
    else if (!tick.empty())
        return "\"" + tick + "\" after the form is not tick";
    if (!KxScenarioNextWord(text, pos).empty())
        return "more than N, the form and tick";
    // Copied out only once every word has been accepted: "3 close tick" gives at 3, kClose and
    // tick true, while "3 close now" has already returned its error with ending still cleared.
    ending = read;
    return std::string();
}
