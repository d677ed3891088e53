#pragma once

class KTextFace;

// Draws a text once with a soft dark outline: 25 black copies at one eighth of the blend on
// the 5 by 5 grid of offsets -2 to 2, then the text in white at the blend. Not centred, the
// text is one line from (x, y) and the width is unused; centred, it wraps and centres in the
// column of that width whose middle is x. Leaves the face white and opaque (colour 1, 1, 1, 1
// and opacity 1).
void DrawOutlinedText(KTextFace* lpFace, const char* szText, float x, float y, float fWidth, bool bCentered,
                      float fBlend);
