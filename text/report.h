// The result report of one calculated drive, written through the text
// output channel (screen, printer, text, tab-separated or HTML file).
#pragma once

#include <string>

namespace kv5 {

// The page header and column titles of the report.
void SetReportHeader();
// The pages of the report on the started output channel; false when one of
// them was cancelled or failed (the report command is WriteReport in
// app/core/report_commands.h).
bool WriteReportPages();

// The chain designation with its standard: " - ISO 606" or " - " and the
// standard note of the table row; empty while the profile is editable.
std::string ProfileText();

}  // namespace kv5
