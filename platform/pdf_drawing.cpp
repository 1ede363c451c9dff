#include "platform/pdf_drawing.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace kv5 {

namespace {

std::string ModulePath() {
  if (const char* named = std::getenv("KV5_PDF_MODULE"); named && *named) return named;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  const fs::path beside = folder / kPdfModuleName;
  const fs::path installed = folder.parent_path() / "libexec" / "kv5" / kPdfModuleName;
  if (!fs::is_regular_file(beside, error) && fs::is_regular_file(installed, error))
    return installed.string();
  // Named in the message when it is missing.
  return beside.string();
}

}  // namespace

PdfDrawing* LoadPdfDrawing(std::string& error) {
  const std::string path = ModulePath();
  // A module once loaded stays: dlopen hands back the same handle, and
  // nothing of it is ever unloaded while its objects may live.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = "PDF-Modul " + path + " kann nicht geladen werden: " + (reason ? reason : "?");
    return nullptr;
  }
  auto entry = reinterpret_cast<PdfDrawingEntry>(dlsym(handle, kPdfDrawingEntryName));
  if (!entry) {
    error = "PDF-Modul " + path + " ist kein KV5-PDF-Modul (" + kPdfDrawingEntryName + " fehlt)";
    return nullptr;
  }
  PdfDrawing* drawing = entry(kPdfDrawingVersion);
  if (!drawing) {
    error = "PDF-Modul " + path + " gehört zu einer anderen Programmversion";
    return nullptr;
  }
  return drawing;
}

}  // namespace kv5
