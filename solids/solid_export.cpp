#include "solids/solid_export.h"

#include <unistd.h>

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <IGESCAFControl_Writer.hxx>
#include <IGESControl_Controller.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/atomic_file.h"
#include "cad/cad_formats.h"
#include "model/line_file.h"

namespace kv5 {

namespace {

TCollection_ExtendedString Extended(const std::string& utf8) {
  return TCollection_ExtendedString(utf8.c_str(), true);
}

// The XDE document: one product per part with its name and colour, and
// the model's assembly holding one instance per placement.
Handle(TDocStd_Document) BuildDocument(const SolidModel& model) {
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(doc->Main());
  const TDF_Label assembly = shapes->NewShape();
  TDataStd_Name::Set(assembly, Extended(model.name));
  for (const SolidPart& part : model.parts) {
    const TDF_Label product = shapes->AddShape(part.shape, false);
    TDataStd_Name::Set(product, Extended(part.name));
    colours->SetColor(product, Quantity_Color(part.red, part.green, part.blue, Quantity_TOC_RGB),
                      XCAFDoc_ColorGen);
    for (const gp_Trsf& place : part.placements) {
      const TDF_Label instance = shapes->AddComponent(assembly, product, TopLoc_Location(place));
      TDataStd_Name::Set(instance, Extended(part.name));
    }
  }
  shapes->UpdateAssemblies();
  return doc;
}

// The XDE document of one file, closed when it goes out of scope: its
// labels and attributes refer to each other, so that a document that is
// only let go keeps every shape and curve of the model until the process
// ends (LeakSanitizer reported them as leaks of each STEP and IGES run).
class ModelDocument {
 public:
  explicit ModelDocument(const SolidModel& model) : doc_(BuildDocument(model)) {}
  ModelDocument(const ModelDocument&) = delete;
  ModelDocument& operator=(const ModelDocument&) = delete;
  ~ModelDocument() {
    try {
      XCAFApp_Application::GetApplication()->Close(doc_);
    } catch (const Standard_Failure&) {
      // Nothing is lost when closing fails: the file is written or not.
    }
  }
  const Handle(TDocStd_Document) & Get() const { return doc_; }

 private:
  Handle(TDocStd_Document) doc_;
};

// A file name in the target's folder for Open CASCADE's file writers.
std::string ScratchFile(const std::string& target) {
  RemoveStaleTemporaries(FolderOfFile(target));
  std::string pattern = TemporaryNamePattern(FolderOfFile(target), ".kv5tmp");
  int fd = mkstemp(pattern.data());
  if (fd < 0)
    throw SolidModelError("E/A-Fehler (" + std::string(std::strerror(errno)) + "): " + target);
  close(fd);
  return pattern;
}

std::string ReadAndRemove(const std::string& scratch) {
  std::string bytes;
  const bool read = ReadWholeFile(scratch, bytes);
  std::remove(scratch.c_str());
  if (!read) throw SolidModelError("E/A-Fehler: die Zwischendatei " + scratch + " ist unlesbar");
  return bytes;
}

std::string StepBytes(const SolidModel& model, const std::string& target) {
  Interface_Static::SetCVal("write.step.schema", "AP214IS");
  Interface_Static::SetCVal("write.step.unit", "MM");
  Interface_Static::SetCVal("write.step.product.name", model.name.c_str());
  STEPCAFControl_Writer writer;
  // No 2D parameter curves beside the 3D edges: readers compute them from
  // the exact surfaces. Set once the writer has registered the parameter.
  if (!Interface_Static::SetIVal("write.surfacecurve.mode", 0))
    throw SolidModelError("STEP: Schreibparameter unbekannt");
  writer.SetNameMode(true);
  writer.SetColorMode(true);
  const ModelDocument document(model);
  if (!writer.Transfer(document.Get(), STEPControl_AsIs))
    throw SolidModelError("STEP: das Modell ließ sich nicht übertragen");
  const std::string scratch = ScratchFile(target);
  if (writer.Write(scratch.c_str()) != IFSelect_RetDone) {
    std::remove(scratch.c_str());
    throw SolidModelError("STEP: die Datei ließ sich nicht schreiben: " + target);
  }
  return ReadAndRemove(scratch);
}

std::string IgesBytes(const SolidModel& model) {
  IGESControl_Controller::Init();
  Interface_Static::SetIVal("write.iges.brep.mode", 1);
  Interface_Static::SetCVal("write.iges.unit", "MM");
  IGESCAFControl_Writer writer;
  writer.SetNameMode(true);
  writer.SetColorMode(true);
  const ModelDocument document(model);
  if (!writer.Transfer(document.Get()))
    throw SolidModelError("IGES: das Modell ließ sich nicht übertragen");
  std::ostringstream out;
  if (!writer.Write(out)) throw SolidModelError("IGES: die Datei ließ sich nicht schreiben");
  return out.str();
}

void PutFloat(std::string& bytes, float value) {
  char raw[4];
  std::memcpy(raw, &value, 4);
  bytes.append(raw, 4);
}

// Binary STL: every face of every placed solid as triangles turned
// outward (a reversed face swaps two corners).
std::string StlBytes(const SolidModel& model) {
  std::string facets;
  std::uint32_t count = 0;
  for (const SolidPart& part : model.parts) {
    BRepMesh_IncrementalMesh mesh(part.shape, kStlChordTolerance, false, kStlAngleTolerance);
    for (const gp_Trsf& place : part.placements) {
      for (TopExp_Explorer it(part.shape, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face& face = TopoDS::Face(it.Current());
        TopLoc_Location location;
        const Handle(Poly_Triangulation) triangles = BRep_Tool::Triangulation(face, location);
        if (triangles.IsNull()) throw SolidModelError("STL: eine Fläche ließ sich nicht vernetzen");
        const gp_Trsf transform = place * location.Transformation();
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        for (int t = 1; t <= triangles->NbTriangles(); ++t) {
          int a = 0, b = 0, c = 0;
          triangles->Triangle(t).Get(a, b, c);
          if (reversed) std::swap(b, c);
          const gp_Pnt p[3] = {triangles->Node(a).Transformed(transform),
                               triangles->Node(b).Transformed(transform),
                               triangles->Node(c).Transformed(transform)};
          gp_Vec normal = gp_Vec(p[0], p[1]).Crossed(gp_Vec(p[0], p[2]));
          if (normal.Magnitude() > 0) normal.Normalize();
          PutFloat(facets, static_cast<float>(normal.X()));
          PutFloat(facets, static_cast<float>(normal.Y()));
          PutFloat(facets, static_cast<float>(normal.Z()));
          for (const gp_Pnt& q : p) {
            PutFloat(facets, static_cast<float>(q.X()));
            PutFloat(facets, static_cast<float>(q.Y()));
            PutFloat(facets, static_cast<float>(q.Z()));
          }
          facets.append(2, '\0');
          ++count;
        }
      }
    }
  }
  std::string header = "KV5 " + model.name;
  header.resize(80, ' ');
  char raw[4];
  std::memcpy(raw, &count, 4);
  return header + std::string(raw, 4) + facets;
}

// The transfer statistics Open CASCADE prints are not for the user.
void SilenceOpenCascade() {
  static const bool silenced = [] {
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    return true;
  }();
  (void)silenced;
}

std::string FileBytes(const SolidModel& model, int kind, const std::string& fileName) {
  SilenceOpenCascade();
  switch (kind) {
    case kSolidStep:
      return StepBytes(model, fileName);
    case kSolidIges:
      return IgesBytes(model);
    case kSolidStl:
      return StlBytes(model);
    default:
      throw SolidModelError("3D-Ausgabeart " + std::to_string(kind) +
                            " gibt es nicht (7 STEP, 2 IGES, 6 STL)");
  }
}

}  // namespace

std::string SolidFileExtension(int kind) {
  return SolidKindExtension(kind);
}

void WriteSolidFile(const SolidModel& model, int kind, const std::string& fileName) {
  std::string bytes;
  try {
    bytes = FileBytes(model, kind, fileName);
  } catch (const Standard_Failure& failure) {
    throw SolidModelError(std::string("Open CASCADE meldet beim Schreiben: ") +
                          (failure.GetMessageString() ? failure.GetMessageString() : "") + " (" +
                          failure.DynamicType()->Name() + ")");
  }
  LineWriter writer;
  if (!writer.Open(fileName))
    throw SolidModelError("E/A-Fehler (" + writer.ErrorText() + "): " + fileName);
  writer.WriteBytes(bytes);
  if (!writer.Close())
    throw SolidModelError("E/A-Fehler (" + writer.ErrorText() + "): " + fileName);
}

}  // namespace kv5
