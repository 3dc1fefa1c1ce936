// CObject and run-time class information: class name, schema, base class, creation by name.
// A class may register under a name other than its C++ name (Kestrava::CSpectrum as "CSpectrum"):
// the name is what archives store and what CRuntimeClass::FromName finds.
#pragma once

#include <vector>

#include "platform/Types.h"

class CArchive;
class CObject;
class CDumpContext;

// Schema bit of a class that reads older schemas itself (CArchive::GetObjectSchema).
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
// Schema of a class that is not serializable.
constexpr UINT NON_SERIAL_SCHEMA = 0xFFFFu;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;             // name stored in archives and used for creation by name
  int m_nObjectSize;
  UINT m_wSchema;                     // NON_SERIAL_SCHEMA when not serializable; may carry VERSIONABLE_SCHEMA
  CObject* (*m_pfnCreateObject)();    // null when not creatable by name
  CRuntimeClass* (*m_pfnGetBaseClass)();

  CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr; }
  CObject* CreateObject() const;      // null when the class cannot be created by name
  bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  UINT GetSchema() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }
  bool IsSerializable() const { return m_wSchema != NON_SERIAL_SCHEMA; }

  static CRuntimeClass* FromName(LPCSTR lpszClassName); // null when no class has that name
  static CObject* CreateObject(LPCSTR lpszClassName);
  static std::vector<CRuntimeClass*> Registered();      // in registration order

  // Archive forms of a class tag (CArchive).
  void Store(CArchive& ar) const;
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a class to the registry of names; made by the IMPLEMENT_* macros.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext& dc) const;

  bool IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
  bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

  static CRuntimeClass* GetThisClass();

protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// Reads an object of the given class (or one derived from it) from an archive; bad class otherwise.
CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* pClassRefRequested);

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define KRS_PP_CAT2(a, b) a##b
#define KRS_PP_CAT(a, b) KRS_PP_CAT2(a, b)

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
  static CRuntimeClass* GetThisClass();                                                            \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
  DECLARE_DYNAMIC(class_name)                                                                      \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                 \
  DECLARE_DYNCREATE(class_name)                                                                    \
  [[maybe_unused]] friend CArchive& operator>>(CArchive& ar, class_name*& pOb) {                   \
    pOb = static_cast<class_name*>(AfxReadObject(ar, class_name::GetThisClass()));                 \
    return ar;                                                                                     \
  }

#define KRS_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew, name)              \
  CRuntimeClass* class_name::GetThisClass() {                                                      \
    static CRuntimeClass rc{name, static_cast<int>(sizeof(class_name)), schema, pfnNew,            \
                            &base_class_name::GetThisClass};                                       \
    return &rc;                                                                                    \
  }                                                                                                \
  CRuntimeClass* class_name::GetRuntimeClass() const { return GetThisClass(); }                    \
  static const AFX_CLASSINIT KRS_PP_CAT(krs_classinit_, __COUNTER__)(class_name::GetThisClass());

#define IMPLEMENT_DYNAMIC_AS(class_name, base_class_name, name)                                    \
  KRS_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NON_SERIAL_SCHEMA, nullptr, name)
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
  IMPLEMENT_DYNAMIC_AS(class_name, base_class_name, #class_name)

#define IMPLEMENT_DYNCREATE_AS(class_name, base_class_name, name)                                  \
  CObject* class_name::CreateObject() { return new class_name; }                                   \
  KRS_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NON_SERIAL_SCHEMA,                       \
                             &class_name::CreateObject, name)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
  IMPLEMENT_DYNCREATE_AS(class_name, base_class_name, #class_name)

#define IMPLEMENT_SERIAL_AS(class_name, base_class_name, wSchema, name)                            \
  CObject* class_name::CreateObject() { return new class_name; }                                   \
  KRS_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, &class_name::CreateObject, name)
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
  IMPLEMENT_SERIAL_AS(class_name, base_class_name, wSchema, #class_name)
