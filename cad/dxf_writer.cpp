#include "cad/dxf_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/codepage.h"
#include "base/number_format.h"
#include "base/numeric.h"
#include "base/string_routines.h"
#include "base/text_conversion.h"
#include "cad/cad_settings.h"
#include "model/geometry.h"
#include "text/configuration.h"

namespace kv5 {

DxfFormat CurrentDxfFormat() {
  DxfFormat format;
  format.decimals = CadDecimals();
  format.scale = cadScaleFactor;
  return format;
}

DxfFormat BlockFileFormat() {
  DxfFormat format;
  format.decimals = CadDecimals();
  format.scale = 1;
  format.blockFile = true;
  return format;
}

std::string DxfGroupCode(int code) {
  std::string text = std::to_string(code);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

namespace {

// A text value in the file's code page (1252) on one line: a line break
// inside a text would shift every later pair of the file.
std::string FileText(const std::string& text) {
  bool plain = true;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') plain = false;
  if (plain) return text;
  std::string line = text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return Utf8ToCp1252(line);
}

}  // namespace

void DxfWriter::Group(int code, const std::string& value) {
  sink_.PutLine(DxfGroupCode(code));
  sink_.PutLine(value);
}

void DxfWriter::Length(int code, Real value) {
  Group(code, FormatCadFixed(format_.blockFile ? value : value * format_.scale, format_.decimals));
}

void DxfWriter::Plain(int code, Real value) {
  Group(code, FormatCadFixed(value, format_.decimals));
}

void DxfWriter::Header(const CadLimits& extents, const CadLimits& limits) {
  Group(0, "SECTION");
  Group(2, "HEADER");
  // Texts go out in Windows code page 1252 (FileText).
  Group(9, "$DWGCODEPAGE");
  Group(3, "ANSI_1252");
  const char* names[4] = {"$EXTMIN", "$EXTMAX", "$LIMMIN", "$LIMMAX"};
  for (int i = 0; i < 4; ++i) {
    const bool low = i % 2 == 0;
    const CadLimits& box = i < 2 ? extents : limits;
    Group(9, names[i]);
    Length(10, low ? box.xmin : box.xmax);
    Length(20, low ? box.ymin : box.ymax);
  }
  Group(9, "$LTSCALE");
  Group(40, "15");
  Group(0, "ENDSEC");
}

void DxfWriter::LayerRecord(const std::string& name, int colour, const char* lineType) {
  Group(0, "LAYER");
  Group(2, FileText(name));
  Group(70, "0");
  Group(62, std::to_string(storedSettings.layersMonochrome ? 1 : colour));
  Group(6, lineType);
}

std::vector<std::string> DxfSchemeLayers(int layerScheme) {
  std::vector<std::string> names;
  if (layerScheme == 1) {
    for (int n = 0; n <= 15; ++n) names.push_back(std::to_string(n));
    return names;
  }
  names.push_back("0");
  for (int pen = 1; pen <= 5; ++pen) names.push_back(CadNamedLayer(pen));
  if (layerScheme == 2)
    for (int pen = 16; pen <= 31; ++pen) names.push_back(std::to_string(pen));
  return names;
}

std::string DxfShortReal(Real x) {
  std::string text = FormatAutoDot(x);
  if (text.find_first_of(".Ee") == std::string::npos) text += ".0";
  return text;
}

void DxfWriter::Tables(int layerScheme, const std::vector<std::string>& moreLayers) {
  Group(0, "SECTION");
  Group(2, "TABLES");
  Group(0, "TABLE");
  Group(2, "LTYPE");
  Group(70, layerScheme == 1 ? "17" : (layerScheme == 2 ? "23" : "6"));

  struct LineType {
    const char* name;
    const char* description;
    const char* count;
    const char* length;
    const char* dashes[4];
  };
  const LineType lineTypes[3] = {
      {"CONTINUOUS", "Ausgezogene Linie", "0", "0.0", {}},
      {"DASHDOT", "--. --. --.-", "4", "1.0", {"0.5", "-0.25", "0.0", "-0.25"}},
      {"DASHED", "- - - - - - ", "2", "0.375", {"0.25", "-0.125"}},
  };
  for (const LineType& type : lineTypes) {
    Group(0, "LTYPE");
    Group(2, type.name);
    Group(70, "64");
    Group(3, type.description);
    Group(72, "65");
    Group(73, type.count);
    Group(40, type.length);
    for (const char* dash : type.dashes)
      if (dash) Group(49, dash);
  }
  Group(0, "ENDTAB");

  Group(0, "TABLE");
  Group(2, "LAYER");
  Group(70, "24");
  if (layerScheme == 1) {
    for (int n = 0; n <= 15; ++n) LayerRecord(std::to_string(n), n + 1, "CONTINUOUS");
  } else {
    LayerRecord("0", 1, "CONTINUOUS");
    const char* types[6] = {"", "DASHDOT", "DASHED", "CONTINUOUS", "CONTINUOUS", "CONTINUOUS"};
    for (int pen = 1; pen <= 5; ++pen)
      LayerRecord(CadNamedLayer(pen), CadPenColour(pen), types[pen]);
    if (layerScheme == 2)
      for (int pen = 16; pen <= 31; ++pen)
        LayerRecord(std::to_string(pen), CadPenColour(pen), "CONTINUOUS");
  }
  // A numbered layer takes the colour of its pen, as in the schemes.
  for (const std::string& name : moreLayers) {
    const int pen = ParseInt(name);
    const bool numbered =
        !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
    const int colour = !numbered ? 7 : (pen >= 16 && pen <= 31 ? CadPenColour(pen) : pen % 16 + 1);
    LayerRecord(name, colour, "CONTINUOUS");
  }
  Group(0, "ENDTAB");

  Group(0, "TABLE");
  Group(2, "STYLE");
  Group(70, "1");
  Group(0, "STYLE");
  Group(2, "STANDARD");
  Group(70, "0");
  Group(40, "0.0");
  Group(41, "1.0");
  Group(50, "0.0");
  Group(71, "0");
  Group(42, "3.5");
  Group(3, FileText(UpperCase(storedSettings.cadTextStyle)));
  Group(4, "");
  sink_.PutLine("0");
  sink_.PutLine("ENDTAB");
  Group(0, "ENDSEC");
}

void DxfWriter::BeginBlocksSection() {
  Group(0, "SECTION");
  Group(2, "BLOCKS");
}

void DxfWriter::Block(const std::string& layer, const std::string& name, bool anonymous) {
  Group(0, "BLOCK");
  Group(8, FileText(layer));
  Group(2, FileText(name));
  Group(70, anonymous ? "1" : "0");
  Group(10, "0.0");
  Group(20, "0.0");
}

void DxfWriter::EndBlock() {
  Group(0, "ENDBLK");
}

void DxfWriter::EndSection() {
  Group(0, "ENDSEC");
}

void DxfWriter::BeginEntitiesSection() {
  Group(0, "SECTION");
  Group(2, "ENTITIES");
}

void DxfWriter::EndOfFile() {
  Group(0, "EOF");
}

void DxfWriter::Line(const std::string& layer, Real x1, Real y1, Real x2, Real y2) {
  Group(0, "LINE");
  Group(8, FileText(layer));
  Length(10, x1);
  Length(20, y1);
  Length(11, x2);
  Length(21, y2);
}

void DxfWriter::Circle(const std::string& layer, Real x, Real y, Real r) {
  Group(0, "CIRCLE");
  Group(8, FileText(layer));
  Length(10, x);
  Length(20, y);
  Length(40, r);
}

void DxfWriter::Arc(const std::string& layer, Real x, Real y, Real r, Real start, Real end,
                    Real sweep) {
  Group(0, "ARC");
  Group(8, FileText(layer));
  Length(10, x);
  Length(20, y);
  Length(40, r);
  Plain(50, start);
  Plain(51, end);
  if (std::fabs(sweep) > 0.00001L) Plain(230, sweep);
}

void DxfWriter::Text(const std::string& layer, const std::string& text, Real x, Real y,
                     const CadTextStyle& style) {
  std::string value = format_.blockFile ? text : ConvertCadText(text);
  Group(0, "TEXT");
  Group(8, FileText(layer));
  Length(10, x);
  Length(20, y);
  Length(40, style.height);
  Group(1, FileText(value));
  Group(7, "STANDARD");
  Group(41, DxfShortReal(style.widthFactor));
  Group(50, DxfShortReal(style.angle));
  Group(51, DxfShortReal(style.obliqueAngle));
}

void DxfWriter::Solid(const std::string& layer, Real x1, Real y1, Real x2, Real y2, Real x3,
                      Real y3, Real x4, Real y4) {
  Group(0, "SOLID");
  Group(8, FileText(layer));
  Length(10, x1);
  Length(20, y1);
  Length(11, x2);
  Length(21, y2);
  Length(12, x3);
  Length(22, y3);
  Length(13, x4);
  Length(23, y4);
}

void DxfWriter::Insert(const std::string& layer, const std::string& name, Real x, Real y,
                       Real xscale, Real yscale, Real angle) {
  Group(0, "INSERT");
  Group(8, FileText(layer));
  Group(2, FileText(name));
  Length(10, x);
  Length(20, y);
  Plain(41, xscale);
  Plain(42, yscale);
  Plain(50, angle);
}

void DxfWriter::Polyline(const std::string& layer, bool closed) {
  Group(0, "POLYLINE");
  Group(8, FileText(layer));
  Group(66, "1");
  if (closed) Group(70, "1");
}

void DxfWriter::Vertex(const std::string& layer, Real x, Real y, Real sweep) {
  Group(0, "VERTEX");
  Group(8, FileText(layer));
  Length(10, x);
  Length(20, y);
  if (sweep != 0) Plain(42, std::tan(sweep / 4));
}

void DxfWriter::SeqEnd(const std::string& layer) {
  Group(0, "SEQEND");
  Group(8, FileText(layer));
}

void DxfWriter::Dimension(const std::string& layer, const std::string& blockName,
                          const DimensionDef& def, const DimensionParts& parts) {
  int type = 0;
  switch (def.kind) {
    case DimensionKind::kLinear:
      type = 0;
      break;
    case DimensionKind::kAligned:
      type = 1;
      break;
    case DimensionKind::kDiameter:
      type = 3;
      break;
    case DimensionKind::kRadius:
      type = 4;
      break;
  }
  std::string text = parts.text;
  if (!def.upper.empty() || !def.lower.empty()) text += " " + def.upper + "/" + def.lower;
  Group(0, "DIMENSION");
  Group(8, FileText(layer));
  Group(2, FileText(blockName));
  Length(10, parts.defX);
  Length(20, parts.defY);
  Length(11, parts.textX);
  Length(21, parts.textY);
  // 32: the block belongs to this dimension alone; 128: the text stands
  // where the layout put it.
  Group(70, std::to_string(type + 32 + 128));
  Group(1, FileText(format_.blockFile ? text : ConvertCadText(text)));
  if (type <= 1) {
    Length(13, parts.ext1X);
    Length(23, parts.ext1Y);
    Length(14, parts.ext2X);
    Length(24, parts.ext2Y);
    // An aligned dimension measures along its points; readers that take
    // the direction from group 50 for both kinds get it there too.
    Plain(50, type == 0
                  ? def.angle
                  : RadToDeg(std::atan2(parts.ext2Y - parts.ext1Y, parts.ext2X - parts.ext1X)));
  } else {
    Length(15, parts.circleX);
    Length(25, parts.circleY);
    Length(40, 0);
  }
  // A view drawn at another scale than 1:1: the length factor DIMLFAC
  // (144) turns the measurement between the definition points, a length
  // on paper, into the true size, for readers that make the text again.
  if (def.scale > 0 && std::isfinite(def.scale) && std::fabs(def.scale - 1) > 1e-12L) {
    Group(1001, "ACAD");
    Group(1000, "DSTYLE");
    Group(1002, "{");
    Group(1070, "144");
    Plain(1040, 1 / def.scale);
    Group(1002, "}");
  }
}

void DxfWriter::DimensionPicture(const std::string& layer, const DimensionParts& parts) {
  for (const auto& l : parts.lines) Line(layer, l[0], l[1], l[2], l[3]);
  for (const auto& a : parts.arrows) Solid(layer, a[0], a[1], a[2], a[3], a[4], a[5], a[4], a[5]);
  for (const DimensionText& t : parts.texts) Text(layer, t.text, t.x, t.y, t.style);
}

// --- Extents ---

void DxfExtents::Add(Real x, Real y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  xmin = std::min(xmin, x);
  ymin = std::min(ymin, y);
  xmax = std::max(xmax, x);
  ymax = std::max(ymax, y);
}

void DxfExtents::AddArc(Real x, Real y, Real r, Real start, Real sweep) {
  r = std::fabs(r);
  const Real end = start + sweep;
  Add(x + r * std::cos(DegToRad(start)), y + r * std::sin(DegToRad(start)));
  Add(x + r * std::cos(DegToRad(end)), y + r * std::sin(DegToRad(end)));
  // The points where the arc crosses an axis through its centre.
  if (!std::isfinite(start) || !std::isfinite(sweep)) return;
  const Real first = std::ceil(start / 90) * 90;
  for (int k = 0; k < 5 && first + 90 * k <= end; ++k) {
    const long quadrant = std::lround((first + 90 * k) / 90);
    switch (((quadrant % 4) + 4) % 4) {
      case 0:
        Add(x + r, y);
        break;
      case 1:
        Add(x, y + r);
        break;
      case 2:
        Add(x - r, y);
        break;
      default:
        Add(x, y - r);
        break;
    }
  }
}

void DxfExtents::AddPlaced(const DxfExtents& other, Real x, Real y, Real angle, Real xscale,
                           Real yscale) {
  if (other.Empty()) return;
  const Real a = DegToRad(angle), c = std::cos(a), s = std::sin(a);
  for (Real px : {other.xmin, other.xmax})
    for (Real py : {other.ymin, other.ymax})
      Add(x + xscale * px * c - yscale * py * s, y + xscale * px * s + yscale * py * c);
}

// --- DXF back end ---

void DxfBackend::Limits(const CadLimits& limits) {
  limits_ = limits;
  limitsSet_ = true;
}

void DxfBackend::UseLayer() {
  if (layerNoted_) return;
  layerNoted_ = true;
  const std::string upper = UpperCase(layer_);
  for (size_t i = 0; i < usedLayers_.size(); ++i)
    if (UpperCase(usedLayers_[i]) == upper) {
      layerIndex_ = static_cast<int>(i);
      return;
    }
  layerIndex_ = static_cast<int>(usedLayers_.size());
  usedLayers_.push_back(layer_);
}

size_t DxfBackend::PlacedHash::operator()(const Placed& p) const {
  size_t h = std::hash<int>()(p.kind * 131 + p.layer);
  for (double v : p.values) h = h * 1000003u ^ std::hash<double>()(v);
  return h;
}

bool DxfBackend::FirstAtItsPlace(int kind, Real a, Real b, Real c, Real d, Real e) {
  UseLayer();
  const Placed key{kind,
                   layerIndex_,
                   {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c),
                    static_cast<double>(d), static_cast<double>(e)}};
  return placed_.insert(key).second;
}

void DxfBackend::BeginBlock(const std::string& name) {
  UseLayer();
  body_.Block(layer_, name);
  block_ = &blocks_[name];
  placed_.clear();
}

void DxfBackend::EndBlock() {
  body_.EndBlock();
  block_ = nullptr;
  placed_.clear();
}

void DxfBackend::EndSection() {
  if (inBlocksSection_) blocksSectionEnd_ = bodyLines_.Bytes().size();
  inBlocksSection_ = false;
  body_.EndSection();
}

void DxfBackend::Dimension(const DimensionDef& def, const DimensionParts& parts) {
  UseLayer();
  const std::string name = "*D" + std::to_string(++dimensionCount_);
  dimensionBlocks_.Block(layer_, name, true);
  dimensionBlocks_.DimensionPicture(layer_, parts);
  dimensionBlocks_.EndBlock();
  for (const auto& l : parts.lines) {
    Extents().Add(l[0], l[1]);
    Extents().Add(l[2], l[3]);
  }
  for (const DimensionText& t : parts.texts) {
    const Real width = static_cast<Real>(Utf8Length(t.text)) * t.style.height * t.style.widthFactor;
    const Real a = DegToRad(t.style.angle), c = std::cos(a), s = std::sin(a);
    for (Real u : {Real(0), width})
      for (Real v : {Real(0), t.style.height})
        Extents().Add(t.x + u * c - v * s, t.y + u * s + v * c);
  }
  body_.Dimension(layer_, name, def, parts);
}

void DxfBackend::BeginEntities() {
  body_.BeginEntitiesSection();
  placed_.clear();
}

bool DxfBackend::Finish() {
  if (!file_.IsOpen()) return !file_.Failed();  // finished before
  if (limitsSet_) {
    // Nothing drawn: the extents are the drawing area.
    CadLimits extents = limits_;
    if (!entities_.Empty())
      extents = {entities_.xmin, entities_.ymin, entities_.xmax, entities_.ymax};
    writer_.Header(extents, limits_);
  }
  if (layerScheme_ >= 0) {
    std::vector<std::string> scheme = DxfSchemeLayers(layerScheme_), more;
    for (std::string& name : scheme) name = UpperCase(name);
    for (const std::string& used : usedLayers_)
      if (std::find(scheme.begin(), scheme.end(), UpperCase(used)) == scheme.end())
        more.push_back(used);
    writer_.Tables(layerScheme_, more);
  }
  const std::string& body = bodyLines_.Bytes();
  const std::string& dimensionBlocks = dimensionBlockLines_.Bytes();
  if (dimensionBlocks.empty()) {
    file_.PutLines(body);
  } else if (blocksSectionEnd_ != std::string::npos) {
    file_.PutLines(body.substr(0, blocksSectionEnd_));
    file_.PutLines(dimensionBlocks);
    file_.PutLines(body.substr(blocksSectionEnd_));
  } else {
    CadMemorySink section;
    DxfWriter sectionWriter(section, CurrentDxfFormat());
    sectionWriter.BeginBlocksSection();
    file_.PutLines(section.Bytes());
    file_.PutLines(dimensionBlocks);
    CadMemorySink end;
    DxfWriter endWriter(end, CurrentDxfFormat());
    endWriter.EndSection();
    file_.PutLines(end.Bytes());
    file_.PutLines(body);
  }
  writer_.EndOfFile();
  return file_.Close();
}

void DxfBackend::SetPen(int /*pen*/, const std::string& layer) {
  if (layer != layer_) layerNoted_ = false;
  layer_ = layer;
}

void DxfBackend::Line(Real x1, Real y1, Real x2, Real y2) {
  // A line is at the same place whichever way it runs.
  const bool forward = x1 < x2 || (x1 == x2 && y1 <= y2);
  if (!(forward ? FirstAtItsPlace(0, x1, y1, x2, y2, 0) : FirstAtItsPlace(0, x2, y2, x1, y1, 0)))
    return;
  Extents().Add(x1, y1);
  Extents().Add(x2, y2);
  body_.Line(layer_, x1, y1, x2, y2);
}

void DxfBackend::Circle(Real x, Real y, Real r, bool /*hole*/) {
  if (!FirstAtItsPlace(1, x, y, std::fabs(r), 0, 0)) return;
  Extents().Add(x - std::fabs(r), y - std::fabs(r));
  Extents().Add(x + std::fabs(r), y + std::fabs(r));
  body_.Circle(layer_, x, y, r);
}

void DxfBackend::Arc(Real x, Real y, Real start, Real end, Real r) {
  if (!FirstAtItsPlace(2, x, y, r, start, end)) return;
  Real sweep = end - start;
  if (sweep <= 0) sweep += 360;
  Extents().AddArc(x, y, r, start, sweep);
  body_.Arc(layer_, x, y, r, start, end, 0);
}

// Other programs read group 230 as the extrusion direction: a negative
// value would mirror the arc. A clockwise arc is therefore written as the
// same arc counter-clockwise from its end to its start.
void DxfBackend::ArcSweep(Real x, Real y, Real start, Real end, Real r, Real sweep) {
  if (!(sweep < 0 ? FirstAtItsPlace(2, x, y, r, end, start)
                  : FirstAtItsPlace(2, x, y, r, start, end)))
    return;
  if (sweep < 0) {
    Extents().AddArc(x, y, r, end, -sweep);
    body_.Arc(layer_, x, y, r, end, start, -sweep);
  } else {
    Extents().AddArc(x, y, r, start, sweep);
    body_.Arc(layer_, x, y, r, start, end, sweep);
  }
}

// The box of a text: its characters about as wide as high (times the
// width factor), turned by the text angle about the insertion point.
void DxfBackend::Text(const std::string& text, Real x, Real y) {
  UseLayer();
  const Real width = static_cast<Real>(Utf8Length(text)) * style_.height * style_.widthFactor;
  const Real a = DegToRad(style_.angle), c = std::cos(a), s = std::sin(a);
  for (Real u : {Real(0), width})
    for (Real v : {Real(0), style_.height}) Extents().Add(x + u * c - v * s, y + u * s + v * c);
  body_.Text(layer_, text, x, y, style_);
}

void DxfBackend::Solid(Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4, Real y4) {
  UseLayer();
  for (auto [x, y] : {std::pair{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}) Extents().Add(x, y);
  body_.Solid(layer_, x1, y1, x2, y2, x3, y3, x4, y4);
}

void DxfBackend::Insert(const std::string& name, Real x, Real y, Real angle, Real xscale,
                        Real yscale) {
  UseLayer();
  auto block = blocks_.find(name);
  if (block != blocks_.end() && &block->second != block_)
    Extents().AddPlaced(block->second, x, y, angle, xscale, yscale);
  body_.Insert(layer_, name, x, y, xscale, yscale, angle);
}

void DxfBackend::PolyBegin(bool closed) {
  UseLayer();
  firstVertex_ = true;
  body_.Polyline(layer_, closed);
}

void DxfBackend::PolyVertex(Real x, Real y, Real sweep) {
  Extents().Add(x, y);
  if (!firstVertex_ && lastSweep_ != 0) {
    Real cx = 0, cy = 0, r = 0;
    if (ArcFromChord(lastX_, lastY_, x, y, lastSweep_, cx, cy, r)) {
      const Real from =
          RadToDeg(lastSweep_ > 0 ? AngleOf(lastX_ - cx, lastY_ - cy) : AngleOf(x - cx, y - cy));
      Extents().AddArc(cx, cy, r, from, RadToDeg(std::fabs(lastSweep_)));
    }
  }
  firstVertex_ = false;
  lastX_ = x;
  lastY_ = y;
  lastSweep_ = sweep;
  body_.Vertex(layer_, x, y, sweep);
}

}  // namespace kv5
