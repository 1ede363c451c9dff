#include "dialogs/document_links_dialog.h"

#include <optional>

#include "base/check.h"
#include "base/string_routines.h"
#include "dialogs/file_checks.h"
#include "model/line_file.h"
#include "model/program_flags.h"
#include "platform/platform.h"
#include "text/project_file.h"

namespace kv5 {

namespace {

size_t Index(int n) {
  KV5_CHECK(n >= 1 && n <= kDocumentLinkCount, "document link number inside the list");
  return static_cast<size_t>(n - 1);
}

std::optional<std::string> Browse(const std::string& current, const std::string& pattern) {
  FileDialogRequest request;
  request.filter = pattern + "|" + pattern;
  request.initialFolder = current.empty() ? std::string() : FolderPart(current);
  return CurrentPlatform().AskOpenFile(request);
}

}  // namespace

DocumentLinksDialog::DocumentLinksDialog() {
  for (int n = 1; n <= kDocumentLinkCount; ++n) links_[Index(n)] = documentData.documentLinks[n];
}

std::string DocumentLinksDialog::Caption() {
  return "Document Links  -  " + MainWindowCaption();
}
std::string DocumentLinksDialog::ProgramLabel(int n) {
  return "Program " + std::to_string(n);
}
std::string DocumentLinksDialog::FileLabel(int n) {
  return "File " + std::to_string(n);
}

std::string& DocumentLinksDialog::program(int n) {
  return links_[Index(n)].program;
}
std::string& DocumentLinksDialog::file(int n) {
  return links_[Index(n)].file;
}
const std::string& DocumentLinksDialog::program(int n) const {
  return links_[Index(n)].program;
}
const std::string& DocumentLinksDialog::file(int n) const {
  return links_[Index(n)].file;
}

void DocumentLinksDialog::BrowseProgram(int n) {
  // Programs on Linux carry no extension: every file is offered.
  if (std::optional<std::string> chosen = Browse(program(n), "*")) program(n) = *chosen;
}
void DocumentLinksDialog::BrowseFile(int n) {
  if (std::optional<std::string> chosen = Browse(file(n), "*.*")) file(n) = *chosen;
}

namespace {

// A file name with blanks stays one argument of the command line.
std::string Argument(const std::string& file) {
  const std::string trimmed = TrimBlanks(file);
  if (trimmed.find_first_of(" \t") == std::string::npos || trimmed.front() == '"') return trimmed;
  return '"' + trimmed + '"';
}

// Said in a box and on the status line, not only on standard error.
void TellFailure(const std::string& text) {
  CurrentPlatform().SetStatusText(text);
  CurrentPlatform().MessageBox("Fehler : ", text);
}

}  // namespace

bool DocumentLinksDialog::RunProgram(int n) const {
  const std::string programName = TrimBlanks(program(n));
  if (programName.empty()) return false;
  std::string command = programName;
  if (!TrimBlanks(file(n)).empty()) command += " " + Argument(file(n));
  if (CurrentPlatform().StartProgram(command)) return true;
  TellFailure("Das Programm " + programName + " kann nicht gestartet werden.");
  return false;
}
bool DocumentLinksDialog::OpenFile(int n) const {
  const std::string fileName = TrimBlanks(file(n));
  if (fileName.empty()) return false;
  if (!FileExists(fileName)) {
    TellFailure("Die Datei " + fileName + " gibt es nicht.");
    return false;
  }
  if (CurrentPlatform().OpenWithAssociatedProgram(fileName)) return true;
  TellFailure("Für " + fileName + " kann kein Programm gestartet werden.");
  return false;
}

bool DocumentLinksDialog::Ok() {
  abortFlag = false;
  for (int n = 1; n <= kDocumentLinkCount; ++n) documentData.documentLinks[n] = links_[Index(n)];
  return true;
}

bool DocumentLinksDialog::Cancel() {
  abortFlag = true;
  return true;
}

void DocumentLinksDialog::Help() const {
  if (showHelp) showHelp(kHelpTopic);
}

}  // namespace kv5
