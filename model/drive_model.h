// The one drive the program works on: inputs, document texts and the
// results of the last calculation, plus the global flags by which every
// operation signals cancellation and failure.
//
// Units inside the model: mm, N, Nm, kW, 1/min, N/mm², m/s. Angles in
// degrees except `tau` and `alphaP` (radians).
#pragma once

#include <array>
#include <string>

#include "base/check.h"
#include "base/real.h"
#include "model/program_flags.h"

namespace kv5 {

// A value per wheel, indexed 1 = wheel 1 (toothed wheel), 2 = wheel 2 (pins).
template <typename T>
struct PerWheel {
  std::array<T, 2> values{};
  T& operator[](int wheel) {
    KV5_CHECK(wheel == 1 || wheel == 2, "wheel number 1 or 2");
    return values[static_cast<size_t>(wheel - 1)];
  }
  const T& operator[](int wheel) const {
    KV5_CHECK(wheel == 1 || wheel == 2, "wheel number 1 or 2");
    return values[static_cast<size_t>(wheel - 1)];
  }
  bool operator==(const PerWheel&) const = default;
};

// One row of a chain dimension table; reals are 64-bit as in the tables.
struct KV1CHAIN_Record {
  std::string designation;
  double p = 0;               // pitch, mm
  double b1 = 0;              // inner width between the plates, mm
  double d1 = 0;              // roller diameter, mm
  double pt = 0;              // transverse pitch of multi-strand chains, mm
  double h2 = 0;              // plate height (rack height), mm
  double width1 = 0;          // overall width, single strand, mm
  double breakingForce1 = 0;  // kN
  double jointArea1 = 0;      // cm²
  double mass1 = 0;           // kg/m
  double width2 = 0, breakingForce2 = 0, jointArea2 = 0, mass2 = 0;
  double width3 = 0, breakingForce3 = 0, jointArea3 = 0, mass3 = 0;
  std::string standardNote;
  bool operator==(const KV1CHAIN_Record&) const = default;
};

// Default materials of the extended strength rating: pin C45+QT (quenched
// and tempered bolt steel), side plates S355J2, wheel 1 case-hardened
// 16MnCr5 (the usual sprocket material), shafts C45+N.
inline constexpr const char* kDefaultPinMaterial = "C45+QT";
inline constexpr const char* kDefaultPlateMaterial = "S355J2";
inline constexpr const char* kDefaultWheel1Material = "16MnCr5 einsatzgehärtet";
inline constexpr const char* kDefaultShaftMaterial = "C45+N";
inline constexpr Real kDefaultMinSafetyYield = 1.5L;
inline constexpr Real kDefaultMinSafetyFracture = 2.0L;

// One check of the extended strength rating: the stress (or force, for the
// fracture check the shear stress), the material limit it is compared with,
// the safety limit / stress and the minimum safety it must reach.
struct StrengthCheck {
  bool present = false;  // false: not computed (no bore, no contact length)
  Real stress = 0;
  Real limit = 0;
  Real safety = 0;
  Real minSafety = 0;
  bool Fails() const { return present && safety < minSafety; }
  bool operator==(const StrengthCheck&) const = default;
};

// How the pin sits in the side plates (rack bars) and the roller.
enum PinFit { kPinClearanceFit = 0, kPinPressedFit = 1 };

// Results of the extended strength rating (textbook checks beside the
// roller-chain rows): pin force KA·Fn, pin shear in double shear, pin
// bending after the clevis-pin model, bearing pressure in the plates and of
// the roller bore, Hertzian pressure with KA, torsion of both shafts and
// the safety against fracture of the pin.
struct ExtendedRatingResult {
  bool valid = false;  // false: the material table was not available
  Real F = 0;          // pin force KA·Fn, N
  Real Mb = 0;         // bending moment of the pin, Nmm
  StrengthCheck shear, bending, plateBearing, rollerBearing, hertz, fracture;
  PerWheel<StrengthCheck> shaft;
  bool operator==(const ExtendedRatingResult&) const = default;
};

struct DriveModel {
  // Identity and document texts.
  PerWheel<std::string> drawingName;
  PerWheel<std::string> drawingNumber;
  PerWheel<std::string> drawingName2;
  std::array<std::string, 3> infoText;  // infoText[0] is "Text 1"

  // Geometry inputs.
  KV1CHAIN_Record chain;
  int chainStandard = 1;  // 0 = DIN 8187/8188 table, 1 = ISO 606 table
  int chainRecordNo = 0;
  int z1 = 17;
  int z2 = 17;
  bool pinRack = true;
  Real d2 = 0;        // pin diameter; 0 = 0.5·d1
  Real bf1 = 0;       // tooth width of wheel 1; 0 = 0.9·b1
  Real s = 0;         // wall / plate thickness; 0 = 0.25·d1
  Real FB = 0;        // breaking force of the pin rack or pin wheel, N; 0 = from d2
  PerWheel<Real> dB;  // bore diameters; 0 = no bore
  Real b2 = 0;        // inner-link outer width from the ISO table
  bool editable = false;
  short strands = 1;

  // Load inputs.
  Real P = 1;        // kW
  PerWheel<Real> n;  // 1/min; n[1] input
  PerWheel<Real> T;  // Nm
  Real KA = 1;
  int loadMode = 0;  // 0: T1 from P, n1; 1: P from T1, n1; 2: n1 from P, T1
  Real mu = 0.15;

  // Inputs of the extended strength rating (load dialog): materials by
  // their names in the material table, the fit of the pin and the minimum
  // safeties against yield and against fracture.
  std::string pinMaterial = kDefaultPinMaterial;
  std::string plateMaterial = kDefaultPlateMaterial;
  std::string wheel1Material = kDefaultWheel1Material;
  std::string shaftMaterial = kDefaultShaftMaterial;
  int pinFit = kPinClearanceFit;
  Real minSafetyYield = kDefaultMinSafetyYield;
  Real minSafetyFracture = kDefaultMinSafetyFracture;

  // Inputs of the solid models only: the hub of wheel 1 beside its body
  // (diameter, and length standing out from the body; 0 = no hub) and a
  // hub keyway after DIN 6885-1 in the bore of each wheel.
  Real hubDiameter = 0;
  Real hubLength = 0;
  PerWheel<bool> keyway;

  // Results of the wheel geometry.
  PerWheel<Real> tau, d, df, dfTol, dfMin, dfMean, daMax, daMin, dgMax, dgMin;
  PerWheel<Real> riMin, riMax, riMean, reMin, reMax, reMean;
  PerWheel<Real> alphaMin, alphaMax, alphaMean, gammaMin, gammaMax, gammaMean;
  PerWheel<Real> haMin, haMax, MR;
  Real raMin = 0, raMax = 0, ba = 0, bf = 0, bf1Min = 0, dR = 0;
  Real u = 1;
  Real a = 2000;

  // Results of the drive calculation.
  PerWheel<Real> omega;
  Real v = 0, fz = 0, Ft = 0, FtMax = 0, Fc = 0, Ftotal = 0, Fr = 0, Fn = 0;
  Real alphaP = 0, pHertz = 0, sigmaL = 0, tauD2 = 0, tauShaft = 0;
  Real SB = 0, SD = 0, jointPressure = 0, jointPressureAllowed = 0, Sp = 0;
  Real eta = 1;
  PerWheel<Real> wheelPower;
  Real rackLength = 0, bts = 0, rollerD = 0, yokeWidth = 0;
  ExtendedRatingResult rating;

  bool operator==(const DriveModel&) const = default;
};

// The records of the model layer that live as long as the process: the
// current drive, the flags shared by the whole program and the project's
// name. One object, put back to its start values by InitDriveModel (and so
// by ProgramState::Reset, app/core/program_state.h).
struct ModelState {
  DriveModel model;            // the current drive (exactly one per process)
  bool abortFlag = false;      // stop the current operation quietly
  bool calcFailed = false;     // the last calculation met a fatal input
  bool showErrorBoxes = true;  // error boxes are shown only while set
  bool modified = false;       // inputs changed since the last save or load
  std::string projectName;     // without folder and extension
  std::string projectFolder;   // folder of the current project file
};
extern ModelState modelState;

// The names the program uses for them, references into modelState (the
// flags and the project name are declared in model/program_flags.h).
extern DriveModel& model;

// The fixed project file extension.
inline constexpr const char* kProjectExtension = "kv5";

// Sets every field of the model to its default; resets the flags above.
void InitDriveModel();

enum class SymbolKind {
  StandardName,
  RollerDiameter,
  BreakingForce,
  RollerSeatingRadius,
  ToothFlankRadius,
  ToothChamferRadius,
  ShroudFilletRadius,
  ToothWidth,
  TotalToothWidth,
  TransversePitch,
  PlateHeight,
  ToothSideChamfer,
  ToothHeightAbovePolygon,
  ReliefDiameter,
  RollerSeatingAngle,
};

// The DIN or ISO symbol of a quantity according to `model.chainStandard`
// (0 DIN, 1 ISO, anything else: empty).
std::string StandardSymbol(SymbolKind kind);

}  // namespace kv5
