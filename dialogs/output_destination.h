// The start of a text output as the person sees it: the choice "Ausgabe
// auf ..", the page pause question of the text printer and the file names
// of the file channels; and the boxes of the output's failures, which the
// channel (text/output_channel.h) only records.
#pragma once

#include <string>

namespace kv5 {

// kind 0: the configured default channel (asked for when so configured).
// An empty fileName means projectName; a name without "." gets ".txt". It
// is the name proposed by the save dialogs. abortFlag tells whether output
// may proceed. An unfinished earlier output is discarded first; a working
// file that cannot be reserved is shown before it returns.
void OpenOutput(int kind, const std::string& fileName);

// The recorded failures of the output, one error box each; the commands
// that write an output call it when the output is closed or discarded.
void ShowOutputFailures();

}  // namespace kv5
