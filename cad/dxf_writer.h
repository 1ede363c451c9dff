// DXF output: the entity and section writers shared by DXF files (output
// kind 1), the LINPLOT file (kind 4) and the block files of screen, STL and
// STEP runs, and the DXF back end of the CAD channel.
//
// The file is plain ASCII DXF of the old section layout (HEADER, TABLES,
// BLOCKS, ENTITIES, EOF) without handles, classes or objects: pairs of
// lines, a group code right-aligned in three columns and its value. Reals
// are fixed-point with the configured CAD decimals and "." as decimal mark;
// lengths are multiplied by the DXF scale factor, angles and insert scales
// are not, and block files are never scaled. Texts go out in code page
// 1252, treated by the "CAD Text Mode" first (not in block files); the
// header declares that code page ($DWGCODEPAGE).
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/real.h"
#include "cad/cad_backend.h"
#include "cad/cad_dimension.h"
#include "cad/cad_output_file.h"

namespace kv5 {

struct DxfFormat {
  int decimals = 6;  // "Decimals DXF,TXT"
  Real scale = 1;    // lengths only
  bool blockFile = false;
};

// The format of DXF files and of block files from the current settings.
DxfFormat CurrentDxfFormat();
DxfFormat BlockFileFormat();

class DxfWriter {
 public:
  DxfWriter(CadLineSink& sink, const DxfFormat& format) : sink_(sink), format_(format) {}

  // Sections. The extents enclose what is drawn, the limits are the
  // drawing area.
  void Header(const CadLimits& extents, const CadLimits& limits);
  // Layer scheme 0: the six named layers; 1: layers "0".."15"; 2: the named
  // layers and "16".."31". `moreLayers` follow them (layers the drawing
  // uses beyond the scheme).
  void Tables(int layerScheme, const std::vector<std::string>& moreLayers = {});
  void BeginBlocksSection();
  // anonymous: flag 1 of group 70, for the blocks of dimensions ("*D1").
  void Block(const std::string& layer, const std::string& name, bool anonymous = false);
  void EndBlock();
  void EndSection();  // closes BLOCKS and ENTITIES alike
  void BeginEntitiesSection();
  void EndOfFile();

  // Entities.
  void Line(const std::string& layer, Real x1, Real y1, Real x2, Real y2);
  void Circle(const std::string& layer, Real x, Real y, Real r);
  // sweep (signed, degrees) goes to group 230 when its magnitude is above
  // 0.00001; 0 writes none.
  void Arc(const std::string& layer, Real x, Real y, Real r, Real start, Real end, Real sweep);
  void Text(const std::string& layer, const std::string& text, Real x, Real y,
            const CadTextStyle& style);
  void Solid(const std::string& layer, Real x1, Real y1, Real x2, Real y2, Real x3, Real y3,
             Real x4, Real y4);
  void Insert(const std::string& layer, const std::string& name, Real x, Real y, Real xscale,
              Real yscale, Real angle);
  void Polyline(const std::string& layer, bool closed);
  // sweep: included angle of the segment from this vertex (radians).
  void Vertex(const std::string& layer, Real x, Real y, Real sweep);
  void SeqEnd(const std::string& layer);
  // A DIMENSION entity whose picture is the block `blockName`.
  void Dimension(const std::string& layer, const std::string& blockName, const DimensionDef& def,
                 const DimensionParts& parts);
  // The picture of a dimension, as the entities of its block.
  void DimensionPicture(const std::string& layer, const DimensionParts& parts);

 private:
  void Group(int code, const std::string& value);
  void Length(int code, Real value);  // scaled
  void Plain(int code, Real value);   // not scaled
  void LayerRecord(const std::string& name, int colour, const char* lineType);

  CadLineSink& sink_;
  DxfFormat format_;
};

// The group code line: right-aligned in three columns.
std::string DxfGroupCode(int code);

// The layer names of a layer scheme, in the order of the LAYER table.
std::vector<std::string> DxfSchemeLayers(int layerScheme);

// A short real (text width factor and angles) as common importers read
// it: the short form, always with a decimal point ("0.0", "1.5", "30.0").
std::string DxfShortReal(Real x);

// The extents of what is drawn (drawing units).
struct DxfExtents {
  Real xmin = std::numeric_limits<Real>::infinity();
  Real ymin = std::numeric_limits<Real>::infinity();
  Real xmax = -std::numeric_limits<Real>::infinity();
  Real ymax = -std::numeric_limits<Real>::infinity();
  bool Empty() const { return !(xmin <= xmax && ymin <= ymax); }
  void Add(Real x, Real y);
  // The arc about (x, y) from `start` counter-clockwise through `sweep`
  // (degrees, not negative).
  void AddArc(Real x, Real y, Real r, Real start, Real sweep);
  // The box of `other` placed as an insert places a block.
  void AddPlaced(const DxfExtents& other, Real x, Real y, Real angle, Real xscale, Real yscale);
};

// Back end of output kinds 1 and 4: a DXF file with native blocks and true
// polylines. The blocks and entities are kept in memory until the end, so
// that the header can give the extents of what was drawn (inserts
// expanded) and the LAYER table can hold every layer the drawing used.
class DxfBackend : public CadBackend {
 public:
  DxfBackend() : writer_(file_, CurrentDxfFormat()), body_(bodyLines_, CurrentDxfFormat()) {}
  // Starts the file; false (error box, abortFlag) when it cannot be made.
  bool Create(const std::string& fileName) { return file_.Create(fileName); }

  bool NativeBlocks() const override { return true; }
  bool TruePolylines() const override { return true; }
  void Limits(const CadLimits& limits) override;
  void Tables(int layerScheme) override { layerScheme_ = layerScheme; }
  void BeginBlocks() override {
    body_.BeginBlocksSection();
    inBlocksSection_ = true;
  }
  void BeginBlock(const std::string& name) override;
  void EndBlock() override;
  void EndSection() override;
  void BeginEntities() override;
  bool Finish() override;
  void Abandon() override { file_.Discard(); }
  std::string FileName() const override { return file_.FileName(); }
  bool Failed() const override { return file_.Failed(); }
  std::string FailureText() const override { return file_.FailureText(); }

  void SetPen(int pen, const std::string& layer) override;
  void SetTextStyle(const CadTextStyle& style) override { style_ = style; }

  void Line(Real x1, Real y1, Real x2, Real y2) override;
  void Circle(Real x, Real y, Real r, bool hole) override;
  void Arc(Real x, Real y, Real start, Real end, Real r) override;
  void ArcSweep(Real x, Real y, Real start, Real end, Real r, Real sweep) override;
  void Text(const std::string& text, Real x, Real y) override;
  void Solid(Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4, Real y4) override;
  void Insert(const std::string& name, Real x, Real y, Real angle, Real xscale,
              Real yscale) override;
  void PolyBegin(bool closed) override;
  void PolyVertex(Real x, Real y, Real sweep) override;
  void PolyEnd() override { body_.SeqEnd(layer_); }
  // A DIMENSION entity with its anonymous block "*D<n>", which holds the
  // lines, arrow heads and texts of the layout.
  void Dimension(const DimensionDef& def, const DimensionParts& parts) override;

 private:
  // Notes that the current layer carries an entity.
  void UseLayer();
  // False when the same line, circle or arc was written before on this
  // layer in the same block or in the entities (a cutter would cut it
  // twice); otherwise remembers it.
  bool FirstAtItsPlace(int kind, Real a, Real b, Real c, Real d, Real e);

  struct Placed {
    int kind;
    int layer;
    double values[5];
    bool operator==(const Placed&) const = default;
  };
  struct PlacedHash {
    size_t operator()(const Placed& p) const;
  };
  std::unordered_set<Placed, PlacedHash> placed_;  // of the current block or section
  int layerIndex_ = 0;                             // of layer_ in usedLayers_
  DxfExtents& Extents() { return block_ ? *block_ : entities_; }

  CadOutputFile file_;
  DxfWriter writer_;  // header and tables, straight into the file
  CadMemorySink bodyLines_;
  DxfWriter body_;  // blocks and entities, kept until the end
  // The blocks of dimensions, which go at the end of the BLOCKS section
  // (where the body's BLOCKS section ended; npos: it had none).
  CadMemorySink dimensionBlockLines_;
  DxfWriter dimensionBlocks_{dimensionBlockLines_, CurrentDxfFormat()};
  int dimensionCount_ = 0;
  bool inBlocksSection_ = false;
  size_t blocksSectionEnd_ = std::string::npos;
  std::string layer_ = "0";
  bool layerNoted_ = false;
  std::vector<std::string> usedLayers_;
  CadTextStyle style_;
  bool limitsSet_ = false;
  CadLimits limits_;
  int layerScheme_ = -1;  // no TABLES section
  DxfExtents entities_;
  std::map<std::string, DxfExtents> blocks_;
  DxfExtents* block_ = nullptr;  // the block being defined
  // The polyline's last vertex and the sweep of the segment from it.
  Real lastX_ = 0, lastY_ = 0, lastSweep_ = 0;
  bool firstVertex_ = true;
};

}  // namespace kv5
