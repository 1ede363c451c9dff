// The questions that open a CAD output run, asked by the command that opens
// it (the drawing menu, the CAD batch drawer, the animation) before the CAD
// channel starts: the channel itself asks nothing.
//   - kind kCadAsk: the "CAD-Code" choice, and for the plotter the LINPLOT
//     command line;
//   - the plotter: the box "<file> wird geplottet..";
//   - a kind that writes a named file: the file name (a save dialog; in a
//     CAD batch run the project's name in the current folder, without a
//     question), checked by CheckNewFileName.
#pragma once

#include <optional>

#include "cad/cad_channel.h"

namespace kv5 {

// The answers for a run of `kind`; nothing (abortFlag) when the person
// cancels or a file name is refused.
std::optional<CadRunTarget> AskCadRun(CadKind kind);

// AskCadRun, then CadBegin with the answers. False when the run did not
// start (abortFlag): cancelled, refused, or its file could not be made
// (the texts in CadRunFailures(), for the command to show).
bool AskAndBeginCadRun(CadKind kind);

// The LINPLOT hand-off settings when LINPLOT is chosen in the "CAD-Code"
// menu: a choice among the configured command lines when there are several
// ("LINPLOT Command Line"), then "LINPLOT-Kommandozeile (0=Parameter)" (at
// most 60 characters); "0" or an empty answer builds the command line from
// the parameters. Sets linplotCommandLine; cancelling sets abortFlag.
void ChooseLinplotCommandLine();

}  // namespace kv5
