// Stream-style manipulators of the RTF builder: `rtf << Bold(1) << Color(RGB(255, 0, 0)) << "x"`,
// and the plain forms `rtf << Bold << "x" << Pull`. Each manipulator binds a builder operation
// and its argument; operator<< applies it.
#pragma once

#include "krshared/reports/RTFBuilder.h"
#include "platform/String.h"
#include "platform/Types.h"

// Keeps the operation as an untyped function pointer next to one argument. Each derived class
// casts its own pointer type to Function in the constructor and back to exactly that type in Go;
// calling through any other type would be undefined behaviour.
class CRTFManip {
public:
  using Function = void (*)();  // the bound operation, of the type its derived class knows

  CRTFManip() = default;
  CRTFManip(const CRTFManip&) = default;
  // The string is copied into m_strArg, so the caller's buffer need not outlive the manipulator.
  // m_nArg stays 0.
  CRTFManip(Function pfn, const char* pszArg) : m_pfn(pfn), m_strArg(pszArg) {}
  CRTFManip(Function pfn, int nArg) : m_pfn(pfn), m_nArg(nArg) {}
  virtual ~CRTFManip() = default;

  // Const, so that it can run on a temporary bound to the const reference of operator<<.
  virtual CRTFBuilder& Go(CRTFBuilder& builder) const = 0;

protected:
  Function m_pfn = nullptr;
  CString m_strArg;
  int m_nArg = 0;
};

class CRTFIntManip : public CRTFManip {
public:
  using IntFunction = CRTFBuilder& (*)(CRTFBuilder&, int);
  CRTFIntManip(IntFunction pfn, int nArg) : CRTFManip(reinterpret_cast<Function>(pfn), nArg) {}
  CRTFIntManip(const CRTFIntManip&) = default;
  CRTFBuilder& Go(CRTFBuilder& builder) const override {
    return reinterpret_cast<IntFunction>(m_pfn)(builder, m_nArg);
  }
};

// Has the same function type as CRTFIntManip. The switch value goes through as the int it was
// given, not reduced to 0 or 1.
class CRTFBoolManip : public CRTFManip {
public:
  using BoolFunction = CRTFBuilder& (*)(CRTFBuilder&, int);
  CRTFBoolManip(BoolFunction pfn, int bArg) : CRTFManip(reinterpret_cast<Function>(pfn), bArg) {}
  CRTFBoolManip(const CRTFBoolManip&) = default;
  CRTFBuilder& Go(CRTFBuilder& builder) const override {
    return reinterpret_cast<BoolFunction>(m_pfn)(builder, m_nArg);
  }
};

class CRTFStringManip : public CRTFManip {
public:
  using StringFunction = CRTFBuilder& (*)(CRTFBuilder&, const CString&);
  CRTFStringManip(StringFunction pfn, const char* pszArg) : CRTFManip(reinterpret_cast<Function>(pfn), pszArg) {}
  CRTFStringManip(const CRTFStringManip&) = default;
  CRTFBuilder& Go(CRTFBuilder& builder) const override {
    return reinterpret_cast<StringFunction>(m_pfn)(builder, m_strArg);
  }
};

class CRTFControlManip : public CRTFManip {
public:
  using ControlFunction = CRTFBuilder& (*)(CRTFBuilder&, CRichEditCtrl&);
  // The literal 0 picks the base's int constructor, an exact match ahead of the pointer one. The
  // control is kept in m_ctrl because the base has no place for it.
  CRTFControlManip(ControlFunction pfn, CRichEditCtrl& ctrl) : CRTFManip(reinterpret_cast<Function>(pfn), 0), m_ctrl(ctrl) {}
  CRTFControlManip(const CRTFControlManip&) = default;
  CRTFBuilder& Go(CRTFBuilder& builder) const override {
    return reinterpret_cast<ControlFunction>(m_pfn)(builder, m_ctrl);
  }

private:
  // Not owned: the control must outlive the manipulator and its copies, which refer to the same
  // control. The reference also rules out assignment.
  CRichEditCtrl& m_ctrl;
};

// Manipulators with an argument.
CRTFIntManip AddColor(int color);
// There are 1440 twips to the inch, so AddTabStop(720) stands for half an inch.
CRTFIntManip AddTabStop(LONG nTwips);
CRTFIntManip Alignment(int nAlignment);
CRTFIntManip BackColor(int color);
CRTFIntManip Color(int color);
// Size(24) asks for 12-point text.
CRTFIntManip Size(int nHalfPoints);
CRTFBoolManip Bold(int bOn);
CRTFBoolManip Italic(int bOn);
CRTFBoolManip Strike(int bOn);
CRTFBoolManip Underline(int bOn);
CRTFBoolManip ClearTabStops();
CRTFStringManip Font(const char* name);
CRTFControlManip Write(CRichEditCtrl& ctrl);  // streams the document into the control

// Plain forms: colours 0 to 3, the switches on, the attribute stack.
CRTFBuilder& Black(CRTFBuilder& builder);
CRTFBuilder& Red(CRTFBuilder& builder);
CRTFBuilder& Green(CRTFBuilder& builder);
CRTFBuilder& Blue(CRTFBuilder& builder);
CRTFBuilder& Bold(CRTFBuilder& builder);
CRTFBuilder& Italic(CRTFBuilder& builder);
CRTFBuilder& Strike(CRTFBuilder& builder);
CRTFBuilder& Underline(CRTFBuilder& builder);
CRTFBuilder& Push(CRTFBuilder& builder);
CRTFBuilder& Pull(CRTFBuilder& builder);

CRTFBuilder& operator<<(CRTFBuilder& builder, const CRTFManip& manip);
// Takes the plain forms; a function with any other signature does not match.
CRTFBuilder& operator<<(CRTFBuilder& builder, CRTFBuilder& (*pfn)(CRTFBuilder&));
