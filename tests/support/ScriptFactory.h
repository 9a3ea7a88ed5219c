#pragma once
#include <string>

class CKorvelDoc;

// Documents built in memory for round trips, fuzz seeds and benchmarks.
// Each function empties the document first. Everything they build can be
// carried by a XALO file: writing, opening and writing again gives the same
// text. So agents stand on stage only with a page, the elements nested in a
// consult or par whose stage has a page have one too, and texts hold no '"'
// or '<' and no white space at either end. Par branches stand on the par's
// stage, on another one, or change stage at their start, middle or end.

// A document with every element kind, nested consults and pars, changing
// stages and moods; the same seed always gives the same document.
void BuildRandomScript(CKorvelDoc& document, unsigned seed);

// Replaces the author's texts of `document` that the page embeds in string
// literals (character names, voices, animation names, page names, labels,
// test values, sentences) by texts with quotes, backslashes, line breaks,
// "</script>" and "<!--"; agent ids and targets stay as they are. Such a
// document no longer round-trips through a XALO file.
void RoughenTexts(CKorvelDoc& document, unsigned seed);

// `elementCount` top-level elements of every action kind, on pages and
// scenes that change every few elements.
void BuildLinearScript(CKorvelDoc& document, int elementCount);

// Consults and pars nested `depth` levels, a few actions on each level.
void BuildNestedScript(CKorvelDoc& document, int depth);
