// The solid models written and read back by Open CASCADE: every part of
// the test projects and the example in STEP, IGES and STL, the volume of
// wheel 1 against a computation of its own, and the inputs that make no
// solid.
#include "solids/solid_model.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <IGESControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/batch_runs.h"
#include "app/core/configuration_commands.h"
#include "app/core/program_state.h"
#include "build_paths.h"
#include "graphics/tooth_outline.h"
#include "model/drive_model.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"
#include "solids/solid_batch.h"
#include "solids/solid_export.h"
#include "solids/wheel1_solid.h"
#include "text/configuration.h"
#include "text/key_table.h"

namespace kv5 {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kProjects = {
    std::string(KV5_TEST_DATA_DIR) + "/projects/pinwheel_din.kv5",
    std::string(KV5_TEST_DATA_DIR) + "/projects/pinwheel_iso_bores.kv5",
    std::string(KV5_TEST_DATA_DIR) + "/projects/rack_din.kv5",
    std::string(KV5_TEST_DATA_DIR) + "/projects/rack_iso_bore.kv5",
    std::string(KV5_SOURCE_DATA_DIR) + "/example.kv5",
};

class SolidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform_.SetEcho(false);
    SetPlatform(&platform_);
    LoadConfiguration();
    CheckFolders();
    folder_ = fs::temp_directory_path() /
              ("kv5solids." + std::to_string(::getpid()) + "." +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    SetPlatform(nullptr);
    ResetProgramState();
    fs::remove_all(folder_);
  }
  void Load(const std::string& project) {
    ASSERT_TRUE(ReadBatchProject(project)) << project;
    ASSERT_FALSE(calcFailed) << project;
  }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  std::string LastMessage() const {
    return platform_.Messages().empty() ? "" : platform_.Messages().back().text;
  }

  HeadlessPlatform platform_;
  fs::path folder_;
};

double Volume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

struct ReadBack {
  int solids = 0;
  int invalid = 0;
  double volume = 0;
};

ReadBack Inspect(const TopoDS_Shape& shape) {
  ReadBack result;
  for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) {
    ++result.solids;
    if (!BRepCheck_Analyzer(it.Current()).IsValid()) ++result.invalid;
    result.volume += Volume(it.Current());
  }
  return result;
}

ReadBack ReadStep(const std::string& file) {
  STEPControl_Reader reader;
  EXPECT_EQ(reader.ReadFile(file.c_str()), IFSelect_RetDone) << file;
  reader.TransferRoots();
  return Inspect(reader.OneShape());
}

ReadBack ReadIges(const std::string& file) {
  IGESControl_Reader reader;
  EXPECT_EQ(reader.ReadFile(file.c_str()), IFSelect_RetDone) << file;
  reader.TransferRoots();
  return Inspect(reader.OneShape());
}

// Binary STL: facet count from the header must match the size, and the
// enclosed volume follows from the divergence theorem.
double StlVolume(const std::string& file, long& facets) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 84) return 0;
  std::uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 80, 4);
  EXPECT_EQ(bytes.size(), 84 + 50 * static_cast<size_t>(count)) << file;
  facets = count;
  double volume = 0;
  for (std::uint32_t i = 0; i < count && 84 + 50 * (i + 1) <= bytes.size(); ++i) {
    float v[9];
    std::memcpy(v, bytes.data() + 84 + 50 * i + 12, 36);
    const double ax = v[0], ay = v[1], az = v[2], bx = v[3], by = v[4], bz = v[5];
    const double cx = v[6], cy = v[7], cz = v[8];
    volume += (ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)) / 6;
  }
  return volume;
}

int InstanceCount(const SolidModel& model) {
  int count = 0;
  for (const SolidPart& part : model.parts) count += static_cast<int>(part.placements.size());
  return count;
}

// The model of `choice` for the loaded drive written in all three formats:
// the STEP and IGES files hold the expected valid solids, and the STL
// encloses the volume of the STEP within 0.5 %.
void CheckEveryFormat(const std::string& folder, int choice) {
  const SolidModel model = BuildSolidModel(::kv5::model, choice);
  const int expected = InstanceCount(model);
  ASSERT_GT(expected, 0);
  double modelVolume = 0;
  for (const TopoDS_Shape& solid : PlacedSolids(model)) modelVolume += Volume(solid);

  const std::string step = folder + "/part.stp", iges = folder + "/part.igs",
                    stl = folder + "/part.stl";
  WriteSolidFile(model, kSolidStep, step);
  WriteSolidFile(model, kSolidIges, iges);
  WriteSolidFile(model, kSolidStl, stl);

  const ReadBack fromStep = ReadStep(step);
  EXPECT_EQ(fromStep.solids, expected);
  EXPECT_EQ(fromStep.invalid, 0);
  EXPECT_NEAR(fromStep.volume, modelVolume, 1e-6 * modelVolume);

  const ReadBack fromIges = ReadIges(iges);
  EXPECT_EQ(fromIges.solids, expected);
  EXPECT_EQ(fromIges.invalid, 0);
  EXPECT_NEAR(fromIges.volume, modelVolume, 1e-4 * modelVolume);

  long facets = 0;
  const double stlVolume = StlVolume(stl, facets);
  EXPECT_GT(facets, 0);
  EXPECT_NEAR(stlVolume, fromStep.volume, 0.005 * fromStep.volume);
}

// Every part and the drive of every project in all three formats.
TEST_F(SolidTest, EveryChoiceOfEveryProjectReadsBackAsValidSolids) {
  for (const std::string& project : kProjects) {
    Load(project);
    for (int choice : {kSolidDrive, kSolidWheel1, kSolidWheel2}) {
      SCOPED_TRACE(project + " choice " + std::to_string(choice));
      CheckEveryFormat(folder_.string(), choice);
    }
  }
}

// The pin wheel project with a hub on wheel 1 and keyways in both bores.
void AddHubAndKeyways(DriveModel& m) {
  m.hubDiameter = 40;
  m.hubLength = 15;
  m.keyway[1] = m.keyway[2] = true;
}

TEST_F(SolidTest, HubAndKeywaysReadBackAsValidSolids) {
  Load(kProjects[1]);
  AddHubAndKeyways(::kv5::model);
  for (int choice : {kSolidDrive, kSolidWheel1, kSolidWheel2}) {
    SCOPED_TRACE("choice " + std::to_string(choice));
    CheckEveryFormat(folder_.string(), choice);
  }
}

// The STEP file names the products as the parts are named.
TEST_F(SolidTest, StepNamesEveryProduct) {
  Load(kProjects[0]);
  const std::string step = File("drive.stp");
  WriteSolidFile(BuildSolidModel(::kv5::model, kSolidDrive), kSolidStep, step);
  std::ifstream in(step);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* name : {"Getriebe", "Zahnrad 1", "Triebstockscheibe", "Bolzen", "Rolle"})
    EXPECT_NE(text.str().find(std::string("PRODUCT('") + name), std::string::npos) << name;
  EXPECT_NE(text.str().find("AUTOMOTIVE_DESIGN"), std::string::npos);
  EXPECT_NE(text.str().find("COLOUR_RGB"), std::string::npos);
}

// Area of a closed outline of lines and arcs: the polygon of its vertices
// plus the circular segment of every arc.
double OutlineArea(const std::vector<ToothOutlineVertex>& v) {
  double area = 0;
  for (size_t k = 0; k + 1 < v.size(); ++k) {
    const double x1 = v[k].x, y1 = v[k].y, x2 = v[k + 1].x, y2 = v[k + 1].y;
    area += (x1 * y2 - x2 * y1) / 2;
    const double theta = v[k].sweep;
    if (theta == 0) continue;
    const double chord = std::hypot(x2 - x1, y2 - y1);
    const double r = chord / (2 * std::fabs(std::sin(theta / 2)));
    area += r * r / 2 * (theta - std::sin(theta));
  }
  return area;
}

// Volume of wheel 1 computed without Open CASCADE: front area times tooth
// width, the wider body below the relief diameter with its two fillet
// rings (Pappus), less the two chamfer rings over the teeth.
// The hub keyway as the test knows it from DIN 6885-1 (width b, hub depth
// t2); b = 0: none.
struct KeyByHand {
  double b = 0, t2 = 0;
};

double Wheel1VolumeByHand(const DriveModel& m, KeyByHand key = {}) {
  const int z = m.z1;
  const double tau = 2 * M_PI / z;
  const ToothOutline tooth =
      ComputeToothOutline(z, m.alphaMean[1], m.riMean[1], m.reMean[1], m.dfMean[1], m.daMin[1]);
  EXPECT_TRUE(tooth.flankMeetsTip);
  // One pitch of the outline closed through the centre.
  std::vector<ToothOutlineVertex> pitch(tooth.vertex, tooth.vertex + 6);
  pitch.push_back({0, 0, 0});
  pitch.push_back(pitch.front());
  const double front = z * OutlineArea(pitch);
  const Wheel1Section s = Wheel1SectionOf(m);
  const double rB = static_cast<double>(m.dB[1]) / 2, w = s.toothWidth, ra = s.filletRadius;
  const double rg = s.reliefDiameter / 2, rp = s.pitchDiameter / 2;
  EXPECT_LT(rg + ra, static_cast<double>(m.dfMean[1]) / 2);
  double volume = (front - M_PI * rB * rB) * w;
  volume += (s.bodyWidth - w) * M_PI * (rg * rg - rB * rB);
  const double spandrel = ra * ra * (1 - M_PI / 4);
  const double centroid = rg + ra * (10 - 3 * M_PI) / (12 - 3 * M_PI);
  volume += 2 * 2 * M_PI * centroid * spandrel;

  // The flank circle of the gap at the positive y axis, right side.
  const double ri = m.riMean[1], re = m.reMean[1],
               half = static_cast<double>(m.alphaMean[1]) * M_PI / 180 / 2;
  const double fx = (re + ri) * std::sin(half);
  const double fy = m.dfMean[1] / 2 + ri - (re + ri) * std::cos(half);
  const double fr = std::hypot(fx, fy), fAngle = std::atan2(fx, fy);
  auto gapHalfAngle = [&](double r) {
    const double k = (r * r + fr * fr - re * re) / (2 * r);
    return fAngle - std::acos(std::clamp(k / fr, -1.0, 1.0));
  };
  // The chamfer arc of the section: axial inset e(r) from the tooth side.
  const double rt = s.chamferTipDiameter / 2, ba = s.chamfer, phi = s.chamferAngle;
  const double a1 = -w / 2, r1 = rp, a2 = -w / 2 + ba, r2 = rt;
  auto inset = [&](double r) {
    if (phi == 0) return ba * (r - rp) / (rt - rp);
    const double chord = std::hypot(a2 - a1, r2 - r1);
    const double h = chord / (2 * std::tan(-phi / 2));
    const double ca = (a1 + a2) / 2 - h * (r2 - r1) / chord;
    const double cr = (r1 + r2) / 2 + h * (a2 - a1) / chord;
    const double radius = chord / (2 * std::fabs(std::sin(phi / 2)));
    const double root = std::sqrt(std::max(0.0, radius * radius - (r - cr) * (r - cr)));
    const double linear = a1 + (a2 - a1) * (r - r1) / (r2 - r1);
    const double a =
        std::fabs(ca + root - linear) < std::fabs(ca - root - linear) ? ca + root : ca - root;
    return a - a1;
  };
  const double rTip = static_cast<double>(m.daMin[1]) / 2;
  const int n = 4000;
  const double step = (rTip - rp) / n;
  double relief = 0;
  for (int i = 0; i <= n; ++i) {
    const double r = rp + i * step;
    const double weight = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    relief += weight * inset(r) * z * r * (tau - 2 * gapHalfAngle(r));
  }
  relief *= step / 3;
  volume -= 2 * relief;

  // The hub: a ring beside the body. The keyway through body and hub: the
  // rectangle from the axis to rB + t2 less its part inside the bore,
  // whose corners stay below the relief diameter, where the body is whole.
  double length = s.bodyWidth;
  if (m.hubDiameter > 0 && m.hubLength > 0) {
    const double rH = static_cast<double>(m.hubDiameter) / 2, l = static_cast<double>(m.hubLength);
    volume += M_PI * (rH * rH - rB * rB) * l;
    length += l;
  }
  if (key.b > 0) {
    const double a = key.b / 2;
    EXPECT_LT(std::hypot(rB + key.t2, a), rg);
    const double inBore = a * std::sqrt(rB * rB - a * a) + rB * rB * std::asin(a / rB);
    volume -= (key.b * (rB + key.t2) - inBore) * length;
  }
  return volume;
}

TEST_F(SolidTest, Wheel1VolumeAgreesWithComputationByHand) {
  for (const std::string& project : kProjects) {
    Load(project);
    const double solid = Volume(BuildWheel1Solid(::kv5::model));
    const double byHand = Wheel1VolumeByHand(::kv5::model);
    // Far inside the 0.5 % asked for: both are exact up to the integration.
    EXPECT_NEAR(solid, byHand, 1e-6 * byHand) << project;
  }
}

// Wheel 1 is built from a quarter of one pitch, mirrored and turned: the
// shapes where that construction meets the axis, loses a face or gets thin
// teeth, each against the computation by hand.
TEST_F(SolidTest, Wheel1VariantsAgreeWithComputationByHand) {
  const std::string example = kProjects[4];
  // Line 13 of the project file holds z1 (lines end in CR LF).
  auto withTeeth = [&](int z1) {
    std::ifstream in(example);
    std::ostringstream out;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      out << (number == 13 ? std::to_string(z1) + "\r" : line) << "\n";
    const std::string file = File("z" + std::to_string(z1) + ".kv5");
    std::ofstream(file, std::ios::binary) << out.str();
    return file;
  };
  struct Variant {
    const char* what;
    std::string project;
    std::function<void(DriveModel&)> change;
  };
  const std::vector<Variant> variants = {
      {"without bore (the pitch reaches the axis)", example, [](DriveModel& m) { m.dB[1] = 0; }},
      {"without chamfer", example, [](DriveModel& m) { m.ba = 0; }},
      {"without fillet", example, [](DriveModel& m) { m.raMin = m.raMax = 0; }},
      {"9 teeth, bore 10 mm", withTeeth(9), [](DriveModel& m) { m.dB[1] = 10; }},
      {"60 teeth", withTeeth(60), [](DriveModel&) {}},
  };
  for (const Variant& variant : variants) {
    Load(variant.project);
    DriveModel& m = ::kv5::model;
    variant.change(m);
    SCOPED_TRACE(variant.what);
    // Through the model's boundary, which turns Open CASCADE's exceptions
    // into messages.
    TopoDS_Shape wheel;
    try {
      wheel = BuildSolidModel(m, kSolidWheel1).parts.at(0).shape;
    } catch (const SolidModelError& error) {
      ADD_FAILURE() << error.what();
      continue;
    }
    EXPECT_TRUE(BRepCheck_Analyzer(wheel).IsValid());
    const double byHand = Wheel1VolumeByHand(m);
    EXPECT_NEAR(Volume(wheel), byHand, 1e-6 * byHand);
  }
}

// A bore of 20 mm takes the key 6 × 6 with the hub keyway depth 2.8 mm.
TEST_F(SolidTest, Wheel1WithHubAndKeywayAgreesWithComputationByHand) {
  Load(kProjects[1]);
  ASSERT_EQ(::kv5::model.dB[1], 20);
  DriveModel& m = ::kv5::model;
  const double plain = Volume(BuildWheel1Solid(m));
  m.hubDiameter = 40;
  m.hubLength = 15;
  const double withHub = Volume(BuildWheel1Solid(m));
  EXPECT_NEAR(withHub, Wheel1VolumeByHand(m), 1e-6 * withHub);
  EXPECT_NEAR(withHub - plain, M_PI * (20 * 20 - 10 * 10) * 15, 1e-6 * withHub);
  m.keyway[1] = true;
  const double withKeyway = Volume(BuildWheel1Solid(m));
  EXPECT_NEAR(withKeyway, Wheel1VolumeByHand(m, {6, 2.8}), 1e-6 * withKeyway);
  EXPECT_LT(withKeyway, withHub);
  // The keyway alone, without the hub.
  m.hubDiameter = m.hubLength = 0;
  const double keywayOnly = Volume(BuildWheel1Solid(m));
  EXPECT_NEAR(keywayOnly, Wheel1VolumeByHand(m, {6, 2.8}), 1e-6 * keywayOnly);
}

// Inputs that make no solid: a clear message naming the cause, no file,
// and the earlier file of that name unchanged.
TEST_F(SolidTest, BadInputsNameTheCauseAndKeepTheEarlierFile) {
  struct Case {
    const char* what;
    int choice;
    std::function<void(DriveModel&)> spoil;
    const char* cause;
  };
  const std::vector<Case> cases = {
      {"bore beyond the root circle", kSolidWheel1, [](DriveModel& m) { m.dB[1] = m.df[1] + 1; },
       "Bohrung dB1"},
      {"negative bore", kSolidWheel1, [](DriveModel& m) { m.dB[1] = -5; }, "Bohrung dB1"},
      {"no tooth width", kSolidDrive, [](DriveModel& m) { m.bf1 = 0; }, "Zahnbreite bf1"},
      {"plates thinner than 0", kSolidWheel2, [](DriveModel& m) { m.s = -1; }, "Blechdicke s"},
      {"pin wider than its roller", kSolidWheel2, [](DriveModel& m) { m.d2 = m.chain.d1 + 1; },
       "Bolzendurchmesser d2"},
      {"chamfer wider than half the tooth", kSolidWheel1, [](DriveModel& m) { m.ba = m.bf1; },
       "Abfasung ba"},
      {"hub not wider than the bore", kSolidWheel1,
       [](DriveModel& m) {
         m.hubDiameter = m.dB[1];
         m.hubLength = 10;
       },
       "Nabe D = 20 mm ist nicht größer als die Bohrung"},
      {"hub over the teeth", kSolidDrive,
       [](DriveModel& m) {
         m.hubDiameter = m.df[1];
         m.hubLength = 10;
       },
       "ist nicht kleiner als der Freidrehdurchmesser"},
      {"hub without length", kSolidWheel1, [](DriveModel& m) { m.hubDiameter = 40; },
       "braucht Durchmesser und Länge"},
      {"negative hub", kSolidWheel1,
       [](DriveModel& m) {
         m.hubDiameter = 40;
         m.hubLength = -3;
       },
       "ist negativ"},
      {"keyway through the root", kSolidWheel1,
       [](DriveModel& m) {
         // Below the relief diameter dg = 52.65 mm; the key 16 × 10 with
         // t2 = 4.3 mm reaches 31.3 mm from the axis, the root 30.3 mm.
         m.dB[1] = 52;
         m.keyway[1] = true;
       },
       "schneidet durch den Fußkreis"},
      {"keyway through the hub", kSolidWheel1,
       [](DriveModel& m) {
         m.hubDiameter = 24;
         m.hubLength = 10;
         m.keyway[1] = true;
       },
       "schneidet durch die Nabe D = 24 mm"},
      {"no key for the bore", kSolidWheel1,
       [](DriveModel& m) {
         m.dB[1] = 5;
         m.keyway[1] = true;
       },
       "keine Passfeder nach DIN 6885-1 für die Bohrung dB1 = 5 mm"},
      {"keyway without bore", kSolidWheel1,
       [](DriveModel& m) {
         m.dB[1] = 0;
         m.keyway[1] = true;
       },
       "Passfedernut ohne Bohrung"},
      {"pin wheel keyway into the pins", kSolidWheel2,
       [](DriveModel& m) {
         m.dB[2] = std::fabs(m.d[2]) - m.d2 - 2;
         m.keyway[2] = true;
       },
       "Passfedernut"},
      // Last: the broken table stays for the rest of the test.
      {"key table missing", kSolidWheel1,
       [](DriveModel& m) {
         SetKeyTableFile("/nonexistent/din6885_1.csv");
         m.keyway[1] = true;
       },
       "Passfedertabelle DIN 6885-1 nicht lesbar: /nonexistent/din6885_1.csv nicht gefunden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(kProjects[1]);
    c.spoil(::kv5::model);
    for (int kind : {kSolidStep, kSolidStl}) {
      const std::string file = File("old." + SolidFileExtension(kind));
      { std::ofstream(file) << "earlier file"; }
      EXPECT_FALSE(WriteSolidOutput(file, c.choice, kind));
      EXPECT_NE(LastMessage().find(c.cause), std::string::npos) << LastMessage();
      std::ifstream in(file);
      std::string text;
      std::getline(in, text);
      EXPECT_EQ(text, "earlier file");
    }
    // Nothing but the earlier files is left in the folder.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      (void)entry;
      ++files;
    }
    EXPECT_EQ(files, 2);
  }
}

TEST_F(SolidTest, FileNameAndOptionParts) {
  EXPECT_EQ(SolidFileName("dir/example.kv5", 2, kSolidStep), "dir/example-3d2.stp");
  EXPECT_EQ(SolidFileName("a.b/p", 1, kSolidIges), "a.b/p-3d1.igs");
  EXPECT_EQ(SolidFileName("p.kv5", 3, kSolidStl), "p-3d3.stl");
  EXPECT_EQ(SolidOptionKind("/3D7:2"), 7);
  EXPECT_EQ(SolidOptionChoice("/3D7:2"), 2);
  EXPECT_EQ(SolidOptionKind("-3d6:03"), 6);
  EXPECT_EQ(SolidOptionChoice("-3d6:03"), 3);
  EXPECT_EQ(SolidOptionChoice("/3D7"), 0);
}

// wkv5 hands /3D to kv5solid and loads no Open CASCADE itself.
std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  return output + "\nexit " + std::to_string(WEXITSTATUS(status));
}

const std::string kWkv5 = std::string(KV5_BUILD_DATA_DIR) + "/../wkv5";

TEST_F(SolidTest, Wkv5WritesTheSolidBesideTheProject) {
  fs::copy_file(kProjects[3], folder_ / "p.kv5");
  const std::string out = RunCommand(kWkv5 + " " + File("p.kv5") + " /3D7:2");
  EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
  const ReadBack back = ReadStep(File("p-3d2.stp"));
  EXPECT_EQ(back.solids, 1);
  EXPECT_EQ(back.invalid, 0);
  const std::string bad = RunCommand(kWkv5 + " " + File("p.kv5") + " /3D5:2");
  EXPECT_NE(bad.find("exit 3"), std::string::npos) << bad;
  EXPECT_FALSE(fs::exists(File("p-3d2.")));
  const std::string missing = RunCommand(kWkv5 + " " + File("missing.kv5") + " /3D7:1");
  EXPECT_NE(missing.find("exit 1"), std::string::npos) << missing;
}

TEST_F(SolidTest, Wkv5DoesNotLinkOpenCascade) {
  const std::string libraries = RunCommand("ldd " + kWkv5);
  ASSERT_NE(libraries.find("exit 0"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libTK"), std::string::npos) << libraries;
}

}  // namespace
}  // namespace kv5
