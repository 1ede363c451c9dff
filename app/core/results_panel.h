// The results panel beside the drawing, without its window: the drive's
// main results as rows of symbol, value and unit in the user's units, and
// the calculation's messages, each with its severity and its place in the
// message list, so that choosing it opens its explanation (ExplainMessage
// of text/message_explanations.h).
#pragma once

#include <string>
#include <vector>

namespace kv5 {

struct ResultRow {
  std::string symbol;  // "SB"
  std::string label;   // "Bruchsicherheit FB/Ft"
  std::string value;   // "32.1", "–" while the calculation failed
  std::string unit;    // "mm", "" for ratios
  // A safety below the limit of its message (SB < 7, SD < 5, Sp < 1).
  bool belowLimit = false;
};

enum class MessageSeverity { Error, Warning, Note };

struct ResultMessage {
  int index = 0;  // 1-based place in the message list
  MessageSeverity severity = MessageSeverity::Note;
  std::string text;
};

struct ResultsPanel {
  std::vector<ResultRow> rows;
  std::vector<ResultMessage> messages;
  // Shown where the list is empty ("Berechnung erfolgreich ohne
  // Fehlermeldungen"); empty while there are messages.
  std::string noMessagesText;
};

// Fatal and error messages are errors, "Warnung" warnings, others notes.
MessageSeverity SeverityOf(const std::string& message);

// Profile, z1, z2, a, P, T, n, Ft, SB, SD, Sp, pHertz, tau d2 and eta of the
// current drive, and the current message list.
ResultsPanel CurrentResultsPanel();

}  // namespace kv5
