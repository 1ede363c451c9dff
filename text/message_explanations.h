// Explanations of the calculation messages (cause and remedy from the
// explanation file kv5.err) and the closing section of every report. The
// message list window and the editing of explanations are in
// dialogs/message_list.h.
//
// The explanation file lies in pltFolder. It is code page 850 with CR LF
// line ends and holds records of three lines: the message as the program
// emits it, its cause, its remedy. A record is found by the first 15
// characters of its message line, wherever that line stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kv5 {

// Characters of a message that find its record.
inline constexpr int kExplanationKeyLength = 15;
// Cause and remedy are single lines shorter than this (longer texts cannot
// be shown in the explanation window).
inline constexpr int kMaxExplanationLength = 254;

inline constexpr const char* kNoExplanation = "keine Beschreibung dieser Fehlermeldung vorhanden.";
inline constexpr const char* kNoMessagesText = "Berechnung erfolgreich ohne Fehlermeldungen";
inline constexpr const char* kMessageListTitle =
    "Berechnungsmodul meldet Warnungen oder Fehler, siehe Ursache und Abhilfe.";
inline constexpr const char* kMessageListLeave = "Weiter/zurück...";
inline constexpr const char* kMessageSectionTitle = "BEMERKUNGEN, WARNUNGEN, FEHLERMELDUNGEN";

// The explanation file: pltFolder + "kv5.err".
std::string ExplanationFileName();

// Cause and remedy of message `index` (1..MessageCount()): both empty when
// the file is missing or unreadable or the index names no message; without
// a record the cause is kNoExplanation and the remedy empty.
std::string MessageCause(int index);
std::string MessageRemedy(int index);

// The closing section of a report on the open output channel: every
// message with its cause and remedy.
void WriteMessageSection();
// A cause or remedy as table lines: whole on tab-separated and HTML
// channels and up to 72 characters, else in pieces of at most 64.
void WriteWrapped(const std::string& text);

// The file format below the explanation window and its editing
// (dialogs/message_list.h).
struct Explanation {
  std::string cause;
  std::string remedy;
};
// The message of list entry `index`, or nothing when there is none.
std::optional<std::string> ListedMessage(int index);
// The lines of the explanation file, or nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadExplanationLines();
// The line that starts the record of `message`: the first line whose key
// equals the message's. A match on the last line has no cause and counts
// as missing, and so does an empty message.
std::optional<size_t> FindExplanationRecord(const std::vector<std::string>& lines,
                                            const std::string& message);
// Cause and remedy of the record starting at line `first`.
std::optional<Explanation> ExplanationAt(const std::vector<std::string>& lines, size_t first);
// Saving one explanation must not change the others: a file that holds
// UTF-8 text stays UTF-8, and so does one whose lines code page 850 cannot
// hold; any other file stays in code page 850.
bool ExplanationFileAsUtf8(const std::string& fileName, const std::vector<std::string>& lines);
// A memo text as one line of the file: every line break becomes a blank.
std::string ExplanationLine(const std::string& text);

}  // namespace kv5
