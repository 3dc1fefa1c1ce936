// CRegReplacement: the registry replacement, typed access by section and key to the machine
// settings file (data folder + "/Configuration.ini") and the user settings file (application
// data folder + "/Velmora/Kestrava/Settings.ini"). Every call goes to the file on disk.
#pragma once

#include "krshared/settings/INIFileHelper.h"

class CRegReplacement {
public:
  // Computes both paths and creates their folders.
  CRegReplacement();
  virtual ~CRegReplacement() = default;
  // Copies both paths; touches no folder.
  CRegReplacement(const CRegReplacement&) = default;
  CRegReplacement& operator=(const CRegReplacement&) = default;

  // The path of the machine settings file, computed without creating any folder.
  static CString MachineFilePath();

  // T of a read: bool, CString, double, DWORD, float, int/long, short, WORD. T of a write: the
  // same and const char*, const wchar_t* and VARIANT. See CINIFileHelper::GetValue and SetValue.
  template <class T>
  bool GetMachineValue(LPCSTR section, LPCSTR key, T& value) const { return m_machineFile.GetValue(section, key, value); }
  template <class T>
  bool SetMachineValue(LPCSTR section, LPCSTR key, const T& value) const { return m_machineFile.SetValue(section, key, value); }
  bool GetMachineSections(CStringArray& sections) const { return m_machineFile.GetSections(sections); }
  bool GetMachineKeys(LPCSTR section, CStringArray& keys) const { return m_machineFile.GetKeys(section, keys); }
  bool RemoveMachineSection(LPCSTR section) const { return m_machineFile.RemoveSection(section); }
  bool RemoveMachineKey(LPCSTR section, LPCSTR key) const { return m_machineFile.RemoveKey(section, key); }
  bool MachineSectionExists(LPCSTR section) const { return m_machineFile.SectionExists(section); }
  bool MachineKeyExists(LPCSTR section, LPCSTR key) const { return m_machineFile.KeyExists(section, key); }

  template <class T>
  bool GetUserValue(LPCSTR section, LPCSTR key, T& value) const { return m_userFile.GetValue(section, key, value); }
  template <class T>
  bool SetUserValue(LPCSTR section, LPCSTR key, const T& value) const { return m_userFile.SetValue(section, key, value); }
  bool GetUserSections(CStringArray& sections) const { return m_userFile.GetSections(sections); }
  bool GetUserKeys(LPCSTR section, CStringArray& keys) const { return m_userFile.GetKeys(section, keys); }
  bool RemoveUserSection(LPCSTR section) const { return m_userFile.RemoveSection(section); }
  bool RemoveUserKey(LPCSTR section, LPCSTR key) const { return m_userFile.RemoveKey(section, key); }
  bool UserSectionExists(LPCSTR section) const { return m_userFile.SectionExists(section); }
  bool UserKeyExists(LPCSTR section, LPCSTR key) const { return m_userFile.KeyExists(section, key); }

  CINIFileHelper m_userFile;     // the user settings file; no path when no home folder is known
  CINIFileHelper m_machineFile;  // the machine settings file
};
