// Printing of text files. The pages go to a PDF file drawn by the PDF
// module (platform/pdf_drawing.h) in a monospaced font, linesPerPage lines
// to an A4 portrait page; a line that begins with a form feed starts the
// next page.
#include <algorithm>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "model/program_flags.h"
#include "platform/pdf_drawing.h"
#include "text/configuration.h"
#include "text/output_channel.h"
#include "text/output_files.h"

namespace kv5 {

namespace {

constexpr double kPageWidth = 595.28;  // A4 in points
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 36;  // the margin a printer cannot print on

std::vector<std::string> ReadTextLines(const std::string& fileName, bool& found) {
  std::string bytes;
  found = ReadWholeFile(fileName, bytes);
  if (!IsValidUtf8(bytes)) bytes = Cp850ToUtf8(bytes);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

int CountPages(const std::vector<std::string>& lines) {
  int pages = 0;
  bool textAfterBreak = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '\f') {
      ++pages;
      textAfterBreak = line.size() > 1;
    } else {
      textAfterBreak = true;
    }
  }
  // The text after the last form feed is a page of its own.
  return textAfterBreak ? pages + 1 : pages;
}

std::string PdfNameFor(const std::string& fileName) {
  size_t slash = fileName.find_last_of('/');
  size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    dot = fileName.size();
  return fileName.substr(0, dot) + ".pdf";
}

}  // namespace

int CountPrintPages(const std::string& fileName) {
  bool found = false;
  return CountPages(ReadTextLines(fileName, found));
}

std::string PrintTextFile(const std::string& fileName, const PrintOptions& options) {
  bool found = false;
  std::vector<std::string> lines = ReadTextLines(fileName, found);
  if (!found) {
    abortFlag = true;
    return fileName + " not found !";
  }
  const int from = std::max(options.fromPage, 1);
  const int to = options.toPage > 0 ? options.toPage : std::max(CountPages(lines), 1);

  std::string moduleError;
  PdfDrawing* drawing = LoadPdfDrawing(moduleError);
  if (!drawing) {
    abortFlag = true;
    return "Druckfehler: " + moduleError;
  }
  std::unique_ptr<PdfDocument> document =
      drawing->NewDocument(kPageWidth, kPageHeight, projectName);
  PdfCanvas& cr = document->Canvas();

  const double lineHeight = (kPageHeight - 2 * kMargin) / std::max(linesPerPage, 1);
  cr.SelectFont("monospace", (textFontStyle & 2) != 0, (textFontStyle & 1) != 0);
  cr.SetFontSize(std::min<double>(textFontSize > 0 ? textFontSize : 10, lineHeight));
  const double ascent = cr.FontAscent();
  cr.SetColour(0, 0, 0);

  int page = 1;
  double y = 0;
  auto print = [&](const std::string& text) {
    if (page >= from && page <= to && !text.empty()) {
      cr.MoveTo(kMargin, kMargin + y + ascent);
      cr.ShowText(DisplayLine(text));
    }
    y += lineHeight;
  };
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '\f') {
      ++page;
      if (page > from && page <= to) cr.ShowPage();
      y = 0;
      // A text printer line may go on behind its form feed.
      if (line.size() > 1) print(line.substr(1));
    } else {
      print(line);
    }
  }
  std::string pdf, error;
  if (!document->Finish(pdf, error)) {
    abortFlag = true;
    return "Druckfehler: " + error;
  }
  FileFailure failure =
      ReplaceFile(options.pdfFile.empty() ? PdfNameFor(fileName) : options.pdfFile, pdf);
  if (failure.Failed()) {
    abortFlag = true;
    return FileFailureText(failure);
  }
  return "";
}

}  // namespace kv5
