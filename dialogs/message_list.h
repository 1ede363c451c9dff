// The message list window and the explanation window of a message, with
// the editing of its cause and remedy (the file format is in
// text/message_explanations.h).
#pragma once

#include <string>

namespace kv5 {

// The explanation window of message `index`. A missing file gives the box
// "Datei <name> nicht gefunden oder kein Zugriffsrecht !" and abortFlag; a
// missing record the box kNoExplanation. Edited texts are saved after the
// question "Save Changes ?" (Cancel sets abortFlag).
void ExplainMessage(int index);

// The message list window: the messages to pick one for its explanation.
// Nothing under "/NOGUI"; without a person to answer (batch runs) every
// message is shown in a box instead (on standard error there).
void ShowMessageList();

// Replaces cause and remedy of the record that the look-up finds for
// `message`; line breaks in the texts become blanks. The file is written
// anew and replaces the old one only when complete (a failed write sets
// abortFlag). Refused with a box, the file unchanged, without a record
// ("<message> not found.") and for texts of more than
// kMaxExplanationLength characters.
void SaveExplanation(const std::string& message, const std::string& cause,
                     const std::string& remedy);

}  // namespace kv5
