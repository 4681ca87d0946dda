// Frames in the PC's line characters, and what the display adapter says about the screen.
#pragma once

namespace ui {

// A framed box cleared to blanks in attr. style: line kind (style - 1) % 4 + 1 (1 single,
// 2 double, 3 single across and double down, 4 double across and single down, other kinds
// blanks) and edge look (style - 1) / 4 (0 plain, 1-4 a lit edge on a different pair of sides).
// Nothing is drawn unless width > 2 and height > 1.
void DrawFrame(int row, int col, int height, int width, int style, int attr);

// colour -1 or 0 and the screen-mode code for an adapter word as VideoAdapter gives it; mode
// is left as it was for an adapter not known.
void DisplayFromAdapter(int adapterWord, int& colour, int& mode);
void DetectDisplay(int& colour, int& mode);

// Settles colourDisplay for an adapter word, asking the user to confirm a colour CGA screen.
void CheckMonitorForAdapter(int adapterWord, int& colourDisplay);
void CheckMonitor(int& colourDisplay);

}  // namespace ui
