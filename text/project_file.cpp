#include "text/project_file.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

#include "base/identity.h"
#include "base/number_format.h"
#include "base/string_routines.h"
#include "model/drive_calculation.h"
#include "model/extended_rating.h"
#include "model/material_table.h"
#include "model/messages.h"
#include "model/project_lines.h"
#include "platform/platform.h"
#include "text/drawing_info.h"

namespace kv5 {

bool openedFromCommandLine = false;

namespace {

const std::string kHeaderRule(65, '-');
constexpr int kIdentificationLines = 3;

// The date of the program file, year-month-day (empty when unknown).
std::string ProgramFileDate() {
  struct stat info;
  if (stat("/proc/self/exe", &info) != 0) return {};
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  return std::to_string(local.tm_year + 1900) + "-" + ZeroPad(local.tm_mon + 1, 2) + "-" +
         ZeroPad(local.tm_mday, 2);
}

void WriteProjectLines(LineWriter& out) {
  const DriveModel& m = model;
  out.WriteTextLine(kHeaderRule);
  out.WriteTextLine(std::string(programTitle) + "  " + ProgramFileDate());
  out.WriteTextLine(std::string("Version ") + programVersion);
  out.WriteTextLine("");  // third identification line: the installation's owner
  out.WriteTextLine(kHeaderRule);
  for (const std::string& text : m.infoText) out.WriteTextLine(text);
  out.WriteTextLine(m.drawingName[1]);
  out.WriteTextLine(m.drawingNumber[1]);
  out.WriteTextLine(m.drawingName[2]);
  out.WriteTextLine(m.drawingNumber[2]);
  out.WriteIntegerLine(m.z1);
  out.WriteIntegerLine(m.z2);
  out.WriteIntegerLine(1);  // strands
  out.WriteIntegerLine(m.chainRecordNo);
  out.WriteRealLine(m.P);
  out.WriteRealLine(m.u);
  out.WriteRealLine(m.n[1]);
  out.WriteRealLine(m.a);
  out.WriteRealLine(m.KA);
  out.WriteRealLine(m.mu);
  WriteChangeLogBlock(out);
  WriteDocumentLinksBlock(out);
  out.WriteTextLine(m.drawingName2[1]);
  out.WriteTextLine(m.drawingName2[2]);
  WriteTitleHeaderBlock(out);
  out.WriteRealLine(m.dB[1]);
  out.WriteRealLine(m.dB[2]);
  out.WriteRealLine(m.chain.d1);
  out.WriteRealLine(m.chain.p);
  out.WriteRealLine(m.chain.b1);
  out.WriteRealLine(m.s);
  out.WriteIntegerLine(m.chainStandard);
  out.WriteIntegerLine(m.loadMode);
  out.WriteRealLine(m.T[1]);
  out.WriteBoolLine(m.pinRack);
  out.WriteRealLine(m.bf1);
  out.WriteRealLine(m.chain.h2);
  out.WriteRealLine(m.d2);
  out.WriteTextLine(m.chain.designation);
  out.WriteRealLine(m.FB);
  out.WriteTextLine(m.chain.standardNote);
  out.WriteBoolLine(m.editable);
  // Inputs of the extended strength rating, after everything older files
  // hold.
  out.WriteTextLine(m.pinMaterial);
  out.WriteTextLine(m.plateMaterial);
  out.WriteTextLine(m.wheel1Material);
  out.WriteTextLine(m.shaftMaterial);
  out.WriteIntegerLine(m.pinFit);
  out.WriteRealLine(m.minSafetyYield);
  out.WriteRealLine(m.minSafetyFracture);
  // Inputs of the solid models, after the rating inputs.
  out.WriteRealLine(m.hubDiameter);
  out.WriteRealLine(m.hubLength);
  out.WriteBoolLine(m.keyway[1]);
  out.WriteBoolLine(m.keyway[2]);
  // The general notes of the production sheets, after the solid inputs.
  WriteGeneralNotes(out);
}

// The rating inputs of a file that has them; a file written before them
// ends here and keeps the defaults. A value the program cannot use (a
// material that is not in the table, a fit or minimum safety out of range)
// is replaced by its default, and the next calculation says so once.
void ReadRatingInputs(ProjectLineReader& in, DriveModel& m) {
  m.pinMaterial = kDefaultPinMaterial;
  m.plateMaterial = kDefaultPlateMaterial;
  m.wheel1Material = kDefaultWheel1Material;
  m.shaftMaterial = kDefaultShaftMaterial;
  m.pinFit = kPinClearanceFit;
  m.minSafetyYield = kDefaultMinSafetyYield;
  m.minSafetyFracture = kDefaultMinSafetyFracture;
  if (in.AtSectionEnd()) return;
  (void)(in.Text(m.pinMaterial) && in.Text(m.plateMaterial) && in.Text(m.wheel1Material) &&
         in.Text(m.shaftMaterial) && in.Integer(m.pinFit) && in.Number(m.minSafetyYield) &&
         in.Number(m.minSafetyFracture));
}

// The hub and keyways of a file that has them; a file written before them
// ends here and gets no hub and no keyways.
void ReadSolidInputs(ProjectLineReader& in, DriveModel& m) {
  m.hubDiameter = 0;
  m.hubLength = 0;
  m.keyway[1] = m.keyway[2] = false;
  if (in.AtSectionEnd()) return;
  (void)(in.Number(m.hubDiameter) && in.Number(m.hubLength) && in.Bool(m.keyway[1]) &&
         in.Bool(m.keyway[2]));
}

// A hub size that is negative or no number makes no hub; the next
// calculation says so once.
void CheckSolidInputs(DriveModel& m) {
  if (std::isfinite(m.hubDiameter) && std::isfinite(m.hubLength) && m.hubDiameter >= 0 &&
      m.hubLength >= 0)
    return;
  NoteForNextCalculation(std::string(kWarningTag) + "Nabe " + FormatAuto(m.hubDiameter) + " x " +
                         FormatAuto(m.hubLength) + " ungültig, keine Nabe gesetzt !");
  m.hubDiameter = 0;
  m.hubLength = 0;
}

void CheckRatingInputs(DriveModel& m) {
  const MaterialTable* table = ProgramMaterialTable();
  const struct {
    std::string& name;
    const char* fallback;
  } materials[] = {{m.pinMaterial, kDefaultPinMaterial},
                   {m.plateMaterial, kDefaultPlateMaterial},
                   {m.wheel1Material, kDefaultWheel1Material},
                   {m.shaftMaterial, kDefaultShaftMaterial}};
  for (const auto& material : materials) {
    // Without a table nothing can be checked; the calculation says why.
    if (table == nullptr || table->Contains(material.name)) continue;
    NoteForNextCalculation(std::string(kWarningTag) + "Werkstoff " + material.name +
                           " unbekannt, " + material.fallback + " gesetzt !");
    material.name = material.fallback;
  }
  if (m.pinFit != kPinClearanceFit && m.pinFit != kPinPressedFit) {
    NoteForNextCalculation(std::string(kWarningTag) + "Bolzensitz " + std::to_string(m.pinFit) +
                           " unbekannt, Spielpassung gesetzt !");
    m.pinFit = kPinClearanceFit;
  }
  if (!IsValidMinSafety(m.minSafetyYield)) {
    NoteForNextCalculation(std::string(kWarningTag) + "Mindestsicherheit " +
                           FormatAuto(m.minSafetyYield) + " ungültig, 1.5 gesetzt !");
    m.minSafetyYield = kDefaultMinSafetyYield;
  }
  if (!IsValidMinSafety(m.minSafetyFracture)) {
    NoteForNextCalculation(std::string(kWarningTag) + "Mindestsicherheit " +
                           FormatAuto(m.minSafetyFracture) + " ungültig, 2 gesetzt !");
    m.minSafetyFracture = kDefaultMinSafetyFracture;
  }
}

// Lines 2 to 5: three identification lines and a rule. Tolerant: up to and
// including the next rule line within them, so a header with fewer
// identification lines is read too.
void PassHeader(ProjectLineReader& in) {
  if (!in.Tolerant()) {
    for (int i = 0; i < kIdentificationLines; ++i) {
      std::string ignored;
      if (!in.Text(ignored)) return;
    }
    in.ExpectRule();
    return;
  }
  for (int i = 0; i <= kIdentificationLines && !in.AtSectionEnd(); ++i) {
    bool rule = IsRuleLine(in.Peek());
    in.Skip();
    if (rule) return;
  }
}

// Everything after line 1, in the writer's order. Each chain of && stops at
// the first value the section does not have.
void ReadProjectLines(ProjectLineReader& in, DriveModel& m, DocumentData& doc, int& style) {
  PassHeader(in);
  int strands = 1;
  (void)(in.Text(m.infoText[0]) && in.Text(m.infoText[1]) && in.Text(m.infoText[2]) &&
         in.Text(m.drawingName[1]) && in.Text(m.drawingNumber[1]) && in.Text(m.drawingName[2]) &&
         in.Text(m.drawingNumber[2]) && in.Integer(m.z1) && in.Integer(m.z2) &&
         in.Integer(strands) && in.Integer(m.chainRecordNo) && in.Number(m.P) && in.Number(m.u) &&
         in.Number(m.n[1]) && in.Number(m.a) && in.Number(m.KA) && in.Number(m.mu));
  ReadChangeLogBlock(in, doc);
  ReadDocumentLinksBlock(in, doc);
  (void)(in.Text(m.drawingName2[1]) && in.Text(m.drawingName2[2]));
  ReadTitleHeaderBlock(in, doc, style);
  (void)(in.Number(m.dB[1]) && in.Number(m.dB[2]) && in.Number(m.chain.d1) &&
         in.Number(m.chain.p) && in.Number(m.chain.b1) && in.Number(m.s) &&
         in.Integer(m.chainStandard) && in.Integer(m.loadMode) && in.Number(m.T[1]) &&
         in.Bool(m.pinRack) && in.Number(m.bf1) && in.Number(m.chain.h2) && in.Number(m.d2) &&
         in.Text(m.chain.designation) && in.Number(m.FB) && in.Text(m.chain.standardNote) &&
         in.Bool(m.editable));
  ReadRatingInputs(in, m);
  ReadSolidInputs(in, m);
  ReadGeneralNotes(in, doc);
}

}  // namespace

bool WriteProjectCopy(const std::string& file, std::string& error) {
  LineWriter out;
  if (!out.Open(file)) {
    error = "Datei " + file + " kann nicht angelegt werden: " + out.ErrorText();
    return false;
  }
  WriteProjectLines(out);
  if (!out.Close()) {
    error = "Datei " + file + " konnte nicht geschrieben werden: " + out.ErrorText();
    return false;
  }
  return true;
}

bool ReadProjectData(const std::string& file, std::string& error, std::string& notice) {
  notice.clear();
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    error = "Datei " + TrimBlanks(file) + " nicht gefunden oder kein Zugriffsrecht !";
    return false;
  }
  // Every line of a project file ends with a line end: a file that ends
  // inside a line was cut there, and that line's value is not trusted.
  size_t lastEnd = bytes.find_last_of("\r\n");
  bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  LineReader lines;
  lines.OpenText(bytes);
  std::string first;
  if (!lines.ReadTextLine(first) || !IsRuleLine(TrimBlanks(first))) {
    error = "Datei " + file + " ist keine KV5-Projektdatei !";
    return false;
  }

  // Read into copies; they replace the current data at the end.
  DriveModel readModel = model;
  DocumentData readDocument = documentData;
  int readStyle = titleBlockStyle;
  ProjectLineReader strict(lines, false);
  ReadProjectLines(strict, readModel, readDocument, readStyle);
  ProjectLineReader tolerant(lines, true);
  const ProjectLineReader* used = &strict;
  if (!strict.LayoutHeld()) {
    readModel = model;
    readDocument = documentData;
    readStyle = titleBlockStyle;
    lines.RewindTo(1);
    ReadProjectLines(tolerant, readModel, readDocument, readStyle);
    used = &tolerant;
  }
  if (used->FirstLongTextLine() != 0)
    notice = "Datei " + file + ", Zeile " + std::to_string(used->FirstLongTextLine()) +
             ": Text mit " + std::to_string(used->FirstLongTextLength()) + " Zeichen; Texte ab " +
             std::to_string(kMaxConvertedTextLength) +
             " Zeichen bleiben in Zeichnungen und Eingabefeldern leer !";
  CheckRatingInputs(readModel);
  CheckSolidInputs(readModel);
  model = readModel;
  documentData = readDocument;
  titleBlockStyle = readStyle;
  return true;
}

std::string ProjectFileName() {
  if (projectName.empty()) return {};
  if (openedFromCommandLine) return projectName;
  return AddBackslash(projectFolder) + projectName + "." + kProjectExtension;
}

std::string ShownProjectName() {
  const std::string file = ProjectFileName();
  if (file.empty()) return "Unbenannt";
  const size_t slash = file.find_last_of("/\\");
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  if (name.find('.') == std::string::npos) name += std::string(".") + kProjectExtension;
  return name;
}

std::string MainWindowCaption() {
  // A modified project is marked with "*", as desktop programs do.
  const std::string mark = modified ? " *" : "";
  if (projectName.empty()) return std::string(programTitle) + "   V " + programVersion + mark;
  if (projectName.find('.') == std::string::npos)
    return std::string(programTitle) + "  -  " + projectName + "." + kProjectExtension + mark;
  return std::string(programTitle) + "  -  " + projectName + mark;
}

}  // namespace kv5
