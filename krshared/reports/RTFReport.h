// Report helpers over the RTF builder: character attributes in one call, a text or number with
// tabs and line breaks around it, and the paper size of a printer's settings in twips.
#pragma once

#include "krshared/reports/RTFBuilder.h"
#include "platform/Geometry.h"
#include "platform/gdi/DevMode.h"

class CRichEditCtrlEx;

// Size in points, then the bold, italic and underline switches; -1 leaves an attribute as it is.
void SetTextCharacteristics(CRTFBuilder& builder, int nSize, int nBold, int nItalic, int nUnderline);

// Appends the text (or a string resource, or the number as "%d") with, for the modes 1 (before),
// 2 (after) and 3 (both), a tab (nTabs) and a line break (nNewLines) around it: line break, tab,
// text, tab, line break.
void OutputString(CRTFBuilder& builder, const char* text, int nTabs, int nNewLines);
void OutputString(CRTFBuilder& builder, UINT nIDText, int nTabs, int nNewLines);
void OutputInt(CRTFBuilder& builder, int nValue, int nTabs, int nNewLines);

// Width and height in twips: from the paper size code (DMPAPER_* 1 to 41), or from the paper
// width or length when only that one is flagged; swapped for landscape. 0 by 0 when unknown.
SIZE GetPaperSize(const DEVMODEA* pDevMode);

// Appends the builder's document at the end of the control and gives what it added the paragraph
// offset (twips), the alignment (PFA_*) and the tab stops (at most 32 of them are used). Nothing
// happens when the builder is empty.
void FormatToControl(CRichEditCtrlEx& ctrl, CRTFBuilder& builder, long nOffset, WORD wAlignment, short nTabCount, long* pTabs);
