/*
 * Points four environment variables at subfolders of one temporary folder for as long as the
 * object lives.
 */
#include "testkit/SuiteSettings.h"

#include <filesystem>

namespace testkit {
namespace {

std::string Folder(const TempDir& dir, const char* name) {
  std::filesystem::create_directories(dir.path() / name);
  return dir.file(name);
}

} // namespace

// m_dir is declared first, so it exists before Folder uses it and is removed only after the
// variables are restored.
SuiteSettings::SuiteSettings()
    : m_systemDrive("SystemDrive", Folder(m_dir, "drive")), m_configHome("XDG_CONFIG_HOME", Folder(m_dir, "config")),
      m_dataHome("XDG_DATA_HOME", Folder(m_dir, "data")), m_home("HOME", Folder(m_dir, "home")) {}

} // namespace testkit
