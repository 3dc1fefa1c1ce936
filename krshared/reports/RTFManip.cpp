/*
 * Lets report code chain RTF builder operations with <<. A call such as AddTabStop(720) only
 * creates a manipulator that holds a Do function and its argument; nothing reaches the builder
 * until operator<< runs the manipulator's Go, which calls that Do function with the builder. The
 * plain forms skip the manipulator: << receives the function itself and calls it at once. Both
 * routes return the builder reference, which is what lets the next << continue the chain.
 */
#include "krshared/reports/RTFManip.h"

namespace {

// The builder operations as the manipulators call them.
CRTFBuilder& DoAddColor(CRTFBuilder& b, int n) { return b.AddColor(static_cast<COLORREF>(n)); }
// These are free functions because the manipulators store ordinary function pointers, which cannot
// hold the address of a builder member.
CRTFBuilder& DoAddTabStop(CRTFBuilder& b, int n) { return b.AddTabStop(n); }
CRTFBuilder& DoAlignment(CRTFBuilder& b, int n) { return b.Alignment(n); }
CRTFBuilder& DoBackColor(CRTFBuilder& b, int n) { return b.BackColor(static_cast<COLORREF>(n)); }
CRTFBuilder& DoColor(CRTFBuilder& b, int n) { return b.Color(static_cast<COLORREF>(n)); }
CRTFBuilder& DoSize(CRTFBuilder& b, int n) { return b.Size(n); }
CRTFBuilder& DoBold(CRTFBuilder& b, int n) { return b.Bold(n); }
CRTFBuilder& DoItalic(CRTFBuilder& b, int n) { return b.Italic(n); }
CRTFBuilder& DoStrike(CRTFBuilder& b, int n) { return b.Strike(n); }
CRTFBuilder& DoUnderline(CRTFBuilder& b, int n) { return b.Underline(n); }
// The unused int only makes the signature fit CRTFBoolManip; the 0 that ClearTabStops() passes is
// dropped here.
CRTFBuilder& DoClearTabStops(CRTFBuilder& b, int) { return b.ClearTabStops(); }
CRTFBuilder& DoFont(CRTFBuilder& b, const CString& name) { return b.Font(name); }
CRTFBuilder& DoWrite(CRTFBuilder& b, CRichEditCtrl& ctrl) { return b.Write(ctrl); }

} // namespace

// Colours travel as int and are cast back to COLORREF in the Do function: RGB(255, 128, 0) arrives
// as 33023.
CRTFIntManip AddColor(int color) { return CRTFIntManip(DoAddColor, color); }
CRTFIntManip AddTabStop(LONG nTwips) { return CRTFIntManip(DoAddTabStop, nTwips); }
CRTFIntManip Alignment(int nAlignment) { return CRTFIntManip(DoAlignment, nAlignment); }
CRTFIntManip BackColor(int color) { return CRTFIntManip(DoBackColor, color); }
CRTFIntManip Color(int color) { return CRTFIntManip(DoColor, color); }
CRTFIntManip Size(int nHalfPoints) { return CRTFIntManip(DoSize, nHalfPoints); }
CRTFBoolManip Bold(int bOn) { return CRTFBoolManip(DoBold, bOn); }
CRTFBoolManip Italic(int bOn) { return CRTFBoolManip(DoItalic, bOn); }
CRTFBoolManip Strike(int bOn) { return CRTFBoolManip(DoStrike, bOn); }
CRTFBoolManip Underline(int bOn) { return CRTFBoolManip(DoUnderline, bOn); }
CRTFBoolManip ClearTabStops() { return CRTFBoolManip(DoClearTabStops, 0); }
CRTFStringManip Font(const char* name) { return CRTFStringManip(DoFont, name); }
CRTFControlManip Write(CRichEditCtrl& ctrl) { return CRTFControlManip(DoWrite, ctrl); }

CRTFBuilder& Black(CRTFBuilder& builder) { return builder.Black(); }
CRTFBuilder& Red(CRTFBuilder& builder) { return builder.Red(); }
CRTFBuilder& Green(CRTFBuilder& builder) { return builder.Green(); }
CRTFBuilder& Blue(CRTFBuilder& builder) { return builder.Blue(); }
// Shares its name with Bold(int). In `rtf << Bold` the parameter type of the second operator<<
// selects this overload.
CRTFBuilder& Bold(CRTFBuilder& builder) { return builder.Bold(TRUE); }
CRTFBuilder& Italic(CRTFBuilder& builder) { return builder.Italic(TRUE); }
CRTFBuilder& Strike(CRTFBuilder& builder) { return builder.Strike(TRUE); }
CRTFBuilder& Underline(CRTFBuilder& builder) { return builder.Underline(TRUE); }
CRTFBuilder& Push(CRTFBuilder& builder) { return builder.Push(); }
CRTFBuilder& Pull(CRTFBuilder& builder) { return builder.Pull(); }

// The manipulator is usually a temporary; it lives until the end of the whole expression, long
// enough for Go to run.
CRTFBuilder& operator<<(CRTFBuilder& builder, const CRTFManip& manip) { return manip.Go(builder); }
CRTFBuilder& operator<<(CRTFBuilder& builder, CRTFBuilder& (*pfn)(CRTFBuilder&)) { return pfn(builder); }
