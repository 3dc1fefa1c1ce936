/*
 * Keeps the process-wide registry of run-time classes and the root class CObject. Static
 * AFX_CLASSINIT objects fill the registry as the program or a library loads; FromName then finds a
 * class by name, and CreateObject makes an instance through the class's function pointer.
 */
#include "platform/Object.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/Debug.h"

namespace {

struct ClassRegistry {
  std::mutex lock;
  std::vector<CRuntimeClass*> classes;                         // in the order of registration
  std::unordered_map<std::string_view, CRuntimeClass*> byName;  // the first class of each name
};

ClassRegistry& Registry() {
  // Registration objects in different files start in no fixed order, so the first one to run must
  // construct the registry.
  static ClassRegistry registry;
  return registry;
}

} // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
  auto& r = Registry();
  std::lock_guard guard(r.lock);
  r.classes.push_back(pNewClass);
  // A later class of the same name does not replace the first. The key only views the name's
  // characters, which must therefore outlive the registry.
  r.byName.try_emplace(pNewClass->m_lpszClassName, pNewClass);
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

// Starts at the class itself, so a class counts as derived from itself. Comparing addresses works
// because GetThisClass returns the same static object on every call.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* c = this; c; c = c->GetBaseClass())
    if (c == pBaseClass) return true;
  return false;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  auto& r = Registry();
  std::lock_guard guard(r.lock);
  const auto it = r.byName.find(lpszClassName);
  return it == r.byName.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  const CRuntimeClass* c = FromName(lpszClassName);
  return c ? c->CreateObject() : nullptr;
}

std::vector<CRuntimeClass*> CRuntimeClass::Registered() {
  auto& r = Registry();
  std::lock_guard guard(r.lock);
  return r.classes;
}

CRuntimeClass* CObject::GetThisClass() {
  static CRuntimeClass rc{"CObject", static_cast<int>(sizeof(CObject)), NON_SERIAL_SCHEMA, nullptr, nullptr};
  return &rc;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

void CObject::Serialize(CArchive&) {}

void CObject::Dump(CDumpContext& dc) const {
  dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

// Registered by hand, since the IMPLEMENT_* macros require a base class and CObject has none.
static const AFX_CLASSINIT krs_classinit_CObject(CObject::GetThisClass());
