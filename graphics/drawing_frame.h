// The drawing frame of the production drawings (A4 sheet): sheet edge,
// inner border, title block after DIN 6771 or ISO 7200 with the ISO
// revision table, protection note, zone border and millimetre scale, the
// user's drawing texts, footer, program title line and the user's DXF
// snippets (logo, head, insert) from the temporary folder.
#pragma once

#include <string>
#include <vector>

#include "base/real.h"
#include "cad/cad_backend.h"

namespace kv5 {

// The limits of a sheet: format 4 (A4) is (−5, −5) to (215, 307); the check
// stops on any other format.
CadLimits SheetLimits(int format);
// Format 4 (A4): CadSetLimits with SheetLimits(4) and height 0; any other
// format leaves the limits as they are.
void SetSheetLimits(int format);
// Body of the block "FRAME_1" / "FRAME_2" for an A4 sheet (format 4).
void DrawFrame(int format, const std::string& drawingName, const std::string& drawingName2,
               const std::string& drawingNumber);
// The drawing's scale ("Maßstab 1:2") just above the right end of the
// title block of the A4 field that begins at fieldX, whatever the title
// block's style and height.
void DrawScaleAboveTitleBlock(const std::string& text, Real fieldX);
// The general notes of a part: its material and the general tolerances
// and edges of the drawing information, as lines from the top; a note
// whose value is empty is left out.
std::vector<std::string> GeneralNoteLines(const std::string& material);
// The general notes just above the left end of the title block of the A4
// field that begins at fieldX (left of the scale).
void DrawGeneralNotes(const std::string& material, Real fieldX);
// The top of a field's title area (sheet y): the title block with the
// revision table above it and, above that, the scale and the general notes
// of a part made of `material`. Views and tables stay above it.
Real TitleAreaTop(const std::string& material);
void DrawTitleBlock(const std::string& drawingName, const std::string& drawingName2,
                    const std::string& drawingNumber);
void DrawRevisionTable();
void DrawProtectionNote();
void DrawZoneBorder(int nx, int ny, Real x1, Real y1, Real x2, Real y2, Real w);

// Label of change n: style 0 "a", "b", …; 1 "1", "2", …; 2 "A", "B", …;
// any other style "".
std::string RevisionLabel(int style, int n);
// The label of the current revision in the ISO title block.
std::string CurrentRevisionLabel();

}  // namespace kv5
