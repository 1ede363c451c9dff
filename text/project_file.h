// The project file <name>.kv5: the inputs of the one drive, its document
// texts, change log and document links, one value per line in a fixed
// order (CR LF line ends, code page 850, "." as decimal mark). Results are
// never stored; reading a project ends with a calculation.
//
// Reading a damaged file. Every line of a project file ends with a line
// end, so a last line without one was cut and is not read. The reader first
// takes the file as laid out by the writer. When that layout does not hold
// (the file ends early, a block does not start where expected, a count or
// a closing line is wrong), it reads again tolerantly:
//  - The three block first lines ("ÄNDERUNGEN", "Dokumente",
//    "ISO 7200 Header") are never taken as values: a section that meets one
//    ends there, its remaining fields keep their values.
//  - A block is looked for from the current line onwards up to the next
//    block first line; lines in between (extra lines, garbage) are passed
//    over. A block that is not found is left out and the reader goes on
//    where it stood.
//  - A change record or document link counts only when its closing line of
//    "-" follows (or the file ends); the first record that fails this ends
//    the list there, so a wrong count cannot swallow the lines after it.
//    Change records also go on past a count that is too low, up to the line
//    of drawing information; drawing texts are the lines of their shape.
//    At most 25 changes and 8 drawing texts are kept; further records in
//    the file are passed over.
// Texts are kept whole, however long: saving writes them back unchanged.
// Texts of 255 characters or more come out empty wherever a text is made
// ready for display (drawings, CAD files, input fields), so reading says so
// once per file, naming the first such line.
// Everything is read into a copy of the model and the document data; the
// copy replaces them only when the file was a project file at all. Fields
// the file does not reach keep their current values, except the inputs of
// the extended strength rating at the end of the file: a file that ends
// before them was written before they existed and gets their defaults. A
// material name the table does not know, a fit or minimum safety out of
// range is replaced by its default, and the calculation that ends reading
// says so once in the message list.
#pragma once

#include <string>

namespace kv5 {

// A project file named on the command line is open in the window.
extern bool openedFromCommandLine;

// Writes the current model and document data to `file` as it stands: no
// dialog, no name checks, the project's name and state unchanged. False
// with the reason in `error`; an existing file is then unchanged.
bool WriteProjectCopy(const std::string& file, std::string& error);

// Reads the project file `file` into the model and the document data; they
// are replaced only when the file is a project file. False with the reason
// in `error` when it is not read. `notice`: a remark on a file that was read
// (texts too long for display), empty when there is none. Neither
// calculates nor names the project.
bool ReadProjectData(const std::string& file, std::string& error, std::string& notice);

// The full file name of the current project: empty without a name; the
// name as given while openedFromCommandLine; otherwise folder, name, "."
// and kv5.
std::string ProjectFileName();
// The project's file name without its folder, for captions and questions:
// "example.kv5" (also for a project opened from the command line), and
// "Unbenannt" while the project has no name.
std::string ShownProjectName();

// Window and application title; " *" at the end while the project is
// modified.
std::string MainWindowCaption();

}  // namespace kv5
